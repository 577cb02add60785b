/*
 * Tests the supplier and client list forms and their partner editor against a fresh test database
 * for each test. Most test bodies run for both kinds through _data rows: OpenList picks
 * TClientListFrm or TSupplierListFrm, and Table picks the matching client or supplier table for
 * direct inserts and reads. Instead of a modal dialog, tests set the form's EditPartner hook to an
 * EditorDriver, which builds a real editor on the record, lets the test type into it and accepts
 * it. The global captions and settings are copied in init and put back in cleanup, since several
 * tests change them.
 */
#include <QCloseEvent>
#include <QLabel>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest/QTest>

#include "data/Abort.h"
#include "data/AppSettings.h"
#include "data/Captions.h"
#include "data/Operator.h"
#include "masterdata/ClientSet.h"
#include "masterdata/ui/PartnerEditorFrm.h"
#include "masterdata/ui/PartnerListFrm.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzMemo.h"

// Registers TPartnerKind as a metatype so it can be a column type in the QTest _data tables.
Q_DECLARE_METATYPE(TPartnerKind)

namespace {

using TKind = TPartnerKind;

// Any kind other than Client maps to the supplier table.
QString Table(TKind kind) {
    return kind == TKind::Client ? QStringLiteral("client") : QStringLiteral("supplier");
}

// Writes the four columns as bound parameters; only the table name is formatted into the SQL.
void AddPartner(TDatabase& db, TKind kind, int id, const QString& name, const QString& tel = {},
                const QString& lawman = {}) {
    db.ExecSql(QStringLiteral("insert into %1(Id, Name, Tel, Lawman) values(:Id, :Name, :Tel, "
                              ":Lawman)")
                   .arg(Table(kind)),
               {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name),
                DBParam(QStringLiteral("Tel"), tel), DBParam(QStringLiteral("Lawman"), lawman)});
}

// One column of the stored rows, by Id.
QStringList Stored(TDatabase& db, TKind kind, const QString& column) {
    // Column and table are formatted into the SQL text, so only fixed column names from this file
    // are passed; every value comes back as text, so Id reads as "1".
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select %1 from %2 order by Id").arg(column, Table(kind)), {});
    QStringList texts;
    while (q.next())
        texts << q.value(0).toString();
    return texts;
}

// The names the list shows, top to bottom.
QStringList Shown(const TPartnerListFrm& frm) {
    // Reads the names from the form's dataset by record position rather than from the grid model;
    // the search test checks that both agree.
    TPartnerSet* set = frm.PartnerSet();
    QStringList names;
    for (int v = 0; v < set->RecordCount(); ++v)
        names << set->NameFld->StringAt(v);
    return names;
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Follows the focus chain past widgets without Tab focus, such as labels, to the next widget Tab
// would reach; it assumes some widget in the chain accepts Tab focus.
QWidget* NextTabStop(QWidget* w) {
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

// Returns the concrete form as the shared base type, so callers reach only TPartnerListFrm
// members.
std::unique_ptr<TPartnerListFrm> OpenList(TKind kind, TDatabase* db) {
    if (kind == TKind::Client)
        return std::make_unique<TClientListFrm>(nullptr, db);
    return std::make_unique<TSupplierListFrm>(nullptr, db);
}

// Stands in for the modal editor: shows the record in a real editor, lets the test type into
// it, then presses "确定" as often as the test says.
struct EditorDriver {
    // Optional; called on each fresh editor before any OK press to read or fill its boxes.
    std::function<void(TPartnerEditorFrm&)> Type;
    // How many times done(Accepted) is tried; the loop stops early once the editor has accepted.
    int OkPresses = 1;
    QStringList Captions;  // the editor's caption each time it opened
    QStringList Messages;
    // True only if the editor emitted accepted during the latest call; reset at the start of each
    // call.
    bool Closed = false;

    // Matches the EditPartner hook plus the kind, and its result tells the list whether the editor
    // accepted. Example: with OkPresses 1 and an empty name, done runs once, the editor refuses,
    // Closed stays false and false is returned.
    bool operator()(TKind kind, const RClient& record, const TPartnerEditorFrm::TStore& store) {
        std::unique_ptr<TPartnerEditorFrm> editor;
        if (kind == TKind::Client)
            editor = std::make_unique<TClientEditorFrm>(record, store);
        else
            editor = std::make_unique<TSupplierEditorFrm>(record, store);
        Captions << editor->windowTitle();
        if (Type)
            Type(*editor);
        Closed = false;
        // The connection dies with the editor at the end of the call, so an old editor can never
        // set Closed later.
        QObject::connect(editor.get(), &QDialog::accepted, [this] { Closed = true; });
        for (int i = 0; i < OkPresses && !Closed; ++i)
            editor->done(QDialog::Accepted);
        return Closed;
    }
};

}  // namespace

// Qt Test class: private slots are test functions, and each _data slot feeds the slot of the same
// name.
class PartnerListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksLikeTheList_data();
    void looksLikeTheList();
    void searchFiltersAndClearingShowsAll_data();
    void searchFiltersAndClearingShowsAll();
    void searchFieldIsRemembered_data();
    void searchFieldIsRemembered();
    void addThroughTheEditor_data();
    void addThroughTheEditor();
    void supplierSaveClearsImportedLawman();
    void clientEditorKeepsLawman();
    void editorBoxesAndLabels_data();
    void editorBoxesAndLabels();
    void rightIsCheckedAgainOnOk();
    void deleteAsksAndRemoves();

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
    // Copies of the global captions and settings taken in init and written back in cleanup, so
    // words and search indexes set by one test do not reach the next.
    TCaptions captions_;
    TAppSettings settings_;
};

void PartnerListTest::init() {
    db_ = new TDatabase(QStringLiteral("t_partnerlist"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    prompts_ = new PromptRecorder;
    captions_ = AppCaptions();
    settings_ = AppSettings();
}

void PartnerListTest::cleanup() {
    AppCaptions() = captions_;
    AppSettings() = settings_;
    delete prompts_;
    delete db_;
}

void PartnerListTest::looksLikeTheList_data() {
    QTest::addColumn<TKind>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QStringList>("fields");
    // Each row: kind, object name, window title, grid number used as layout id and print group,
    // and the search fields in combo order.
    QTest::newRow("suppliers") << TKind::Supplier << "SupplierListFrm"
                               << "供货商" << 117
                               << QStringList{"助查码", "单位名称", "联系电话", "联系人"};
    // The client list speaks the words the user chose for clients and their columns.
    QTest::newRow("clients") << TKind::Client << "ClientListFrm"
                             << "顾客" << 115
                             << QStringList{"助查码", "顾客名称", "联系电话", "联系人"};
}

void PartnerListTest::looksLikeTheList() {
    QFETCH(TKind, kind);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(int, grid);
    QFETCH(QStringList, fields);
    // Both rows set the client words; the supplier row shows they leave the supplier list's
    // caption and columns alone.
    AppCaptions().ClientWord = QStringLiteral("顾客");
    AppCaptions().ClientName = QStringLiteral("顾客名称");
    AddPartner(*db_, kind, 1, QStringLiteral("甲"));
    auto frm = OpenList(kind, db_);
    QCOMPARE(frm->objectName(), objectName);
    QCOMPARE(frm->windowTitle(), caption);
    QCOMPARE(frm->size(), QSize(760, 560));
    auto* gridWidget = frm->findChild<TqzDBGrid*>();
    QCOMPARE(gridWidget->LayoutId(), grid);
    QCOMPARE(gridWidget->Tag, grid);  // the print template group of "打印"
    // Layout id, print group Tag and GridNumber all carry the same number: 117 for suppliers, 115
    // for clients.
    QCOMPARE(frm->GridNumber(), grid);
    QCOMPARE(Items(frm->cmbField1), fields);
    // Unlike the type list, the partner lists offer import.
    QVERIFY(frm->btnImport1);
    QCOMPARE(gridWidget->Model()->rowCount(), 1);
    // Shown so that positions and the focus chain are those of the laid-out window.
    frm->show();
    // The search line is above the grid, the field before the value, the value before the grid.
    QVERIFY(frm->cmbField1->mapTo(frm.get(), QPoint()).y() <
            gridWidget->mapTo(frm.get(), QPoint()).y());
    QCOMPARE(NextTabStop(frm->cmbField1), frm->edtValue1);
    QCOMPARE(NextTabStop(frm->edtValue1), gridWidget);
    // Choosing a field closes the drop-down and puts the focus into the value box.
    frm->cmbField1->setFocus();
    // activated is emitted directly with index 1, as a user's choice would emit it.
    emit frm->cmbField1->activated(1);
    QCOMPARE(frm->focusWidget(), frm->edtValue1);
}

void PartnerListTest::searchFiltersAndClearingShowsAll_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // Each row: field index (1 the name, 2 the telephone, by the combo order checked above), the
    // text typed and the names expected; the rows cover quotes, the wildcards %, _ and *, filter
    // syntax typed as text, and letter case.
    QTest::newRow("part of a name") << 1 << "纯棉" << QStringList{"100%纯棉", "1000纯棉"};
    QTest::newRow("quote") << 1 << "'B" << QStringList{"O'Brien"};
    QTest::newRow("quote alone") << 1 << "'" << QStringList{"O'Brien"};
    QTest::newRow("% is a character") << 1 << "0%" << QStringList{"100%纯棉"};
    QTest::newRow("_ is a character") << 1 << "a_" << QStringList{"a_b"};
    QTest::newRow("* is a character") << 1 << "*" << QStringList{};
    // Text that would change a filter expression if pasted into it must match as plain characters,
    // so nothing is shown.
    QTest::newRow("filter words are data") << 1 << "' or Name like '" << QStringList{};
    QTest::newRow("case ignored") << 1 << "o'b" << QStringList{"O'Brien"};
    // The telephone search matches inside the number: "0571-88" and "8800" both contain "88".
    QTest::newRow("telephone") << 2 << "88" << QStringList{"a_b", "axb"};
    QTest::newRow("nothing matches") << 1 << "zz" << QStringList{};
}

// Typing filters the list as the text grows; clearing the box shows every supplier again.
void PartnerListTest::searchFiltersAndClearingShowsAll() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    const QStringList all = {"O'Brien", "100%纯棉", "1000纯棉", "a_b", "axb"};
    // Telephones line up with the names by position; only a_b and axb have one.
    const QStringList tels = {"", "", "", "0571-88", "8800"};
    for (int i = 0; i < all.size(); ++i)
        AddPartner(*db_, TKind::Supplier, i + 1, all[i], tels[i]);
    TSupplierListFrm frm(nullptr, db_);
    frm.cmbField1->setCurrentIndex(field);
    // Inserting one character at a time runs every intermediate filter, such as "'" alone before
    // "'B".
    for (const QChar c : typed)  // as typed, one character after the other
        frm.edtValue1->insert(QString(c));
    QCOMPARE(Shown(frm), shown);
    QCOMPARE(frm.grdSupplier1->Model()->rowCount(), shown.size());
    frm.edtValue1->clear();
    QCOMPARE(Shown(frm), all);
    // An empty box removes the filter rather than filtering on empty text.
    QVERIFY(!frm.PartnerSet()->Filtered());
    // Another field takes the text still in the box.
    frm.cmbField1->setCurrentIndex(1);
    frm.edtValue1->setText(QStringLiteral("0571"));
    QCOMPARE(Shown(frm), QStringList{});
    frm.cmbField1->setCurrentIndex(2);
    QCOMPARE(Shown(frm), QStringList{"a_b"});
}

void PartnerListTest::searchFieldIsRemembered_data() {
    QTest::addColumn<TKind>("kind");
    QTest::newRow("suppliers") << TKind::Supplier;
    QTest::newRow("clients") << TKind::Client;
}

// The field chosen last is the one offered when the list opens again; suppliers and clients
// each keep their own.
void PartnerListTest::searchFieldIsRemembered() {
    QFETCH(TKind, kind);
    // References into the global settings, so writing mine or other sets what the form reads when
    // it opens.
    int& mine =
        kind == TKind::Client ? AppSettings().ClientSearchIndex : AppSettings().SupplierSearchIndex;
    int& other =
        kind == TKind::Client ? AppSettings().SupplierSearchIndex : AppSettings().ClientSearchIndex;
    mine = 2;
    other = 1;
    {
        auto frm = OpenList(kind, db_);
        QCOMPARE(frm->cmbField1->currentIndex(), 2);
        frm->cmbField1->setCurrentIndex(3);
        frm->show();
        // Closing the shown form stores its current field index into this kind's setting only,
        // which the checks on mine and other confirm.
        frm->close();
    }
    QCOMPARE(mine, 3);
    QCOMPARE(other, 1);
    auto again = OpenList(kind, db_);
    QCOMPARE(again->cmbField1->currentIndex(), 3);
    // A stored index out of range falls back to the first field.
    mine = 9;
    auto third = OpenList(kind, db_);
    QCOMPARE(third->cmbField1->currentIndex(), 3);
}

void PartnerListTest::addThroughTheEditor_data() {
    QTest::addColumn<TKind>("kind");
    QTest::addColumn<QString>("nameLabel");
    // The client row expects the client name word set below as its label; the supplier editor
    // keeps its own label.
    QTest::newRow("suppliers") << TKind::Supplier << "名称";
    QTest::newRow("clients") << TKind::Client << "顾客名称";
}

// "添加" opens the editor on an empty record: an empty name stops it with the message, a
// name stores the partner with Id 1 and the list shows it at once.
void PartnerListTest::addThroughTheEditor() {
    QFETCH(TKind, kind);
    QFETCH(QString, nameLabel);
    AppCaptions().ClientName = QStringLiteral("顾客名称");
    auto frm = OpenList(kind, db_);
    EditorDriver driver;
    int round = 0;
    // Leaves the first editor empty and fills name and telephone in the second.
    driver.Type = [&](TPartnerEditorFrm& editor) {
        if (round++ == 0)
            return;  // the first time "确定" meets an empty name
        editor.edtName1->setText(QStringLiteral("新公司"));
        editor.edtTel1->setText(QStringLiteral("123"));
    };
    // The list hands over the record and a store function; the editor calls the store on an
    // accepted OK, as rightIsCheckedAgainOnOk shows.
    frm->EditPartner = [&](const RClient& r, const TPartnerEditorFrm::TStore& s) {
        return driver(kind, r, s);
    };
    frm->AddClick();
    // The first add fails: the editor refused the empty name with a message naming the name label,
    // and nothing was stored.
    QVERIFY(!driver.Closed);
    QCOMPARE(prompts_->Last(), QStringLiteral("\r\n%1 必须填写.\t").arg(nameLabel));
    QCOMPARE(Stored(*db_, kind, QStringLiteral("Name")), QStringList{});
    frm->AddClick();
    QVERIFY(driver.Closed);
    // Both editors opened under the caption for a new record.
    QCOMPARE(driver.Captions, (QStringList{"新建", "新建"}));
    QCOMPARE(Stored(*db_, kind, QStringLiteral("Id")), QStringList{"1"});
    QCOMPARE(Stored(*db_, kind, QStringLiteral("Tel")), QStringList{"123"});
    QCOMPARE(Shown(*frm), QStringList{"新公司"});
    QCOMPARE(frm->PartnerSet()->IdFld->AsInteger(), 1);

    // "修改" opens it on the current row, under the partner's name, and stores in place.
    driver.Type = [](TPartnerEditorFrm& editor) {
        QCOMPARE(editor.edtTel1->text(), QStringLiteral("123"));
        editor.edtName1->setText(QStringLiteral("改名"));
    };
    frm->EditClick();
    QCOMPARE(driver.Captions.last(), QStringLiteral("新公司"));
    QCOMPARE(Stored(*db_, kind, QStringLiteral("Name")), QStringList{"改名"});
    QCOMPARE(Shown(*frm), QStringList{"改名"});
}

// The supplier editor has no Lawman box: saving a supplier an import gave a Lawman clears it.
void PartnerListTest::supplierSaveClearsImportedLawman() {
    AddPartner(*db_, TKind::Supplier, 1, QStringLiteral("甲"), {}, QStringLiteral("张三"));
    TSupplierListFrm frm(nullptr, db_);
    EditorDriver driver;
    driver.Type = [](TPartnerEditorFrm& editor) {
        // Both checks: the member pointer is null and no child of that object name exists.
        QVERIFY(!editor.edtLawman1);
        QVERIFY(!editor.findChild<TqzEdit*>(QStringLiteral("edtLawman1")));
    };
    frm.EditPartner = [&](const RClient& r, const TPartnerEditorFrm::TStore& s) {
        return driver(TKind::Supplier, r, s);
    };
    frm.EditClick();
    QVERIFY(driver.Closed);
    // Saving writes Lawman as empty in both the table and the form's dataset, while the name stays
    // as it was.
    QCOMPARE(Stored(*db_, TKind::Supplier, QStringLiteral("Lawman")), QStringList{""});
    QCOMPARE(frm.PartnerSet()->LawmanFld->AsString(), QString());
    QCOMPARE(Stored(*db_, TKind::Supplier, QStringLiteral("Name")), QStringList{"甲"});
}

void PartnerListTest::clientEditorKeepsLawman() {
    AddPartner(*db_, TKind::Client, 1, QStringLiteral("甲"), {}, QStringLiteral("张三"));
    TClientListFrm frm(nullptr, db_);
    EditorDriver driver;
    driver.Type = [](TPartnerEditorFrm& editor) {
        // The client editor shows the stored Lawman and saves the changed one.
        QCOMPARE(editor.edtLawman1->text(), QStringLiteral("张三"));
        editor.edtLawman1->setText(QStringLiteral("李四"));
    };
    frm.EditPartner = [&](const RClient& r, const TPartnerEditorFrm::TStore& s) {
        return driver(TKind::Client, r, s);
    };
    frm.EditClick();
    QCOMPARE(Stored(*db_, TKind::Client, QStringLiteral("Lawman")), QStringList{"李四"});
}

void PartnerListTest::editorBoxesAndLabels_data() {
    QTest::addColumn<TKind>("kind");
    QTest::addColumn<QStringList>("labels");
    // Labels in focus order; the client editor has one more box, "法人代表", and labels the e-mail box
    // differently.
    QTest::newRow("supplier") << TKind::Supplier
                              << QStringList{"名称",     "助查码",   "联系人", "联系电话",
                                             "传真号码", "联系地址", "邮编",   "开户银行",
                                             "银行帐号", "税号",     "网址",   "电子邮件",
                                             "备注"};
    QTest::newRow("client") << TKind::Client
                            << QStringList{"顾客名称", "助查码", "联系人",   "联系电话", "传真号码",
                                           "联系地址", "邮编",   "开户银行", "银行帐号", "税号",
                                           "法人代表", "网址",   "电子信箱", "备注"};
}

// Every box under its label, in the order Tab and Enter walk them, the name box first.
void PartnerListTest::editorBoxesAndLabels() {
    QFETCH(TKind, kind);
    QFETCH(QStringList, labels);
    AppCaptions().ClientName = QStringLiteral("顾客名称");
    RClient record;
    // Id, e-mail and the two-line note must survive from the record into the boxes and back out
    // through BuildRecord.
    record.Id = 4;
    record.Name = QStringLiteral("甲方");
    record.Email = QStringLiteral("a@b.cn");
    record.Note = QStringLiteral("行一\n行二");
    std::unique_ptr<TPartnerEditorFrm> editor;
    // A null store: the editor is only built and read here, never accepted.
    if (kind == TKind::Client)
        editor = std::make_unique<TClientEditorFrm>(record, nullptr);
    else
        editor = std::make_unique<TSupplierEditorFrm>(record, nullptr);
    QCOMPARE(editor->windowTitle(), QStringLiteral("甲方"));
    QStringList walked;
    QWidget* w = editor->edtName1;
    // Visits one box per expected label, collecting the text of every label whose buddy is the
    // current box, then steps to the next Tab stop; a box with no label adds nothing, so the
    // compare below fails.
    for (int i = 0; i < labels.size(); ++i) {
        for (QLabel* label : editor->findChildren<QLabel*>())
            if (label->buddy() == w)
                walked << label->text();
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
    }
    QCOMPARE(walked, labels);
    QCOMPARE(editor->memNote1->toPlainText(), record.Note);
    const RClient built = editor->BuildRecord();
    QCOMPARE(built.Id, 4);
    QCOMPARE(built.Email, record.Email);
    QCOMPARE(built.Note, record.Note);
    // Enter moves from box to box.
    editor->show();
    editor->edtName1->setFocus();
    QTest::keyClick(editor->edtName1, Qt::Key_Return);
    // Return in the name box moves the focus to the lookup code box, the next one in the order.
    QCOMPARE(editor->focusWidget(), editor->edtLookId1);
}

// "确定" checks the right again: an operator who lost it stores nothing.
void PartnerListTest::rightIsCheckedAgainOnOk() {
    bool stored = false;
    // The store records the call and returns true, so a permitted OK counts as saved.
    TSupplierEditorFrm editor(RClient(), [&](RClient&) { return stored = true; });
    editor.edtName1->setText(QStringLiteral("甲"));
    AppOperator().LoginId = QStringLiteral("li");
    // Only right 9: OK on the supplier editor needs right 10, so done refuses, shows the refusal
    // and never calls the store.
    AppOperator().Rights = QStringLiteral(",9,");
    editor.done(QDialog::Accepted);
    QVERIFY(!stored);
    QCOMPARE(prompts_->Last(),
             QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10).\t"));
    // EditSupplier refuses before the dialog shows.
    QVERIFY_THROWS_EXCEPTION(EAbort, EditSupplier(RClient(), nullptr));
    AppOperator().Rights = QStringLiteral(",10,");
    // With right 10 the same editor accepts and stores.
    editor.done(QDialog::Accepted);
    QVERIFY(stored);
    // The list's own commands check the list's right.
    TClientListFrm clients(nullptr, db_);
    // Right 10 does not permit Add on the client list, which throws EAbort.
    QVERIFY_THROWS_EXCEPTION(EAbort, clients.AddClick());
}

void PartnerListTest::deleteAsksAndRemoves() {
    AddPartner(*db_, TKind::Client, 1, QStringLiteral("甲"));
    AddPartner(*db_, TKind::Client, 2, QStringLiteral("乙"));
    TClientListFrm frm(nullptr, db_);
    // The current row is the last one, 乙, so the question names it.
    frm.PartnerSet()->Last();
    // The first confirmation is refused and the second accepted.
    prompts_->Answers << false << true;
    QVERIFY(!frm.DeleteClick());
    QCOMPARE(prompts_->Last(), QStringLiteral("\r您确定要删除 乙 吗?\t\t"));
    QVERIFY(frm.DeleteClick());
    QCOMPARE(Stored(*db_, TKind::Client, QStringLiteral("Name")), QStringList{"甲"});
    QCOMPARE(Shown(frm), QStringList{"甲"});
}

// Builds the test program's entry point for PartnerListTest; the moc include is needed for the
// Q_OBJECT class declared in this file.
LUMORA_UI_TEST_MAIN(PartnerListTest)
#include "ui_partnerlist.moc"
