/*
 * Runs the print dialog for one report group. It lists the group's templates from TRepSet, and
 * each list item keeps its template Id in Qt::UserRole. The buttons act on the selected item
 * through Chosen. After "新建", "重命名" or "设计", the list is reloaded and the same Id is selected
 * again, so the list always matches the database. Reper must be set before SetGroupId fills the
 * list. When the dialog is first shown, it is placed near the mouse cursor.
 */
#include "reports/ui/ReporterFrm.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/Prompt.h"
#include "reports/print/Rep.h"
#include "reports/print/RepSet.h"
#include "reports/print/ReporterPlacement.h"

namespace {
const QString kNoSelection = QStringLiteral("请先从左框列表中选中您要操作的项目.");
}

TReporterFrm::TReporterFrm(QWidget* parent) : TaFrm(parent) {
    setObjectName(QStringLiteral("ReporterFrm"));
    setWindowTitle(QStringLiteral("打印"));
    // The text is written back only on OK. On cancel the caller's string keeps its starting value,
    // which is also the value the box opens with; rename passes the current title this way.
    AskText = [this](const QString& title, const QString& label, QString* text) {
        bool ok = false;
        const QString entered =
            QInputDialog::getText(this, title, label, QLineEdit::Normal, *text, &ok);
        if (ok)
            *text = entered;
        return ok;
    };
    auto* top = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbReporter1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actNew1_ = bar->addAction(QStringLiteral("新建"), this, [this] { NewClick(); });
    actNew1_->setObjectName(QStringLiteral("actNew1"));
    actDelete1_ = bar->addAction(QStringLiteral("删除"), this, [this] { DeleteClick(); });
    actDelete1_->setObjectName(QStringLiteral("actDelete1"));
    actRename1_ = bar->addAction(QStringLiteral("重命名"), this, [this] { RenameClick(); });
    actRename1_->setObjectName(QStringLiteral("actRename1"));
    actDesign1_ = bar->addAction(QStringLiteral("设计"), this, [this] { DesignClick(); });
    actDesign1_->setObjectName(QStringLiteral("actDesign1"));
    top->addWidget(bar);
    auto* label = new QLabel(QStringLiteral("请选择一种打印样式"), this);
    top->addWidget(label);
    auto* row = new QHBoxLayout;
    lstReports1_ = new QListWidget(this);
    lstReports1_->setObjectName(QStringLiteral("lstReports1"));
    row->addWidget(lstReports1_, 1);
    auto* buttons = new QVBoxLayout;
    btnPreview1_ = new QPushButton(QStringLiteral("预览"), this);
    btnPreview1_->setObjectName(QStringLiteral("btnPreview1"));
    btnPreview1_->setDefault(true);
    buttons->addWidget(btnPreview1_);
    buttons->addStretch();
    row->addLayout(buttons);
    top->addLayout(row, 1);
    connect(btnPreview1_, &QPushButton::clicked, this, [this] { PreviewClick(); });
    connect(lstReports1_, &QListWidget::itemDoubleClicked, this, [this] { PreviewClick(); });
    resize(380, 300);
}

void TReporterFrm::SetGroupId(int groupId) {
    groupId_ = groupId;
    Refill();
}

void TReporterFrm::SetCanDesign(bool canDesign) {
    canDesign_ = canDesign;
    // Only the four toolbar actions are switched; "预览" stays enabled either way.
    for (QAction* a : {actNew1_, actDelete1_, actRename1_, actDesign1_})
        a->setEnabled(canDesign);
}

void TReporterFrm::Refill() {
    lstReports1_->clear();
    TRepSet set(Reper ? &Reper->Database() : nullptr);
    // If Open fails, the list stays empty because it was already cleared above.
    if (set.Open(groupId_) < 0)
        return;
    for (int r = 0; r < set.RecordCount(); ++r) {
        auto* item = new QListWidgetItem(set.TitleField->StringAt(r), lstReports1_);
        // The Id is stored with the item; ListedIds, SelectId and Selected read it back as qint64.
        item->setData(Qt::UserRole, set.IdField->IntegerAt(r));
    }
    // Selecting the first row lets Enter on the default "预览" button work at once.
    if (lstReports1_->count() > 0)
        lstReports1_->setCurrentRow(0);
}

QList<qint64> TReporterFrm::ListedIds() const {
    QList<qint64> ids;
    for (int i = 0; i < lstReports1_->count(); ++i)
        ids << lstReports1_->item(i)->data(Qt::UserRole).toLongLong();
    return ids;
}

qint64 TReporterFrm::SelectedId() const {
    qint64 id = 0;
    QString title;
    return Selected(&id, &title) ? id : 0;
}

void TReporterFrm::SelectId(qint64 id) {
    // If the Id is not listed, the selection stays as it was.
    for (int i = 0; i < lstReports1_->count(); ++i)
        if (lstReports1_->item(i)->data(Qt::UserRole).toLongLong() == id)
            lstReports1_->setCurrentRow(i);
}

bool TReporterFrm::Selected(qint64* id, QString* title) const {
    const QListWidgetItem* item = lstReports1_->currentItem();
    // An item can be current without being selected, so both conditions are checked.
    if (!item || !item->isSelected())
        return false;
    *id = item->data(Qt::UserRole).toLongLong();
    *title = item->text();
    return true;
}

bool TReporterFrm::Chosen(qint64* id, QString* title) const {
    if (Selected(id, title))
        return true;
    ShowInfo(kNoSelection);
    return false;
}

void TReporterFrm::PreviewClick() {
    qint64 id;
    QString title;
    if (!Chosen(&id, &title))
        return;
    // If the preview fails, the dialog stays open and shows the error; accept closes it only after
    // a successful preview.
    if (!Reper->Preview(id)) {
        ShowInfo(Reper->LastError());
        return;
    }
    accept();
}

void TReporterFrm::NewClick() {
    QString title;
    if (!AskText(QStringLiteral("添加报表"), QStringLiteral("请输入报表名称:\t\t"), &title))
        return;
    const qint64 id = Reper->NewTemplate(title, groupId_);
    // Selecting after the refill highlights the new template in the rebuilt list.
    Refill();
    SelectId(id);
}

void TReporterFrm::DeleteClick() {
    qint64 id;
    QString title;
    if (!Chosen(&id, &title))
        return;
    // The question embeds the title: for a template "A", the text is "确定要删除A吗?".
    if (!Confirm(QStringLiteral("确定要删除") + title + QStringLiteral("吗?")))
        return;
    Reper->DeleteTemplate(id);
    Refill();
}

void TReporterFrm::RenameClick() {
    qint64 id;
    QString title;
    if (!Chosen(&id, &title))
        return;
    if (!AskText(QStringLiteral("修改报表标题"), QStringLiteral("请输入新的报表名称:\t\t"), &title))
        return;
    Reper->RenameTemplate(id, title);
    Refill();
    SelectId(id);
}

void TReporterFrm::DesignClick() {
    qint64 id;
    QString title;
    if (!Chosen(&id, &title))
        return;
    if (!Reper->Design(id))
        ShowInfo(Reper->LastError());
    // The list is refilled and the Id reselected whether or not the design succeeded.
    Refill();
    SelectId(id);
}

void TReporterFrm::showEvent(QShowEvent* event) {
    TaFrm::showEvent(event);
    // Spontaneous shows, such as a restore by the window system, are skipped, so only a show from
    // code moves the dialog.
    if (event->spontaneous())
        return;
    const QPoint cursor = QCursor::pos();
    // The dialog goes on the screen under the cursor, falling back to the primary screen. With no
    // screen at all, the position is left as it was.
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        move(ReporterDialogPos(cursor, frameGeometry().size(), screen->geometry()));
}
