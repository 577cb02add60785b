/*
 * Describes the main menu as data: the menu titles, the fixed entries with the right each one
 * needs, and the entries for user tool links. The window that builds the menu gets its entries
 * from MainMenuEntries and finds them by name or by caption. It calls CheckMenuRight before
 * running an entry. Tool links are told apart from the fixed entries only by their name prefix.
 */
#include "shell/MainMenu.h"

#include "data/Captions.h"
#include "data/Operator.h"

const QStringList& MainMenuTitles() {
    // There are seven titles. The "&" in each marks its hot key, which StripHotKey removes.
    static const QStringList titles = {QStringLiteral("文件(&F)"), QStringLiteral("资料(&I)"),
                                       QStringLiteral("业务(&B)"), QStringLiteral("查询(&L)"),
                                       QStringLiteral("报表(&R)"), QStringLiteral("工具(&T)"),
                                       QStringLiteral("帮助(&H)")};
    return titles;
}

QList<TMenuEntry> MainMenuEntries() {
    using G = TMenuGuard;
    // hourglass and separatorAfter default to false, so most rows give only the name, menu,
    // caption, guard, right and picture constant.
    auto e = [](const char* name, int menu, const char* caption, G guard, int right, int tag,
                bool hourglass = false, bool separatorAfter = false) {
        return TMenuEntry{QString::fromLatin1(name),
                          menu,
                          QString::fromUtf8(caption),
                          guard,
                          right,
                          tag,
                          hourglass,
                          separatorAfter};
    };
    const int O = OtherPicture, D = DataPicture, B = BusinessPicture, R = ReportPicture;
    QList<TMenuEntry> entries = {
        e("mnuOptions1", FileMenu, "系统设置", G::Right, 8, O),
        e("mnuOperators1", FileMenu, "操作员及权限", G::Right, 100001, O),
        e("mnuHouseRights1", FileMenu, "操作员与仓库权限", G::Right, 30, O),
        e("mnuPassword1", FileMenu, "更改我的密码", G::None, 0, O, false, true),
        e("mnuPickMenu1", FileMenu, "设置我的个人桌面", G::None, 0, O, false, true),
        e("mnuBackup1", FileMenu, "备份设置与恢复", G::SuperUser, 0, O),
        e("mnuClearData1", FileMenu, "初始化数据...", G::SuperUser, 0, O),
        e("mnuUpgrade1", FileMenu, "从旧版本升级...", G::SuperUser, 0, O, false, true),
        e("mnuRelogin1", FileMenu, "重新登陆", G::None, 0, O),
        e("mnuExit1", FileMenu, "退出系统", G::None, 0, O),

        e("mnuHouses1", DataMenu, "仓库", G::Right, 13, D),
        e("mnuWares1", DataMenu, "货品", G::Right, 14, D),
        e("mnuSuppliers1", DataMenu, "供货商", G::Right, 10, D),
        e("mnuClients1", DataMenu, "", G::Right, 9, D),
        e("mnuCompany1", DataMenu, "公司信息", G::Right, 10000, D, false, true),
        e("mnuDepts1", DataMenu, "部门或外加工户", G::Right, 11, D),
        e("mnuEmployees1", DataMenu, "员工", G::Right, 12, D, false, true),
        e("mnuPickLists1", DataMenu, "常用选项", G::None, 0, D),
        e("mnuInoutTypes1", DataMenu, "出入库类型", G::Right, 15, D),

        e("mnuPutin1", BusinessMenu, "入库登记", G::InWindow, 34, B),
        e("mnuTakeout1", BusinessMenu, "出库登记", G::InWindow, 35, B),
        e("mnuMove1", BusinessMenu, "仓库调拨", G::InWindow, 36, B),
        e("mnuRegulate1", BusinessMenu, "库存盘点", G::InWindow, 0, B, false, true),
        e("mnuCarrier1", BusinessMenu, "库存结转", G::Right, 20, B),

        e("mnuPutinSum1", QueryMenu, "入库汇总表", G::Right, 32, R),
        e("mnuPutinDetail1", QueryMenu, "入库明细表", G::Right, 32, R),
        e("mnuTakeoutSum1", QueryMenu, "出库汇总表", G::Right, 33, R),
        e("mnuTakeoutDetail1", QueryMenu, "出库明细表", G::Right, 33, R),
        e("mnuMoveSum1", QueryMenu, "调拨汇总表", G::InWindow, 23, R),
        e("mnuMoveDetail1", QueryMenu, "调拨明细表", G::InWindow, 23, R, false, true),
        e("mnuHouseStock1", QueryMenu, "分仓库存", G::InWindow, 21, R, true),
        e("mnuStockList1", QueryMenu, "库存一览表", G::InWindow, 21, R, true),

        e("mnuHouseSum1", ReportMenu, "仓库汇总", G::InWindow, 24, R, true),
        e("mnuHouseInout1", ReportMenu, "仓库收发明细表", G::Right, 23, R, false, true),
        e("mnuWareSum1", ReportMenu, "存货汇总", G::InWindow, 24, R, true),
        e("mnuWareLedger1", ReportMenu, "存货明细账", G::Right, 23, R, false, true),
        e("mnuClassSum1", ReportMenu, "存货分类汇总", G::InWindow, 24, R, true),
        e("mnuDeptInout1", ReportMenu, "部门收发明细表", G::Right, 23, R),

        e("mnuNotepad1", ToolsMenu, "计事本", G::None, 0, O),
        e("mnuCalculator1", ToolsMenu, "计算器", G::None, 0, O, false, true),
        e("mnuTools1", ToolsMenu, "设置我的工具...", G::Right, 10007, O, false, true),

        e("mnuWelcome1", HelpMenu, "首次使用", G::None, 0, O),
        e("mnuHelpFile1", HelpMenu, "帮助文件", G::None, 0, O),
        e("mnuTips1", HelpMenu, "每日一贴", G::None, 0, O),
        e("mnuFaq1", HelpMenu, "常见问题", G::None, 0, O, false, true),
        e("mnuReadme1", HelpMenu, "自述文件", G::None, 0, O),
        e("mnuWhatsNew1", HelpMenu, "最新功能", G::None, 0, O, false, true),
        e("mnuFeedback1", HelpMenu, "用户反馈...", G::None, 0, O),
        e("mnuAbout1", HelpMenu, "关于...", G::None, 0, O),
    };
    for (TMenuEntry& entry : entries) {
        // The clients entry is listed with an empty caption and takes its word from AppCaptions,
        // so it follows the configured wording.
        if (entry.Name == QLatin1String("mnuClients1"))
            entry.Caption = AppCaptions().ClientWord;
    }
    return entries;
}

namespace {

const QString LinkEntryPrefix = QStringLiteral("mnuLink");

}  // namespace

TMenuEntry ToolLinkEntry(int linkId, const QString& title) {
    TMenuEntry entry;
    // For link 7 the name is "mnuLink7". Menu and caption are set; every other field keeps its
    // default.
    entry.Name = LinkEntryPrefix + QString::number(linkId);
    entry.Menu = ToolsMenu;
    entry.Caption = title;
    return entry;
}

bool IsToolLinkEntry(const TMenuEntry& entry) {
    // No fixed entry's name begins with "mnuLink", so the prefix alone marks a link.
    return entry.Name.startsWith(LinkEntryPrefix);
}

const TMenuEntry* FindMenuEntry(const QList<TMenuEntry>& entries, const QString& name) {
    for (const TMenuEntry& entry : entries) {
        // The returned pointer points into entries and stays valid only while that list lives
        // unchanged.
        if (entry.Name == name)
            return &entry;
    }
    return nullptr;
}

QString StripHotKey(const QString& caption) {
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // A doubled "&" stands for one literal "&"; a single one marks the hot key and is
            // dropped. So "文件(&F)" gives "文件(F)", "A&&B" gives "A&B", and a lone "&" at the end
            // disappears.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                text += caption[++i];
            continue;
        }
        text += caption[i];
    }
    return text;
}

const TMenuEntry* FindMenuEntryByCaption(const QList<TMenuEntry>& entries, const QString& caption) {
    const QString wanted = StripHotKey(caption);
    for (const TMenuEntry& entry : entries) {
        // Both sides lose their hot-key marks and are compared without case, so the caption
        // "&About" matches "about". The first match in list order wins.
        if (StripHotKey(entry.Caption).compare(wanted, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

void CheckMenuRight(const TMenuEntry& entry, const TOperator& op) {
    switch (entry.Guard) {
        case TMenuGuard::Right:
            // CheckRight abandons the command after saying so when the operator lacks the right.
            op.CheckRight(entry.Right);
            break;
        case TMenuGuard::SuperUser:
            op.RequireSuperUser();
            break;
        case TMenuGuard::None:
        // InWindow entries are checked by the window they open. The class summary window, for
        // example, checks right 24 in its constructor, which matches mnuClassSum1.
        case TMenuGuard::InWindow:
            break;
    }
}
