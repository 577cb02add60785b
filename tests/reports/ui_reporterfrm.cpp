/*
 * Tests the report chooser TReporterFrm, the TProjRep::Print entry, the placement helper
 * ReporterDialogPos and TPreviewFrm on a demo report, against a freshly opened test database. A
 * TWindowsRecorder is installed for the whole run, so requests to preview, design or show the
 * print dialog become strings in Calls rather than windows. init clears those strings and logs in
 * as "sa" before each test. Tests compare the recorded calls, the list titles and the texts caught
 * by PromptRecorder.
 */
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "data/Operator.h"
#include "reports/print/ProjRep.h"
#include "reports/print/RepSet.h"
#include "reports/print/ReporterPlacement.h"
#include "reports/ui/PreviewFrm.h"
#include "reports/ui/ReporterFrm.h"
#include "support/UiTestMain.h"

namespace {

// Records what the print windows were asked to show instead of showing it.
struct TWindowsRecorder : TPrintWindows {
    // One string per request, in order; tests compare the whole list.
    QStringList Calls;
    void Preview(TRep& rep) override {
        Calls << QStringLiteral("preview %1 %2").arg(rep.Id()).arg(rep.Report().Title);
    }
    void Design(TRep& rep) override { Calls << QStringLiteral("design %1").arg(rep.Id()); }
    // canDesign goes through arg as 0 or 1, giving for example "dialog 5 1 sets 2".
    void ShowPrintDialog(TRep& rep, int groupId, bool canDesign) override {
        Calls << QStringLiteral("dialog %1 %2 sets %3")
                     .arg(groupId)
                     .arg(canDesign)
                     .arg(rep.Data().Sets.size());
    }
};

// Reads the titles from the list widget named lstReports1, in the order shown.
QStringList Titles(TReporterFrm& f) {
    QStringList titles;
    auto* list = f.findChild<QListWidget*>(QStringLiteral("lstReports1"));
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    return titles;
}

// Looks up an action by its object name.
QAction* Action(TReporterFrm& f, const char* name) {
    return f.findChild<QAction*>(QLatin1String(name));
}

}  // namespace

class ReporterFrmTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The database must be open and the recorder installed before any test runs.
        // cleanupTestCase removes the recorder so nothing points at it afterwards.
        QVERIFY(OpenFreshTestDatabase(AppDatabase(), true));
        SetPrintWindows(&windows_);
    }
    void init() {
        windows_.Calls.clear();
        // printEntry changes the login and rights, so each test starts from "sa" again.
        AppOperator().LoginId = QStringLiteral("sa");
    }
    void cleanupTestCase() { SetPrintWindows(nullptr); }

    // Without the design right the four tool buttons are off; "预览" still previews.
    void designRight_data() {
        QTest::addColumn<bool>("canDesign");
        QTest::newRow("with 10003") << true;
        QTest::newRow("without 10003") << false;
    }
    // Group 4 of the fresh database holds one template, "入库单" with id 1, which is selected on
    // load.
    void designRight() {
        QFETCH(bool, canDesign);
        TProjRep rep;
        TReporterFrm f;
        f.Reper = &rep;
        f.SetCanDesign(canDesign);
        f.SetGroupId(4);
        QCOMPARE(f.windowTitle(), QStringLiteral("打印"));
        // New, delete, rename and design follow the design right, while preview stays enabled
        // either way.
        for (const char* name : {"actNew1", "actDelete1", "actRename1", "actDesign1"})
            QCOMPARE(Action(f, name)->isEnabled(), canDesign);
        auto* preview = f.findChild<QPushButton*>(QStringLiteral("btnPreview1"));
        QVERIFY(preview->isEnabled());
        QCOMPARE(Titles(f), QStringList{QStringLiteral("入库单")});
        QCOMPARE(f.SelectedId(), qint64(1));
        // Preview records a call with the template's id and title, then accepts the dialog.
        preview->click();
        QCOMPARE(windows_.Calls, QStringList{QStringLiteral("preview 1 入库单")});
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // The print entry: the print right first, then the dialog with the sets as d0, d1 and the
    // design right.
    void printEntry_data() {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("message");
        // Rights are comma-wrapped codes. Without 10002, Print returns false, records nothing and
        // shows a prompt naming "(10002)". With it, the dialog gets both data sets and the design
        // right as 0 or 1.
        QTest::newRow("no print right") << ",10003," << QStringList() << "(10002)";
        QTest::newRow("print only") << ",10002," << QStringList{"dialog 5 0 sets 2"} << "";
        QTest::newRow("print and design")
            << ",10002,,10003," << QStringList{"dialog 5 1 sets 2"} << "";
    }
    void printEntry() {
        QFETCH(QString, rights);
        QFETCH(QStringList, calls);
        QFETCH(QString, message);
        AppOperator().LoginId = QStringLiteral("clerk");
        AppOperator().Rights = rights;
        PromptRecorder prompts;
        TDataSet head, lines;
        QCOMPARE(TProjRep::Print({&head, &lines}, 5), calls.size() == 1);
        QCOMPARE(windows_.Calls, calls);
        if (message.isEmpty())
            QVERIFY(prompts.Prompts.isEmpty());
        else
            QVERIFY2(prompts.Last().contains(message), qPrintable(prompts.Last()));
    }

    // New, rename and delete on a group without templates; every button but "新建" wants a
    // selected template first.
    void editTemplates() {
        PromptRecorder prompts;
        TProjRep rep;
        TReporterFrm f;
        f.Reper = &rep;
        // Group 77 has no templates in the fresh database.
        f.SetGroupId(77);
        QVERIFY(Titles(f).isEmpty());
        const QString noSelection = QStringLiteral("请先从左框列表中选中您要操作的项目.");
        // Each button except New needs a selection: each shows the same prompt and none reaches
        // the recorder.
        for (auto click : {&TReporterFrm::PreviewClick, &TReporterFrm::DeleteClick,
                           &TReporterFrm::RenameClick, &TReporterFrm::DesignClick}) {
            prompts.Clear();
            (f.*click)();
            QVERIFY2(prompts.Last().contains(noSelection), qPrintable(prompts.Last()));
        }
        QVERIFY(windows_.Calls.isEmpty());

        QStringList asked;
        QStringList answers{QStringLiteral("窄格式"), QStringLiteral("宽格式")};
        // Replaces the input box. It records title|label|initial text and returns the answers in
        // order, so the first names the new template and the second renames it.
        f.AskText = [&](const QString& title, const QString& label, QString* text) {
            asked << title + QLatin1Char('|') + label + QLatin1Char('|') + *text;
            *text = answers.takeFirst();
            return true;
        };
        f.NewClick();
        QCOMPARE(Titles(f), QStringList{QStringLiteral("窄格式")});
        // The new template gets a positive id and keeps it through the rename.
        const qint64 id = f.SelectedId();
        QVERIFY(id > 0);
        f.RenameClick();
        QCOMPARE(Titles(f), QStringList{QStringLiteral("宽格式")});
        QCOMPARE(f.SelectedId(), id);
        QCOMPARE(asked,
                 QStringList({QStringLiteral("添加报表|请输入报表名称:\t\t|"),
                              QStringLiteral("修改报表标题|请输入新的报表名称:\t\t|窄格式")}));
        f.DesignClick();
        QCOMPARE(windows_.Calls, QStringList{QStringLiteral("design %1").arg(id)});

        // Refusing the confirmation, which names the template, keeps it. Accepting removes it from
        // the list and from the database, where TRepSet::Open(77) then finds 0 rows.
        prompts.Answers = {false};
        f.DeleteClick();
        QVERIFY2(prompts.Last().contains(QStringLiteral("确定要删除宽格式吗?")),
                 qPrintable(prompts.Last()));
        QCOMPARE(Titles(f).size(), 1);
        prompts.Answers = {true};
        f.DeleteClick();
        QVERIFY(Titles(f).isEmpty());
        TRepSet set;
        QCOMPARE(set.Open(77), 0);
    }

    // The dialog opens about the mouse; off the screen it is centred, then kept on it.
    void placement_data() {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("pos");
        // 400 x 300 on a 1280 x 800 screen.
        QTest::newRow("about the mouse") << QPoint(640, 400) << QPoint(440, 325);
        QTest::newRow("too far left: centred") << QPoint(100, 400) << QPoint(440, 250);
        QTest::newRow("too low: centred") << QPoint(640, 700) << QPoint(440, 250);
    }
    void placement() {
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, pos);
        QCOMPARE(ReporterDialogPos(cursor, QSize(400, 300), QRect(0, 0, 1280, 800)), pos);
    }
    // For 900 by 700 on 800 by 600, centring gives (−50, −50). That becomes (10, 10), then 10 +
    // 900 > 800 pulls x back to 800 − 900 = −100, and y likewise to 600 − 700 = −100. For 500
    // wide, centred x 150 already fits.
    void placementOnSmallScreen() {
        // Larger than the screen: centred gives negative coordinates, which become 10, then
        // the right and bottom edges pull it back.
        QCOMPARE(ReporterDialogPos(QPoint(100, 100), QSize(900, 700), QRect(0, 0, 800, 600)),
                 QPoint(-100, -100));
        QCOMPARE(ReporterDialogPos(QPoint(100, 100), QSize(500, 700), QRect(0, 0, 800, 600)),
                 QPoint(150, -100));
    }

    // The preview of a demo stock-out: pages, navigation, and export to every format.
    void preview() {
        TProjRep rep;
        TDataSet head, lines;
        TRepSet set;
        // Group 128 holds one demo template, loaded by the id in the set's first row.
        QCOMPARE(set.Open(128), 1);
        lines.CreateField(TFieldKind::Text, QStringLiteral("Name"));
        lines.CreateField(TFieldKind::Float, QStringLiteral("Fund"));
        lines.Open();
        // Names run from 货品0 to 货品99 and Fund is i · 2, so the last amount is 198.
        for (int i = 0; i < 100; ++i) {
            const QVariant row[] = {QStringLiteral("货品%1").arg(i), i * 2.0};
            lines.AppendRow(row, 2);
        }
        lines.EndLoad();
        rep.AddDataSet(QStringLiteral("d0"), &lines);
        QVERIFY(rep.Load(set.IdField->IntegerAt(0)));
        TPrintLayout layout = rep.Layout();
        TPreviewFrm f(layout);
        QVERIFY(f.PageCount() > 1);
        QCOMPARE(f.CurrentPage(), 0);
        QVERIFY(!f.PageImage().isNull());
        // Page 99 is past the end and is clamped to the last page, so the label reads last of
        // last.
        f.GoToPage(99);
        QCOMPARE(f.CurrentPage(), f.PageCount() - 1);
        auto* label = f.findChild<QLabel*>(QStringLiteral("lblPage1"));
        QCOMPARE(label->text(), QStringLiteral("第 %1 / %1 页").arg(f.PageCount()));
        const int width = f.PageImage().width();
        // Doubling the zoom doubles the image width, within 2 pixels of rounding.
        f.SetZoom(2);
        QVERIFY(qAbs(f.PageImage().width() - 2 * width) <= 2);

        QTemporaryDir dir;
        PromptRecorder prompts;
        for (const char* name : {"a.pdf", "a.xlsx", "a.png"})
            QVERIFY2(f.ExportTo(dir.filePath(QLatin1String(name))), qPrintable(prompts.Last()));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("a.pdf"))).size() > 1000);
        // The spreadsheet holds the printed rows: texts as texts, amounts as numbers.
        auto part = [&](const char* name) {
            QProcess unzip;
            unzip.start(QStringLiteral("unzip"),
                        {QStringLiteral("-p"), dir.filePath(QStringLiteral("a.xlsx")),
                         QLatin1String(name)});
            unzip.waitForFinished(30000);
            return QString::fromUtf8(unzip.readAllStandardOutput());
        };
        QVERIFY(part("xl/sharedStrings.xml").contains(QStringLiteral("货品99")));
        QVERIFY(part("xl/worksheets/sheet1.xml").contains(QStringLiteral("<v>198</v>")));
        // A PNG export of several pages also writes a second file, named with a -2 suffix.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("a-2.png"))));
        // An unknown extension is refused with a prompt naming it, and a path in a directory that
        // doesn't exist also fails.
        QVERIFY(!f.ExportTo(dir.filePath(QStringLiteral("a.doc"))));
        QVERIFY(prompts.Last().contains(QStringLiteral(".doc")));
        QVERIFY(!f.ExportTo(dir.filePath(QStringLiteral("missing/a.pdf"))));
    }

private:
    TWindowsRecorder windows_;
};

LUMORA_UI_TEST_MAIN(ReporterFrmTest)
#include "ui_reporterfrm.moc"
