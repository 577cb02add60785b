#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data/Gbk.h"
#include "support/TestSupport.h"
#include "widgets/Importer.h"
#include "widgets/Workbook.h"

namespace {

const QStringList WareTitles = {
    QStringLiteral("助查码"), QStringLiteral("货号"),     QStringLiteral("品名"),
    QStringLiteral("规格"),   QStringLiteral("品牌"),     QStringLiteral("封装"),
    QStringLiteral("条码"),   QStringLiteral("单位"),     QStringLiteral("入库价"),
    QStringLiteral("出库价"), QStringLiteral("库存下限"), QStringLiteral("库存上限"),
    QStringLiteral("货位"),   QStringLiteral("备注"),     QStringLiteral("成本法代码")};

TSheetRows ReadFirstSheet(const QString& path, QStringList* names = nullptr) {
    QString error;
    auto book = TWorkbook::Open(path, &error);
    if (!book) {
        qWarning() << error;
        return {};
    }
    if (names)
        *names = book->SheetNames();
    TSheetRows rows;
    if (!book->ReadSheet(book->SheetNames().value(0), rows, &error))
        qWarning() << error;
    return rows;
}

const TSheetRow* RowNumbered(const TImportSource& source, int number) {
    for (const TSheetRow& r : source.Rows)
        if (r.Number == number)
            return &r;
    return nullptr;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

}  // namespace

class TestWorkbook : public QObject {
    Q_OBJECT
private slots:
    // The same sheet saved by a spreadsheet program in each format reads as the same rows:
    // titles, numbers as numbers (text in a CSV), a comma and a quote inside a value, an empty
    // cell in the middle of a row, a blank row and a row of blanks in the middle.
    void waresInEveryFormat_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<bool>("typed");
        const QStringList two{QStringLiteral("商品"), QStringLiteral("说明")};
        QTest::newRow("xlsx") << "wares.xlsx" << two << true;
        QTest::newRow("xls") << "wares.xls" << two << true;
        QTest::newRow("ods") << "wares.ods" << two << true;
        QTest::newRow("csv in GBK") << "wares.csv" << QStringList{QStringLiteral("wares")} << false;
    }
    void waresInEveryFormat() {
        QFETCH(QString, file);
        QFETCH(QStringList, sheets);
        QFETCH(bool, typed);
        const QString path = QFINDTESTDATA(QStringLiteral("import/") + file);
        QVERIFY(!path.isEmpty());
        QStringList names;
        const TImportSource source = TImportSource::FromSheet(ReadFirstSheet(path, &names));
        QCOMPARE(names, sheets);
        QCOMPARE(source.Columns, WareTitles);

        const TSheetRow* first = RowNumbered(source, 2);
        QVERIFY(first);
        QCOMPARE(first->Cells.value(0), QVariant(QStringLiteral("ZC")));
        QCOMPARE(first->Cells.value(1),
                 typed ? QVariant(10001.0) : QVariant(QStringLiteral("10001")));
        QCOMPARE(first->Cells.value(2), QVariant(QStringLiteral("轴承")));
        QCOMPARE(first->Cells.value(6), QVariant(QStringLiteral("6901234567890")));
        QCOMPARE(first->Cells.value(8), typed ? QVariant(12.5) : QVariant(QStringLiteral("12.5")));

        const TSheetRow* last = RowNumbered(source, 5);
        QVERIFY(last);
        QCOMPARE(last->Cells.value(2), QVariant(QStringLiteral("螺丝, 内六角")));
        QVERIFY(last->Cells.value(6).isNull());  // empty barcode between filled cells
        QCOMPARE(last->Cells.value(7), QVariant(QStringLiteral("包")));
        QCOMPARE(last->Cells.value(13), QVariant(QStringLiteral("含\"引号\"")));

        for (int blank : {3, 4}) {
            const TSheetRow* row = RowNumbered(source, blank);
            QVERIFY2(!row || source.IsBlank(*row), qPrintable(QString::number(blank)));
        }
        QVERIFY(!source.IsBlank(*first));
    }

    // Every kind of cell as each format keeps it: texts, numbers, booleans (libfreexl hands
    // none over from .xls: the cell reads empty), dates and date-times by their number format
    // (a plain number format stays a number), empty cells in the middle, rows left out.
    void cellKinds_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariant>("boolean");
        QTest::newRow("xlsx") << "cells.xlsx" << QVariant(true);
        QTest::newRow("xls") << "cells.xls" << QVariant();
        QTest::newRow("ods") << "cells.ods" << QVariant(true);
    }
    void cellKinds() {
        QFETCH(QString, file);
        QFETCH(QVariant, boolean);
        const TSheetRows rows = ReadFirstSheet(QFINDTESTDATA(QStringLiteral("import/") + file));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].Number, 1);
        const QVariantList& c = rows[0].Cells;
        QCOMPARE(c.size(), 7);
        QCOMPARE(c[0], QVariant(QStringLiteral("text")));
        QVERIFY(c[1].isNull());
        QCOMPARE(c[2], QVariant(2.5));
        QCOMPARE(c[3], boolean);
        QCOMPARE(c[4], QVariant(QDate(2024, 3, 5)));
        QCOMPARE(c[5], QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))));
        QCOMPARE(c[6], QVariant(45356.0));
        QCOMPARE(rows[1].Number, 3);
        QCOMPARE(rows[1].Cells, (QVariantList{QVariant(), QStringLiteral("第三行")}));
    }

    // .xlsx parts written by other programs: inline strings and runs, formula texts, error
    // values, booleans, a sheet part named by its relation, the 1904 date system.
    void xlsxInlineCells() {
        TSheetRows rows;
        QStringList names;
        rows = ReadFirstSheet(QFINDTESTDATA("import/inline.xlsx"), &names);
        QCOMPARE(names, QStringList{QStringLiteral("表一")});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].Cells,
                 (QVariantList{QStringLiteral("名称"), QVariant(), QStringLiteral("负责人")}));
        QCOMPARE(rows[1].Number, 4);
        QCOMPARE(rows[1].Cells, (QVariantList{QStringLiteral("12"), false, QStringLiteral("#N/A"),
                                              QDate(1904, 1, 2)}));
    }

    // CSV: UTF-8 with or without a byte order mark, GBK otherwise; quoted fields hold commas,
    // doubled quotes and line breaks; CR LF and LF line ends; an empty line is no row.
    void csvText_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral(
            "名称,负责人,备注\r\n一号库,\"张, 三\",\"说\"\"明\"\"\r\n第二行\"\r\n\r\n二号库,,x\n");
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QTest::newRow("utf-8") << text.toUtf8();
        QTest::newRow("gbk") << GbkBytes(text);
    }
    void csvText() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const TSheetRows rows = ReadFirstSheet(WriteFile(dir, QStringLiteral("h.csv"), bytes));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].Cells.value(0), QVariant(QStringLiteral("名称")));
        QCOMPARE(rows[1].Cells, (QVariantList{QStringLiteral("一号库"), QStringLiteral("张, 三"),
                                              QStringLiteral("说\"明\"\r\n第二行")}));
        QCOMPARE(rows[2].Number, 5);
        QCOMPARE(rows[2].Cells,
                 (QVariantList{QStringLiteral("二号库"), QVariant(), QStringLiteral("x")}));
    }

    // A missing file, a file of another kind, or a damaged workbook is refused with a reason.
    void unreadableFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << "none.xlsx" << QByteArray();
        QTest::newRow("not a zip") << "bad.xlsx" << QByteArray("plain text");
        QTest::newRow("not an ods") << "bad.ods" << QByteArray("PK");
        QTest::newRow("not an xls") << "bad.xls" << QByteArray("plain text");
        QTest::newRow("other kind") << "data.pdf" << QByteArray("%PDF");
    }
    void unreadableFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = bytes.isNull() ? dir.filePath(name) : WriteFile(dir, name, bytes);
        QString error;
        QVERIFY(!TWorkbook::Open(path, &error));
        QVERIFY(error.contains(path));
    }

    void columnLetters() {
        QCOMPARE(TImportSource::ColumnLetter(0), QStringLiteral("A"));
        QCOMPARE(TImportSource::ColumnLetter(25), QStringLiteral("Z"));
        QCOMPARE(TImportSource::ColumnLetter(26), QStringLiteral("AA"));
        QCOMPARE(TImportSource::ColumnLetter(701), QStringLiteral("ZZ"));
        QCOMPARE(TImportSource::ColumnLetter(702), QStringLiteral("AAA"));
    }
};

LUMORA_TEST_MAIN(TestWorkbook)
#include "tst_workbook.moc"
