/*
 * Tests the main window Tmain1Frm over one database built in initTestCase, which holds operator li
 * with empty rights and menus. Each test sets li's desktop by writing the Menus text, a
 * CRLF-joined list of "caption=x,y" lines. AfterLogin or LoadDesktop turns that text into desktop
 * icons, and StoreDesktop writes them back. Entries are looked up by object name through
 * EntryAction, and SetEntryHandler replaces what an entry runs so rights checks and the wait
 * cursor can be watched. The close and restart tests disconnect the database, and later tests
 * reconnect with the saved connection string.
 */
#include <QAction>
#include <QCursor>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <stdexcept>

#include "data/AppSettings.h"
#include "data/Company.h"
#include "data/Database.h"
#include "data/KeyValue2.h"
#include "data/Operator.h"
#include "maintenance/BackupSettings.h"
#include "masterdata/ui/HouseListFrm.h"
#include "masterdata/ui/PartnerListFrm.h"
#include "masterdata/ui/RefListFrm.h"
#include "shell/AppIdentity.h"
#include "shell/DateText.h"
#include "shell/Login.h"
#include "shell/ui/DesktopView.h"
#include "shell/ui/HelpFrm.h"
#include "shell/ui/PickMenuFrm.h"
#include "shell/ui/main1Frm.h"
#include "support/UiTestMain.h"

namespace {

// Returns the first column of the first row, or an invalid QVariant when the query gives no row.
QVariant Scalar(const QString& sql) {
    TDatabase& db = AppDatabase();
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    return q.next() ? q.value(0) : QVariant();
}

// Reads li's Menus straight from the table, so it shows what the window has written, not what it
// holds in memory.
QString StoredMenus() {
    return Scalar(QStringLiteral("select Menus from operator where LoginId='li'")).toString();
}

// The row is updated before AppOperator is reset, so a window that loads the desktop afterwards
// sees the new Menus. It does not go through the login path.
void LogInAs(const QString& rights, const QString& menus) {
    AppDatabase().Execute(QStringLiteral("update operator set Menus=:M where LoginId='li'"),
                          {DBParam(QStringLiteral("M"), menus)});
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("li");
    AppOperator().Rights = rights;
}

// Icon captions in model row order.
QStringList IconTexts(const TDesktopView* view) {
    QStringList texts;
    for (int row = 0; row < view->count(); ++row)
        texts << view->item(row)->text();
    return texts;
}

// Records the readOnly flag of each Execute call and always returns false, so nothing is saved.
class CountingCompanyDialog : public TCompanyDialog {
public:
    QList<bool> ReadOnly;
    bool Execute(TCompany&, bool readOnly) override {
        ReadOnly << readOnly;
        return false;
    }
};

// Logs in as the scripted operator, or cancels when there is none.
class ScriptedLogin : public TLoginDialog {
public:
    QString LoginId;
    // An empty LoginId cancels. Otherwise it logs in with an empty password, which li has in this
    // database.
    bool Execute() override { return !LoginId.isEmpty() && LoginWith(LoginId, QString()); }
};

}  // namespace

class Main1Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void captionMenusAndLabels();
    void helpTopics();
    void toolEntriesFromLinks();
    void entriesWithoutWindowsAreDisabled();
    void companyAndReLogin();
    void menuRights_data();
    void menuRights();
    void hourglass_data();
    void hourglass();
    void desktopLoadsAndStores();
    void desktopIconsShareOneCell();
    void desktopAlignAndRemove();
    void rearrangeStoresTheNewPlaces();
    void desktopMenuFollowsTheSelection_data();
    void desktopMenuFollowsTheSelection();
    void iconRunsItsEntryWithTheRightCheck();
    void pickerTicksAndStores();
    void closingShutsDown();
    void backupAtExit_data();
    void backupAtExit();
    void restartShutsDownThenStartsAgain();  // last: it disconnects the database

private:
    // Kept so the tests after closingShutsDown can reconnect.
    QString connection_;
};

void Main1Test::initTestCase() {
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    connection_ = AppDatabase().ConnectionString();
    AppDatabase().Execute(QStringLiteral(
        "insert into operator(LoginId, [Password], Rights, Menus) values ('li', '', '', '')"));
}

void Main1Test::init() {
    // Each test starts as li with no rights and an empty desktop.
    LogInAs(QString(), QString());
}

void Main1Test::cleanup() {
    AppOperator().Clear();
}

void Main1Test::captionMenusAndLabels() {
    Tmain1Frm window;
    QCOMPARE(window.objectName(), QStringLiteral("main1Frm"));
    QCOMPARE(window.windowTitle(), AppTitle + QStringLiteral(" - ") + AppEdition);
    QCOMPARE(window.DateLabel()->text(), GregorianDateText(QDate::currentDate()));
    QStringList titles;
    // The seven top menus, in bar order.
    for (int i = 0; i < 7; ++i)
        titles << window.TopMenu(i)->title();
    QCOMPARE(titles, (QStringList{"文件(&F)", "资料(&I)", "业务(&B)", "查询(&L)", "报表(&R)",
                                  "工具(&T)", "帮助(&H)"}));
    QVERIFY(window.TopMenu(FileMenu)->actions().contains(window.EntryAction("mnuExit1")));
    // AfterLogin puts the operator name in the status bar label.
    window.AfterLogin();
    QCOMPARE(window.OperatorLabel()->text(), QStringLiteral("li"));
    // The banner picture is wider than many screens; it must not widen the window.
    QVERIFY(window.minimumSizeHint().width() <= 1024);
}

void Main1Test::helpTopics() {
    Tmain1Frm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // F1 opens help on the "main" topic, and the FAQ entry switches that same help window to
    // "faq".
    QTest::keyClick(&window, Qt::Key_F1);
    QVERIFY(THelpFrm::Current());
    QCOMPARE(THelpFrm::Current()->Topic(), QStringLiteral("main"));
    window.EntryAction("mnuFaq1")->trigger();
    QCOMPARE(THelpFrm::Current()->Topic(), QStringLiteral("faq"));
    QVERIFY(!THelpFrm::Current()->ShowsContents());
    // The help window is deleted so later tests do not find it through Current.
    delete THelpFrm::Current();
}

void Main1Test::toolEntriesFromLinks() {
    // The link table is emptied so the tools menu holds exactly one link.
    AppDatabase().Execute(QStringLiteral("delete from link"));
    AppDatabase().Execute(
        QStringLiteral("insert into link(Id,GroupId,Title,lpFile,lpParameters,[Note]) values "
                       "(2,0,'主页','IEXPLORE.EXE','http://example.org','公司主页')"));
    Tmain1Frm window;
    QMenu* tools = window.TopMenu(ToolsMenu);
    QList<QAction*> items = tools->actions();
    // Six items: the five fixed ones (two tools, a separator, the set-up item, a separator) plus
    // the link. After the links are deleted, five remain.
    QCOMPARE(items.size(), 6);
    QCOMPARE(items[0]->text(), QStringLiteral("计事本"));
    QCOMPARE(items[1]->text(), QStringLiteral("计算器"));
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3]->text(), QStringLiteral("设置我的工具..."));
    QVERIFY(items[4]->isSeparator());
    QCOMPARE(items[5]->text(), QStringLiteral("主页"));
    // The action data holds the link Id, 2 here.
    QCOMPARE(items[5]->data().toInt(), 2);
    QCOMPARE(items[5]->toolTip(), QStringLiteral("公司主页"));
    // The note is the hint the status bar shows while the item is under the mouse.
    items[5]->showStatusText(window.findChild<QMenuBar*>());
    QCOMPARE(window.StatusBar()->currentMessage(), QStringLiteral("公司主页"));

    // A link is a leaf entry of the menu: the desktop shows it and the picker offers it.
    LogInAs(QString(), QStringLiteral("主页=120,40"));
    window.AfterLogin();
    QCOMPARE(IconTexts(window.DesktopView()), QStringList{"主页"});
    TPickMenuFrm picker(window.Entries(), StoredMenus(), &window);
    picker.SelectMenu(ToolsMenu);
    QListWidget* page = picker.EntryList();
    // The tools page lists the three fixed entries and then the link, ticked because Menus names
    // it.
    QCOMPARE(page->count(), 4);
    QCOMPARE(page->item(3)->text(), QStringLiteral("主页"));
    QCOMPARE(page->item(3)->checkState(), Qt::Checked);

    AppDatabase().Execute(QStringLiteral("delete from link"));
    window.RebuildToolEntries();  // the old link entry goes, the fixed five stay
    QCOMPARE(tools->actions().size(), 5);
    QCOMPARE(tools->actions()[3]->text(), QStringLiteral("设置我的工具..."));
    window.LoadDesktop(true);  // the stored line of the deleted link matches nothing now
    QCOMPARE(window.DesktopView()->count(), 0);
}

void Main1Test::entriesWithoutWindowsAreDisabled() {
    Tmain1Frm window;
    // Every named entry starts enabled; mnuTips1 is the one without a handler, and it is disabled.
    for (const char* name :
         {"mnuExit1",        "mnuPickMenu1", "mnuCarrier1",    "mnuHelpFile1",   "mnuOptions1",
          "mnuOperators1",   "mnuPassword1", "mnuRelogin1",    "mnuCompany1",    "mnuPickLists1",
          "mnuFaq1",         "mnuNotepad1",  "mnuCalculator1", "mnuBackup1",     "mnuClearData1",
          "mnuUpgrade1",     "mnuHouses1",   "mnuWares1",      "mnuSuppliers1",  "mnuClients1",
          "mnuHouseRights1", "mnuDepts1",    "mnuEmployees1",  "mnuInoutTypes1", "mnuPutin1",
          "mnuFeedback1",    "mnuAbout1",    "mnuHouseSum1",   "mnuHouseInout1"})
        QVERIFY2(window.EntryAction(name)->isEnabled(), name);
    for (const char* name : {"mnuWareSum1", "mnuWareLedger1", "mnuClassSum1", "mnuDeptInout1"})
        QVERIFY2(window.EntryAction(name)->isEnabled(), name);
    for (const char* name : {"mnuTips1"})
        QVERIFY2(!window.EntryAction(name)->isEnabled(), name);
    // Setting a handler enables the entry.
    window.SetEntryHandler(QStringLiteral("mnuTips1"), [] {});
    QVERIFY(window.EntryAction("mnuTips1")->isEnabled());

    // "仓库" opens the warehouse list once; a second time brings that one to the front.
    AppOperator().LoginId = QStringLiteral("sa");
    window.EntryAction("mnuHouses1")->trigger();
    // The second trigger must not create a second list.
    window.EntryAction("mnuHouses1")->trigger();
    const QList<THouseListFrm*> lists = window.findChildren<THouseListFrm*>();
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first()->windowTitle(), QStringLiteral("仓库设置"));
    QVERIFY(lists.first()->isVisible());
    // "供货商" and the client entry open their lists.
    window.EntryAction("mnuSuppliers1")->trigger();
    window.EntryAction("mnuClients1")->trigger();
    QCOMPARE(window.findChildren<TSupplierListFrm*>().size(), 1);
    QCOMPARE(window.findChildren<TClientListFrm*>().size(), 1);

    // The other lists edited in place open from their entries the same way.
    const struct {
        const char* Entry;
        const char* Caption;
    } others[] = {{"mnuDepts1", "部门或外加工户"},
                  {"mnuEmployees1", "职员"},
                  {"mnuInoutTypes1", "出入库类型"}};
    for (const auto& other : others) {
        window.EntryAction(other.Entry)->trigger();
        window.EntryAction(other.Entry)->trigger();
        QList<TRefListFrm*> opened;
        for (TRefListFrm* frm : window.findChildren<TRefListFrm*>())
            if (frm->windowTitle() == QString::fromUtf8(other.Caption))
                opened << frm;
        QCOMPARE(opened.size(), 1);
        QVERIFY2(opened.first()->isVisible(), other.Entry);
    }
}

void Main1Test::companyAndReLogin() {
    CountingCompanyDialog company;
    SetCompanyDialog(&company);
    ScriptedLogin login;
    SetLoginDialog(&login);
    // li gets a right and a one-icon desktop, which relogin must store when it leaves.
    LogInAs(TOperator::RightEntry(10000), QStringLiteral("货品=200,40"));
    Tmain1Frm window;
    window.AfterLogin();
    window.EntryAction("mnuCompany1")->trigger();
    // The company window was opened once, not read-only.
    QCOMPARE(company.ReadOnly, QList<bool>{false});

    // login.LoginId is still empty, so Execute returns false and nothing changes.
    window.EntryAction("mnuRelogin1")->trigger();  // cancelled: li stays
    QCOMPARE(window.OperatorLabel()->text(), QStringLiteral("li"));
    login.LoginId = QStringLiteral("sa");
    // sa gets its own Menus so relogin visibly loads sa's desktop.
    AppDatabase().Execute(
        QStringLiteral("update operator set Menus='员工=0,0' where LoginId='sa'"));
    window.EntryAction("mnuRelogin1")->trigger();
    QCOMPARE(AppOperator().LoginId, QStringLiteral("sa"));
    QCOMPARE(window.OperatorLabel()->text(), QStringLiteral("sa"));
    QCOMPARE(IconTexts(window.DesktopView()), QStringList{"员工"});  // sa's own desktop
    QCOMPARE(StoredMenus(), QStringLiteral("货品=200,40"));          // li's was kept on leaving
    // The global dialog hooks are reset so later tests use the defaults.
    SetCompanyDialog(nullptr);
    SetLoginDialog(nullptr);
}

void Main1Test::menuRights_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("message");
    // The refusal text ends with the number of the missing right.
    const QString refused = QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).");
    // Rights are matched as whole comma-separated items: ",3,,130," does not contain 13, so the
    // entry is refused.
    QTest::newRow("仓库 without 13") << "mnuHouses1"
                                     << "li"
                                     << ",3,,130," << false << refused.arg(13);
    QTest::newRow("仓库 with 13") << "mnuHouses1"
                                  << "li"
                                  << ",3,,13," << true << "";
    // In the same way ",10001," does not grant 100001.
    QTest::newRow("操作员及权限 without 100001") << "mnuOperators1"
                                                 << "li"
                                                 << ",10001," << false << refused.arg(100001);
    QTest::newRow("库存结转 as sa") << "mnuCarrier1"
                                    << "sa"
                                    << "" << true << "";
    // Backup refuses anyone but sa with its own message, not the rights message.
    QTest::newRow("备份 not sa") << "mnuBackup1"
                                 << "li"
                                 << ",10005," << false << "只有系统用户(sa)才能执行此操作.";
    QTest::newRow("备份 as sa") << "mnuBackup1"
                                << "sa"
                                << "" << true << "";
    // This entry runs with no rights, because its check is made inside its window.
    QTest::newRow("入库登记 checks in its window") << "mnuPutin1"
                                                   << "li"
                                                   << "" << true << "";
}

void Main1Test::menuRights() {
    QFETCH(QString, entry);
    QFETCH(QString, login);
    QFETCH(QString, rights);
    QFETCH(bool, runs);
    QFETCH(QString, message);
    PromptRecorder prompts;
    AppOperator().LoginId = login;
    AppOperator().Rights = rights;
    Tmain1Frm window;
    int opened = 0;
    // The handler only counts runs, so a refusal shows as 0.
    window.SetEntryHandler(entry, [&opened] { ++opened; });
    window.EntryAction(entry)->trigger();  // the refusal is swallowed on the way
    QCOMPARE(opened, runs ? 1 : 0);
    if (message.isEmpty())
        QVERIFY(prompts.Prompts.isEmpty());
    else
        QCOMPARE(prompts.Last(), FramePromptText(TPromptKind::Info, message));
}

void Main1Test::hourglass_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("waits");
    QTest::addColumn<bool>("fails");
    // Some entries run under the wait cursor, one of them throws, and one runs without waiting.
    QTest::newRow("仓库汇总 builds behind the hourglass") << "mnuHouseSum1" << true << false;
    QTest::newRow("库存一览表 restores it after an error") << "mnuStockList1" << true << true;
    QTest::newRow("仓库收发明细表 does not wait") << "mnuHouseInout1" << false << false;
}

void Main1Test::hourglass() {
    QFETCH(QString, entry);
    QFETCH(bool, waits);
    QFETCH(bool, fails);
    AppOperator().LoginId = QStringLiteral("sa");
    Tmain1Frm window;
    bool waited = false;
    // Records whether the wait cursor is set while the entry runs, then throws when the row asks
    // for it.
    window.SetEntryHandler(entry, [&] {
        waited = QGuiApplication::overrideCursor() &&
                 QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        if (fails)
            throw std::runtime_error("the window could not be built");
    });
    bool thrown = false;
    try {
        // The exception leaves RunEntry, yet no override cursor remains afterwards in any row.
        window.RunEntry(entry);
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    QCOMPARE(thrown, fails);
    QCOMPARE(waited, waits);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void Main1Test::desktopLoadsAndStores() {
    // Four lines: 货品 placed at 200,20; a caption that matches no entry, which is dropped; 仓库 with
    // unreadable coordinates; and 员工 at 0,0. The last two have no place, so both are placed
    // automatically at x = spacing, 仓库 above 员工.
    LogInAs(QString(), QStringLiteral("货品=200,20\r\n旧的客户称呼=1,1\r\n仓库=x,y\r\n员工=0,0"));
    Tmain1Frm window;
    window.show();
    window.AfterLogin();
    TDesktopView* view = window.DesktopView();
    QCOMPARE(IconTexts(view), (QStringList{"货品", "仓库", "员工"}));
    QCOMPARE(view->IconPosition(0), QPoint(200, 20));
    // The two without a place fill the first free cells of the automatic arrangement.
    QCOMPARE(view->IconPosition(1).x(), view->spacing());
    QCOMPARE(view->IconPosition(2).x(), view->spacing());
    QVERIFY(view->IconPosition(1).y() < view->IconPosition(2).y());

    view->SetIconPosition(0, QPoint(300, 40));  // as a drag leaves it
    window.StoreDesktop();
    const QString stored = StoredMenus();
    QVERIFY(stored.startsWith(QStringLiteral("货品=300,40\r\n仓库=")));
    QVERIFY(!stored.contains(QStringLiteral("旧的客户称呼")));
    // Three stored lines mean two separators; the unmatched caption is not written back.
    QCOMPARE(stored.count(QStringLiteral("\r\n")), 2);

    LogInAs(QString(), QString());
    window.AfterLogin();
    // AfterLogin again with an empty Menus clears the icons.
    QCOMPARE(view->count(), 0);  // an empty Menus, an empty desktop
}

// Every icon takes one cell whatever its caption, so icons of one column line up; the scroll
// range follows where the icons are, not where the view first put them.
void Main1Test::desktopIconsShareOneCell() {
    QStringList lines;
    // Eleven captions, all at 0,0, so every icon is placed automatically.
    for (const char* caption : {"货品", "操作员及权限", "员工", "仓库", "供货商", "公司信息",
                                "常用选项", "入库登记", "出库登记", "仓库调拨", "库存盘点"})
        lines << QString::fromUtf8(caption) + QStringLiteral("=0,0");
    LogInAs(QString(), lines.join(QStringLiteral("\r\n")));  // two columns at start
    Tmain1Frm window;
    window.AfterLogin();  // before the window is shown, as at start
    window.resize(1000, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TDesktopView* view = window.DesktopView();
    const QModelIndex first = view->model()->index(0, 0);
    // Each icon's visual rect is the same size as the first, whatever its caption length.
    for (int row = 1; row < view->count(); ++row)
        QCOMPARE(view->visualRect(view->model()->index(row, 0)).size(),
                 view->visualRect(first).size());
    // QTRY waits for the layout after show; when all icons fit, both scroll ranges are 0.
    QTRY_COMPARE(view->horizontalScrollBar()->maximum(), 0);
    QTRY_COMPARE(view->verticalScrollBar()->maximum(), 0);
    // Moving an icon to x 2000 has to open a horizontal scroll range.
    view->SetIconPosition(1, QPoint(2000, 40));  // dragged far to the right
    QTRY_VERIFY(view->horizontalScrollBar()->maximum() > 0);
}

void Main1Test::desktopAlignAndRemove() {
    LogInAs(QString(), QStringLiteral("仓库=10,10\r\n货品=200,40\r\n员工=300,70"));
    Tmain1Frm window;
    window.show();
    window.AfterLogin();
    TDesktopView* view = window.DesktopView();
    for (int row = 0; row < 3; ++row)
        view->item(row)->setSelected(true);
    // Alignment takes the coordinate of the first selected icon: y 10 moves the others from 40 and
    // 70 to 10, then left alignment moves 员工 from x 300 to 200.
    window.AlignSelectedTop();
    QCOMPARE(view->IconPosition(1), QPoint(200, 10));
    QCOMPARE(view->IconPosition(2), QPoint(300, 10));
    view->clearSelection();
    view->item(1)->setSelected(true);
    view->item(2)->setSelected(true);
    window.AlignSelectedLeft();
    QCOMPARE(view->IconPosition(2), QPoint(200, 10));
    view->clearSelection();
    view->item(0)->setSelected(true);
    // Only the first icon is removed, and the stored text keeps the other two with their aligned
    // places.
    window.RemoveSelectedIcons();
    QCOMPARE(IconTexts(view), (QStringList{"货品", "员工"}));
    window.StoreDesktop();
    QCOMPARE(StoredMenus(), QStringLiteral("货品=200,10\r\n员工=200,10"));
}

void Main1Test::rearrangeStoresTheNewPlaces() {
    LogInAs(QString(), QStringLiteral("仓库=400,300\r\n货品=500,20"));
    Tmain1Frm window;
    window.show();
    window.AfterLogin();
    // RearrangeDesktop puts the icons in a column from (spacing, spacing), one grid height apart,
    // and stores them without a StoreDesktop call.
    window.RearrangeDesktop();
    TDesktopView* view = window.DesktopView();
    const QPoint first = view->IconPosition(0);
    const QPoint second = view->IconPosition(1);
    QCOMPARE(first, QPoint(view->spacing(), view->spacing()));
    QCOMPARE(second, QPoint(view->spacing(), view->spacing() + view->gridSize().height()));
    QCOMPARE(StoredMenus(), QStringLiteral("仓库=%1,%2\r\n货品=%3,%4")
                                .arg(first.x())
                                .arg(first.y())
                                .arg(second.x())
                                .arg(second.y()));
}

void Main1Test::desktopMenuFollowsTheSelection_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("align");
    // Open needs exactly one selected icon, remove needs at least one, and align is enabled with
    // two. Pick and arrange are always enabled.
    QTest::newRow("none") << 0 << false << false << false;
    QTest::newRow("one") << 1 << true << true << false;
    QTest::newRow("two") << 2 << false << true << true;
}

void Main1Test::desktopMenuFollowsTheSelection() {
    QFETCH(int, selected);
    QFETCH(bool, open);
    QFETCH(bool, remove);
    QFETCH(bool, align);
    LogInAs(QString(), QStringLiteral("仓库=10,10\r\n货品=200,40"));
    Tmain1Frm window;
    window.AfterLogin();
    for (int row = 0; row < selected; ++row)
        window.DesktopView()->item(row)->setSelected(true);
    window.UpdateDesktopMenu();
    QMenu* menu = window.DesktopMenu();
    auto enabled = [menu](const char* name) {
        // Menu actions are found by object name.
        return menu->findChild<QAction*>(QString::fromLatin1(name))->isEnabled();
    };
    QCOMPARE(enabled("popOpen1"), open);
    QCOMPARE(enabled("popRemove1"), remove);
    QCOMPARE(enabled("popAlignTop1"), align);
    QCOMPARE(enabled("popAlignLeft1"), align);
    QVERIFY(enabled("popPick1"));
    QVERIFY(enabled("popArrange1"));
    // Separators are skipped, so only the visible texts are compared.
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    QCOMPARE(texts, (QStringList{"打开", "设置我的桌面", "从我的桌面中删除", "顶对齐", "左对齐",
                                 "重新排列我的桌面"}));
}

void Main1Test::iconRunsItsEntryWithTheRightCheck() {
    PromptRecorder prompts;
    LogInAs(QString(), QStringLiteral("仓库=10,10"));
    Tmain1Frm window;
    int opened = 0;
    window.SetEntryHandler(QStringLiteral("mnuHouses1"), [&opened] { ++opened; });
    window.show();
    window.AfterLogin();
    TDesktopView* view = window.DesktopView();
    view->item(0)->setSelected(true);
    // Opening from the menu goes through the same rights check as the menu entry; li has no rights
    // yet, so the prompt names 13.
    window.DesktopMenu()->findChild<QAction*>(QStringLiteral("popOpen1"))->trigger();
    QCOMPARE(opened, 0);  // refused without right 13
    QVERIFY(prompts.Last().contains(QStringLiteral("(13)")));
    // RightEntry(13) gives li the missing right.
    AppOperator().Rights = TOperator::RightEntry(13);
    emit view->itemActivated(view->item(0));  // what a double-click sends
    QCOMPARE(opened, 1);
    // Enter on the current icon opens it too.
    view->setFocus();
    view->setCurrentItem(view->item(0));
    // Return on the focused current icon opens it too.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(opened, 2);
}

void Main1Test::pickerTicksAndStores() {
    LogInAs(QString(), QStringLiteral("货品=200,40\r\n入库登记=300,40"));
    Tmain1Frm window;
    window.show();
    window.AfterLogin();
    // Stored first so the picker starts from the text that is on file.
    window.StoreDesktop();
    TPickMenuFrm picker(MainMenuEntries(), StoredMenus(), &window);
    QCOMPARE(picker.windowTitle(), QStringLiteral("请选择您所常用的功能菜单"));
    QCOMPARE(picker.MenuList()->currentRow(), 0);
    picker.SelectMenu(DataMenu);
    QListWidget* list = picker.EntryList();
    QCOMPARE(list->item(1)->text(), QStringLiteral("货品"));
    QCOMPARE(list->item(1)->checkState(), Qt::Checked);
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    // Ticks are set by caption. 货品 is dropped and 员工 is added.
    picker.SetTicked(QStringLiteral("货品"), false);
    picker.SetTicked(QStringLiteral("员工"), true);
    picker.SelectMenu(BusinessMenu);  // the data page's ticks are kept on leaving it
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);  // 入库登记
    picker.show();
    picker.OkButton()->click();
    // The kept icon keeps 300,40, the new one is stored at 0,0, and the unticked one is gone.
    QCOMPARE(StoredMenus(), QStringLiteral("入库登记=300,40\r\n员工=0,0"));
    window.LoadDesktop(true);
    QCOMPARE(IconTexts(window.DesktopView()), (QStringList{"入库登记", "员工"}));
    QCOMPARE(window.DesktopView()->IconPosition(0), QPoint(300, 40));
}

void Main1Test::closingShutsDown() {
    LogInAs(QString(), QStringLiteral("货品=200,40"));
    // These search indexes are saved at shutdown and read back below under keys 37, 38 and 39.
    AppSettings().SupplierSearchIndex = 2;
    AppSettings().ClientSearchIndex = 1;
    AppSettings().WareSearchIndex = 3;
    auto* window = new Tmain1Frm;
    window->show();
    window->AfterLogin();
    window->DesktopView()->SetIconPosition(0, QPoint(250, 60));
    // Closing shuts the window down: the moved icon is stored and the database is disconnected.
    window->close();
    QVERIFY(window->IsShutDown());
    QVERIFY(!window->isVisible());
    QVERIFY(!AppDatabase().Connected());
    delete window;

    // Reconnect with the saved string to read what the shutdown wrote.
    QVERIFY(AppDatabase().TryConnect(connection_, nullptr));
    QCOMPARE(StoredMenus(), QStringLiteral("货品=250,60"));
    AppKeyValue2().Close();
    QCOMPARE(AppKeyValue2().ReadInt(37), 2);
    QCOMPARE(AppKeyValue2().ReadInt(38), 1);
    QCOMPARE(AppKeyValue2().ReadInt(39), 3);
    // Left disconnected, as after a close; the next tests reconnect themselves.
    AppDatabase().SetConnected(false);
}

void Main1Test::backupAtExit_data() {
    QTest::addColumn<int>("schedule");
    QTest::addColumn<QString>("folder");  // "@": a fresh folder
    QTest::addColumn<bool>("written");
    QTest::newRow("every exit") << 1 << "@" << true;
    QTest::newRow("never") << 0 << "@" << false;
    QTest::newRow("missing folder: told, and the exit goes on") << 1 << "@/missing" << false;
}

void Main1Test::backupAtExit() {
    QFETCH(int, schedule);
    QFETCH(QString, folder);
    QFETCH(bool, written);
    QTemporaryDir dir;
    // "@" becomes the temporary folder, so "@/missing" names a folder that does not exist.
    folder.replace(QLatin1Char('@'), dir.path());
    QVERIFY(AppDatabase().TryConnect(connection_, nullptr));
    WriteBackupSettings(AppDatabase(), {schedule, folder});
    auto* window = new Tmain1Frm;
    window->show();
    // Created after show, so only prompts from the close are counted.
    PromptRecorder prompts;
    window->close();
    QVERIFY(window->IsShutDown());
    QVERIFY(!AppDatabase().Connected());
    delete window;
    // The expected file is named by ScheduledBackupFile from the folder with a trailing slash and
    // today's date.
    const QString file = ScheduledBackupFile(folder + QLatin1Char('/'), QDate::currentDate());
    QCOMPARE(QFileInfo::exists(file), written);
    // A backup that was scheduled but not written must give exactly one prompt, and the close
    // still completes.
    const bool failed = schedule != 0 && !written;
    QCOMPARE(prompts.Prompts.size(), failed ? 1 : 0);
    if (failed)
        QVERIFY2(prompts.Last().contains(QStringLiteral("备份时,复制文件失败")),
                 qPrintable(prompts.Last()));
}

void Main1Test::restartShutsDownThenStartsAgain() {
    QVERIFY(AppDatabase().TryConnect(connection_, nullptr));
    // Backup is turned off so the shutdown before the restart writes no file.
    WriteBackupSettings(AppDatabase(), {0, QString()});
    auto* window = new Tmain1Frm;
    window->show();
    QStringList started;
    // Replaced so the test records the program and arguments instead of starting a process.
    window->StartProgram = [&](const QString& program, const QStringList& arguments) {
        // The old process has let the database go before the new one starts.
        QVERIFY(!AppDatabase().Connected());
        started << program << arguments;
    };
    window->RestartProgram();
    QVERIFY(window->IsShutDown());
    // The same executable starts again with this run's arguments, without the program name.
    QCOMPARE(started, QStringList{QCoreApplication::applicationFilePath()} +
                          QCoreApplication::arguments().mid(1));
    delete window;
}

LUMORA_UI_TEST_MAIN(Main1Test)
#include "ui_main1.moc"
