/*
 * Checks the XML form of print templates. A template using every band and object kind must survive
 * writing and reading unchanged and rewrite to the same bytes. Empty input reads as an empty
 * template, and bad input is refused with a reason while the target keeps its old contents. The
 * shipped resource templates must equal what the generator writes now, and the naming helpers must
 * pick unused names.
 */
#include <QtTest/QTest>

#include <QFile>

#include "data/Resources.h"
#include "reports/print/DefaultTemplates.h"
#include "reports/print/PrintTemplateXml.h"
#include "support/TestSupport.h"

// A template with every kind of band and object and non-default values everywhere.
static TPrintTemplate RichTemplate() {
    TPrintTemplate t;
    // XML special characters in the title check escaping on write and read.
    t.Title = QStringLiteral("入库单 <A&B>");
    // Six page values, none of them the defaults, so a lost attribute shows up as a difference.
    t.Page = {297, 210, 12.5, 8, 12.5, 8};
    // Bands go in this order, so index 3 is the group header, 4 master data and 5 detail data.
    const TBandKind kinds[] = {
        TBandKind::ReportTitle, TBandKind::PageHeader,    TBandKind::ColumnHeader,
        TBandKind::GroupHeader, TBandKind::MasterData,    TBandKind::DetailData,
        TBandKind::GroupFooter, TBandKind::ReportSummary, TBandKind::PageFooter};
    for (TBandKind k : kinds) {
        TPrintBand b;
        b.Kind = k;
        b.Name = BandKindName(k) + QStringLiteral("1");
        b.Height = 7.3;
        t.Bands.push_back(b);
    }
    // Taken after the loop ends, so no later push_back to Bands can invalidate it.
    TPrintBand& master = t.Bands[4];
    master.DataSet = QStringLiteral("d0");
    master.AutoColumns = true;
    t.Bands[3].GroupExpression = QStringLiteral("[d0.ClassName]");
    t.Bands[3].StartNewPage = true;
    t.Bands[5].DataSet = QStringLiteral("d1");
    t.Bands[5].MasterKey = QStringLiteral("Id");
    t.Bands[5].DetailKey = QStringLiteral("MastId");

    TPrintObject text;
    text.Name = QStringLiteral("Text1");
    text.Rect = QRectF(0.1, 0.2, 30.33, 6);
    // A line break, quotes, an ampersand, angle brackets and a double space must all survive as
    // written.
    text.Text = QStringLiteral("金额: [SUM(<d1.Fund>)]\n第二行 \"引号\" & <尖括号>  两个空格");
    text.Font = {QStringLiteral("WenQuanYi Micro Hei"), 12.5, true, true, true};
    text.HAlign = THAlign::Right;
    text.VAlign = TVAlign::Bottom;
    text.WordWrap = true;
    text.Format = QStringLiteral("#,##0.00");
    // Frame is a bit set: two sides checks a combination, and FrameAll below checks the full set.
    text.Frame = FrameLeft | FrameBottom;
    text.LineWidth = 0.5;
    text.Color = QStringLiteral("#112233");
    text.Fill = QStringLiteral("#eeeeee");
    master.Objects.push_back(text);

    TPrintObject line;
    line.Kind = TObjectKind::Line;
    line.Name = QStringLiteral("Line1");
    line.Rect = QRectF(0, 5, 100, 0);
    master.Objects.push_back(line);

    TPrintObject rect;
    rect.Kind = TObjectKind::Rect;
    rect.Name = QStringLiteral("Rect1");
    rect.Rect = QRectF(1, 1, 20, 5);
    rect.Frame = FrameAll;
    master.Objects.push_back(rect);

    TPrintObject picture;
    picture.Kind = TObjectKind::Picture;
    picture.Name = QStringLiteral("Picture1");
    picture.Rect = QRectF(2, 2, 10, 10);
    // The explicit length keeps the bytes after the embedded zero byte; image data must round-trip
    // as binary.
    picture.Image = QByteArray("\x89PNG\r\n\x1a\n\0\1\2binary", 18);
    picture.KeepAspect = false;
    t.Bands[0].Objects.push_back(picture);

    TPrintObject barcode;
    barcode.Kind = TObjectKind::Barcode;
    barcode.Name = QStringLiteral("Barcode1");
    barcode.Rect = QRectF(40, 0, 20, 20);
    barcode.Text = QStringLiteral("[d0.Code]");
    barcode.Barcode = TBarcodeType::QrCode;
    barcode.ShowText = false;
    t.Bands[0].Objects.push_back(barcode);
    return t;
}

class PrintTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip() {
        const TPrintTemplate t = RichTemplate();
        const QByteArray bytes = PrintTemplateXml::Write(t);
        TPrintTemplate back;
        QString error;
        QVERIFY2(PrintTemplateXml::Read(bytes, &back, &error), qPrintable(error));
        // Reading gives an equal template, and writing it again gives the same bytes, so writing
        // is stable.
        QVERIFY(back == t);
        QCOMPARE(PrintTemplateXml::Write(back), bytes);
        QVERIFY(PrintTemplateXml::LooksLikeTemplate(bytes));
    }

    void emptyBytesAreAnEmptyTemplate() {
        TPrintTemplate t = RichTemplate();
        // Empty input succeeds and clears a template that held content, with no error string
        // needed.
        QVERIFY(PrintTemplateXml::Read(QByteArray(), &t, nullptr));
        QVERIFY(t.IsEmpty());
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("foreign xml") << QByteArray("<?xml version=\"1.0\"?><TfrxReport/>")
                                     << QStringLiteral("不是本程序的报表模板");
        // An empty reason only checks the common prefix, as every string contains the empty one.
        QTest::newRow("not xml") << QByteArray("PK\3\4 binary") << QString();
        QTest::newRow("truncated")
            << PrintTemplateXml::Write(RichTemplate()).left(300) << QString();
        QTest::newRow("newer version")
            << QByteArray("<LumoraReport version=\"99\"/>") << QStringLiteral("版本99");
        QTest::newRow("no version") << QByteArray("<LumoraReport/>") << QStringLiteral("格式版本");
        QTest::newRow("unknown band")
            << QByteArray("<LumoraReport version=\"1\"><Band kind=\"Sidebar\"/></LumoraReport>")
            << QStringLiteral("Sidebar");
        QTest::newRow("bad number") << QByteArray(
                                           "<LumoraReport version=\"1\"><Band kind=\"MasterData\" "
                                           "height=\"abc\"/></LumoraReport>")
                                    << QStringLiteral("abc");
        // Left and right margins of 15 each exceed the 20 width.
        QTest::newRow("bad page")
            << QByteArray(
                   "<LumoraReport version=\"1\"><Page width=\"20\" left=\"15\" right=\"15\"/>"
                   "</LumoraReport>")
            << QStringLiteral("页面");
    }
    void refused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const TPrintTemplate original = RichTemplate();
        TPrintTemplate t = original;
        QString error;
        QVERIFY(!PrintTemplateXml::Read(bytes, &t, &error));
        QVERIFY2(error.startsWith(QStringLiteral("不是有效的报表模板")), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // A refused read leaves the target as it was.
        QVERIFY(t == original);
    }

    // The shipped template files (what new databases get) are what the generator writes now;
    // after changing DefaultTemplates.cpp run lumora-print-templates resources/print.
    void shippedTemplatesAreCurrent() {
        // Registers the resources so the ':/print/' paths below resolve.
        RegisterResources();
        const QList<TDefaultTemplate> templates = DefaultTemplates();
        QFile index(QStringLiteral(":/print/templates.txt"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(index.readAll()), DefaultTemplateIndex(templates));
        for (const TDefaultTemplate& t : templates) {
            QFile f(QStringLiteral(":/print/") + DefaultTemplateFile(t));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
            QCOMPARE(f.readAll(), PrintTemplateXml::Write(t.Report));
        }
    }

    void newObjectNamesAreUnused() {
        const TPrintTemplate t = RichTemplate();
        // RichTemplate already holds Text1 and Barcode1, so the next free names end in 2.
        QCOMPARE(t.NewObjectName(TObjectKind::Text), QStringLiteral("Text2"));
        QCOMPARE(t.NewObjectName(TObjectKind::Barcode), QStringLiteral("Barcode2"));
        // d0 and d1 are the data sets its bands name.
        QCOMPARE(t.DataSetsUsed(), QStringList({QStringLiteral("d0"), QStringLiteral("d1")}));
    }
};

LUMORA_TEST_MAIN(PrintTemplateTest)
#include "tst_printtemplate.moc"
