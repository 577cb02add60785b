/*
 * Builds the default print templates in code. Document lays out one stock document from a
 * TDocumentKind. Its title band holds the company, the title, the code as a barcode and the header
 * fields from set d0. Below come a column header, a MasterData band over set d1, a summary with
 * totals, the amount in words, the note and the signatures, and the page footer. PlainTable leaves
 * its header, data and optional summary bands marked AutoColumns for ExpandAutoColumns to fill
 * from set d0. DefaultTemplates numbers every template in one running sequence, documents first,
 * and the file names and the index text are derived from those numbers.
 */
#include "reports/print/DefaultTemplates.h"

namespace {

// A column of a document's line table: caption, expression, width in mm, alignment, format.
struct TColumn {
    // The caption printed in the column header.
    const char* caption;
    // The bracketed expression printed in each line; a summed column's expression is also reused
    // in the summary with its brackets removed.
    const char* text;
    // Used only relative to the other columns: Document scales all widths so the columns together
    // fill the printable width.
    double width;
    THAlign align;
    // The print format of both the line cell and its summary cell; empty means the field's own
    // format.
    const char* format;
};

// A header field of a document: "caption: [expression]".
struct THeadField {
    const char* caption;
    const char* text;
};

struct TDocumentKind {
    // The template group the document is filed under, which also appears in the file name.
    int group;
    const char* title;
    std::vector<THeadField> head;  // three to a row
    std::vector<TColumn> columns;  // the line table; one column is named "合计" in the summary
    // Document uses the first index as the column where the totals cells start, so the list must
    // not be empty and must begin with its lowest index.
    std::vector<int> summed;       // indexes of the columns added up in the summary
};

// Unframed text at the given rectangle in mm; defaults are 10 points, left-aligned, not bold.
TPrintObject Text(double x, double y, double w, double h, const QString& text, double points = 10,
                  THAlign align = THAlign::Left, bool bold = false) {
    TPrintObject o;
    o.Rect = QRectF(x, y, w, h);
    o.Text = text;
    o.Font.PointSize = points;
    o.Font.Bold = bold;
    o.HAlign = align;
    return o;
}

// A horizontal line of zero height; width is the line's thickness.
TPrintObject Line(double x, double y, double w, double width) {
    TPrintObject o;
    o.Kind = TObjectKind::Line;
    o.Rect = QRectF(x, y, w, 0);
    o.LineWidth = width;
    return o;
}

TPrintBand Band(TBandKind kind, double height, const QString& dataSet = {}) {
    TPrintBand b;
    b.Kind = kind;
    b.Name = BandKindName(kind);
    b.Height = height;
    b.DataSet = dataSet;
    return b;
}

// Names every object of the template (Text1, Line1 ...), as the designer does.
void NameObjects(TPrintTemplate& t) {
    for (TPrintBand& b : t.Bands)
        for (TPrintObject& o : b.Objects)
            if (o.Name.isEmpty())
                o.Name = t.NewObjectName(o.Kind);
}

// Three equal thirds: operator and print time on the left, page x of y centred, the telephone on
// the right.
TPrintBand PageFooter(double width) {
    TPrintBand footer = Band(TBandKind::PageFooter, 8);
    footer.Objects.push_back(Line(0, 1, width, 0.2));
    footer.Objects.push_back(
        Text(0, 2, width / 3, 5, QStringLiteral("打印: [u_Operator] [Date] [Time]"), 8));
    footer.Objects.push_back(Text(width / 3, 2, width / 3, 5,
                                  QStringLiteral("第 [Page#] 页 共 [TotalPages#] 页"), 9,
                                  THAlign::Center));
    footer.Objects.push_back(
        Text(2 * width / 3, 2, width / 3, 5, QStringLiteral("电话: [u_Tel]"), 8, THAlign::Right));
    return footer;
}

TPrintTemplate Document(const TDocumentKind& kind) {
    TPrintTemplate t;
    t.Title = QString::fromUtf8(kind.title);
    // Margins are set before PrintableWidth is read, because every position below is derived from
    // w.
    t.Page.LeftMargin = t.Page.RightMargin = 15;
    t.Page.TopMargin = 12;
    t.Page.BottomMargin = 12;
    const double w = t.Page.PrintableWidth();

    // Company, title with a double rule, the code as a barcode, then the header fields.
    const int headRows = int(kind.head.size() + 2) / 3;
    TPrintBand title = Band(TBandKind::ReportTitle, 27 + 6.5 * headRows);
    title.Objects.push_back(
        Text(0, 0, w, 9, QStringLiteral("[u_Company]"), 16, THAlign::Center, true));
    title.Objects.push_back(
        Text(w / 2 - 30, 10, 60, 9, QString::fromUtf8(kind.title), 18, THAlign::Center, true));
    // Two rules of 0.4 and 0.2 under the centred title make the double rule, each 44 mm wide
    // around the page centre.
    title.Objects.push_back(Line(w / 2 - 22, 19.5, 44, 0.4));
    title.Objects.push_back(Line(w / 2 - 22, 20.5, 44, 0.2));
    TPrintObject code;
    code.Kind = TObjectKind::Barcode;
    // Placed at the top right, 44 mm wide, with its right edge at the printable width.
    code.Rect = QRectF(w - 44, 7, 44, 14);
    code.Text = QStringLiteral("[d0.Code]");
    code.Font.PointSize = 8;
    title.Objects.push_back(code);
    const double col = w / 3;
    for (size_t i = 0; i < kind.head.size(); ++i) {
        const THeadField& f = kind.head[i];
        // Field i goes to row i / 3 and column i % 3. Example: field 4 sits in row 1, column 1, at
        // x = w / 3 and y = 30.5 mm.
        const int row = int(i) / 3, c = int(i) % 3;
        title.Objects.push_back(Text(
            c * col, 24 + row * 6.5, col, 6,
            QStringLiteral("%1: %2").arg(QString::fromUtf8(f.caption), QString::fromUtf8(f.text)),
            10));
    }

    TPrintBand header = Band(TBandKind::ColumnHeader, 8);
    TPrintBand lines = Band(TBandKind::MasterData, 7, QStringLiteral("d1"));
    double x = 0;
    double total = 0;
    for (const TColumn& c : kind.columns)
        total += c.width;
    // Records each column's left edge so the summary cells can line up with the columns above
    // them.
    std::vector<double> left;
    for (const TColumn& c : kind.columns) {
        // Example: the stock columns add up to 160, so on a printable width of 180 mm each width
        // unit becomes 1.125 mm.
        const double cw = c.width * w / total;
        left.push_back(x);
        TPrintObject h = Text(x, 0, cw, 8, QString::fromUtf8(c.caption), 10, THAlign::Center, true);
        h.Frame = FrameAll;
        h.Fill = QStringLiteral("#e8e8e8");
        header.Objects.push_back(h);
        TPrintObject v = Text(x, 0, cw, 7, QString::fromUtf8(c.text), 10, c.align);
        v.Frame = FrameAll;
        v.Format = QString::fromUtf8(c.format);
        lines.Objects.push_back(v);
        x += cw;
    }

    // Totals row, amount in words, note, and the signature lines.
    TPrintBand summary = Band(TBandKind::ReportSummary, 42);
    // The "合  计" caption spans every column left of the first summed one; for the stock columns it
    // covers 序号 through 单位.
    const int firstSummed = kind.summed.front();
    TPrintObject caption = Text(0, 0, left[size_t(firstSummed)], 7, QStringLiteral("合  计"), 10,
                                THAlign::Center, true);
    caption.Frame = FrameAll;
    summary.Objects.push_back(caption);
    for (size_t i = size_t(firstSummed); i < kind.columns.size(); ++i) {
        // A cell's width runs to the next column's left edge, or to the printable width for the
        // last column.
        const double cw = (i + 1 < left.size() ? left[i + 1] : w) - left[i];
        const bool summed =
            std::find(kind.summed.begin(), kind.summed.end(), int(i)) != kind.summed.end();
        QString expr = QString::fromUtf8(kind.columns[i].text);
        // Strips the outer brackets of the column text and wraps the inside in SUM: "[d1.Fund]"
        // becomes "[SUM(<d1.Fund>)]". Columns that are not summed get an empty framed cell.
        expr = summed ? QStringLiteral("[SUM(<%1>)]").arg(expr.mid(1, expr.size() - 2)) : QString();
        TPrintObject s = Text(left[i], 0, cw, 7, expr, 10, THAlign::Right, true);
        s.Frame = FrameAll;
        s.Format = QString::fromUtf8(kind.columns[i].format);
        summary.Objects.push_back(s);
    }
    TPrintObject words =
        Text(0, 7, w, 7, QStringLiteral("金额合计(大写): [AmountInWords(SUM(<d1.Fund>))]"), 10,
             THAlign::Left, true);
    words.Frame = FrameAll;
    summary.Objects.push_back(words);
    summary.Objects.push_back(Text(0, 15, w, 6, QStringLiteral("备注: [d0.Note]"), 10));
    const double sign = w / 4;
    // The last signer has no expression, so only its label and line print.
    const char* const signers[][2] = {{"制单", "[d0.Billman]"},
                                      {"审核", "[d0.Checkman]"},
                                      {"经手人", "[d0.HandmanName]"},
                                      {"签收", ""}};
    for (int i = 0; i < 4; ++i) {
        // Each signer takes a quarter of the width: a label 18 mm wide, the value starting 16 mm
        // in, and an underline at 37 mm below it.
        summary.Objects.push_back(
            Text(i * sign, 30, 18, 7, QString::fromUtf8(signers[i][0]) + QStringLiteral(":"), 10));
        summary.Objects.push_back(
            Text(i * sign + 16, 30, sign - 22, 7, QString::fromUtf8(signers[i][1]), 10));
        summary.Objects.push_back(Line(i * sign + 16, 37, sign - 22, 0.2));
    }

    t.Bands = {title, header, lines, summary, PageFooter(w)};
    // Runs once every object is in place, so names are given in band order.
    NameObjects(t);
    return t;
}

// Nine columns; indexes 5 (数量) and 7 (金额) are the ones the stock documents sum.
const std::vector<TColumn> kStockColumns = {
    {"序号", "[Line#]", 8, THAlign::Center, ""},
    {"货号", "[d1.WareCode]", 18, THAlign::Left, ""},
    {"品名", "[d1.WareName]", 30, THAlign::Left, ""},
    {"规格型号", "[d1.WarePartNo]", 31, THAlign::Left, ""},
    {"单位", "[d1.WareUnit]", 9, THAlign::Center, ""},
    {"数量", "[d1.Qty]", 14, THAlign::Right, "0.####"},
    {"单价", "[d1.Price]", 14, THAlign::Right, "0.00##"},
    {"金额", "[d1.Fund]", 19, THAlign::Right, "#,##0.00"},
    {"备注", "[d1.dlNote]", 17, THAlign::Left, ""},
};

QList<TDocumentKind> DocumentKinds() {
    // The count table replaces the single quantity column with three, which shifts 单价 to index 8,
    // 金额 to 9 and 备注 to 10; its summed list {7, 9} therefore names 损溢数量 and 金额.
    auto count = kStockColumns;
    count.erase(count.begin() + 5);
    count.insert(count.begin() + 5, {{"账面数量", "[d1.BookQty]", 14, THAlign::Right, "0.####"},
                                     {"盘点数量", "[d1.ReguQty]", 14, THAlign::Right, "0.####"},
                                     {"损溢数量", "[d1.Qty]", 14, THAlign::Right, "0.####"}});
    count.back().width = 14;
    // The wider table is scaled down to the paper: four-character headers then need 16 mm
    // and the line number 9; the name and part number columns give it.
    for (int i = 5; i < 8; ++i)
        count[i].width = 16;
    count[0].width = 9;
    count[2].width -= 4;
    count[3].width -= 3;
    return {
        {4,
         "入库单",
         {{"单据编号", "[d0.Code]"},
          {"日期", "[d0.BizDate]"},
          {"仓库", "[d0.HouseName]"},
          {"供货商", "[d0.SupplierName]"},
          {"入库类型", "[d0.TypeName]"},
          {"方向", "[d0.SignName]"},
          {"部门", "[d0.DeptName]"},
          {"批号", "[d0.BatchNo]"},
          {"单号", "[d0.UserCode]"}},
         kStockColumns,
         {5, 7}},
        {5,
         "出库单",
         {{"单据编号", "[d0.Code]"},
          {"日期", "[d0.BizDate]"},
          {"仓库", "[d0.HouseName]"},
          {"客户", "[d0.ClientName]"},
          {"联系人", "[d0.ClientLinkman]"},
          {"电话", "[d0.ClientTel]"},
          {"出库类型", "[d0.TypeName]"},
          {"方向", "[d0.SignName]"},
          {"部门", "[d0.DeptName]"},
          {"地址", "[d0.ClientAddr]"},
          {"批号", "[d0.BatchNo]"},
          {"单号", "[d0.UserCode]"}},
         kStockColumns,
         {5, 7}},
        {13,
         "调拨单",
         {{"单据编号", "[d0.Code]"},
          {"日期", "[d0.BizDate]"},
          {"单号", "[d0.UserCode]"},
          {"调出仓库", "[d0.OutName]"},
          {"调入仓库", "[d0.InName]"}},
         kStockColumns,
         {5, 7}},
        {15,
         "盘点单",
         {{"单据编号", "[d0.Code]"},
          {"日期", "[d0.BizDate]"},
          {"仓库", "[d0.HouseName]"},
          {"单号", "[d0.UserCode]"}},
         count,
         {7, 9}},
    };
}

// A plain table of whatever the group's data set holds: company, title and date above,
// columns generated from the set's visible fields, sums below, page x of y at the bottom.
TPrintTemplate PlainTable(const QString& title, bool landscape, bool sums) {
    // A plain table: company, title and print date above, the generated columns, an optional
    // totals row, and the page footer.
    TPrintTemplate t;
    t.Title = title;
    if (landscape)
        std::swap(t.Page.Width, t.Page.Height);
    const double w = t.Page.PrintableWidth();
    TPrintBand head = Band(TBandKind::ReportTitle, 20);
    head.Objects.push_back(
        Text(0, 0, w, 8, QStringLiteral("[u_Company]"), 14, THAlign::Center, true));
    head.Objects.push_back(Text(0, 8, w, 7, title, 12, THAlign::Center, true));
    head.Objects.push_back(
        Text(w - 60, 14, 60, 5, QStringLiteral("打印日期: [Date]"), 8, THAlign::Right));
    TPrintBand columns = Band(TBandKind::ColumnHeader, 9);
    columns.AutoColumns = true;
    TPrintBand rows = Band(TBandKind::MasterData, 6, QStringLiteral("d0"));
    rows.AutoColumns = true;
    t.Bands = {head, columns, rows};
    if (sums) {
        TPrintBand summary = Band(TBandKind::ReportSummary, 7);
        summary.AutoColumns = true;
        t.Bands.push_back(summary);
    }
    t.Bands.push_back(PageFooter(w));
    NameObjects(t);
    return t;
}

}  // namespace

// Ids are handed out in list order, documents 1 to 4 first and then the tables, so reordering
// either list renumbers the template files.
QList<TDefaultTemplate> DefaultTemplates() {
    QList<TDefaultTemplate> list;
    int id = 0;
    for (const TDocumentKind& k : DocumentKinds())
        list.append({++id, k.group, QString::fromUtf8(k.title), Document(k)});
    // group, title, landscape, sums
    static const struct {
        int group;
        const char* title;
        bool landscape;
        bool sums;
    } tables[] = {
        {108, "负库存货品", false, false},
        {305, "仓库汇总", true, true},
        {309, "仓库收发明细账", true, true},
        {307, "存货汇总", true, true},
        {308, "存货汇总(分仓)", true, true},
        {107, "存货明细账", true, true},
        {315, "存货分类汇总", true, true},
        {316, "存货分类汇总(分仓)", true, true},
        {313, "部门收发明细账", true, true},
        {128, "库存一览表", true, true},
        {103, "分仓库存", true, true},
        {130, "入库汇总表", false, true},
        {200, "入库明细表", true, true},
        {302, "入库单列表", true, true},
        {131, "出库汇总表", false, true},
        {202, "出库明细表", true, true},
        {304, "出库单列表", true, true},
        {317, "调拨汇总表", false, true},
        {318, "调拨明细表", true, true},
        {319, "调拨单列表", true, true},
        {114, "货品列表", true, false},
        {201, "仓库列表", false, false},
        {117, "供货商列表", true, false},
        {115, "客户列表", true, false},
        {116, "部门或外加工户列表", true, false},
        {99, "职员列表", false, false},
        {98, "出入库类型列表", false, false},
    };
    for (const auto& t : tables) {
        const QString title = QString::fromUtf8(t.title);
        list.append({++id, t.group, title, PlainTable(title, t.landscape, t.sums)});
    }
    return list;
}

// Example: the first table after the four documents, group 305 with id 6, gives "t305-6.lrt".
QString DefaultTemplateFile(const TDefaultTemplate& t) {
    return QStringLiteral("t%1-%2.lrt").arg(t.GroupId).arg(t.Id);
}

// Each line ends with a newline, including the last; Title and the file name are inserted in one
// multi-argument call.
QString DefaultTemplateIndex(const QList<TDefaultTemplate>& templates) {
    QString text;
    for (const TDefaultTemplate& t : templates)
        text += QStringLiteral("%1\t%2\t%3\t%4\n")
                    .arg(t.Id)
                    .arg(t.GroupId)
                    .arg(t.Title, DefaultTemplateFile(t));
    return text;
}
