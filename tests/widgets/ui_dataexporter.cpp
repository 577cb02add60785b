/*
 * Drives the export wizard through its own widgets and checks what it shows, asks and writes. Each
 * test builds the three-ware set of WareRows and opens a TDataExporterFrm on it. It then moves
 * fields between the available and chosen lists, steps to the output page with the next button,
 * and picks a format, encoding and file before finishing. The checks cover list contents, button
 * states, the texts the PromptRecorder took and the bytes on disk. init gives every test a fresh
 * recorder and a temporary folder that is also the program folder, so an encoding remembered by
 * one test cannot reach another.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "data/Gbk.h"
#include "data/Operator.h"
#include "shell/ProgramFolder.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataExporterFrm.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"

namespace {

// Code, Name, Qty and a hidden Id: three wares.
struct WareRows {
    // The set every test exports; the constructor leaves it open with its rows loaded, so a wizard
    // built on it lists four fields and exports three records.
    TDataSet set;
    WareRows() {
        // The fourth argument is the label the wizard's lists show; Id passes none and appears
        // under its name, and its false third argument hides it from grids yet the available list
        // still offers it.
        set.CreateField(TFieldKind::Text, QStringLiteral("Code"), true, QStringLiteral("编码"));
        set.CreateField(TFieldKind::Text, QStringLiteral("Name"), true, QStringLiteral("名称"));
        set.CreateField(TFieldKind::Integer, QStringLiteral("Qty"), true, QStringLiteral("数量"));
        set.CreateField(TFieldKind::Integer, QStringLiteral("Id"), false);
        set.Open();
        // The second ware's Qty is null, which the CSV test expects as an empty cell between two
        // commas.
        const QList<QVariantList> rows{
            {"A01", "螺栓", 5, 1}, {"A02", "螺母", QVariant(), 2}, {"B01", "垫圈", 12, 3}};
        for (const QVariantList& r : rows)
            set.AppendRow(r.constData(), int(r.size()));
        set.EndLoad();
    }
};

// Returns the rows' texts top to bottom, the form every list expectation is written in.
QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Row of the first selected item, or -1 when nothing is selected.
int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Makes the row both current and selected, so a move button finds it whichever of the two it
// reads; the row must exist, since item() returns null past the end.
void Select(QListWidget* list, int row) {
    list->setCurrentRow(row);
    list->item(row)->setSelected(true);
}

}  // namespace

// Each private slot is one case; a slot ending in _data supplies the table rows for the slot of
// the same name.
class DataExporterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnTheFieldsPage();
    void listMoves_data();
    void listMoves();
    void selectedFieldsMovesListedLabels();
    void pagingCaptionsAndResult();
    void formatChangeChangesTheExtension();
    void finishingChecks_data();
    void finishingChecks();
    void finishingWritesAndOffersToOpen_data();
    void finishingWritesAndOffersToOpen();
    void utf8IsRemembered();
    void charactersGbkLacksAreSaid();
    void stoppingKeepsTheWizardOpen();
    void nameWithoutFolderGoesToDocuments();
    void gridExportOpensTheWizardOnItsSet();

private:
    // Records every message text and hands out queued answers to questions; rebuilt for each test
    // in init.
    PromptRecorder* prompts_ = nullptr;
    // Serves both as program folder and as the place export files are written; deleting it removes
    // them.
    QTemporaryDir* dir_ = nullptr;
};

// Resets the application operator to a known login before each test.
void DataExporterTest::init() {
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    prompts_ = new PromptRecorder;
    dir_ = new QTemporaryDir;
    SetProgramFolder(dir_->path());  // cfg.ini of the remembered encoding
}

// Clears the program folder before the folder itself is deleted, so the setting never names a
// removed path.
void DataExporterTest::cleanup() {
    SetProgramFolder(QString());
    delete dir_;
    delete prompts_;
}

// A fresh wizard starts on page 0 with every field available, nothing chosen, only Add enabled,
// the first format and GBK.
void DataExporterTest::opensOnTheFieldsPage() {
    WareRows rows;
    TDataExporterFrm frm(&rows.set);
    QCOMPARE(frm.windowTitle(), QStringLiteral("导出..."));
    QCOMPARE(Items(frm.lbAvailable1), (QStringList{"编码", "名称", "数量", "Id"}));
    QCOMPARE(frm.lbSelected1->count(), 0);
    QCOMPARE(frm.PageIndex(), 0);
    QVERIFY(!frm.btnPrior1->isEnabled());
    QCOMPARE(frm.btnNext1->text(), QStringLiteral("下一步(&N)"));
    QVERIFY(frm.btnAdd1->isEnabled());
    QVERIFY(!frm.btnRemove1->isEnabled());
    QVERIFY(!frm.btnUp1->isEnabled());
    QVERIFY(!frm.btnDown1->isEnabled());
    QCOMPARE(frm.FormatIndex(), 0);
    QCOMPARE(frm.Encoding(), TTextEncoding::Gbk);
}

void DataExporterTest::listMoves_data() {
    // Operations: a<row> selects an available row and presses " >", A<row> double-clicks it;
    // r<row> / R<row> the same for "< " on a chosen row; u<row> / d<row> select a chosen row and
    // press "上移" / "下移".
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<int>("availableRow");  // the selection left in each list
    QTest::addColumn<int>("chosenRow");
    // Adding row 1 (Name) leaves the available selection on row 1, which now holds Qty.
    QTest::newRow("add keeps the position")
        << QStringList{"a1"} << QStringList{"编码", "数量", "Id"} << QStringList{"名称"} << 1 << -1;
    // Adding Id, the last of four rows, leaves three, so the selection drops to row 2.
    QTest::newRow("add the last selects the one before")
        << QStringList{"a3"} << QStringList{"编码", "名称", "数量"} << QStringList{"Id"} << 2 << -1;
    // Double-clicking row 1 and then row 0 chooses Name before Code, the reverse of the set's
    // order.
    QTest::newRow("reverse order by double-clicks")
        << QStringList{"A1", "A0"} << QStringList{"数量", "Id"} << QStringList{"名称", "编码"} << 0
        << -1;
    // Two adds of row 0 choose Code and Name; removing chosen row 0 appends Code after Qty and Id
    // instead of restoring its old place.
    QTest::newRow("remove goes to the end of the available")
        << QStringList{"a0", "a0", "r0"} << QStringList{"数量", "Id", "编码"} << QStringList{"名称"}
        << -1 << 0;
    // Removing Name, the last chosen row, by double-click moves the selection to row 0.
    QTest::newRow("remove by double-click, last selects the one before")
        << QStringList{"a0", "a0", "R1"} << QStringList{"数量", "Id", "名称"} << QStringList{"编码"}
        << -1 << 0;
    // Three adds give Code, Name, Qty; up on row 2 gives Code, Qty, Name, and down on row 0 gives
    // Qty, Code, Name with the selection following to row 1.
    QTest::newRow("up and down") << QStringList{"a0", "a0", "a0", "u2", "d0"} << QStringList{"Id"}
                                 << QStringList{"数量", "编码", "名称"} << -1 << 1;
    // Up on the first chosen row and down on the last change nothing.
    QTest::newRow("nothing past the ends")
        << QStringList{"a0", "a0", "u0", "d1"} << QStringList{"数量", "Id"}
        << QStringList{"编码", "名称"} << -1 << 1;
}

void DataExporterTest::listMoves() {
    QFETCH(QStringList, ops);
    QFETCH(QStringList, available);
    QFETCH(QStringList, chosen);
    QFETCH(int, availableRow);
    QFETCH(int, chosenRow);
    WareRows rows;
    TDataExporterFrm frm(&rows.set);
    for (const QString& op : ops) {
        // An op is a letter and a row number: "u2" is kind 'u' on row 2.
        const int row = op.mid(1).toInt();
        const QChar kind = op.at(0);
        // Either case of 'a' works on the available list; every other letter works on the chosen
        // list.
        QListWidget* list = (kind == 'a' || kind == 'A') ? frm.lbAvailable1 : frm.lbSelected1;
        Select(list, row);
        // Capital letters reach the else branch and emit a double-click on the item instead of
        // pressing a button.
        if (kind == 'a')
            frm.btnAdd1->click();
        else if (kind == 'r')
            frm.btnRemove1->click();
        else if (kind == 'u')
            frm.btnUp1->click();
        else if (kind == 'd')
            frm.btnDown1->click();
        else
            emit list->itemDoubleClicked(list->item(row));
        if (kind == 'a' || kind == 'A')
            frm.lbAvailable1->setFocus();
    }
    QCOMPARE(Items(frm.lbAvailable1), available);
    QCOMPARE(Items(frm.lbSelected1), chosen);
    // -1 in the table skips the selection check for that list.
    if (availableRow >= 0)
        QCOMPARE(SelectedRow(frm.lbAvailable1), availableRow);
    if (chosenRow >= 0)
        QCOMPARE(SelectedRow(frm.lbSelected1), chosenRow);
    // SelectedFields joins the chosen labels with CRLF in list order.
    QCOMPARE(frm.SelectedFields(), chosen.join(QStringLiteral("\r\n")));
    // The chosen list's three buttons go together.
    QCOMPARE(frm.btnUp1->isEnabled(), frm.btnRemove1->isEnabled());
    QCOMPARE(frm.btnDown1->isEnabled(), frm.btnRemove1->isEnabled());
}

void DataExporterTest::selectedFieldsMovesListedLabels() {
    WareRows rows;
    TDataExporterFrm frm(&rows.set);
    // An empty text chooses nothing.
    frm.SetSelectedFields(QString());
    QCOMPARE(frm.lbSelected1->count(), 0);
    // Labels are chosen in the order given; the unknown middle label is passed over.
    frm.SetSelectedFields(QStringLiteral("数量\r\n没有\r\n编码"));
    QCOMPARE(Items(frm.lbSelected1), (QStringList{"数量", "编码"}));
    QCOMPARE(Items(frm.lbAvailable1), (QStringList{"名称", "Id"}));
    // Indexes are the fields' positions in the set: Qty is 2 and Code is 0.
    QCOMPARE(frm.SelectedFieldIndexes(), (QList<int>{2, 0}));
    QCOMPARE(frm.SelectedFields(), QStringLiteral("数量\r\n编码"));
}

void DataExporterTest::pagingCaptionsAndResult() {
    WareRows rows;
    TDataExporterFrm frm(&rows.set);
    // Next on the fields page moves to the output page and relabels itself as the finishing
    // button.
    frm.btnNext1->click();
    QCOMPARE(frm.PageIndex(), 1);
    QCOMPARE(frm.pcPages1->currentWidget()->objectName(), QStringLiteral("tsOutput1"));
    QCOMPARE(frm.btnNext1->text(), QStringLiteral("确定(&N)"));
    QVERIFY(frm.btnPrior1->isEnabled());
    // Finishing without a column keeps the wizard open with the first check's message.
    frm.btnNext1->click();
    // A message is framed by a leading CRLF and a trailing tab.
    QCOMPARE(prompts_->Last(), QStringLiteral("\r\n没有选择任何要导出的列,请返回上一步并选择.\t"));
    QCOMPARE(frm.PageIndex(), 1);
    // Going back leaves the dialog result at 0, so nothing counts as accepted.
    frm.btnPrior1->click();
    QCOMPARE(frm.PageIndex(), 0);
    QCOMPARE(frm.result(), 0);
    QCOMPARE(frm.btnNext1->text(), QStringLiteral("下一步(&N)"));
    QVERIFY(!frm.btnPrior1->isEnabled());
}

void DataExporterTest::formatChangeChangesTheExtension() {
    WareRows rows;
    TDataExporterFrm frm(&rows.set);
    frm.btnNext1->click();
    // Picking a format swaps the file's extension: .txt becomes .csv, then .xlsx.
    frm.edtFile1->setText(QStringLiteral("/tmp/库存.txt"));
    frm.rbFormats1[int(TExportFormat::Csv)]->click();
    QCOMPARE(frm.edtFile1->text(), QStringLiteral("/tmp/库存.csv"));
    QCOMPARE(frm.FormatIndex(), int(TExportFormat::Csv));
    QVERIFY(frm.cbEncoding1->isEnabled());
    frm.rbFormats1[int(TExportFormat::Xlsx)]->click();
    QCOMPARE(frm.edtFile1->text(), QStringLiteral("/tmp/库存.xlsx"));
    QVERIFY(!frm.cbEncoding1->isEnabled());  // a workbook has no text encoding to choose
    // rbFormats1 is indexed by TExportFormat value, so these texts come in that order.
    QStringList items;
    for (QRadioButton* r : frm.rbFormats1)
        items << r->text();
    QCOMPARE(items, (QStringList{"文本文件 (*.txt)", "Microsoft Excel电子表格 (*.xls)",
                                 "网页 (*.html)", "CSV文件 (*.csv)", "Excel 工作簿 (*.xlsx)"}));
}

void DataExporterTest::finishingChecks_data() {
    QTest::addColumn<bool>("chooseColumn");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");  // "EXISTING" names a file that is there
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("written");
    // Each row fails one check, except the accepted overwrite, and gives the text the first prompt
    // must begin with.
    QTest::newRow("no column") << false << 0 << "a.txt" << true
                               << "\r\n没有选择任何要导出的列,请返回上一步并选择.\t" << false;
    QTest::newRow("no format") << true << -1 << "a.txt" << true << "\r\n必须指定要导出的格式.\t"
                               << false;
    // A name of spaces counts as blank; it is used as given rather than placed in the temporary
    // folder.
    QTest::newRow("blank file") << true << 0 << "   " << true << "\r\n必须指定要导出的文件位置.\t"
                                << false;
    // For an existing file the overwrite question gets the row's overwrite value as its answer.
    QTest::newRow("existing, no") << true << 0 << "EXISTING" << false
                                  << "\r\r\n该文件已经存在,是否继续执行并覆盖文件?" << false;
    QTest::newRow("existing, yes") << true << 0 << "EXISTING" << true
                                   << "\r\r\n该文件已经存在,是否继续执行并覆盖文件?" << true;
    // A file in a folder that does not exist cannot be written, so finishing fails.
    QTest::newRow("folder missing")
        << true << 0 << "no/such/a.txt" << true << "\r\n无法写入文件" << false;
}

void DataExporterTest::finishingChecks() {
    QFETCH(bool, chooseColumn);
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(bool, overwrite);
    QFETCH(QString, message);
    QFETCH(bool, written);
    WareRows rows;
    TDataExporterFrm frm(&rows.set);
    // Without this the chosen list stays empty and the column check stops the finish.
    if (chooseColumn)
        frm.SetSelectedFields(QStringLiteral("编码"));
    frm.btnNext1->click();
    // -1 leaves no format picked.
    frm.SetFormatIndex(format);
    // Blank names stay as they are; every other name goes inside the temporary folder.
    QString path = file.trimmed().isEmpty() ? file : dir_->filePath(file);
    // EXISTING writes "old" to the file first, so the overwrite question is asked.
    if (file == QLatin1String("EXISTING")) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    frm.edtFile1->setText(path);
    // One answer is queued; rows that never reach the question leave it unused.
    prompts_->Answers = {overwrite};
    // Finish returns true only when the file was written.
    QCOMPARE(frm.Finish(), written);
    // Compared by prefix, since a message can carry more text after it; the full text is printed
    // on failure.
    QVERIFY2(prompts_->Texts().value(0).startsWith(message),
             qPrintable(prompts_->Texts().value(0)));
    if (file == QLatin1String("EXISTING")) {
        QFile now(path);
        QVERIFY(now.open(QIODevice::ReadOnly));
        // A text export of Code alone writes each value, a tab and CRLF; only the header label
        // differs in GBK, the default encoding.
        QCOMPARE(now.readAll(), written ? QByteArray("编码\t\r\nA01\t\r\nA02\t\r\nB01\t\r\n")
                                              .replace("编码", GbkBytes(QStringLiteral("编码")))
                                        : QByteArray("old"));
    }
}

void DataExporterTest::finishingWritesAndOffersToOpen_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("after");  // prompts after the closing question
    // open answers the closing question, opens says whether the opener succeeds, and after lists
    // the prompts expected after that question.
    QTest::newRow("not now") << false << true << QStringList{};
    QTest::newRow("opened") << true << true << QStringList{};
    // When opening fails, a message gives the saved file, PATH being replaced by its native path.
    QTest::newRow("no program") << true << false
                                << QStringList{
                                       "\r\n没有找到能打开该文件的程序,文件已保存在:\r\nPATH\t"};
}

void DataExporterTest::finishingWritesAndOffersToOpen() {
    QFETCH(bool, open);
    QFETCH(bool, opens);
    QFETCH(QStringList, after);
    WareRows rows;
    // The cursor is put on row 2 to show that exporting every row leaves it there.
    rows.set.MoveTo(2);
    TDataExporterFrm frm(&rows.set);
    QStringList opened;
    // Replaces the desktop opener: records the path and, when opens is false, calls failed as if
    // no program could open it.
    frm.OpenFile = [&](const QString& path, std::function<void()> failed) {
        opened << path;
        if (!opens)
            failed();
    };
    frm.SetSelectedFields(QStringLiteral("名称\r\n数量"));
    frm.btnNext1->click();
    frm.rbFormats1[int(TExportFormat::Csv)]->click();
    const QString path = dir_->filePath(QStringLiteral("库存.csv"));
    frm.edtFile1->setText(path);
    // Queues the answer to whether the file is opened now.
    prompts_->Answers = {open};
    // Finishing through the button accepts the dialog.
    frm.btnNext1->click();
    QCOMPARE(frm.result(), int(QDialog::Accepted));
    QCOMPARE(rows.set.RecNo(), 2);
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // Only Name and Qty are written, each followed by a comma, the null Qty as an empty cell, in
    // GBK.
    QCOMPARE(FromGbk(out.readAll()),
             QStringLiteral("名称,数量,\r\n螺栓,5,\r\n螺母,,\r\n垫圈,12,\r\n"));
    // The closing question reports the three records written.
    QStringList expected{QStringLiteral("\r\r\n数据导出成功,共 3条记录,是否现在就打开?    ")};
    for (const QString& a : after)
        expected << QString(a).replace(QLatin1String("PATH"), QDir::toNativeSeparators(path));
    QCOMPARE(prompts_->Texts(), expected);
    // The opener is called only when the answer is yes.
    QCOMPARE(opened, open ? QStringList{path} : QStringList{});
}

void DataExporterTest::utf8IsRemembered() {
    WareRows rows;
    const QString path = dir_->filePath(QStringLiteral("a.csv"));
    {
        // This wizard is destroyed at the end of the block, before the file is read and a second
        // wizard is built.
        TDataExporterFrm frm(&rows.set);
        frm.SetSelectedFields(QStringLiteral("名称"));
        frm.btnNext1->click();
        frm.SetFormatIndex(int(TExportFormat::Csv));
        // Index 1 of the encoding box is UTF-8.
        frm.cbEncoding1->setCurrentIndex(1);
        QCOMPARE(frm.Encoding(), TTextEncoding::Utf8);
        frm.edtFile1->setText(path);
        QVERIFY(frm.Finish());
    }
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // UTF-8 output starts with a byte order mark before the header.
    QCOMPARE(out.readAll(), QStringLiteral("\xFEFF名称,\r\n螺栓,\r\n螺母,\r\n垫圈,\r\n").toUtf8());
    // A new wizard and RememberedExportEncoding both return UTF-8, read back from the program
    // folder.
    TDataExporterFrm again(&rows.set);
    QCOMPARE(again.Encoding(), TTextEncoding::Utf8);
    QCOMPARE(RememberedExportEncoding(), TTextEncoding::Utf8);
}

void DataExporterTest::charactersGbkLacksAreSaid() {
    WareRows rows;
    rows.set.MoveTo(0);
    // An emoji has no GBK form; put into the first Name, it makes the default GBK text export say
    // so.
    rows.set.FieldByName(QStringLiteral("Name"))->SetValue(QStringLiteral("螺栓😀"));
    rows.set.Post();
    TDataExporterFrm frm(&rows.set);
    frm.SetSelectedFields(QStringLiteral("名称"));
    frm.btnNext1->click();
    frm.edtFile1->setText(dir_->filePath(QStringLiteral("a.txt")));
    // The export still succeeds, and its only prompt mentions UTF-8.
    QVERIFY(frm.Finish());
    QCOMPARE(prompts_->Texts().size(), 1);
    QVERIFY2(prompts_->Last().contains(QStringLiteral("UTF-8")), qPrintable(prompts_->Last()));
}

void DataExporterTest::stoppingKeepsTheWizardOpen() {
    WareRows rows;
    TDataExporterFrm frm(&rows.set);
    // A StopExport that always returns true stops the export before any file exists.
    frm.StopExport = [](int, int) { return true; };
    frm.SetSelectedFields(QStringLiteral("名称"));
    frm.btnNext1->click();
    const QString path = dir_->filePath(QStringLiteral("a.txt"));
    frm.edtFile1->setText(path);
    // After a stop the wizard stays open, with no prompt and no file.
    frm.btnNext1->click();
    QVERIFY(prompts_->Texts().isEmpty());  // no message, and no closing question
    QVERIFY(!QFile::exists(path));
}

void DataExporterTest::nameWithoutFolderGoesToDocuments() {
    // A home of the test's own, with a documents folder.
    const QByteArray home = qgetenv("HOME");
    // HOME points into the temporary folder so the documents location resolves there.
    qputenv("HOME", dir_->path().toUtf8());
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("Documents")));
    // Restores HOME when the test leaves, even when a failed check returns early.
    auto restore = qScopeGuard([&home] { qputenv("HOME", home); });
    WareRows rows;
    TDataExporterFrm frm(&rows.set);
    frm.SetSelectedFields(QStringLiteral("名称"));
    frm.btnNext1->click();
    // A bare name with no folder.
    frm.edtFile1->setText(QStringLiteral("lumora-export-test.txt"));
    QVERIFY(frm.Finish());
    const QString expected = dir_->filePath(QStringLiteral("Documents/lumora-export-test.txt"));
    // Finish rewrites the edit box with the full native path under Documents.
    QCOMPARE(frm.edtFile1->text(), QDir::toNativeSeparators(expected));
    QVERIFY(QFile::exists(expected));
}

void DataExporterTest::gridExportOpensTheWizardOnItsSet() {
    WareRows rows;
    // Built with two null arguments; only the data set matters here.
    TqzDBGrid grid(nullptr, nullptr);
    grid.SetDataSet(&rows.set);
    QVERIFY(grid.ActionExport->isEnabled());
    QStringList seen;
    // The action shows the wizard modally and blocks; this timer runs inside the dialog's loop,
    // reads its available list and rejects it so trigger returns.
    QTimer::singleShot(0, this, [&seen] {
        auto* frm = qobject_cast<TDataExporterFrm*>(QApplication::activeModalWidget());
        if (!frm)
            return;
        seen = Items(frm->lbAvailable1);
        frm->reject();
    });
    grid.ActionExport->trigger();
    QCOMPARE(seen, (QStringList{"编码", "名称", "数量", "Id"}));

    // A closed set opens nothing.
    rows.set.Close();
    // With the set closed ExportClick must show nothing: the timer finds no modal widget, and
    // processEvents runs it in case nothing blocked.
    bool shown = false;
    QTimer::singleShot(0, this, [&shown] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown = true;
            static_cast<QDialog*>(w)->reject();
        }
    });
    grid.ExportClick();
    QCoreApplication::processEvents();
    QVERIFY(!shown);
}

// Supplies the program's main, which runs DataExporterTest's slots.
LUMORA_UI_TEST_MAIN(DataExporterTest)
#include "ui_dataexporter.moc"
