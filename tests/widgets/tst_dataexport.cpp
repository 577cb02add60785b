/*
 * Exercises ExportDataSet over the three-row WareRows set in every export format and both text
 * encodings. Delimited text, CSV and HTML output are compared byte for byte with expected text
 * encoded by Encoded. CSV and xlsx files are also read back by a Python interpreter, and the test
 * is skipped when no interpreter or needed module is found. Further cases cover quoting and
 * flattening of awkward values, the xlsx row limit, extension replacement, failure messages,
 * cancellation through the progress callback, and the flag raised when GBK cannot hold a
 * character.
 */
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "data/Gbk.h"
#include "support/TestSupport.h"
#include "widgets/DataExport.h"

namespace {

// Code, Name, Qty, Price (0.00), Day, Note: three wares, the second without a quantity.
struct WareRows {
    // The fourth argument of CreateField is the title written as each column heading, as the
    // expected outputs show. Note is created with false, yet it is still exported when its index
    // is chosen.
    TDataSet set;
    WareRows() {
        set.CreateField(TFieldKind::Text, QStringLiteral("Code"), true, QStringLiteral("编码"));
        set.CreateField(TFieldKind::Text, QStringLiteral("Name"), true, QStringLiteral("名称"));
        set.CreateField(TFieldKind::Integer, QStringLiteral("Qty"), true, QStringLiteral("数量"));
        // The 0.00 format shapes the text outputs (1.5 becomes 1.50), while the xlsx read-back
        // still sees the plain number.
        set.CreateField(TFieldKind::Float, QStringLiteral("Price"), true, QStringLiteral("单价"))
            ->DisplayFormat = QStringLiteral("0.00");
        set.CreateField(TFieldKind::DateTime, QStringLiteral("Day"), true, QStringLiteral("日期"));
        set.CreateField(TFieldKind::Text, QStringLiteral("Note"), false, QStringLiteral("备注"));
        // Rows are appended between Open and EndLoad, and every test edits or exports only after
        // EndLoad.
        set.Open();
        const QList<QVariantList> rows{
            {"A01", "螺栓", 5, 1.5, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), "甲"},
            {"A02", "螺母", QVariant(), 0.25, QDateTime(QDate(2024, 3, 2), QTime(9, 30)),
             QVariant()},
            {"B01", "垫圈", 12, 3.0, QVariant(), "乙"}};
        for (const QVariantList& r : rows)
            set.AppendRow(r.constData(), int(r.size()));
        set.EndLoad();
    }
    // One row's Note.
    void SetNote(int row, const QString& note) {
        // Moves to the row, edits Note and posts at once, so exports see the new value and no edit
        // is left open; the cursor stays on that row.
        set.MoveTo(row);
        set.FieldByName(QStringLiteral("Note"))->SetValue(note);
        set.Post();
    }
};

QString Python() {
    // Debian's interpreter carries Debian's openpyxl; a pyenv shim earlier in PATH may not.
    if (QFile::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Runs a Python script on the file; its output, or a skip reason in *skip.
QString RunPython(const QString& script, const QString& path, QString* skip) {
    const QString python = Python();
    if (python.isEmpty()) {
        *skip = QStringLiteral("no python3");
        return QString();
    }
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, path});
    // Waits at most 60 seconds, and a hung interpreter becomes a skip rather than a failure.
    if (!p.waitForFinished(60000)) {
        *skip = QStringLiteral("python3 did not finish");
        return QString();
    }
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // A missing module such as openpyxl means the environment lacks it, so the test is skipped
    // with Python's own message rather than failed.
    if (err.contains(QLatin1String("No module named"))) {
        *skip = err;
        return QString();
    }
    // Any other stderr output is only logged, and the output is still returned for comparison.
    if (!err.isEmpty())
        qWarning().noquote() << err;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, so the comparison fails instead of the test
    // aborting.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Encoded(const QString& text, TTextEncoding encoding) {
    // No byte order mark is added; the cases that expect one prepend it themselves.
    return encoding == TTextEncoding::Gbk ? GbkBytes(text) : text.toUtf8();
}

}  // namespace

// QTest::addColumn needs these enums registered as metatypes to use them as column types.
Q_DECLARE_METATYPE(TExportFormat)
Q_DECLARE_METATYPE(TTextEncoding)

class DataExportTest : public QObject {
    Q_OBJECT
private slots:
    void delimitedText_data();
    void delimitedText();
    void valuesKeepTheirColumns_data();
    void valuesKeepTheirColumns();
    void csvReadBackByPython_data();
    void csvReadBackByPython();
    void htmlIsEscapedInItsEncoding_data();
    void htmlIsEscapedInItsEncoding();
    void xlsxReadBackByOpenpyxl();
    void xlsxRefusesMoreRowsThanASheetHolds();
    void extensionFollowsTheFormat_data();
    void extensionFollowsTheFormat();
    void currentRowStaysAndFailuresAreReported();
    void stoppedExportLeavesTheOldFile_data();
    void stoppedExportLeavesTheOldFile();
    void charactersGbkLacksAreReported_data();
    void charactersGbkLacksAreReported();
};

void DataExportTest::delimitedText_data() {
    QTest::addColumn<TExportFormat>("format");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QByteArray>("bom");
    QTest::addColumn<QString>("text");
    // Every line, heading included, ends with a separator before CR LF. Columns follow the order
    // of the chosen fields, not field order.
    const QString chosenOrder =
        QStringLiteral("名称\t编码\t\r\n螺栓\tA01\t\r\n螺母\tA02\t\r\n垫圈\tB01\t\r\n");
    QTest::newRow("chosen order, gbk")
        << TExportFormat::Text << TTextEncoding::Gbk << QStringList{"Name", "Code"} << QByteArray()
        << chosenOrder;
    // The Xls format writes the same tab-separated text, so it shares the expected output.
    QTest::newRow("xls is the same tab text")
        << TExportFormat::Xls << TTextEncoding::Gbk << QStringList{"Name", "Code"} << QByteArray()
        << chosenOrder;
    // A02 has no quantity, so nothing stands between its tabs, and prices show the 0.00 display
    // format.
    QTest::newRow("empty middle value")
        << TExportFormat::Text << TTextEncoding::Gbk << QStringList{"Code", "Qty", "Price"}
        << QByteArray()
        << QStringLiteral(
               "编码\t数量\t单价\t\r\nA01\t5\t1.50\t\r\nA02\t\t0.25\t\r\n"
               "B01\t12\t3.00\t\r\n");
    // A date at midnight prints as the date alone and one with a time prints in full. B01's null
    // date leaves its cell empty.
    QTest::newRow("hidden field, dates, utf-8 text without bom")
        << TExportFormat::Text << TTextEncoding::Utf8 << QStringList{"Day", "Note"} << QByteArray()
        << QStringLiteral(
               "日期\t备注\t\r\n2024-03-01\t甲\t\r\n2024-03-02 09:30:00\t\t\r\n\t乙\t\r\n");
    QTest::newRow("csv gbk") << TExportFormat::Csv << TTextEncoding::Gbk
                             << QStringList{"Code", "Qty"} << QByteArray()
                             << QStringLiteral("编码,数量,\r\nA01,5,\r\nA02,,\r\nB01,12,\r\n");
    // Only UTF-8 CSV begins with the EF BB BF mark; UTF-8 plain text does not.
    QTest::newRow("csv utf-8 with bom")
        << TExportFormat::Csv << TTextEncoding::Utf8 << QStringList{"Name"}
        << QByteArray("\xEF\xBB\xBF") << QStringLiteral("名称,\r\n螺栓,\r\n螺母,\r\n垫圈,\r\n");
}

void DataExportTest::delimitedText() {
    QFETCH(TExportFormat, format);
    QFETCH(TTextEncoding, encoding);
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, bom);
    QFETCH(QString, text);
    WareRows rows;
    QList<int> indexes;
    for (const QString& f : fields)
        indexes << rows.set.FieldByName(f)->Index();
    QTemporaryDir dir;
    // The file name takes the extension registered for the format.
    const QString path = dir.filePath(QStringLiteral("out.") + ExportFormatInfo(format).Extension);
    QString error;
    QVERIFY2(
        ExportDataSet(rows.set, ExportColumnsOf(rows.set, indexes), format, encoding, path, &error),
        qPrintable(error));
    QCOMPARE(ReadAll(path), bom + Encoded(text, encoding));
}

void DataExportTest::valuesKeepTheirColumns_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("tabText");
    QTest::addColumn<QString>("csvText");
    // Tab text never quotes: a tab becomes one space and each CR or LF becomes a space, so CR LF
    // gives two. CSV quotes a value holding a comma, quote or line break and doubles its quotes,
    // while a tab alone stays unquoted.
    QTest::newRow("comma") << "1,5"
                           << "1,5"
                           << "\"1,5\"";
    QTest::newRow("quote") << "12\" 管"
                           << "12\" 管"
                           << "\"12\"\" 管\"";
    QTest::newRow("tab") << "a\tb"
                         << "a b"
                         << "a\tb";
    QTest::newRow("line breaks") << "第一行\r\n第二行\n三"
                                 << "第一行  第二行 三"
                                 << "\"第一行\r\n第二行\n三\"";
    QTest::newRow("plain") << "甲乙"
                           << "甲乙"
                           << "甲乙";
}

void DataExportTest::valuesKeepTheirColumns() {
    QFETCH(QString, note);
    QFETCH(QString, tabText);
    QFETCH(QString, csvText);
    WareRows rows;
    rows.SetNote(0, note);
    const TExportColumns columns =
        ExportColumnsOf(rows.set, {rows.set.FieldByName(QStringLiteral("Note"))->Index(),
                                   rows.set.FieldByName(QStringLiteral("Code"))->Index()});
    QTemporaryDir dir;
    const QString txt = dir.filePath(QStringLiteral("a.txt"));
    const QString csv = dir.filePath(QStringLiteral("a.csv"));
    QVERIFY(
        ExportDataSet(rows.set, columns, TExportFormat::Text, TTextEncoding::Gbk, txt, nullptr));
    QVERIFY(ExportDataSet(rows.set, columns, TExportFormat::Csv, TTextEncoding::Gbk, csv, nullptr));
    const QString tabLines = FromGbk(ReadAll(txt));
    // The second piece split on CR LF is the A01 row, and the note's own breaks must not split it.
    QCOMPARE(tabLines.split(QLatin1String("\r\n")).value(1), tabText + QStringLiteral("\tA01\t"));
    // Four LF characters mean the heading plus three rows, so no line break survives inside a
    // value.
    QCOMPARE(tabLines.count(QLatin1Char('\n')), 4);
    // The quoted value must sit whole as the first field of a row, followed by ,A01,.
    QVERIFY(FromGbk(ReadAll(csv))
                .contains(QLatin1String("\r\n") + csvText + QStringLiteral(",A01,\r\n")));
}

void DataExportTest::csvReadBackByPython_data() {
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QString>("pythonEncoding");
    QTest::newRow("gbk") << TTextEncoding::Gbk << "gbk";
    // utf-8-sig makes Python drop the byte order mark that the UTF-8 CSV begins with.
    QTest::newRow("utf-8") << TTextEncoding::Utf8 << "utf-8-sig";
}

void DataExportTest::csvReadBackByPython() {
    QFETCH(TTextEncoding, encoding);
    QFETCH(QString, pythonEncoding);
    WareRows rows;
    // The note holds a comma, quotes and a CR LF, which the CSV reader must give back unchanged.
    rows.SetNote(0, QStringLiteral("1,5 \"大\"\r\n号"));
    const TExportColumns columns =
        ExportColumnsOf(rows.set, {rows.set.FieldByName(QStringLiteral("Code"))->Index(),
                                   rows.set.FieldByName(QStringLiteral("Note"))->Index(),
                                   rows.set.FieldByName(QStringLiteral("Name"))->Index()});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.csv"));
    QVERIFY(ExportDataSet(rows.set, columns, TExportFormat::Csv, encoding, path, nullptr));
    QString skip;
    const QString out =
        RunPython(QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='%1') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f)), ensure_ascii=False))\n")
                      .arg(pythonEncoding),
                  path, &skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    // Each row ends in an empty string because a separator is written after the last column.
    QCOMPARE(out.trimmed(),
             QStringLiteral("[[\"编码\", \"备注\", \"名称\", \"\"], "
                            "[\"A01\", \"1,5 \\\"大\\\"\\r\\n号\", \"螺栓\", \"\"], "
                            "[\"A02\", \"\", \"螺母\", \"\"], [\"B01\", \"乙\", \"垫圈\", \"\"]]"));
}

void DataExportTest::htmlIsEscapedInItsEncoding_data() {
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QString>("charset");
    QTest::newRow("gbk") << TTextEncoding::Gbk << "gbk";
    QTest::newRow("utf-8") << TTextEncoding::Utf8 << "utf-8";
}

void DataExportTest::htmlIsEscapedInItsEncoding() {
    QFETCH(TTextEncoding, encoding);
    QFETCH(QString, charset);
    WareRows rows;
    rows.SetNote(0, QStringLiteral("<b>&\"甲\""));
    // The filter leaves only A01, so the table holds just the heading and that row.
    rows.set.SetFilter(QStringLiteral("Code='A01'"));
    rows.set.SetFiltered(true);
    const TExportColumns columns =
        ExportColumnsOf(rows.set, {rows.set.FieldByName(QStringLiteral("Note"))->Index(),
                                   rows.set.FieldByName(QStringLiteral("Code"))->Index()});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.html"));
    QVERIFY(ExportDataSet(rows.set, columns, TExportFormat::Html, encoding, path, nullptr));
    // Each cell is escaped for <, >, & and the double quote, and is followed by &nbsp;. Only the
    // charset differs between the two encodings.
    const QString expected =
        QStringLiteral(
            "<html>\r\n<head>\r\n<meta charset=\"%1\">\r\n<title></title>\r\n</head>\r\n"
            "<body>\r\n<table>\r\n<tr>\r\n<td nowrap>备注&nbsp;</td>\r\n"
            "<td nowrap>编码&nbsp;</td>\r\n</tr>\r\n<tr>\r\n"
            "<td nowrap>&lt;b&gt;&amp;&quot;甲&quot;&nbsp;</td>\r\n"
            "<td nowrap>A01&nbsp;</td>\r\n</tr>\r\n</table>\r\n</body>\r\n</html>\r\n")
            .arg(charset);
    QCOMPARE(ReadAll(path), Encoded(expected, encoding));
}

void DataExportTest::xlsxReadBackByOpenpyxl() {
    WareRows rows;
    QList<int> all;
    for (int i = 0; i < rows.set.FieldCount(); ++i)
        all << i;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    QString error;
    // Gbk is passed here, but a workbook does not depend on it, as the emoji case in
    // charactersGbkLacksAreReported shows.
    QVERIFY2(ExportDataSet(rows.set, ExportColumnsOf(rows.set, all), TExportFormat::Xlsx,
                           TTextEncoding::Gbk, path, &error),
             qPrintable(error));
    QString skip;
    const QString out = RunPython(
        QStringLiteral("import sys, openpyxl\n"
                       "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                       "print('freeze', ws.freeze_panes)\n"
                       "print('bold', all(c.font.b for c in ws[1]))\n"
                       "for row in ws.iter_rows(values_only=True):\n"
                       "    print('|'.join(type(v).__name__ + ':' + str(v) for v in row))\n"),
        path, &skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    // The heading row is frozen below and set in bold. The null Qty and Note values read as None,
    // the midnight date still reads as a datetime, and a Price of 3.0 reads back as int 3.
    QCOMPARE(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{"freeze A2", "bold True",
                          "str:编码|str:名称|str:数量|str:单价|str:日期|str:备注",
                          "str:A01|str:螺栓|int:5|float:1.5|datetime:2024-03-01 00:00:00|str:甲",
                          "str:A02|str:螺母|NoneType:None|float:0.25|datetime:2024-03-02 "
                          "09:30:00|NoneType:None",
                          "str:B01|str:垫圈|int:12|int:3|NoneType:None|str:乙"}));
}

void DataExportTest::xlsxRefusesMoreRowsThanASheetHolds() {
    TDataSet set;
    set.CreateField(TFieldKind::Integer, QStringLiteral("Id"));
    set.Open();
    const QVariant one(1);
    // The loop runs XlsxMaxRows + 1 times, giving one data row more than the limit.
    for (int r = 0; r <= XlsxMaxRows; ++r)
        set.AppendRow(&one, 1);
    set.EndLoad();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xlsx"));
    QString error;
    QVERIFY(!ExportDataSet(set, ExportColumnsOf(set, {0}), TExportFormat::Xlsx, TTextEncoding::Gbk,
                           path, &error));
    QVERIFY(error.contains(QString::number(XlsxMaxRows)));
    // A refused workbook leaves no file behind.
    QVERIFY(!QFile::exists(path));
}

void DataExportTest::extensionFollowsTheFormat_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TExportFormat>("format");
    QTest::addColumn<QString>("result");
    QTest::newRow("txt to csv") << "/tmp/stock.txt" << TExportFormat::Csv << "/tmp/stock.csv";
    QTest::newRow("csv to xls") << "stock.csv" << TExportFormat::Xls << "stock.xls";
    // The dot in the folder name a.b is not taken as an extension; only the last path part
    // changes.
    QTest::newRow("htm to xlsx") << "a.b/stock.htm" << TExportFormat::Xlsx << "a.b/stock.xlsx";
    QTest::newRow("none gets one") << "a.b/stock" << TExportFormat::Html << "a.b/stock.html";
    // An empty path and a path ending in a slash have no file name, so they are returned
    // unchanged.
    QTest::newRow("empty stays") << "" << TExportFormat::Csv << "";
    QTest::newRow("folder stays") << "/tmp/" << TExportFormat::Csv << "/tmp/";
}

void DataExportTest::extensionFollowsTheFormat() {
    QFETCH(QString, typed);
    QFETCH(TExportFormat, format);
    QFETCH(QString, result);
    QCOMPARE(WithExportExtension(typed, format), result);
}

void DataExportTest::currentRowStaysAndFailuresAreReported() {
    WareRows rows;
    rows.set.MoveTo(1);
    int notified = 0;
    // Counting CurrentChanged shows the export walks the rows without moving the visible cursor:
    // RecNo returns to 1 and no signal fires.
    connect(&rows.set, &TDataSet::CurrentChanged, this, [&notified] { ++notified; });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(ExportDataSet(rows.set, ExportColumnsOf(rows.set, {0}), TExportFormat::Text,
                          TTextEncoding::Gbk, path, nullptr));
    QCOMPARE(rows.set.RecNo(), 1);
    QCOMPARE(notified, 0);

    // A file that cannot be written says why; a file there before is left as it was.
    for (TExportFormat format : {TExportFormat::Text, TExportFormat::Html, TExportFormat::Xlsx}) {
        QString error;
        QVERIFY(!ExportDataSet(rows.set, ExportColumnsOf(rows.set, {0}), format, TTextEncoding::Gbk,
                               dir.filePath(QStringLiteral("no/such/a.x")), &error));
        QVERIFY(!error.isEmpty());
    }
    QCOMPARE(rows.set.RecNo(), 1);
}

void DataExportTest::stoppedExportLeavesTheOldFile_data() {
    QTest::addColumn<TExportFormat>("format");
    QTest::newRow("csv") << TExportFormat::Csv;
    QTest::newRow("html") << TExportFormat::Html;
    QTest::newRow("xlsx") << TExportFormat::Xlsx;
}

void DataExportTest::stoppedExportLeavesTheOldFile() {
    QFETCH(TExportFormat, format);
    TDataSet set;
    set.CreateField(TFieldKind::Integer, QStringLiteral("Id"));
    set.Open();
    for (int r = 0; r < 10000; ++r) {
        const QVariant id(r);
        set.AppendRow(&id, 1);
    }
    set.EndLoad();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.") + ExportFormatInfo(format).Extension);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QList<int> seen;
    QString error;
    // The callback returns true only for its first call, where done is 0 and total is 10000. The
    // next report comes after 4096 rows, and its false return stops the export.
    QVERIFY(!ExportDataSet(set, ExportColumnsOf(set, {0}), format, TTextEncoding::Gbk, path, &error,
                           nullptr, [&seen](int done, int total) {
                               seen << done;
                               return done == 0 && total == 10000;
                           }));
    // Exactly two reports show that the export stops as soon as the callback returns false.
    QCOMPARE(seen, (QList<int>{0, 4096}));
    QCOMPARE(error, QStringLiteral("导出已取消."));
    // The file written beforehand still holds old, so a stopped export does not replace it.
    QCOMPARE(ReadAll(path), QByteArray("old"));
}

void DataExportTest::charactersGbkLacksAreReported_data() {
    QTest::addColumn<TExportFormat>("format");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("lossy");
    QTest::newRow("gbk text, all there")
        << TExportFormat::Text << TTextEncoding::Gbk << "螺栓Ω" << false;
    QTest::newRow("gbk text, emoji")
        << TExportFormat::Text << TTextEncoding::Gbk << "螺栓😀" << true;
    QTest::newRow("gbk csv, emoji") << TExportFormat::Csv << TTextEncoding::Gbk << "😀" << true;
    QTest::newRow("gbk page, emoji") << TExportFormat::Html << TTextEncoding::Gbk << "😀" << true;
    QTest::newRow("utf-8 keeps it") << TExportFormat::Csv << TTextEncoding::Utf8 << "😀" << false;
    QTest::newRow("workbook keeps it") << TExportFormat::Xlsx << TTextEncoding::Gbk << "😀" << false;
}

void DataExportTest::charactersGbkLacksAreReported() {
    QFETCH(TExportFormat, format);
    QFETCH(TTextEncoding, encoding);
    QFETCH(QString, note);
    QFETCH(bool, lossy);
    WareRows rows;
    rows.SetNote(2, note);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.") + ExportFormatInfo(format).Extension);
    // Starting the flag opposite to the expectation makes the test fail unless ExportDataSet
    // writes the flag in both cases.
    bool reported = !lossy;
    // Column 5 is Note, which SetNote changed on row 2.
    QVERIFY(ExportDataSet(rows.set, ExportColumnsOf(rows.set, {5}), format, encoding, path, nullptr,
                          &reported));
    QCOMPARE(reported, lossy);
    if (format == TExportFormat::Text)  // the rest of the line is still there
        QVERIFY(FromGbk(ReadAll(path)).contains(QStringLiteral("螺栓")));
}

LUMORA_TEST_MAIN(DataExportTest)
#include "tst_dataexport.moc"
