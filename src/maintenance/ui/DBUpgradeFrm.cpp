/*
 * A single form that either runs a database upgrade or edits the upgrade scripts, depending on the
 * page it is built with. Both pages read the rows of one TUpgradeSet. The lists are filled in row
 * order, so a row index in lbVers1 or cbVers1 is also a row index of the set. The set has a single
 * cursor, so every read or write first moves it with MoveTo or LocateVersion. Edits to the memo
 * reach the set only through StoreMemo. StoreMemo runs before the selection changes, on focus
 * loss, before a test and before Save, which writes all in-memory changes at once.
 */
#include "maintenance/ui/DBUpgradeFrm.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Prompt.h"
#include "maintenance/UpgradeScript.h"
#include "maintenance/UpgradeSet.h"
#include "shell/ProgramFolder.h"
#include "shell/ui/Pictures.h"
#include "shell/ui/WaitCursor.h"

namespace {

// autoDefault is off so Enter in the form does not press these buttons.
QPushButton* Button(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TDBUpgradeFrm::TDBUpgradeFrm(TPage page, QWidget* parent, TDatabase* database)
    : TaFrm(parent, page == UpgradePage
                        ? Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                        : Qt::Window),
      database_(database),
      scripts_(new TUpgradeSet(database, this)) {
    setObjectName(QStringLiteral("DBUpgradeFrm"));
    setWindowTitle(page == UpgradePage ? QStringLiteral("数据升级") : QStringLiteral("升级配置"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pages1 = new QStackedWidget(this);
    pages1->setObjectName(QStringLiteral("pages1"));
    pages1->addWidget(BuildUpgradePage());
    pages1->addWidget(BuildEditPage());
    // The page enum doubles as the stack index, because the upgrade page is added first and the
    // edit page second.
    pages1->setCurrentIndex(page);
    // The form shows one page only: the other must not size it.
    pages1->widget(page == UpgradePage ? EditPage : UpgradePage)
        ->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    outer->addWidget(pages1);
    if (page == UpgradePage)
        setSizeGripEnabled(false);

    // Cancel and a blank name both yield an empty string, which callers treat as nothing to do; "
    // v2 " becomes "v2".
    AskVersionName = [this](const QString& title, const QString& preset) {
        bool ok = false;
        const QString name = QInputDialog::getText(this, title, QStringLiteral("版本代号 "),
                                                   QLineEdit::Normal, preset, &ok);
        return ok ? name.trimmed() : QString();
    };
    RunEditor = [this](const QString& version) { return EditScripts(version, this); };
    // Runs last because FillLists touches widgets on both pages.
    ReloadScripts();
}

QWidget* TDBUpgradeFrm::BuildUpgradePage() {
    auto* pageWidget = new QWidget(this);
    pageWidget->setObjectName(QStringLiteral("tsUpgrade1"));
    auto* grid = new QGridLayout(pageWidget);
    grid->setContentsMargins(12, 12, 12, 12);
    imgUpgrade1 = new QLabel(pageWidget);
    imgUpgrade1->setObjectName(QStringLiteral("imgUpgrade1"));
    imgUpgrade1->setFixedWidth(96);
    ShowPictureOrBand(imgUpgrade1, QStringLiteral("upgrade.png"), 150);
    // The filter lets eventFilter count double clicks on the picture.
    imgUpgrade1->installEventFilter(this);
    grid->addWidget(imgUpgrade1, 0, 0, 4, 1, Qt::AlignTop);

    grid->addWidget(new QLabel(QStringLiteral("请选择原版本："), pageWidget), 0, 1);
    cbVers1 = new QComboBox(pageWidget);
    cbVers1->setObjectName(QStringLiteral("cbVers1"));
    cbVers1->setMinimumWidth(260);
    grid->addWidget(cbVers1, 1, 1);
    auto* warning = new QLabel(QStringLiteral("注意！数据升级将会删除当前的数据。"), pageWidget);
    warning->setObjectName(QStringLiteral("lblWarning1"));
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    grid->addWidget(warning, 2, 1);
    pbProgress1 = new QProgressBar(pageWidget);
    pbProgress1->setObjectName(QStringLiteral("pbProgress1"));
    pbProgress1->setValue(0);
    grid->addWidget(pbProgress1, 3, 1);

    auto* buttons = new QHBoxLayout;
    btnSetup1 = Button(QStringLiteral("设置"), QStringLiteral("btnSetup1"), pageWidget);
    // Hidden until the third double click on the picture.
    btnSetup1->setVisible(false);
    btnOK1 = Button(QStringLiteral("确定"), QStringLiteral("btnOK1"), pageWidget);
    btnCancel1 = Button(QStringLiteral("取消"), QStringLiteral("btnCancel1"), pageWidget);
    buttons->addWidget(btnSetup1);
    buttons->addStretch(1);
    buttons->addWidget(btnOK1);
    buttons->addWidget(btnCancel1);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(cbVers1, &QComboBox::currentIndexChanged, this,
            [this](int index) { btnOK1->setEnabled(index >= 0); });
    connect(btnOK1, &QPushButton::clicked, this, [this] { RunUpgrade(); });
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSetup1, &QPushButton::clicked, this, [this] { OpenEditor(); });
    return pageWidget;
}

QWidget* TDBUpgradeFrm::BuildEditPage() {
    auto* pageWidget = new QWidget(this);
    pageWidget->setObjectName(QStringLiteral("tsEdit1"));
    auto* grid = new QGridLayout(pageWidget);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(new QLabel(QStringLiteral("版本"), pageWidget), 0, 0);
    lbVers1 = new QListWidget(pageWidget);
    lbVers1->setObjectName(QStringLiteral("lbVers1"));
    lbVers1->setMinimumWidth(180);
    lbVers1->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->addWidget(lbVers1, 1, 0);
    grid->addWidget(
        new QLabel(QStringLiteral("SQL脚本(SQLite第一行填文件名,PostgreSQL第一行填数据库"
                                  "名,//注释,msg:信息)"),
                   pageWidget),
        0, 1);
    memScript1 = new QPlainTextEdit(pageWidget);
    memScript1->setObjectName(QStringLiteral("memScript1"));
    memScript1->setLineWrapMode(QPlainTextEdit::NoWrap);
    memScript1->setMinimumSize(480, 300);
    // The filter makes losing focus store the memo into the selected version.
    memScript1->installEventFilter(this);
    grid->addWidget(memScript1, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    btnAdd1 = Button(QStringLiteral("新增"), QStringLiteral("btnAdd1"), pageWidget);
    btnRename1 = Button(QStringLiteral("重命名"), QStringLiteral("btnRename1"), pageWidget);
    btnDelete1 = Button(QStringLiteral("删除"), QStringLiteral("btnDelete1"), pageWidget);
    btnTest1 = Button(QStringLiteral("测试"), QStringLiteral("btnTest1"), pageWidget);
    btnSave1 = Button(QStringLiteral("确定"), QStringLiteral("btnSave1"), pageWidget);
    btnClose1 = Button(QStringLiteral("取消"), QStringLiteral("btnClose1"), pageWidget);
    for (QPushButton* b : {btnAdd1, btnRename1, btnDelete1, btnTest1})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnSave1);
    buttons->addWidget(btnClose1);
    grid->addLayout(buttons, 2, 0, 1, 2);

    popVers1 = new QMenu(this);
    popVers1->setObjectName(QStringLiteral("popVers1"));
    popVers1->addAction(QStringLiteral("新增"), this, [this] { AddVersion(); });
    popVers1->addSeparator();
    QAction* rename =
        popVers1->addAction(QStringLiteral("重命名"), this, [this] { RenameVersion(); });
    QAction* remove =
        popVers1->addAction(QStringLiteral("删除"), this, [this] { DeleteVersion(); });
    connect(lbVers1, &QWidget::customContextMenuRequested, this,
            [this, rename, remove](const QPoint& pos) {
                // Rename and delete need a selected version; "新增" is always available.
                rename->setEnabled(selectedRow_ >= 0);
                remove->setEnabled(selectedRow_ >= 0);
                popVers1->exec(lbVers1->viewport()->mapToGlobal(pos));
            });

    connect(lbVers1, &QListWidget::currentRowChanged, this,
            [this](int row) { SelectVersion(row); });
    connect(memScript1, &QPlainTextEdit::textChanged, this, [this] { UpdateEditButtons(); });
    connect(btnAdd1, &QPushButton::clicked, this, [this] { AddVersion(); });
    connect(btnRename1, &QPushButton::clicked, this, [this] { RenameVersion(); });
    connect(btnDelete1, &QPushButton::clicked, this, [this] { DeleteVersion(); });
    connect(btnTest1, &QPushButton::clicked, this, [this] { TestScript(); });
    connect(btnSave1, &QPushButton::clicked, this, [this] { SaveScripts(); });
    connect(btnClose1, &QPushButton::clicked, this, &QDialog::reject);
    return pageWidget;
}

TDatabase& TDBUpgradeFrm::Db() const {
    return database_ ? *database_ : AppDatabase();
}

QString TDBUpgradeFrm::ProgramDir() const {
    return ProgramFolder();
}

void TDBUpgradeFrm::ReloadScripts() {
    // The return value of OpenScripts is not checked; the lists show whatever rows the set then
    // has.
    scripts_->OpenScripts();
    FillLists();
}

void TDBUpgradeFrm::FillLists() {
    const QStringList versions = [this] {
        QStringList list;
        for (int row = 0; row < scripts_->RecordCount(); ++row)
            list << scripts_->VersionFld->StringAt(row);
        return list;
    }();
    // The combo is left with no current item, so OK stays disabled until a version is picked.
    cbVers1->clear();
    cbVers1->addItems(versions);
    cbVers1->setCurrentIndex(-1);
    btnOK1->setEnabled(false);
    // Reset first, so SelectVersion(-1) does not store the old memo into a row of the newly read
    // set.
    selectedRow_ = -1;
    {
        // Blocked so that clearing and refilling does not call SelectVersion through
        // currentRowChanged partway through the fill.
        const QSignalBlocker quiet(lbVers1);
        lbVers1->clear();
        lbVers1->addItems(versions);
    }
    SelectVersion(-1);
}

bool TDBUpgradeFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgUpgrade1 && event->type() == QEvent::MouseButtonDblClick)
        PictureDoubleClicked();
    if (watched == memScript1 && event->type() == QEvent::FocusOut)
        StoreMemo();
    // The events are only observed; they still reach the base class and their targets.
    return TaFrm::eventFilter(watched, event);
}

void TDBUpgradeFrm::PictureDoubleClicked() {
    // The counter is never reset, so the third double click and every later one show the button.
    if (++pictureClicks_ >= 3)
        btnSetup1->setVisible(true);
}

bool TDBUpgradeFrm::RunUpgrade() {
    const QString version = cbVers1->currentText();
    if (cbVers1->currentIndex() < 0 || version.isEmpty()) {
        ShowInfo(QStringLiteral("必须选择升级方式"));
        return false;
    }
    // LocateVersion also moves the cursor, so SqlTextFld below reads that version's script.
    if (!scripts_->LocateVersion(version)) {
        ShowInfo(QStringLiteral("没有定位到该版本记录"));
        return false;
    }
    bool done;
    {
        TWaitCursor hourglass;
        // The callback sets the bar's maximum and position from RunScript's counts. repaint()
        // draws the bar at once instead of waiting for the event loop.
        done = RunScript(Db(), scripts_->SqlTextFld->AsString(),
                         {ProgramDir(), [this](int total, int position) {
                              pbProgress1->setMaximum(total);
                              pbProgress1->setValue(position);
                              pbProgress1->repaint();
                          }});
    }
    // On failure the form stays open and upgraded_ stays false.
    if (!done)
        return false;
    upgraded_ = true;
    ShowInfo(QStringLiteral("\r\n恭喜! 数据库升级成功,软件将重新启动!"));
    // accept() closes the form; ShowUpgrade then reports upgraded_ to its caller.
    accept();
    return true;
}

void TDBUpgradeFrm::OpenEditor() {
    if (!RunEditor(cbVers1->currentText()))
        return;
    // The editor saved: read the scripts again once it has gone.
    QTimer::singleShot(100, this, [this] { ReloadScripts(); });
}

void TDBUpgradeFrm::SelectVersion(int row) {
    // The memo is stored into the previously selected row before switching. Re-selecting the same
    // row skips this, so the memo's text is not written into a row it was not loaded from.
    if (row != selectedRow_)
        StoreMemo();
    selectedRow_ = row;
    // row is -1 when the list has no current item.
    const bool selected = row >= 0 && row < scripts_->RecordCount();
    {
        // Blocked so that loading the text is not handled as an edit; UpdateEditButtons runs once
        // at the end instead.
        const QSignalBlocker quiet(memScript1);
        if (selected) {
            scripts_->MoveTo(row);
            memScript1->setPlainText(scripts_->SqlTextFld->AsString());
        } else {
            memScript1->clear();
        }
    }
    // With nothing selected, the memo is read-only and drawn in the window color instead of the
    // base color.
    memScript1->setReadOnly(!selected);
    QPalette palette = memScript1->palette();
    palette.setColor(QPalette::Base, selected ? QPalette().color(QPalette::Base)
                                              : QPalette().color(QPalette::Window));
    memScript1->setPalette(palette);
    UpdateEditButtons();
}

void TDBUpgradeFrm::StoreMemo() {
    if (selectedRow_ < 0 || selectedRow_ >= scripts_->RecordCount())
        return;
    // The cursor may have been moved since selection, so it is moved back to the selected row
    // first.
    scripts_->MoveTo(selectedRow_);
    scripts_->SetCurrentScript(memScript1->toPlainText());
}

void TDBUpgradeFrm::UpdateEditButtons() {
    const bool selected = selectedRow_ >= 0;
    btnRename1->setEnabled(selected);
    btnDelete1->setEnabled(selected);
    // "测试" depends only on there being script text, not on the selection.
    btnTest1->setEnabled(!memScript1->toPlainText().isEmpty());
}

void TDBUpgradeFrm::AddVersion() {
    const QString name = AskVersionName(QStringLiteral("新增"), QString());
    if (name.isEmpty())
        return;
    // The memo is stored while the set is still on the old row, because AddVersion makes the new
    // version current.
    StoreMemo();
    scripts_->AddVersion(name);
    lbVers1->addItem(name);
    // Selecting the new item calls SelectVersion, which moves the set to that list row and loads
    // its empty script.
    lbVers1->setCurrentRow(lbVers1->count() - 1);
}

void TDBUpgradeFrm::RenameVersion() {
    if (selectedRow_ < 0)
        return;
    // Positioned once to read the current name as the preset, and again before the rename, so the
    // selected row is renamed whatever moved the cursor while the question was open.
    scripts_->MoveTo(selectedRow_);
    const QString name = AskVersionName(QStringLiteral("重命名"), scripts_->VersionFld->AsString());
    if (name.isEmpty())
        return;
    scripts_->MoveTo(selectedRow_);
    scripts_->RenameCurrent(name);
    lbVers1->item(selectedRow_)->setText(name);
}

void TDBUpgradeFrm::DeleteVersion() {
    if (selectedRow_ < 0)
        return;
    const int row = selectedRow_;
    scripts_->MoveTo(row);
    // DeleteCurrent only marks the row in memory. Save removes it from the database later.
    scripts_->DeleteCurrent();
    selectedRow_ = -1;  // its memo is not stored back
    // Removing the item can change the list's current row. selectedRow_ is already -1, so
    // SelectVersion loads the new current row without storing the memo.
    delete lbVers1->takeItem(row);
    SelectVersion(lbVers1->currentRow());
}

bool TDBUpgradeFrm::TestScript() {
    if (selectedRow_ < 0) {
        ShowInfo(QStringLiteral("必须选择一个版本"));
        return false;
    }
    // The memo is stored so the edit is kept; the test runs the memo's text against Db(), with no
    // progress callback.
    StoreMemo();
    bool done;
    {
        TWaitCursor hourglass;
        done = RunScript(Db(), memScript1->toPlainText(), {ProgramDir(), {}});
    }
    if (done)
        ShowInfo(QStringLiteral("\r\nOK! 测试成功!!!"));
    return done;
}

void TDBUpgradeFrm::SaveScripts() {
    // Save can throw; then neither the message nor accept() is reached and the form stays open.
    StoreMemo();
    scripts_->Save();
    ShowInfo(QStringLiteral("保存成功"));
    accept();
}

bool TDBUpgradeFrm::ShowUpgrade(QWidget* parent) {
    TDBUpgradeFrm frm(UpgradePage, parent);
    frm.exec();
    return frm.Upgraded();
}

bool TDBUpgradeFrm::EditScripts(const QString& version, QWidget* parent) {
    TDBUpgradeFrm frm(EditPage, parent);
    // Starts at row 0 as the default. If several versions have the same name, the last match wins.
    int row = 0;
    for (int i = 0; i < frm.lbVers1->count(); ++i)
        if (frm.lbVers1->item(i)->text() == version)
            row = i;
    if (frm.lbVers1->count() > 0)
        frm.lbVers1->setCurrentRow(row);
    frm.setWindowState(Qt::WindowMaximized);
    // Only "确定" (SaveScripts) accepts the form, so true means the scripts were saved.
    return frm.exec() == QDialog::Accepted;
}
