#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>

#include "data/ClientDataSet.h"
#include "data/Database.h"
#include "reports/print/PrintTemplateXml.h"
#include "reports/print/Rep.h"
#include "reports/print/render/Barcode.h"
#include "reports/print/ui/DesignCanvas.h"
#include "reports/print/ui/DesignFieldList.h"
#include "reports/print/ui/DesignProperties.h"
#include "reports/print/ui/PrintDesignerFrm.h"
#include "support/UiTestMain.h"

namespace {

// A4 with 10 mm margins (190 mm printable): a page header with a title, the line band of d0
// with the ware's name, a page footer.
TPrintTemplate SmallTemplate() {
    TPrintTemplate t;
    t.Title = QStringLiteral("入库单");
    auto band = [&](TBandKind kind, const QString& dataSet, double height) {
        TPrintBand b;
        b.Kind = kind;
        b.Name = BandKindName(kind) + QStringLiteral("1");
        b.DataSet = dataSet;
        b.Height = height;
        t.Bands.push_back(b);
        return &t.Bands.back();
    };
    band(TBandKind::PageHeader, QString(), 10);
    band(TBandKind::MasterData, QStringLiteral("d0"), 8);
    band(TBandKind::PageFooter, QString(), 8);
    TPrintObject title;
    title.Name = QStringLiteral("Text1");
    title.Text = QStringLiteral("入库单");
    title.Rect = QRectF(60, 0, 60, 8);
    t.Bands[0].Objects.push_back(title);
    TPrintObject name;
    name.Name = QStringLiteral("Text2");
    name.Text = QStringLiteral("[d0.WareName]");
    name.Rect = QRectF(10, 2, 30, 6);
    t.Bands[1].Objects.push_back(name);
    return t;
}

void SendMouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A press, two moves and a release, as a user's drag sends them.
void Drag(QWidget* w, QPointF from, QPointF to) {
    SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, to, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

}  // namespace

class PrintDesignerTest : public QObject {
    Q_OBJECT
private:
    TDatabase db_;
    std::unique_ptr<TQzClientDataSet> lines_;
    std::unique_ptr<TRep> rep_;
    std::unique_ptr<TPrintDesignerFrm> frm_;
    TDesignCanvas* canvas_ = nullptr;

    // The designer of a print job over one line set "d0" and the variable u_Company, with
    // `report` loaded as template `id` (0: a job with no template row).
    TPrintDesignerFrm& Open(const TPrintTemplate& report = SmallTemplate(), qint64 id = 0) {
        lines_ = std::make_unique<TQzClientDataSet>();
        lines_->AddField(TFieldKind::Text, QStringLiteral("WareName"), true,
                         QStringLiteral("名称"));
        lines_->AddField(TFieldKind::Float, QStringLiteral("Qty"), true, QStringLiteral("数量"));
        lines_->CreateTable();
        rep_ = std::make_unique<TRep>(&db_);
        rep_->AddDataSet(QStringLiteral("d0"), lines_.get());
        rep_->AddVariable(QStringLiteral("u_Company"), QStringLiteral("演示"));
        if (id > 0)
            rep_->Load(id);
        rep_->Report() = report;
        frm_ = std::make_unique<TPrintDesignerFrm>(*rep_);
        frm_->show();
        frm_->activateWindow();
        (void)QTest::qWaitForWindowActive(frm_.get());
        canvas_ = frm_->findChild<TDesignCanvas*>(QStringLiteral("DesignCanvas"));
        return *frm_;
    }
    const TPrintObject& Obj(int band, int object) const {
        return frm_->Editor().Template().Bands[size_t(band)].Objects[size_t(object)];
    }
    QPointF MmToCanvas(int band, QPointF mm) const {
        return canvas_->BandRect(band).topLeft() + mm * canvas_->PixelsPerMm();
    }

    QString Row(qint64 id) {
        QSqlQuery q = db_.NewQuery();
        db_.RunQuery(q, QStringLiteral("select GrpId, Title, Fr3File from report where Id=:Id"),
                     {DBParam(QStringLiteral("Id"), id)}, {}, true);
        if (!q.next())
            return QStringLiteral("(none)");
        return QStringLiteral("%1|%2|%3")
            .arg(q.value(0).toString(), q.value(1).toString(),
                 QString::fromUtf8(q.value(2).toByteArray()));
    }

private slots:
    void initTestCase() { QVERIFY(OpenFreshTestDatabase(db_)); }
    void cleanup() {
        frm_.reset();
        rep_.reset();
        lines_.reset();
    }

    // Arrow keys move the selected object by the grid, Shift+arrows resize it; it stays
    // inside its band.
    void keysMoveAndResize_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("right") << int(Qt::Key_Right) << false << QRectF(11, 2, 30, 6);
        QTest::newRow("left") << int(Qt::Key_Left) << false << QRectF(9, 2, 30, 6);
        QTest::newRow("up") << int(Qt::Key_Up) << false << QRectF(10, 1, 30, 6);
        QTest::newRow("down at the band's lower edge")
            << int(Qt::Key_Down) << false << QRectF(10, 2, 30, 6);
        QTest::newRow("shift right") << int(Qt::Key_Right) << true << QRectF(10, 2, 31, 6);
        QTest::newRow("shift left") << int(Qt::Key_Left) << true << QRectF(10, 2, 29, 6);
        QTest::newRow("shift up") << int(Qt::Key_Up) << true << QRectF(10, 2, 30, 5);
        QTest::newRow("shift down past the band")
            << int(Qt::Key_Down) << true << QRectF(10, 2, 30, 6);
    }
    void keysMoveAndResize() {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QRectF, expected);
        Open();
        QVERIFY(frm_->Editor().SelectObject(1, 0));
        QTest::keyClick(canvas_, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(Obj(1, 0).Rect, expected);
        QCOMPARE(frm_->Editor().CanUndo(), expected != QRectF(10, 2, 30, 6));
    }

    // A selected band grows and shrinks with Shift+Up/Down; Delete removes the selection.
    void keysOnBandAndDelete() {
        Open();
        QVERIFY(frm_->Editor().SelectBand(1));
        QTest::keyClick(canvas_, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(frm_->Editor().Template().Bands[1].Height, 9.0);
        QVERIFY(frm_->Editor().SelectObject(1, 0));
        QTest::keyClick(canvas_, Qt::Key_Delete);
        QVERIFY(frm_->Editor().Template().Bands[1].Objects.empty());
        QTest::keyClick(canvas_, Qt::Key_Delete);  // now the band is selected
        QCOMPARE(frm_->Editor().Template().Bands.size(), size_t(2));
    }

    // A new band takes its place in printing order; a data band reads the next data set.
    void bandsTakeTheirPlace_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("dataSet");
        QTest::newRow("report title first") << int(TBandKind::ReportTitle) << 0 << QString();
        QTest::newRow("column header under the page header")
            << int(TBandKind::ColumnHeader) << 1 << QString();
        QTest::newRow("group header above the data")
            << int(TBandKind::GroupHeader) << 1 << QString();
        QTest::newRow("second data band") << int(TBandKind::MasterData) << 2 << "d1";
        QTest::newRow("detail data") << int(TBandKind::DetailData) << 2 << "d1";
        QTest::newRow("summary above the page footer")
            << int(TBandKind::ReportSummary) << 2 << QString();
        QTest::newRow("page footer last") << int(TBandKind::PageFooter) << 3 << QString();
    }
    void bandsTakeTheirPlace() {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(QString, dataSet);
        TPrintDesignerFrm& frm = Open();
        frm.findChild<QAction*>(QStringLiteral("actAdd") + BandKindName(TBandKind(kind)))
            ->trigger();
        const auto& bands = frm.Editor().Template().Bands;
        QCOMPARE(bands.size(), size_t(4));
        QCOMPARE(int(bands[size_t(index)].Kind), kind);
        QCOMPARE(bands[size_t(index)].DataSet, dataSet);
        QCOMPARE(frm.Editor().Selection(),
                 (TDesignSelection{TDesignSelection::BandSelected, index, -1}));
        QVERIFY(!bands[size_t(index)].Name.isEmpty());
    }

    // Mouse drags: the body moves the object (snapped to the grid), a handle resizes it, a drop
    // over another band moves it there, a band's lower edge sets its height.
    void mouseDrags_data() {
        QTest::addColumn<QPointF>("fromMm");  // relative to the line band
        QTest::addColumn<QPointF>("byMm");
        QTest::addColumn<int>("band");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("move") << QPointF(25, 5) << QPointF(20.3, -1.8) << 1 << QRectF(30, 0, 30, 6);
        QTest::newRow("resize by the lower right handle")
            << QPointF(40, 8) << QPointF(9.6, -3.2) << 1 << QRectF(10, 2, 40, 3);
        QTest::newRow("resize by the left handle")
            << QPointF(10, 5) << QPointF(-4, 0) << 1 << QRectF(6, 2, 34, 6);
        QTest::newRow("move onto the page header")
            << QPointF(25, 5) << QPointF(0, -12) << 0 << QRectF(10, 4, 30, 6);
    }
    void mouseDrags() {
        QFETCH(QPointF, fromMm);
        QFETCH(QPointF, byMm);
        QFETCH(int, band);
        QFETCH(QRectF, expected);
        Open();
        // A click selects first, so a handle is there to grab.
        const QPointF centre = MmToCanvas(1, QPointF(25, 5));
        SendMouse(canvas_, QEvent::MouseButtonPress, centre, Qt::LeftButton);
        SendMouse(canvas_, QEvent::MouseButtonRelease, centre, Qt::NoButton);
        QCOMPARE(frm_->Editor().Selection(),
                 (TDesignSelection{TDesignSelection::ObjectSelected, 1, 0}));
        QVERIFY(!frm_->Editor().CanUndo());  // a click changes nothing

        const QPointF from = MmToCanvas(1, fromMm);
        Drag(canvas_, from, from + byMm * canvas_->PixelsPerMm());
        const auto& bands = frm_->Editor().Template().Bands;
        QCOMPARE(bands[size_t(band)].Objects.back().Rect, expected);
        QCOMPARE(bands[size_t(band)].Objects.back().Text, QStringLiteral("[d0.WareName]"));
        QCOMPARE(bands[1].Objects.size(), size_t(band == 1 ? 1 : 0));
        QVERIFY(frm_->Undo());  // one drag, one step
        QCOMPARE(frm_->Editor().Template(), SmallTemplate());
    }

    void bandEdgeDragSetsHeight() {
        Open();
        const QRectF area = canvas_->BandRect(1);
        Drag(canvas_, QPointF(area.center().x(), area.bottom()),
             QPointF(area.center().x(), area.bottom() + 4.2 * canvas_->PixelsPerMm()));
        QCOMPARE(frm_->Editor().Template().Bands[1].Height, 12.0);
    }

    // A field of the list goes onto the band of its data set as a text object, by a
    // double-click (beside the band's objects) and by a drop (where it is dropped).
    void fieldFromTheList() {
        Open();
        frm_->Editor().SelectNone();
        auto* list = frm_->findChild<TDesignFieldList*>(QStringLiteral("FieldList"));
        QTreeWidgetItem* qty = list->FindExpression(QStringLiteral("[d0.Qty]"));
        QVERIFY(qty);
        list->scrollToItem(qty);
        const QPoint at = list->visualItemRect(qty).center();
        // A user's double-click: a click, then the second press and release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        const TPrintBand& lines = frm_->Editor().Template().Bands[1];
        QCOMPARE(lines.Objects.size(), size_t(2));
        QCOMPARE(lines.Objects[1].Text, QStringLiteral("[d0.Qty]"));
        QCOMPARE(lines.Objects[1].Rect, QRectF(40, 2, 30, 6));  // right of the ware's name
        QCOMPARE(frm_->Editor().Selection(),
                 (TDesignSelection{TDesignSelection::ObjectSelected, 1, 1}));

        QVERIFY(list->FindExpression(QStringLiteral("[u_Company]")));
        QVERIFY(canvas_->DropField(QStringLiteral("[u_Company]"), MmToCanvas(0, {5.2, 1.1})));
        QCOMPARE(Obj(0, 1).Text, QStringLiteral("[u_Company]"));
        QCOMPARE(Obj(0, 1).Rect, QRectF(5, 1, 30, 6));
    }

    // Ctrl+Z takes back one change after another, each time to the template exactly as it was.
    void undoRestoresEachStep() {
        TPrintDesignerFrm& frm = Open();
        std::vector<TPrintTemplate> states{frm.Editor().Template()};
        auto step = [&](bool done) {
            QVERIFY(done);
            states.push_back(frm.Editor().Template());
        };
        QVERIFY(frm.Editor().SelectObject(1, 0));
        step(canvas_->ApplyKey(Qt::Key_Right, Qt::NoModifier));
        step(frm.InsertField(QStringLiteral("[d0.Qty]")));
        step(frm.AddBand(TBandKind::ReportSummary));
        step(frm.AddObject(TObjectKind::Line));
        auto* left = frm.findChild<QDoubleSpinBox*>(QStringLiteral("LeftEdit"));
        left->setValue(50);
        step(frm.Editor().Template() != states.back());
        step(frm.DeleteSelection());
        frm.Editor().SelectPage();
        frm.Properties()->Reload();
        auto* orientation = frm.findChild<QComboBox*>(QStringLiteral("OrientationCombo"));
        orientation->setCurrentIndex(1);
        emit orientation->activated(1);
        QCOMPARE(frm.Editor().Template().Page.Width, 297.0);
        step(true);

        states.pop_back();
        while (!states.empty()) {
            QTest::keyClick(&frm, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(frm.Editor().Template(), states.back());
            states.pop_back();
        }
        QVERIFY(!frm.Editor().CanUndo());
        QVERIFY(!frm.Editor().Modified());
    }

    // "打开" takes a template file into the template being designed, "另存为" writes it out,
    // "保存" writes it into the row of the template opened: same id, group and title, also
    // when the row was deleted meanwhile.
    void openSaveAsAndSave() {
        QTemporaryDir dir;
        TPrintTemplate other = SmallTemplate();
        other.Title = QStringLiteral("出库单");
        other.Bands[1].Objects[0].Text = QStringLiteral("[d0.Code]");
        const QString in = dir.filePath(QStringLiteral("in.lrt"));
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(PrintTemplateXml::Write(other));
        file.close();

        const qint64 id = TRep(&db_).NewTemplate(QStringLiteral("我的入库单"), 4);
        TPrintDesignerFrm& frm = Open(SmallTemplate(), id);
        QVERIFY(frm.OpenFile(in));
        QCOMPARE(frm.Editor().Template(), other);
        QVERIFY(frm.Editor().Modified());
        const QString out = dir.filePath(QStringLiteral("out.lrt"));
        QVERIFY(frm.SaveAsFile(out));
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        TPrintTemplate back;
        QString error;
        QVERIFY2(PrintTemplateXml::Read(written.readAll(), &back, &error), qPrintable(error));
        QCOMPARE(back, other);

        QVERIFY(frm.Save());
        QVERIFY(!frm.Editor().Modified());
        QCOMPARE(Row(id), QStringLiteral("4|我的入库单|") +
                              QString::fromUtf8(PrintTemplateXml::Write(other)));

        // Another workstation deletes the template meanwhile: saving brings it back whole.
        db_.Execute(QStringLiteral("delete from report where Id=:Id"),
                    {DBParam(QStringLiteral("Id"), id)});
        QVERIFY(frm.InsertField(QStringLiteral("[d0.Qty]")));
        QVERIFY(frm.Save());
        QCOMPARE(Row(id), QStringLiteral("4|我的入库单|") +
                              QString::fromUtf8(PrintTemplateXml::Write(frm.Editor().Template())));
    }

    // The design view draws a barcode with the bars the printed code has (of sample data when
    // the data is an expression), or says why the data cannot be encoded.
    void barcodesDrawnAsPrinted_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("encodes");
        QTest::newRow("code 128") << int(TBarcodeType::Code128) << "LM-20260101" << true;
        QTest::newRow("code 39") << int(TBarcodeType::Code39) << "WARE42" << true;
        QTest::newRow("ean-13") << int(TBarcodeType::Ean13) << "690123456789" << true;
        QTest::newRow("ean-13 of a field") << int(TBarcodeType::Ean13) << "[d0.WareName]" << true;
        QTest::newRow("code 128 of a field")
            << int(TBarcodeType::Code128) << "[d0.WareName]" << true;
        QTest::newRow("ean-13 of letters") << int(TBarcodeType::Ean13) << "ABC" << false;
    }
    void barcodesDrawnAsPrinted() {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(bool, encodes);
        TPrintTemplate t = SmallTemplate();
        TPrintObject code;
        code.Name = QStringLiteral("Barcode1");
        code.Kind = TObjectKind::Barcode;
        code.Barcode = TBarcodeType(type);
        code.ShowText = false;
        code.Text = text;
        code.Rect = QRectF(10, 0, 100, 8);
        t.Bands[2].Objects.push_back(code);
        Open(t);
        QString error;
        const TBarcodeShape shape =
            EncodeBarcode(code.Barcode, SampleBarcodeData(code.Barcode, text), false, &error);
        QCOMPARE(error.isEmpty(), encodes);
        // Dark runs along a line through the middle of the bars: one per bar.
        const QImage image = canvas_->grab().toImage();
        const int y = qRound(MmToCanvas(2, QPointF(0, 4)).y());
        const int left = qRound(MmToCanvas(2, QPointF(10, 4)).x()) - 1;
        const int right = qRound(MmToCanvas(2, QPointF(110, 4)).x()) + 1;
        int runs = 0;
        bool dark = false;
        for (int x = left; x < right; ++x) {
            const bool d = qGray(image.pixel(x, y)) < 128;
            runs += d && !dark;
            dark = d;
        }
        if (encodes)
            QCOMPARE(runs, int(shape.Bars.size()));
        else
            QVERIFY2(runs < 8, qPrintable(QString::number(runs)));  // a message, no bars
    }

    // A text too long for its box shows its start in the design view, as printing does,
    // whatever its alignment; one that fits keeps its alignment.
    void tooLongTextShowsItsStart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sameAsLeft");
        QTest::newRow("too long") << "[SUM(<d0.WareName>)] and more" << true;
        QTest::newRow("fits") << "[d0.Qty]" << false;
    }
    void tooLongTextShowsItsStart() {
        QFETCH(QString, text);
        QFETCH(bool, sameAsLeft);
        auto boxImage = [&](THAlign align) {
            TPrintTemplate t = SmallTemplate();
            t.Bands[1].Objects[0].Text = text;
            t.Bands[1].Objects[0].HAlign = align;
            Open(t);
            const QRect box = QRectF(MmToCanvas(1, QPointF(10, 2)), MmToCanvas(1, QPointF(40, 8)))
                                  .toAlignedRect();
            return canvas_->grab().toImage().copy(box);
        };
        const QImage left = boxImage(THAlign::Left);
        QCOMPARE(boxImage(THAlign::Right) == left, sameAsLeft);
    }

    // Closing a changed template asks whether to save it: Yes saves and closes, No closes
    // without saving, Cancel keeps the designer open with the changes.
    void closingAsksToSave_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes") << int(TPromptAnswer::Yes) << true << true;
        QTest::newRow("no") << int(TPromptAnswer::No) << true << false;
        QTest::newRow("cancel") << int(TPromptAnswer::Cancel) << false << false;
    }
    void closingAsksToSave() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        const qint64 id = TRep(&db_).NewTemplate(QStringLiteral("关闭"), 4);
        TPrintDesignerFrm& frm = Open(SmallTemplate(), id);
        const QString before = Row(id);
        QVERIFY(frm.InsertField(QStringLiteral("[d0.Qty]")));
        PromptRecorder prompts;
        prompts.Choices << TPromptAnswer(answer);
        QVERIFY(frm.close() == closes);
        QCOMPARE(prompts.Prompts.size(), 1);
        QCOMPARE(prompts.Prompts.first().first, TPromptKind::ConfirmOrCancel);
        QCOMPARE(frm.isVisible(), !closes);
        QCOMPARE(frm.Editor().Modified(), !saved);
        QCOMPARE(Row(id) != before, saved);
        if (!closes) {  // nothing was lost: closing again can still save
            prompts.Choices << TPromptAnswer::Yes;
            QVERIFY(frm.close());
            QVERIFY(Row(id) != before);
        }
    }

    // A file that is not one of our templates, or damaged, is refused with a message naming
    // it, and the template being designed stays as it was.
    void foreignFileRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("another program's report")
            << QByteArray("<?xml version=\"1.0\"?><TfrxReport Version=\"4\"></TfrxReport>");
        QTest::newRow("cut off") << PrintTemplateXml::Write(SmallTemplate()).left(120);
        QTest::newRow("not xml") << QByteArray("\x89PNG\r\n\x1a\n....", 12);
        QTest::newRow("empty") << QByteArray();
    }
    void foreignFileRefused() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.lrt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        PromptRecorder prompts;
        TPrintDesignerFrm& frm = Open();
        QVERIFY(!frm.OpenFile(path));
        QCOMPARE(prompts.Prompts.size(), 1);
        QVERIFY2(prompts.Last().contains(path), qPrintable(prompts.Last()));
        QCOMPARE(frm.Editor().Template(), SmallTemplate());
        QVERIFY(!frm.Editor().CanUndo());
        QVERIFY(!frm.Editor().Modified());
    }

    // Each finished edit of the property panel is one change of the selected object or band.
    void propertyPanelEdits() {
        TPrintDesignerFrm& frm = Open();
        QVERIFY(frm.Editor().SelectObject(1, 0));
        frm.Properties()->Reload();
        auto* format = frm.findChild<QComboBox*>(QStringLiteral("FormatCombo"));
        format->lineEdit()->setText(QStringLiteral("#,##0.00"));
        QVERIFY(!frm.Editor().CanUndo());  // typing alone changes nothing yet
        emit format->lineEdit()->editingFinished();
        frm.findChild<QCheckBox*>(QStringLiteral("BoldCheck"))->setChecked(true);
        auto* align = frm.findChild<QComboBox*>(QStringLiteral("HAlignCombo"));
        align->setCurrentIndex(2);
        emit align->activated(2);
        frm.findChild<QCheckBox*>(QStringLiteral("FrameTopCheck"))->setChecked(true);
        const TPrintObject& o = Obj(1, 0);
        QCOMPARE(o.Format, QStringLiteral("#,##0.00"));
        QVERIFY(o.Font.Bold);
        QCOMPARE(o.HAlign, THAlign::Right);
        QCOMPARE(o.Frame, int(FrameTop));

        QVERIFY(frm.Editor().SelectBand(1));
        frm.Properties()->Reload();
        frm.findChild<QDoubleSpinBox*>(QStringLiteral("BandHeightEdit"))->setValue(12);
        QCOMPARE(frm.Editor().Template().Bands[1].Height, 12.0);
        for (int step = 0; step < 5; ++step)
            QVERIFY(frm.Undo());
        QCOMPARE(frm.Editor().Template(), SmallTemplate());
    }

    // A picture object takes an image file (a BMP is kept as PNG); a file that is no image is
    // refused and the object stays empty.
    void pictureFromAFile() {
        QTemporaryDir dir;
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString bmp = dir.filePath(QStringLiteral("logo.bmp"));
        QVERIFY(image.save(bmp, "BMP"));
        const QString text = dir.filePath(QStringLiteral("logo.txt"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();

        PromptRecorder prompts;
        TPrintDesignerFrm& frm = Open();
        QVERIFY(frm.Editor().SelectBand(0));
        QVERIFY(frm.AddObject(TObjectKind::Picture));
        const TPrintObject* picture = frm.Editor().SelectedObject();
        QVERIFY(!frm.Properties()->LoadPictureFile(text));
        QVERIFY(picture->Image.isEmpty());
        QVERIFY(prompts.Last().contains(text));
        QVERIFY(frm.Properties()->LoadPictureFile(bmp));
        picture = frm.Editor().SelectedObject();
        QVERIFY(picture->Image.startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(picture->Image).size(), QSize(8, 4));
    }

    // While the designer is open the windows that stay on top do not, and afterwards again;
    // they stay shown throughout.
    void topMostWindowsLoweredWhileDesigning() {
        QWidget tool(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        QWidget plain;
        tool.show();
        plain.show();
        {
            const TLowerTopMostWindows lowered;
            QVERIFY(!tool.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(tool.isVisible());
        }
        QVERIFY(tool.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(tool.isVisible());
        QVERIFY(!plain.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // "新建报表" is off (templates are made in the print dialog). The live preview draws the
    // first page as designed now, over the job's data.
    void newReportOffAndLivePreview() {
        TPrintDesignerFrm& frm = Open();
        QVERIFY(!frm.findChild<QAction*>(QStringLiteral("actNewReport"))->isEnabled());
        QVERIFY(frm.findChild<QAction*>(QStringLiteral("actPreview"))->isEnabled());
        const QImage before = frm.LivePage();
        QVERIFY(!before.isNull());
        QVERIFY(frm.Editor().SelectBand(0));
        QVERIFY(frm.AddObject(TObjectKind::Rect));
        QVERIFY(frm.LivePage() != before);
    }
};

LUMORA_UI_TEST_MAIN(PrintDesignerTest)
#include "ui_printdesigner.moc"
