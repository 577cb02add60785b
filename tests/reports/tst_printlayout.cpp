/*
 * Checks how TPrintLayout places a template's bands on pages from named data sets. It covers page
 * headers repeated on each page, page footers pinned to the bottom and summing their own page, and
 * group headers and footers around runs of equal values. It also covers detail rows filtered by a
 * master key, a layout built a page at a time, and an empty set. Band builds a band with at most
 * one text object, FillRows fills numbered rows, Printed evaluates a placed band's first object in
 * its page context, and Placement flattens a layout into strings so two layouts can be compared.
 */
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "reports/print/PrintLayout.h"
#include "support/TestSupport.h"

namespace {

// Only a non-empty text adds an object, so object 0, which Printed reads, exists just for bands
// given text.
TPrintBand Band(TBandKind kind, double height, const QString& text = {},
                const QString& dataSet = {}) {
    TPrintBand b;
    b.Kind = kind;
    b.Height = height;
    b.DataSet = dataSet;
    if (!text.isEmpty()) {
        TPrintObject o;
        o.Text = text;
        b.Objects.push_back(o);
    }
    return b;
}

// Rows with a class (changing every 7 rows) and an amount equal to the row number.
void FillRows(TDataSet& ds, int count) {
    ds.CreateField(TFieldKind::Integer, QStringLiteral("No"));
    ds.CreateField(TFieldKind::Text, QStringLiteral("ClassName"));
    ds.CreateField(TFieldKind::Float, QStringLiteral("Fund"));
    ds.Open();
    for (int i = 1; i <= count; ++i) {
        // Row i has No = i, Fund = i and class (i - 1) / 7, so rows 1..7 are class 0 and 8..14
        // class 1.
        const QVariant row[] = {i, QStringLiteral("类%1").arg((i - 1) / 7), double(i)};
        ds.AppendRow(row, 3);
    }
    ds.EndLoad();
}

QString Printed(const TPrintLayout& l, int page, const TPlacedBand& p) {
    return l.Text(p.Band, 0).Print(*l.Context(page, p));
}

// Every placed band of every page as "page:band:row:y".
QStringList Placement(const TPrintLayout& l) {
    QStringList lines;
    for (int page = 0; page < l.PageCount(); ++page)
        for (const TPlacedBand& p : l.Page(page).Bands)
            lines << QStringLiteral("%1:%2:%3:%4").arg(page).arg(p.Band).arg(p.Row).arg(p.Y);
    return lines;
}

}  // namespace

class PrintLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // 200 lines on A4: every page repeats the page header and the column header, carries
    // "page x of y" and the total of its own rows at the bottom; no band runs past the footer.
    void twoHundredLines() {
        TDataSet rows;
        FillRows(rows, 200);
        TPrintTemplate t;
        t.Bands = {Band(TBandKind::ReportTitle, 20, QStringLiteral("标题")),
                   Band(TBandKind::PageHeader, 8, QStringLiteral("页眉")),
                   Band(TBandKind::ColumnHeader, 7, QStringLiteral("序号")),
                   Band(TBandKind::MasterData, 6, QStringLiteral("[d0.No]"), QStringLiteral("d0")),
                   Band(TBandKind::ReportSummary, 10, QStringLiteral("[SUM(<d0.Fund>)]")),
                   Band(TBandKind::PageFooter, 8,
                        QStringLiteral("[SUM(<d0.Fund>)]|第[Page#]页 共[TotalPages#]页"))};
        TPrintData data;
        data.Sets = {{QStringLiteral("d0"), &rows}};
        TPrintLayout l(t, data);
        // The page footer's Y: page height less bottom margin less its 8 mm.
        const double bottom = t.Page.Height - t.Page.BottomMargin - 8;
        // 277 mm printable less the 8 mm footer: page 1 holds 20+8+7 mm and 39 rows, later pages
        // 8+7 mm and 42 rows, the fifth the last 35 and the summary.
        QCOMPARE(l.PageCount(), 5);
        // 1-based number of the next data row expected, carried across pages so no row is lost or
        // repeated.
        int next = 1;
        double pageTotals = 0;
        for (int page = 0; page < l.PageCount(); ++page) {
            const auto& bands = l.Page(page).Bands;
            int i = 0;
            // The title band appears on the first page only, while header and column header open
            // every page.
            if (page == 0)
                QCOMPARE(bands[size_t(i++)].Band, 0);
            QCOMPARE(bands[size_t(i++)].Band, 1);
            QCOMPARE(bands[size_t(i++)].Band, 2);
            double own = 0;
            for (; i < int(bands.size()) && bands[size_t(i)].Band == 3; ++i) {
                // Row is 0-based, so page 2 must start at row index 39.
                QCOMPARE(bands[size_t(i)].Row + 1, next++);
                // A data band's bottom, Y plus its 6 mm, stays above the footer; 1e-9 absorbs
                // rounding.
                QVERIFY(bands[size_t(i)].Y + 6 <= bottom + 1e-9);
                // Fund equals the row number, so own is this page's sum; page 1 gives 1 + … + 39 =
                // 780.
                own += next - 1;
            }
            // The summary comes only on the last page and sums all rows: 200 × 201 / 2 = 20100.
            if (page == l.PageCount() - 1) {
                QCOMPARE(bands[size_t(i)].Band, 4);
                QCOMPARE(Printed(l, page, bands[size_t(i++)]), QStringLiteral("20100"));
            }
            QCOMPARE(bands[size_t(i)].Band, 5);
            // Exact equality: the footer is pinned to the bottom however many rows the page holds.
            QCOMPARE(bands[size_t(i)].Y, bottom);
            // The footer's SUM covers only its page's rows, while TotalPages# already reads 5 on
            // every page.
            QCOMPARE(Printed(l, page, bands[size_t(i)]),
                     QStringLiteral("%1|第%2页 共5页").arg(own).arg(page + 1));
            QCOMPARE(size_t(i + 1), bands.size());
            pageTotals += own;
        }
        QCOMPARE(next, 201);
        // Page totals partition the rows, so they add up to the summary.
        QCOMPARE(pageTotals, 20100.0);
        // Title, header, column header, 39 rows and the footer.
        QCOMPARE(l.Page(0).Bands.size(), size_t(3 + 39 + 1));
    }

    // Groups: a header before and a footer with the group's sum after each run of one class;
    // a header never ends a page without its first row.
    void groups() {
        TDataSet rows;
        FillRows(rows, 30);
        TPrintTemplate t;
        t.Page.Height = 10 + 10 + 50;  // 50 mm printable: few bands per page
        TPrintBand header = Band(TBandKind::GroupHeader, 6, QStringLiteral("[d0.ClassName]"));
        // Runs of rows with equal ClassName form one group.
        header.GroupExpression = QStringLiteral("[d0.ClassName]");
        t.Bands = {header,
                   Band(TBandKind::MasterData, 5, QStringLiteral("[d0.No]"), QStringLiteral("d0")),
                   Band(TBandKind::GroupFooter, 6, QStringLiteral("[SUM(<d0.Fund>)]"))};
        TPrintData data;
        data.Sets = {{QStringLiteral("d0"), &rows}};
        TPrintLayout l(t, data);
        QStringList sequence;
        for (int page = 0; page < l.PageCount(); ++page) {
            const auto& bands = l.Page(page).Bands;
            QVERIFY(bands.back().Band != 0);
            for (const TPlacedBand& p : bands) {
                // 60 is the 70 mm page less the 10 mm bottom margin that the 50 mm printable
                // figure implies; no band may cross it.
                QVERIFY(p.Y + t.Bands[size_t(p.Band)].Height <= 60 + 1e-9);
                // Data bands are left out so the sequence holds only group names and group sums.
                if (p.Band != 1)
                    sequence << Printed(l, page, p);
            }
        }
        // Classes of 7 rows: 1..7 sum 28, 8..14 sum 77, 15..21 126, 22..28 175, 29..30 59.
        QCOMPARE(sequence,
                 QStringList({"类0", "28", "类1", "77", "类2", "126", "类3", "175", "类4", "59"}));
    }

    // A detail band prints the rows of its set whose key equals its master row's key.
    void masterDetail() {
        TDataSet heads, lines;
        heads.CreateField(TFieldKind::Integer, QStringLiteral("Id"));
        heads.Open();
        for (int id : {1, 2, 3}) {
            const QVariant v[] = {id};
            heads.AppendRow(v, 1);
        }
        heads.EndLoad();
        lines.CreateField(TFieldKind::Integer, QStringLiteral("MastId"));
        lines.CreateField(TFieldKind::Text, QStringLiteral("Name"));
        lines.Open();
        // Lines are out of master order, so the expected output shows that detail rows are picked
        // by key, in their set order, not by position.
        for (auto [m, n] : {std::pair{2, "b1"}, {1, "a1"}, {2, "b2"}}) {
            const QVariant v[] = {m, QString::fromLatin1(n)};
            lines.AppendRow(v, 2);
        }
        lines.EndLoad();
        TPrintTemplate t;
        TPrintBand detail =
            Band(TBandKind::DetailData, 5, QStringLiteral("[d1.Name]"), QStringLiteral("d1"));
        // MasterKey names the field of the master set, and DetailKey the field of the detail set
        // that must equal it.
        detail.MasterKey = QStringLiteral("Id");
        detail.DetailKey = QStringLiteral("MastId");
        t.Bands = {Band(TBandKind::MasterData, 5, QStringLiteral("#[d0.Id]"), QStringLiteral("d0")),
                   detail};
        TPrintData data;
        data.Sets = {{QStringLiteral("d0"), &heads}, {QStringLiteral("d1"), &lines}};
        TPrintLayout l(t, data);
        QStringList printed;
        for (const TPlacedBand& p : l.Page(0).Bands)
            printed << Printed(l, 0, p);
        // Master 3 has no lines and prints only its own band.
        QCOMPARE(printed, QStringList({"#1", "a1", "#2", "b1", "b2", "#3"}));
    }

    // Laid out a page at a time, a job ends with the pages a whole layout gives, pages only
    // ever added, and [TotalPages#] reads the final count once complete.
    void pieceByPieceMatchesWhole_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("bigTitle");
        QTest::newRow("200 lines") << 200 << false << false;
        QTest::newRow("groups on small pages") << 60 << true << false;
        QTest::newRow("one page") << 3 << true << false;
        // A 250 mm title over no rows fills most of the first page.
        QTest::newRow("no rows") << 0 << false << true;
    }
    void pieceByPieceMatchesWhole() {
        QFETCH(int, rows);
        QFETCH(bool, grouped);
        QFETCH(bool, bigTitle);
        TDataSet set;
        FillRows(set, rows);
        TPrintTemplate t;
        if (grouped)
            t.Page.Height = 10 + 10 + 50;
        TPrintBand header = Band(TBandKind::GroupHeader, 6, QStringLiteral("[d0.ClassName]"));
        header.GroupExpression = QStringLiteral("[d0.ClassName]");
        t.Bands = {Band(TBandKind::ReportTitle, bigTitle ? 250 : 10, QStringLiteral("标题")),
                   Band(TBandKind::PageHeader, 8, QStringLiteral("页眉")),
                   Band(TBandKind::MasterData, 6, QStringLiteral("[d0.No]"), QStringLiteral("d0")),
                   Band(TBandKind::GroupFooter, 6, QStringLiteral("[SUM(<d0.Fund>)]")),
                   Band(TBandKind::ReportSummary, 30, QStringLiteral("[SUM(<d0.Fund>)]")),
                   Band(TBandKind::PageFooter, 8, QStringLiteral("[Page#]/[TotalPages#]"))};
        // When grouped, the header goes before the data band, giving title 0, page header 1, group
        // header 2 and data 3. Otherwise the group footer at index 3 is removed.
        if (grouped)
            t.Bands.insert(t.Bands.begin() + 2, header);
        else
            t.Bands.erase(t.Bands.begin() + 3);
        TPrintData data;
        data.Sets = {{QStringLiteral("d0"), &set}};
        // The whole layout done at once is the reference that every partial layout must be a
        // prefix of.
        const TPrintLayout whole(t, data);
        const QStringList expected = Placement(whole);

        // FirstPage starts with only the first piece laid out; the loop below goes on until
        // Complete() is true.
        TPrintLayout l(t, data, TLayoutStart::FirstPage);
        QVERIFY(l.PageCount() >= 1 || l.Complete());
        QCOMPARE(Placement(l), expected.mid(0, Placement(l).size()));
        int pages = l.PageCount();
        while (!l.Complete()) {
            // Asks for at least one page more than now; the page count may never shrink.
            l.LayOutPages(pages + 1);
            QVERIFY(l.PageCount() >= pages);
            pages = l.PageCount();
            const QStringList sofar = Placement(l);
            // Every intermediate placement must equal the start of the whole one, so pages already
            // given never change.
            QCOMPARE(sofar, expected.mid(0, sofar.size()));
        }
        QCOMPARE(Placement(l), expected);
        const int last = l.PageCount() - 1;
        const TPlacedBand& footer = l.Page(last).Bands.back();
        // On the last page Page# equals the total, so the footer prints n/n, with n taken from the
        // whole layout.
        QCOMPARE(Printed(l, last, footer),
                 QStringLiteral("%1/%2").arg(whole.PageCount()).arg(whole.PageCount()));
        QVERIFY(l.Continue(10));  // nothing left to do
    }

    void emptySetPrintsNoRows() {
        TDataSet rows;
        FillRows(rows, 0);
        TPrintTemplate t;
        t.Bands = {Band(TBandKind::ColumnHeader, 5, QStringLiteral("列")),
                   Band(TBandKind::MasterData, 5, QStringLiteral("[d0.No]"), QStringLiteral("d0")),
                   Band(TBandKind::ReportSummary, 5, QStringLiteral("[SUM(<d0.Fund>)]"))};
        TPrintData data;
        data.Sets = {{QStringLiteral("d0"), &rows}};
        TPrintLayout l(t, data);
        // Without rows neither the column header nor the data band is placed; only the summary
        // remains, and SUM over nothing is 0.
        QCOMPARE(l.PageCount(), 1);
        QCOMPARE(l.Page(0).Bands.size(), size_t(1));
        QCOMPARE(Printed(l, 0, l.Page(0).Bands[0]), QStringLiteral("0"));
    }
};

LUMORA_TEST_MAIN(PrintLayoutTest)
#include "tst_printlayout.moc"
