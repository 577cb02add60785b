/*
 * Tests the print engine from barcode encoding through page images, PDF output and the preview
 * window. Each page test builds a small TPrintTemplate and wraps it with its data sets in a
 * TPrintLayout. That layout is drawn with TPageRenderer::PageImage, whose dark pixels are counted
 * in chosen regions, or sent to PDF through TPreviewFrm or PrintExports, whose text is read back
 * with pdftotext. The last test starts the layout at its first page only and checks that the
 * preview stays usable while more pages are added, and that printing or export finishes the
 * layout.
 */
#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "reports/print/DefaultTemplates.h"
#include "reports/print/PrintLayout.h"
#include "reports/print/render/Barcode.h"
#include "reports/print/render/PageRenderer.h"
#include "reports/print/render/PrintExports.h"
#include "reports/ui/PreviewFrm.h"
#include "support/UiTestMain.h"

namespace {

// The dark pixels of an image region.
int DarkPixels(const QImage& image, const QRect& region) {
    // Counts pixels whose gray value is below 128; QRect's bottom() and right() are inclusive, so
    // a 380 by 150 region checks exactly 57000 pixels.
    int dark = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// Runs pdftotext with "-" so the text comes on standard output, waiting up to 60 s. Spaces are
// stripped so checks don't depend on word spacing; line breaks stay, which the last-row check
// relies on.
QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).remove(QLatin1Char(' '));
}

}  // namespace

class PrintRenderTest : public QObject {
    Q_OBJECT
private slots:
    // Code 128 takes ASCII but rejects Chinese, EAN-13 takes 12 digits but rejects letters, and QR
    // takes Chinese text.
    void barcodes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("ok");
        QTest::newRow("code 128") << int(TBarcodeType::Code128) << "CK26090001" << true;
        QTest::newRow("qr with chinese")
            << int(TBarcodeType::QrCode) << "出库单 CK26090001" << true;
        QTest::newRow("ean-13") << int(TBarcodeType::Ean13) << "690123456789" << true;
        QTest::newRow("ean-13 letters") << int(TBarcodeType::Ean13) << "ABC" << false;
        QTest::newRow("code 128 chinese") << int(TBarcodeType::Code128) << "出库" << false;
    }
    // Success means no error text and some bars. A QR shape is two-dimensional and carries no
    // human-readable text, while the linear codes do; every failure message starts with "条码错误".
    void barcodes() {
        QFETCH(int, type);
        QFETCH(QString, data);
        QFETCH(bool, ok);
        QString error;
        const TBarcodeShape shape = EncodeBarcode(TBarcodeType(type), data, true, &error);
        QCOMPARE(error.isEmpty(), ok);
        QCOMPARE(!shape.Bars.isEmpty(), ok);
        if (ok) {
            QCOMPARE(shape.TwoDimensional, type == int(TBarcodeType::QrCode));
            QCOMPARE(shape.Text.isEmpty(), shape.TwoDimensional);
        } else {
            QVERIFY2(error.startsWith(QStringLiteral("条码错误")), qPrintable(error));
        }
    }

    // A page drawn as an image: the barcode and the framed cell are where the template puts
    // them, the rest of the paper is white. The same page goes through a printer (PDF) with its
    // texts intact.
    void pageAndPrinter() {
        // One text field with one row; EndLoad follows the appends, as in every data set built
        // here.
        TDataSet lines;
        lines.CreateField(TFieldKind::Text, QStringLiteral("Code"));
        lines.Open();
        const QVariant row[] = {QStringLiteral("CK26090001")};
        lines.AppendRow(row, 1);
        lines.EndLoad();
        TPrintTemplate t;
        // At 254 dpi this page comes out as 1000 by 500 pixels, so it is 100 by 50 mm. The checked
        // regions assume objects start 5 mm (50 pixels) in from the top-left corner.
        t.Page = {100, 50, 5, 5, 5, 5};
        TPrintBand band;
        band.Kind = TBandKind::ReportTitle;
        band.Height = 40;
        TPrintObject code;
        code.Kind = TObjectKind::Barcode;
        code.Rect = QRectF(0, 0, 40, 20);
        code.Text = QStringLiteral("[d0.Code]");
        TPrintObject cell;
        cell.Rect = QRectF(50, 0, 40, 10);
        cell.Frame = FrameAll;
        cell.Text = QStringLiteral("单号 [d0.Code] 第[Page#]页");
        band.Objects = {code, cell};
        t.Bands.push_back(band);
        TPrintData data;
        data.Sets = {{QStringLiteral("d0"), &lines}};
        TPrintLayout layout(t, data);
        TPageRenderer renderer(layout);
        // 254 dots per inch divided by 25.4 mm per inch gives 10 pixels per mm.
        const QImage image = renderer.PageImage(0, 254);  // 10 pixels a millimetre
        QCOMPARE(image.size(), QSize(1000, 500));
        // The barcode's 40 by 20 mm rect covers pixels 50–449 across and 50–249 down; the region
        // checked sits inside it with some margin.
        QVERIFY(DarkPixels(image, QRect(60, 60, 380, 150)) > 5000);  // the bars
        // The lowest object, the barcode, ends at 25 mm (pixel 250), so everything from pixel 300
        // down must stay white.
        QVERIFY(DarkPixels(image, QRect(0, 300, 1000, 200)) == 0);   // below the band
        // The cell starts at 50 + 5 mm, so pixel 550, and its top edge lies on rows 50–51. Over
        // 300 dark pixels along its 40 mm (400 pixel) width shows the frame is drawn.
        QVERIFY(DarkPixels(image, QRect(550, 50, 400, 2)) > 300);    // the cell's top edge

        // The same layout is printed to PDF. With spaces stripped, "单号 [d0.Code] 第[Page#]页" must
        // read back with both the field and the page number filled in.
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        TPreviewFrm preview(layout);
        QVERIFY(preview.PrintTo(printer));
        const QString text = PdfText(dir.filePath(QStringLiteral("printed.pdf")));
        QVERIFY2(text.contains(QStringLiteral("单号CK26090001第1页")), qPrintable(text));
    }

    // Without a mouse: the keys the captions show open the print and export dialogs, and Esc
    // closes the preview.
    void previewKeys() {
        TPrintTemplate t;
        t.Page = {100, 50, 5, 5, 5, 5};
        TPrintBand band;
        band.Kind = TBandKind::ReportTitle;
        band.Height = 20;
        TPrintObject text;
        text.Rect = QRectF(0, 0, 60, 10);
        text.Text = QStringLiteral("预览");
        band.Objects = {text};
        t.Bands = {band};
        const TPrintData data;
        TPrintLayout layout(t, data);
        TPreviewFrm preview(layout);
        preview.show();
        // Key clicks go to the active window, so the test waits until the preview is active.
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        for (const QKeyCombination key : {QKeyCombination(Qt::AltModifier, Qt::Key_P),
                                          QKeyCombination(Qt::AltModifier, Qt::Key_E),
                                          QKeyCombination(Qt::ControlModifier, Qt::Key_P)}) {
            // A closed modal dialog can leave another window active, so the preview is activated
            // again before each key.
            preview.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&preview));
            QString shown;
            // The zero-delay timer fires inside the modal dialog's event loop once keyClick has
            // opened it. It records the dialog's class and closes it so keyClick can return. If no
            // dialog opens, shown stays empty.
            QTimer::singleShot(0, [&shown] {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    shown = dialog->metaObject()->className();
                    dialog->close();
                }
            });
            QTest::keyClick(&preview, key.key(), key.keyboardModifiers());
            QVERIFY2(!shown.isEmpty(), qPrintable(QKeySequence(key).toString()));
        }
        QVERIFY(preview.isVisible());
        // Esc must hide the preview, which was visible until now.
        QTest::keyClick(&preview, Qt::Key_Escape);
        QVERIFY(!preview.isVisible());
    }

    // One-line texts are drawn together at the end of a page, yet an object painted later
    // that covers them (a fill, a picture) still covers them; texts after it stay on top.
    void laterObjectsCoverEarlierTexts_data() {
        QTest::addColumn<bool>("textFirst");
        QTest::newRow("text, then a filled box over it") << true;
        QTest::newRow("filled box, then text on it") << false;
    }
    void laterObjectsCoverEarlierTexts() {
        QFETCH(bool, textFirst);
        TPrintTemplate t;
        t.Page = {100, 50, 5, 5, 5, 5};
        TPrintBand band;
        band.Kind = TBandKind::ReportTitle;
        band.Height = 40;
        TPrintObject text;
        text.Rect = QRectF(0, 0, 60, 10);
        // Wide letters at 20 pt fill the 60 by 10 mm cell, pixels 50–649 by 50–149. The checked
        // region 55–644 by 55–144 lies inside both the text and the box.
        text.Text = QStringLiteral("WWWWWWWW");
        text.Font.PointSize = 20;
        TPrintObject box;
        box.Kind = TObjectKind::Rect;
        box.Rect = QRectF(0, 0, 60, 10);
        box.Fill = QStringLiteral("#ffff00");
        band.Objects =
            textFirst ? std::vector<TPrintObject>{text, box} : std::vector<TPrintObject>{box, text};
        t.Bands.push_back(band);
        TPrintLayout layout(t, TPrintData{});
        TPageRenderer renderer(layout);
        const QImage image = renderer.PageImage(0, 254);
        const int dark = DarkPixels(image, QRect(55, 55, 590, 90));
        // The fill #ffff00 has qGray (255·11 + 255·16 + 0·5)/32 = 215, which is not dark. A box
        // drawn over the text therefore leaves zero dark pixels, while text drawn on the box
        // leaves hundreds.
        if (textFirst)
            QCOMPARE(dark, 0);
        else
            QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
    }

    // A one-line text too long for its cell prints from the cell's left edge and keeps the
    // characters that end inside the cell, whatever its alignment: nothing past the border.
    void tooLongTextCutAtTheBorder_data() {
        QTest::addColumn<int>("align");
        QTest::newRow("left") << int(THAlign::Left);
        QTest::newRow("right") << int(THAlign::Right);
        QTest::newRow("centre") << int(THAlign::Center);
    }
    void tooLongTextCutAtTheBorder() {
        QFETCH(int, align);
        TPrintTemplate t;
        t.Page = {100, 50, 5, 5, 5, 5};
        TPrintBand band;
        band.Kind = TBandKind::ReportTitle;
        band.Height = 40;
        TPrintObject cell;
        // The 20 mm cell spans pixels 50–249, far narrower than 26 capital letters in the default
        // font.
        cell.Rect = QRectF(0, 0, 20, 10);
        cell.HAlign = THAlign(align);
        cell.Text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        band.Objects = {cell};
        t.Bands.push_back(band);
        TPrintLayout layout(t, TPrintData{});
        TPageRenderer renderer(layout);
        const QImage image = renderer.PageImage(0, 254);           // 10 pixels a millimetre
        // The first 6 mm of the cell must hold ink for every alignment, so the text starts at the
        // left edge.
        QVERIFY(DarkPixels(image, QRect(50, 50, 60, 100)) > 100);  // the first letters
        // From pixel 251 rightwards, across the whole page height, nothing may be drawn.
        QCOMPARE(DarkPixels(image, QRect(251, 0, 749, 500)), 0);   // nothing past the border
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cut.pdf"));
        QString error;
        // Clipping must also hold in exported PDF text: the first letters remain, and the last
        // letter, which lies beyond the border, is absent.
        QVERIFY2(PrintExports::Pdf(layout, pdf, &error), qPrintable(error));
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("ABC")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1Char('Z')), qPrintable(text));
    }

    // Every fixed text of the default templates (captions, column headers) fits its cell in
    // the program's font: none loses characters at the cell's border.
    void defaultCaptionsFitTheirCells() {
        // Every caption that is too long is collected, so one failure lists them all.
        QStringList tooLong;
        for (const TDefaultTemplate& t : DefaultTemplates())
            for (const TPrintBand& band : t.Report.Bands)
                for (const TPrintObject& o : band.Objects) {
                    // Only fixed one-line texts are checked. Wrapped texts, texts with '[' (filled
                    // from data) and empty texts are skipped.
                    if (o.Kind != TObjectKind::Text || o.WordWrap || o.Text.contains('[') ||
                        o.Text.isEmpty())
                        continue;
                    QFont f(o.Font.Family.isEmpty() ? TPageRenderer::DefaultFamily()
                                                    : o.Font.Family);
                    f.setBold(o.Font.Bold);
                    // The width is measured at 100 pixels, divided by 100 and multiplied by the
                    // point size to get points, then by 25.4/72 to get mm. For example, 500 pixels
                    // at a 10 pt font gives 5 · 10 · 25.4 / 72 ≈ 17.6 mm.
                    f.setPixelSize(100);
                    // The width at 100 pixels, scaled to the point size in millimetres.
                    const double mm = QFontMetricsF(f).horizontalAdvance(o.Text) / 100 *
                                      o.Font.PointSize * 25.4 / 72;
                    // The usable width is the cell width minus 1.2 mm, with a 0.05 mm tolerance;
                    // the report shows that usable width.
                    if (mm > o.Rect.width() - 1.2 + 0.05)
                        tooLong << QStringLiteral("%1: %2 (%3 mm in %4 mm)")
                                       .arg(t.Title, o.Text)
                                       .arg(mm, 0, 'f', 1)
                                       .arg(o.Rect.width() - 1.2);
                }
        QVERIFY2(tooLong.isEmpty(), qPrintable(tooLong.join(QLatin1Char('\n'))));
    }

    // A long job in the preview: page 1 shows while the rest is laid out, the count grows, the
    // pages already laid out can be visited, "停止" stops, and printing or export completes
    // the job so every page carries the right total.
    void previewWhileLayingOut_data() {
        // An empty file name means printing through a PDF QPrinter instead of exporting.
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("file");
        QTest::newRow("laid out to the end, then exported") << false << "list.pdf";
        QTest::newRow("stopped, then exported") << true << "list.pdf";
        QTest::newRow("stopped, then printed") << true << "";
    }
    void previewWhileLayingOut() {
        QFETCH(bool, stop);
        QFETCH(QString, file);
        TDataSet lines;
        lines.CreateField(TFieldKind::Integer, QStringLiteral("No"));
        lines.Open();
        // 6000 rows in 6 mm bands give a layout of many pages, long enough to still be running
        // when the checks start.
        for (int i = 1; i <= 6000; ++i) {
            const QVariant row[] = {i};
            lines.AppendRow(row, 1);
        }
        lines.EndLoad();
        TPrintTemplate t;
        TPrintBand rowBand;
        rowBand.Kind = TBandKind::MasterData;
        rowBand.DataSet = QStringLiteral("d0");
        rowBand.Height = 6;
        TPrintObject no;
        no.Rect = QRectF(0, 0, 30, 6);
        no.Text = QStringLiteral("[d0.No]");
        rowBand.Objects = {no};
        TPrintBand footer;
        footer.Kind = TBandKind::PageFooter;
        footer.Height = 8;
        // Copies the row object, then replaces its rect and text; [TotalPages#] needs the finished
        // layout to be right.
        TPrintObject pages = no;
        pages.Rect = QRectF(0, 0, 80, 8);
        pages.Text = QStringLiteral("页[Page#]/[TotalPages#]");
        footer.Objects = {pages};
        t.Bands = {rowBand, footer};
        TPrintData data;
        data.Sets = {{QStringLiteral("d0"), &lines}};
        // A separate full layout gives the final page count to compare against.
        const int total = TPrintLayout(t, data).PageCount();

        // FirstPage lays out only the first page here; the preview adds the rest from a timer.
        TPrintLayout layout(t, data, TLayoutStart::FirstPage);
        TPreviewFrm f(layout);
        auto* label = f.findChild<QLabel*>(QStringLiteral("lblPage1"));
        auto* stopAction = f.findChild<QAction*>(QStringLiteral("actStop1"));
        QVERIFY(f.LayingOut());
        QVERIFY(f.PageCount() >= 1 && f.PageCount() < total);
        QVERIFY(!f.PageImage().isNull());
        QVERIFY2(label->text().contains(QStringLiteral("排版中")), qPrintable(label->text()));
        QVERIFY(stopAction->isVisible());
        // The timer has not run yet: three pages laid out meanwhile can be visited.
        QCOMPARE(f.PageCount(), 1);
        // Pages are added directly on the layout the preview shares. GoToPage(5) is then clamped
        // to the last page laid out so far, zero-based index 2.
        layout.LayOutPages(3);
        const int sofar = 3;
        f.GoToPage(5);
        QCOMPARE(f.CurrentPage(), sofar - 1);
        QCOMPARE(label->text(), QStringLiteral("第 3 / 3 页 (排版中…)"));
        if (stop) {
            // After Stop, a 50 ms wait lets any pending timer run, to show that no more pages are
            // added.
            stopAction->trigger();
            QVERIFY(!f.LayingOut());
            QTest::qWait(50);
            QCOMPARE(f.PageCount(), sofar);
            QVERIFY2(label->text().contains(QStringLiteral("已停止")), qPrintable(label->text()));
        } else {
            // Finishing can take a while, hence the 60 s timeout; the label then shows the real
            // total without the "laying out" suffix.
            QTRY_VERIFY_WITH_TIMEOUT(!f.LayingOut(), 60000);
            QCOMPARE(label->text(), QStringLiteral("第 %1 / %2 页").arg(sofar).arg(total));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(file.isEmpty() ? QStringLiteral("printed.pdf") : file);
        // Printing and exporting both finish the layout first, so the page count then equals the
        // full count.
        if (file.isEmpty()) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            QVERIFY(f.PrintTo(printer));
        } else {
            QVERIFY(f.ExportTo(path));
        }
        QCOMPARE(f.PageCount(), total);
        QVERIFY(!f.LayingOut());
        const QString text = PdfText(path);
        // Pages 1, 3 and the last all carry the final total. "\n6000\n" finds the last row on a
        // line of its own, which works because only spaces were stripped.
        for (int page : {1, sofar, total})
            QVERIFY2(text.contains(QStringLiteral("页%1/%2").arg(page).arg(total)),
                     qPrintable(QString::number(page)));
        QVERIFY2(text.contains(QStringLiteral("\n6000\n")), "the last row");
    }
};

LUMORA_UI_TEST_MAIN(PrintRenderTest)
#include "ui_printrender.moc"
