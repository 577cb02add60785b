/*
 * Checks how a print object's text is evaluated. Bracketed expressions read report variables, data
 * set fields, aggregates, functions and page counters, and a faulty bracket prints as error text
 * in its place without failing the print. PrintIn builds a two-band template whose master data
 * band walks the given set, lays it out, and prints the one object of the second band in that
 * band's context on the last page. FillLines supplies the 30 rows that the expected sums, averages
 * and dates are worked out from. The number formatter and TProjRep's variables are tested on their
 * own.
 */
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "reports/print/PrintLayout.h"
#include "reports/print/ProjRep.h"
#include "support/TestSupport.h"

// Lines of a document: ware name, quantity, amount, a date.
static void FillLines(TDataSet& ds, int count) {
    ds.CreateField(TFieldKind::Text, QStringLiteral("WareName"));
    ds.CreateField(TFieldKind::Float, QStringLiteral("Qty"));
    TField* fund = ds.CreateField(TFieldKind::Float, QStringLiteral("Fund"));
    // With this format [d1.Fund] prints row 1's 1.5 as 1.50.
    fund->DisplayFormat = QStringLiteral("0.00");
    ds.CreateField(TFieldKind::DateTime, QStringLiteral("BizDate"));
    ds.Open();
    for (int i = 1; i <= count; ++i) {
        // Row i holds a name with i, Qty = i, Fund = 1.5 i and a March date whose day is i % 28 +
        // 1, so row 1 falls on the 2nd and the day stays within 1..28. Over 30 rows Fund sums to
        // 1.5 × 465 = 697.5.
        const QVariant row[] = {QStringLiteral("货品%1").arg(i), double(i), i * 1.5,
                                QDateTime(QDate(2024, 3, i % 28 + 1), QTime(0, 0))};
        ds.AppendRow(row, 4);
    }
    ds.EndLoad();
}

// One band printing the text over a data band of `lines` (every row is a scope row).
static QString PrintIn(const QString& text, TDataSet& lines, const QString& format = {},
                       TBandKind kind = TBandKind::ReportSummary) {
    TPrintTemplate t;
    TPrintBand data;
    data.Kind = TBandKind::MasterData;
    data.DataSet = QStringLiteral("d1");
    data.Height = 5;
    TPrintBand band;
    band.Kind = kind;
    TPrintObject o;
    o.Text = text;
    o.Format = format;
    band.Objects.push_back(o);
    // Index 0 is the data band and 1 the band under test, which is why the lookup below matches
    // Band 1 and reads object 0 of band 1.
    t.Bands = {data, band};
    TPrintData d;
    // The key must equal the data band's DataSet and the prefix used in expressions such as
    // [d1.Qty].
    d.Sets = {{QStringLiteral("d1"), &lines}};
    // u_Tel is a single space, the value the empty-variable row expects.
    d.Variables = {{QStringLiteral("u_Company"), QStringLiteral("光明商贸")},
                   {QStringLiteral("u_Tel"), QStringLiteral(" ")}};
    TPrintLayout layout(t, d);
    // Only the last page is searched, where a report summary is placed after the rows.
    for (const TPlacedBand& p : layout.Page(layout.PageCount() - 1).Bands)
        if (p.Band == 1)
            return layout.Text(1, 0).Print(*layout.Context(layout.PageCount() - 1, p));
    // Returned when the band was not placed there, so the comparison fails with a readable value.
    return QStringLiteral("(band not placed)");
}

class PrintExpressionTest : public QObject {
    Q_OBJECT
private slots:
    void texts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("printed");
        QTest::newRow("plain") << "合计"
                               << ""
                               << "合计";
        QTest::newRow("variable") << "[u_Company]"
                                  << ""
                                  << "光明商贸";
        QTest::newRow("u dot variable") << "公司:[u.u_Company]"
                                        << ""
                                        << "公司:光明商贸";
        QTest::newRow("u unknown field gives its name") << "[u.u_Bank]"
                                                        << ""
                                                        << "u_Bank";
        QTest::newRow("empty variable is a space") << "[[[u_Tel]]"
                                                   << ""
                                                   << "[ ]";
        // The expected value shows that a plain field in this band reads row 1.
        QTest::newRow("field of current row") << "[d1.WareName]"
                                              << ""
                                              << "货品1";
        QTest::newRow("angle field") << "[<d1.Qty>]"
                                     << ""
                                     << "1";
        QTest::newRow("field display format") << "[d1.Fund]"
                                              << ""
                                              << "1.50";
        // The format column applies to the result: 697.5 with thousands grouping prints 697.50.
        QTest::newRow("sum") << "[SUM(<d1.Fund>)]"
                             << "#,##0.00"
                             << "697.50";
        // Each row's Qty doubled: 2 × (1 + … + 30) = 930.
        QTest::newRow("sum of product") << "[SUM(<d1.Qty>*2)]"
                                        << ""
                                        << "930";
        // COUNT takes the angle form and the others a bare field; over Qty = 1..30 they give 30,
        // 465 / 30 = 15.5, 1 and 30.
        QTest::newRow("count avg min max")
            << "[COUNT(<d1.Qty>)] [AVG(d1.Qty)] [MIN(d1.Qty)] [MAX(d1.Qty)]"
            << ""
            << "30 15.5 1 30";
        QTest::newRow("amount in words") << "[AmountInWords(SUM(<d1.Fund>))]"
                                         << ""
                                         << "陆佰玖拾柒元伍角";
        QTest::newRow("negative amount in words") << "[AmountInWords(-12.5)]"
                                                  << ""
                                                  << "负壹拾贰元伍角";
        // (1+2)*3 = 9 and 4/2 = 2, so 7; a whole result prints without decimals.
        QTest::newRow("arithmetic") << "[(1+2)*3 - 4/2]"
                                    << ""
                                    << "7";
        // With a string operand, + joins text, so 3 becomes "3".
        QTest::newRow("text join") << "['第' + 3 + '页']"
                                   << ""
                                   << "第3页";
        QTest::newRow("iif") << "[IIF(d1.Qty > 0, '正', '负')]"
                             << ""
                             << "正";
        // 2.25 is exact in binary, so 2.3 shows halves rounding up.
        QTest::newRow("format float") << "[FormatFloat('0.0', 2.25)]"
                                      << ""
                                      << "2.3";
        // Row 1's date, the 2nd by FillLines' i % 28 + 1.
        QTest::newRow("date format") << "[FormatDateTime('yyyy年M月d日', d1.BizDate)]"
                                     << ""
                                     << "2024年3月2日";
        QTest::newRow("date default") << "[d1.BizDate]"
                                      << ""
                                      << "2024-03-02";
        // 30 rows of the 5 mm data band fit on one page, so both counters are 1.
        QTest::newRow("pages") << "第 [Page#] 页 共 [TotalPages#] 页"
                               << ""
                               << "第 1 页 共 1 页";
        QTest::newRow("unclosed bracket") << "a[b"
                                          << ""
                                          << "a[b";
        // A ] inside quotes does not end the expression.
        QTest::newRow("bracket in string") << "['a]b']"
                                           << ""
                                           << "a]b";
        // The error replaces only the bracketed part; text before it still prints.
        QTest::newRow("unknown field") << "单号:[d1.Codx]"
                                       << ""
                                       << "单号:错误: 数据集 d1 没有字段 Codx";
        QTest::newRow("unknown set") << "[d7.Code]"
                                     << ""
                                     << "错误: 没有数据集 d7";
        QTest::newRow("unknown variable") << "[u_Bank]"
                                          << ""
                                          << "错误: 未知的变量 u_Bank";
        QTest::newRow("syntax") << "[1 +]"
                                << ""
                                << "错误: 表达式不完整";
        QTest::newRow("unknown function") << "[Foo(1)]"
                                          << ""
                                          << "错误: 未知的函数 Foo";
        QTest::newRow("wrong arity") << "[IIF(1,2)]"
                                     << ""
                                     << "错误: 函数 IIF 要 3 个参数";
        // Evaluation goes on past an error, so the text after it is printed.
        QTest::newRow("division by zero") << "[1/0] ok"
                                          << ""
                                          << "错误: 除数为零 ok";
        // SUM needs a data set field to add up over rows; a constant alone is refused.
        QTest::newRow("sum without field") << "[SUM(1)]"
                                           << ""
                                           << "错误: SUM 的参数要有数据集的字段,如 SUM(<d1.Fund>)";
    }
    void texts() {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, printed);
        TDataSet lines;
        FillLines(lines, 30);
        QCOMPARE(PrintIn(text, lines, format), printed);
    }

    void numberFormats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // The double nearest 2.675 lies just below it, so 2.68 needs rounding of the written
        // decimal rather than of the stored binary value.
        QTest::newRow("two decimals rounds half up") << 2.675 << "0.00"
                                                     << "2.68";
        QTest::newRow("thousands") << 1234567.5 << "#,##0.00"
                                   << "1,234,567.50";
        QTest::newRow("negative thousands") << -1234.5 << "#,##0.00"
                                            << "-1,234.50";
        // # places are optional: 2.5 keeps one of three and drops the trailing zeros.
        QTest::newRow("optional decimals") << 2.5 << "0.###"
                                           << "2.5";
        // With no decimals left the point goes too.
        QTest::newRow("optional none left") << 3.0 << "0.##"
                                            << "3";
        QTest::newRow("prefix suffix") << 8.0 << "¥0.00元"
                                       << "¥8.00元";
        // A pattern with no decimals rounds to a whole number: 12.6 gives 13.
        QTest::newRow("whole") << 12.6 << "0"
                               << "13";
        // A pattern without 0 or # falls back to the plain number.
        QTest::newRow("no pattern chars") << 1.25 << "abc"
                                          << "1.25";
    }
    void numberFormats() {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(value, pattern), text);
    }

    void projRepVariables() {
        TProjRep rep;
        // The test has no company record: every variable is empty, so each is a single space.
        QCOMPARE(rep.Data().Variables.size(), 6);
        for (const auto& v : rep.Data().Variables)
            QCOMPARE(v.second, QStringLiteral(" "));
        QCOMPARE(rep.Data().Variables.first().first, QStringLiteral("u_Company"));
    }
};

LUMORA_TEST_MAIN(PrintExpressionTest)
#include "tst_printexpression.moc"
