/*
 * Builds the program's main window and routes every menu choice and desktop icon to a handler. The
 * constructor lays out the menu bar, banner, status bar, desktop list and bottom band, then
 * installs the handlers: each entry's action stays disabled until SetEntryHandler stores a handler
 * under the entry's name. Menu items and icons both go through RunCommand and RunEntry, which
 * checks the operator's right before running the handler. The desktop's state lives in desktop_
 * and is mirrored row for row into the list view, so icon positions are read back before desktop_
 * is changed or stored. Closing calls Shutdown, which closes the other windows, stores the desktop
 * and settings, may show feedback and run a backup, then disconnects and compacts an embedded data
 * file.
 */
#include "shell/ui/main1Frm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <memory>

#include "data/AppSettings.h"
#include "data/Company.h"
#include "data/ConnectionString.h"
#include "data/Database.h"
#include "data/KeyValue2.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "documents/ui/PubFrm.h"
#include "maintenance/BackupSettings.h"
#include "maintenance/ScheduledBackup.h"
#include "maintenance/ui/BackupFrm.h"
#include "maintenance/ui/DBUpgradeFrm.h"
#include "masterdata/ui/DeptListFrm.h"
#include "masterdata/ui/EmployeeListFrm.h"
#include "masterdata/ui/HouseListFrm.h"
#include "masterdata/ui/IotypeListFrm.h"
#include "masterdata/ui/PartnerListFrm.h"
#include "masterdata/ui/WareListFrm.h"
#include "reports/ui/DeptDetailReportFrm.h"
#include "reports/ui/HouseDetailReportFrm.h"
#include "reports/ui/HouseTotalReportFrm.h"
#include "reports/ui/MoveReportFrm.h"
#include "reports/ui/PutinReportFrm.h"
#include "reports/ui/TakeoutReportFrm.h"
#include "reports/ui/WareDetailReportFrm.h"
#include "reports/ui/WareTotalReportFrm.h"
#include "reports/ui/WclassTotalReportFrm.h"
#include "shell/AppIdentity.h"
#include "shell/Compaction.h"
#include "shell/DateText.h"
#include "shell/DesktopPrograms.h"
#include "shell/Login.h"
#include "shell/ProgramFolder.h"
#include "shell/ToolLinks.h"
#include "shell/ui/Application.h"
#include "shell/ui/DesktopView.h"
#include "shell/ui/HouseRightsFrm.h"
#include "shell/ui/LinkRunner.h"
#include "shell/ui/OperatorsFrm.h"
#include "shell/ui/OptionEdtFrm.h"
#include "shell/ui/PasswordChangerFrm.h"
#include "shell/ui/PickListFrm.h"
#include "shell/ui/PickMenuFrm.h"
#include "shell/ui/Pictures.h"
#include "shell/ui/SplashFrm.h"
#include "shell/ui/WaitCursor.h"
#include "support/ui/FeedbackFrm.h"
#include "support/ui/aboutFrm.h"
#include "valuation/ui/CarrierFrm.h"
#include "valuation/ui/ClearDataFrm.h"
#include "widgets/ui/DesktopOpen.h"

namespace {

// The "工具(&T)" menu keeps its first five items: two programs, a separator, "设置我的工具..."
// and a separator.
constexpr int FixedToolItems = 5;
// Dynamic property put on each entry action, holding the entry's name next to its object name.
const char* const EntryProperty = "lumoraEntry";

// The third argument is what runs when no program opens the file: a message giving the path with
// native separators.
void OpenProgramFile(const QString& name) {
    const QString path = ProgramFolder() + QLatin1Char('/') + name;
    OpenWithDesktop(path, QCoreApplication::instance(), [path] {
        ShowInfo(QStringLiteral("没有找到能打开该文件的程序,文件在:\r\n") +
                 QDir::toNativeSeparators(path));
    });
}

}  // namespace

Tmain1Frm::Tmain1Frm(QWidget* parent) : TaFrm(parent, Qt::Window) {
    setObjectName(QStringLiteral("main1Frm"));
    setWindowTitle(QStringLiteral("%1 - %2").arg(AppTitle, AppEdition));
    // Filled before BuildMenu, which makes one action for each entry in this list.
    entries_ = MainMenuEntries();

    // Zero margins and spacing let the banner, status bar, desktop and bottom band touch edge to
    // edge.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BuildMenu();
    // BuildMenu must run first: it creates menuBar1_, which setMenuBar needs.
    column->setMenuBar(menuBar1_);
    BuildBanner(column);
    status1_ = new QStatusBar(this);
    status1_->setObjectName(QStringLiteral("status1"));
    status1_->setSizeGripEnabled(false);
    lblStatusOperator1_ = new QLabel(status1_);
    lblStatusOperator1_->setObjectName(QStringLiteral("lblStatusOperator1"));
    // A permanent widget stays on the right and is not covered by the messages event() shows for
    // status tips.
    status1_->addPermanentWidget(lblStatusOperator1_);
    column->addWidget(status1_);
    // The status bar is added before the desktop, so it sits between the banner and the icons.
    BuildDesktop(column);
    BuildBottom(column);

    // A detached process outlives the quit that RestartProgram does right after starting it.
    StartProgram = [](const QString& program, const QStringList& arguments) {
        QProcess::startDetached(program, arguments);
    };
    // Handlers come after the actions exist: AddEntryAction disables its action, so a handler set
    // before its action was made would leave the entry disabled.
    InstallHandlers();
    // Tool links come from the database, so without a connection string the Tools menu keeps only
    // its fixed items.
    if (!AppDatabase().ConnectionString().isEmpty())
        RebuildToolEntries();
}

void Tmain1Frm::BuildMenu() {
    menuBar1_ = new QMenuBar(this);
    menuBar1_->setObjectName(QStringLiteral("menuBar1"));
    const QStringList& titles = MainMenuTitles();
    // menus_ is indexed by title position, and each entry's Menu value indexes it, so it must lie
    // within the titles' range.
    for (int i = 0; i < titles.size(); ++i) {
        QMenu* menu = menuBar1_->addMenu(titles[i]);
        menu->setObjectName(QStringLiteral("mnuTop%1").arg(i));
        menus_.append(menu);
    }
    for (const TMenuEntry& entry : entries_)
        AddEntryAction(entry);
}

// The lambda captures the entry name, not the action; RunEntry looks the action and handler up
// again when triggered, so an entry removed since then does nothing.
QAction* Tmain1Frm::AddEntryAction(const TMenuEntry& entry) {
    QAction* action = menus_[entry.Menu]->addAction(entry.Caption);
    action->setObjectName(entry.Name);
    action->setProperty(EntryProperty, entry.Name);
    action->setEnabled(false);  // until a handler is set
    const QString name = entry.Name;
    connect(action, &QAction::triggered, this,
            [this, name] { RunCommand([this, name] { RunEntry(name); }); });
    actions_.insert(entry.Name, action);
    if (entry.SeparatorAfter)
        menus_[entry.Menu]->addSeparator();
    return action;
}

void Tmain1Frm::BuildBanner(QVBoxLayout* column) {
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("imgBanner1"));
    ShowPictureOrBand(banner, QStringLiteral("banner.png"), 100);
    // The three lines are laid out inside the banner label itself, pushed right by each row's
    // leading stretch.
    auto* labels = new QVBoxLayout(banner);
    labels->setContentsMargins(0, 12, 24, 12);
    // Returns the value label so the caller keeps a pointer to it; the caption label gets no
    // object name.
    auto addLine = [&](const QString& caption, const QString& name) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* title = new QLabel(caption, banner);
        auto* value = new QLabel(banner);
        value->setObjectName(name);
        // With a common minimum width the captions of the three rows end at the same x, as long as
        // no value is wider than 180 pixels.
        value->setMinimumWidth(180);
        for (QLabel* label : {title, value}) {
            QPalette text = label->palette();
            text.setColor(QPalette::WindowText, Qt::white);
            label->setPalette(text);
        }
        row->addWidget(title);
        row->addWidget(value);
        labels->addLayout(row);
        return value;
    };
    lblDate1_ = addLine(QStringLiteral("今天是:"), QStringLiteral("lblDate1"));
    lblLunar1_ = addLine(QStringLiteral("农  历:"), QStringLiteral("lblLunar1"));
    lblOperator1_ = addLine(QStringLiteral("操作员:"), QStringLiteral("lblOperator1"));
    // Date and lunar texts are set once here; the operator lines stay empty until AfterLogin.
    lblDate1_->setText(GregorianDateText(QDate::currentDate()));
    lblLunar1_->setText(LunarLabelText(QDate::currentDate()));
    column->addWidget(banner);
}

void Tmain1Frm::BuildDesktop(QVBoxLayout* column) {
    desktop1_ = new TDesktopView(this);
    desktop1_->setObjectName(QStringLiteral("desktop1"));
    // CustomContextMenu is what makes the view emit customContextMenuRequested instead of showing
    // no menu.
    desktop1_->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(desktop1_, 1);

    popup1_ = new QMenu(this);
    popup1_->setObjectName(QStringLiteral("popDesktop1"));
    // Takes a member pointer so each popup item runs its method inside RunCommand, like a menu
    // entry.
    auto add = [this](const QString& text, const QString& name, void (Tmain1Frm::*slot)()) {
        QAction* action = popup1_->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this,
                [this, slot] { RunCommand([this, slot] { (this->*slot)(); }); });
    };
    add(QStringLiteral("打开"), QStringLiteral("popOpen1"), &Tmain1Frm::OpenSelectedIcon);
    add(QStringLiteral("设置我的桌面"), QStringLiteral("popPick1"), &Tmain1Frm::PickDesktopMenus);
    add(QStringLiteral("从我的桌面中删除"), QStringLiteral("popRemove1"),
        &Tmain1Frm::RemoveSelectedIcons);
    popup1_->addSeparator();
    add(QStringLiteral("顶对齐"), QStringLiteral("popAlignTop1"), &Tmain1Frm::AlignSelectedTop);
    add(QStringLiteral("左对齐"), QStringLiteral("popAlignLeft1"), &Tmain1Frm::AlignSelectedLeft);
    add(QStringLiteral("重新排列我的桌面"), QStringLiteral("popArrange1"),
        &Tmain1Frm::RearrangeDesktop);

    connect(desktop1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Enabled states are recomputed from the selection just before the menu shows; pos comes
        // in viewport coordinates, hence the viewport mapping.
        UpdateDesktopMenu();
        popup1_->exec(desktop1_->viewport()->mapToGlobal(pos));
    });
    // A double-click or Enter on an icon opens its window.
    connect(desktop1_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The entry name that ShowDesktopIcons stored in the item's UserRole data.
        const QString name = item->data(Qt::UserRole).toString();
        RunCommand([this, name] { RunEntry(name); });
    });
}

void Tmain1Frm::BuildBottom(QVBoxLayout* column) {
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottom1"));
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 8, 0);
    auto* picture = new QLabel(bottom);
    picture->setObjectName(QStringLiteral("imgBottom1"));
    ShowPictureOrBand(picture, QStringLiteral("bottom.png"), 48);
    picture->setMinimumWidth(120);
    row->addWidget(picture);
    row->addWidget(new QLabel(QStringLiteral("更多的信息请查阅帮助。"), bottom));
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("双击项目打开该窗体。"), bottom));
    column->addWidget(bottom);
}

// Names must match entries from MainMenuEntries: a handler stored under a name without an action
// is never run, because RunEntry needs both.
void Tmain1Frm::InstallHandlers() {
    SetEntryHandler(QStringLiteral("mnuOptions1"), [this] { ShowOptions(this); });
    SetEntryHandler(QStringLiteral("mnuOperators1"), [this] { ShowOperators(this); });
    SetEntryHandler(QStringLiteral("mnuHouseRights1"), [this] { ShowHouseRights(this); });
    SetEntryHandler(QStringLiteral("mnuPassword1"), [this] { ChangeMyPassword(this); });
    SetEntryHandler(QStringLiteral("mnuRelogin1"), [this] {
        // Stored before ReLogin, while AppOperator still gives the leaving operator's LoginId to
        // key the text.
        StoreDesktop();  // what the leaving operator moved is kept
        if (ReLogin())
            AfterLogin();
    });
    SetEntryHandler(QStringLiteral("mnuCompany1"), [] { AppCompany().EditCompany(false); });
    SetEntryHandler(QStringLiteral("mnuPickLists1"), [this] { ShowPickLists(this); });
    // close() reaches closeEvent and so the whole Shutdown.
    SetEntryHandler(QStringLiteral("mnuExit1"), [this] { close(); });
    SetEntryHandler(QStringLiteral("mnuPickMenu1"), [this] { PickDesktopMenus(); });
    SetEntryHandler(QStringLiteral("mnuCarrier1"), [this] { TCarrierFrm::Execute(this); });
    SetEntryHandler(QStringLiteral("mnuWareSum1"),
                    [this] { TWareTotalReportFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuWareLedger1"),
                    [this] { TWareDetailReportFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuClassSum1"),
                    [this] { TWclassTotalReportFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuDeptInout1"),
                    [this] { TDeptDetailReportFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuBackup1"), [this] { TFrmBackup::ShowBackupSettings(this); });
    SetEntryHandler(QStringLiteral("mnuClearData1"), [this] {
        // The restart happens only when the dialog reports that the data changed.
        if (TClearDataFrm::Execute(this))
            RestartProgram();
    });
    SetEntryHandler(QStringLiteral("mnuUpgrade1"), [this] {
        if (TDBUpgradeFrm::ShowUpgrade(this))
            RestartProgram();
    });
    SetEntryHandler(QStringLiteral("mnuHouses1"), [this] { THouseListFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuWares1"), [this] { TWareListFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuSuppliers1"),
                    [this] { TSupplierListFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuClients1"), [this] { TClientListFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuDepts1"), [this] { TDeptListFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuEmployees1"),
                    [this] { TEmployeeListFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuInoutTypes1"), [this] { TIotypeListFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuPutin1"),
                    [this] { TPubFrm::OpenBillEditor(TPubFrm::Putin, this, -1); });
    SetEntryHandler(QStringLiteral("mnuRegulate1"),
                    [this] { TPubFrm::OpenBillEditor(TPubFrm::Regulate, this, -1); });
    SetEntryHandler(QStringLiteral("mnuTakeout1"),
                    [this] { TPubFrm::OpenBillEditor(TPubFrm::Takeout, this, -1); });
    SetEntryHandler(QStringLiteral("mnuMove1"),
                    [this] { TPubFrm::OpenBillEditor(TPubFrm::Move, this, -1); });
    SetEntryHandler(QStringLiteral("mnuHouseSum1"),
                    [this] { THouseTotalReportFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuHouseInout1"),
                    [this] { THouseDetailReportFrm::ShowWindow(this); });
    SetEntryHandler(QStringLiteral("mnuPutinSum1"),
                    [this] { TPutinReportFrm::ShowWindow(this, TPutinReportFrm::SummaryView); });
    SetEntryHandler(QStringLiteral("mnuPutinDetail1"),
                    [this] { TPutinReportFrm::ShowWindow(this, TPutinReportFrm::LineView); });
    SetEntryHandler(QStringLiteral("mnuTakeoutSum1"), [this] {
        TTakeoutReportFrm::ShowWindow(this, TTakeoutReportFrm::SummaryView);
    });
    SetEntryHandler(QStringLiteral("mnuTakeoutDetail1"),
                    [this] { TTakeoutReportFrm::ShowWindow(this, TTakeoutReportFrm::LineView); });
    SetEntryHandler(QStringLiteral("mnuMoveSum1"),
                    [this] { TMoveReportFrm::ShowWindow(this, TMoveReportFrm::SummaryView); });
    SetEntryHandler(QStringLiteral("mnuMoveDetail1"),
                    [this] { TMoveReportFrm::ShowWindow(this, TMoveReportFrm::LineView); });
    SetEntryHandler(QStringLiteral("mnuNotepad1"),
                    [] { StartDesktopProgram(TDesktopProgram::TextEditor); });
    SetEntryHandler(QStringLiteral("mnuCalculator1"),
                    [] { StartDesktopProgram(TDesktopProgram::Calculator); });
    SetEntryHandler(QStringLiteral("mnuHelpFile1"), [this] { ShowHelp(QStringLiteral("main")); });
    SetEntryHandler(QStringLiteral("mnuFaq1"), [this] { ShowHelp(QStringLiteral("faq")); });
    SetEntryHandler(QStringLiteral("mnuReadme1"),
                    [] { OpenProgramFile(QStringLiteral("readme.txt")); });
    SetEntryHandler(QStringLiteral("mnuWhatsNew1"),
                    [] { OpenProgramFile(QStringLiteral("whatsnew.txt")); });
    SetEntryHandler(QStringLiteral("mnuFeedback1"), [this] { ShowFeedback(this); });
    SetEntryHandler(QStringLiteral("mnuAbout1"), [this] { ShowAbout(this); });
}

// The F1 action calls ShowHelp with no topic; here that becomes "main" instead of the topic
// derived from the object name.
void Tmain1Frm::ShowHelp(const QString& topic) {
    TaFrm::ShowHelp(topic.isEmpty() ? QStringLiteral("main") : topic);
}

// insert replaces an earlier handler for the same name; only an existing action is enabled.
void Tmain1Frm::SetEntryHandler(const QString& entryName, std::function<void()> handler) {
    handlers_.insert(entryName, std::move(handler));
    if (QAction* action = actions_.value(entryName))
        action->setEnabled(true);
}

QAction* Tmain1Frm::EntryAction(const QString& entryName) const {
    return actions_.value(entryName);
}

// Returns silently for an unknown name, an entry missing from entries_, a disabled action or no
// handler.
void Tmain1Frm::RunEntry(const QString& entryName) {
    QAction* action = actions_.value(entryName);
    const TMenuEntry* entry = FindMenuEntry(entries_, entryName);
    if (!action || !entry || !action->isEnabled() || !handlers_.contains(entryName))
        return;
    // A refused right throws out of here, so the handler below is not run.
    CheckMenuRight(*entry, AppOperator());
    // Copied before running, so a handler that removes its own entry (RebuildToolEntries) does not
    // destroy the function while it runs.
    const std::function<void()> handler = handlers_.value(entryName);
    if (entry->Hourglass) {
        // The wait cursor lives for the handler's whole run, also when the handler throws.
        TWaitCursor hourglass;
        handler();
    } else {
        handler();
    }
}

void Tmain1Frm::AfterLogin() {
    lblOperator1_->setText(AppOperator().LoginId);
    lblStatusOperator1_->setText(AppOperator().LoginId);
    // Reads the new operator's stored desktop; the labels show the LoginId.
    LoadDesktop(true);
}

// Row n of the view always shows desktop_.Icons[n]; ReadIconPositions, OpenSelectedIcon and
// AlignSelected rely on that match.
void Tmain1Frm::ShowDesktopIcons() {
    desktop1_->clear();
    for (const TDesktopIcon& icon : desktop_.Icons) {
        auto* item = new QListWidgetItem(DesktopIcon(icon.Tag), icon.Caption, desktop1_);
        item->setData(Qt::UserRole, icon.EntryName);
    }
    // Positions are set only once every item exists; an icon without a stored position goes to
    // (0,0).
    for (int row = 0; row < desktop_.Icons.size(); ++row)
        desktop1_->SetIconPosition(row, desktop_.Icons[row].Pos.value_or(QPoint(0, 0)));
}

void Tmain1Frm::ReadIconPositions() {
    // Bounded by both counts, so a view holding fewer items than desktop_ leaves the extra icons
    // untouched.
    for (int row = 0; row < desktop_.Icons.size() && row < desktop1_->count(); ++row)
        desktop_.Icons[row].Pos = desktop1_->IconPosition(row);
}

void Tmain1Frm::StoreDesktop() {
    // Positions the user dragged are read from the view first, else the stored text would hold the
    // old places.
    ReadIconPositions();
    WriteDesktopText(AppOperator().LoginId, desktop_.StoreText());
}

void Tmain1Frm::LoadDesktop(bool keepPositions) {
    desktop_.Load(ReadDesktopText(AppOperator().LoginId), entries_, keepPositions);
    // Places are laid out with the view's own grid size, row count and spacing before the icons
    // are shown.
    desktop_.Arrange(desktop1_->gridSize(), desktop1_->GridRows(), desktop1_->spacing());
    ShowDesktopIcons();
}

void Tmain1Frm::OpenSelectedIcon() {
    const QList<int> rows = desktop1_->SelectedRows();
    // Runs nothing unless exactly one icon is selected; the selected row indexes desktop_.Icons
    // directly.
    if (rows.size() == 1)
        RunEntry(desktop_.Icons[rows.first()].EntryName);
}

void Tmain1Frm::RemoveSelectedIcons() {
    // Positions are read before removing, so the remaining icons keep where the user put them.
    ReadIconPositions();
    desktop_.Remove(desktop1_->SelectedRows());
    ShowDesktopIcons();
}

void Tmain1Frm::AlignSelected(void (TDesktop::*align)(const QList<int>&)) {
    ReadIconPositions();
    const QList<int> rows = desktop1_->SelectedRows();
    (desktop_.*align)(rows);
    // Showing the icons again clears the view's selection, so the same row numbers are selected
    // afterwards.
    ShowDesktopIcons();
    for (int row : rows)
        desktop1_->item(row)->setSelected(true);
}

void Tmain1Frm::AlignSelectedTop() {
    AlignSelected(&TDesktop::AlignTop);
}

void Tmain1Frm::AlignSelectedLeft() {
    AlignSelected(&TDesktop::AlignLeft);
}

void Tmain1Frm::RearrangeDesktop() {
    // Storing first makes LoadDesktop read the current text; loading without kept positions lays
    // the icons out afresh.
    StoreDesktop();
    LoadDesktop(false);
    StoreDesktop();  // the stored text holds the new places
}

void Tmain1Frm::PickDesktopMenus() {
    // Stored first, so the picker starts from the text that matches what is on screen; the desktop
    // is reloaded from the stored text only after OK.
    StoreDesktop();
    TPickMenuFrm picker(entries_, ReadDesktopText(AppOperator().LoginId), this);
    if (picker.exec() == QDialog::Accepted)
        LoadDesktop(true);
}

void Tmain1Frm::UpdateDesktopMenu() {
    const int selected = desktop1_->SelectedRows().size();
    // The actions are found by object name among the menu's children; with 0 selected only the
    // pick and rearrange items stay enabled, aligning needs at least two icons.
    popup1_->findChild<QAction*>(QStringLiteral("popOpen1"))->setEnabled(selected == 1);
    popup1_->findChild<QAction*>(QStringLiteral("popRemove1"))->setEnabled(selected >= 1);
    popup1_->findChild<QAction*>(QStringLiteral("popAlignTop1"))->setEnabled(selected > 1);
    popup1_->findChild<QAction*>(QStringLiteral("popAlignLeft1"))->setEnabled(selected > 1);
}

void Tmain1Frm::RebuildToolEntries() {
    QMenu* tools = menus_[ToolsMenu];
    // items is a copy taken before the loop, so removing actions from the menu does not shift the
    // indices. With five fixed items and three links, i runs over 5, 6 and 7.
    const QList<QAction*> items = tools->actions();
    for (int i = FixedToolItems; i < items.size(); ++i) {
        // The action's object name is its entry name, the key of both actions_ and handlers_.
        actions_.remove(items[i]->objectName());
        handlers_.remove(items[i]->objectName());
        tools->removeAction(items[i]);
        delete items[i];
    }
    // Old link entries leave entries_ before the current links are added, so none appears twice.
    entries_.removeIf(IsToolLinkEntry);
    // The links are entries like any other: the desktop and its picker offer them too.
    for (const TLink& link : ReadToolLinks()) {
        const TMenuEntry entry = ToolLinkEntry(link.Id, link.Title);
        entries_.append(entry);
        QAction* action = AddEntryAction(entry);
        action->setData(link.Id);
        action->setToolTip(link.Note);
        // The status tip is what event() shows in the status bar while the item is under the
        // mouse.
        action->setStatusTip(link.Note);
        const int id = link.Id;
        // Only the id is captured; the link is loaded again from the database each time the entry
        // runs.
        SetEntryHandler(entry.Name, [id] {
            TLink chosen;
            if (chosen.LoadLink(id))  // a link deleted meanwhile is not run
                RunLink(chosen);
        });
    }
}

void Tmain1Frm::ShowFeedbackAtExit() {
    // The main window is hidden by now: the form stands on its own, centred on the screen.
    RunCommand([] { ShowFeedback(nullptr); });
}

void Tmain1Frm::RunBackupAtExit() {
    QString error;
    try {
        const QDate today = QDate::currentDate();
        // The main window is gone by now: a backup of a large database takes a while, and the
        // start-up window says what the program is still doing.
        std::unique_ptr<TSplashFrm> notice;
        // The splash is shown only when a backup is due; RunScheduledBackup is still called with
        // today either way.
        if (ScheduledBackupDue(ReadBackupSettings(AppDatabase()).TypeId, today)) {
            notice = std::make_unique<TSplashFrm>();
            notice->show();
            notice->ShowHint(QStringLiteral("正在备份数据,请稍候..."));
            // Without this the splash would stay unpainted while the backup blocks the event loop.
            QApplication::processEvents();  // mapped and painted before the work blocks
        }
        TWaitCursor hourglass;
        // A true result ends here without a message; false leaves its text in error.
        if (RunScheduledBackup(AppDatabase(), today, &error))
            return;
    } catch (const EDatabaseError& e) {
        error = e.Message();
    }
    // Reached after a false result or a database error; the error text is shown and the caller
    // goes on.
    ShowInfo(error);  // the exit goes on
}

void Tmain1Frm::RestartProgram() {
    // The shut-down first (settings stored, connection closed), so the new process finds the
    // database free.
    if (!close())
        return;  // an editor's unsaved document kept the program open
    // mid(1) drops the program's own path, so the new process gets the same arguments.
    StartProgram(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QCoreApplication::quit();
}

bool Tmain1Frm::Shutdown() {
    // A second close, as RestartProgram's close followed by quit may cause, does not run the steps
    // again.
    if (shutDown_)
        return true;
    // Every other window closes first; one that refuses (an editor whose unsaved document the
    // user keeps with "取消") stops the shut-down, and the program goes on.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // Hidden windows are skipped; the first window whose close() returns false ends the
        // shut-down with nothing stored.
        if (window != this && window->isVisible() && !window->close())
            return false;
    }
    // Set before the steps, so a close that arrives while events are processed below returns true
    // at once.
    shutDown_ = true;
    // Events left by the closed windows are handled before the main window hides.
    QApplication::processEvents();
    hide();

    // A lost connection must not stop the rest of the shut-down.
    auto tryStep = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const EDatabaseError&) {
        }
    };
    TDatabase& db = AppDatabase();
    // The desktop, settings, feedback and backup steps all need the database, so they run only
    // with a connection string.
    if (!db.ConnectionString().isEmpty()) {
        tryStep([this] { StoreDesktop(); });
        tryStep([] {
            TKeyValue2& settings = AppKeyValue2();
            // The three search-index choices are written as integers under fixed keys.
            settings.WriteInt(37, AppSettings().SupplierSearchIndex);
            settings.WriteInt(38, AppSettings().ClientSearchIndex);
            settings.WriteInt(39, AppSettings().WareSearchIndex);
        });
        bool feedback = false;
        // If the read fails, feedback stays false and no form is shown.
        tryStep([&feedback] { feedback = AppKeyValue2().FeedbackPrompt(); });
        if (feedback)
            ShowFeedbackAtExit();
        RunBackupAtExit();
    }
    // Both values are taken before the connection closes; the file is compacted only once it is
    // disconnected, and only for a non-server database with a data source.
    const bool embedded = !db.ConnectionString().isEmpty() && !db.IsServer();
    const QString file = db.GetDataSource();
    db.SetConnected(false);
    if (embedded && !file.isEmpty())
        CompactSqliteFile(file);
    return true;
}

bool Tmain1Frm::event(QEvent* event) {
    // The hint of the menu item under the mouse (a tool link's note) shows in the status bar.
    if (event->type() == QEvent::StatusTip) {
        status1_->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return TaFrm::event(event);
}

void Tmain1Frm::closeEvent(QCloseEvent* event) {
    if (Shutdown())
        event->accept();
    else
        event->ignore();
}
