/*
 * Exercises the client and supplier picker dialogs against a fresh test database. Rows go straight
 * into the client or supplier table, a picker is built on that database, and each test drives it
 * by typing, clicking, double-clicking or pressing keys. It then checks what the picker's partner
 * set holds, what the pick callback received and how often the dialog emitted accepted. The
 * callback's true or false decides whether a pick closes the dialog. Before each test, init opens
 * a fresh database, logs in as "sa" and creates a prompt recorder; cleanup deletes both
 * afterwards.
 */
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QTest>

#include "data/Captions.h"
#include "data/Database.h"
#include "data/Operator.h"
#include "masterdata/ClientSet.h"
#include "masterdata/ui/PartnerEditorFrm.h"
#include "masterdata/ui/PartnerPickerFrm.h"
#include "support/TestSupport.h"
#include "support/UiTestMain.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// One partner row as UTF-8 C strings, converted to QString by AddPartners.
struct TRow {
    const char* LookId;
    const char* Name;
    const char* Linkman;
    const char* Tel;
};

// Ids are counted from 1 in list order, so Clients gets Ids 1 to 5 and tests can name rows by Id:
// 2 is "李氏", 4 is "8801商行". The table name is spliced into the SQL text, while every value is
// bound as a parameter.
void AddPartners(TDatabase& db, const QString& table, const QList<TRow>& rows) {
    int id = 0;
    for (const TRow& r : rows)
        db.ExecSql(QStringLiteral("insert into %1(Id, LookId, Name, Linkman, Tel) values(:Id, "
                                  ":LookId, :Name, :Linkman, :Tel)")
                       .arg(table),
                   {DBParam(QStringLiteral("Id"), ++id),
                    DBParam(QStringLiteral("LookId"), QString::fromUtf8(r.LookId)),
                    DBParam(QStringLiteral("Name"), QString::fromUtf8(r.Name)),
                    DBParam(QStringLiteral("Linkman"), QString::fromUtf8(r.Linkman)),
                    DBParam(QStringLiteral("Tel"), QString::fromUtf8(r.Tel))});
}

// The fragment "8801" is found here in three different columns: Tel of row 1, Name of row 4 and
// Linkman of row 5. The last two rows leave LookId, and some of Linkman and Tel, empty.
const QList<TRow> Clients = {
    {"ZS", "张氏五金", "张三", "0571-8801"},
    {"LS", "李氏", "李四", "0571-7702"},
    {"W88", "王记", "王五", "021-5500"},
    {"", "8801商行", "", ""},
    {"", "赵记", "赵8801", ""},
};

// Reads the name of each record of the picker's partner set by position, so the result is what the
// current filter left, in the set's order.
QStringList Shown(const TPickerFrm& frm) {
    QStringList names;
    for (int v = 0; v < frm.PartnerSet()->RecordCount(); ++v)
        names << frm.PartnerSet()->NameFld->StringAt(v);
    return names;
}

// Counts the rows of a table, used to prove a partner was stored exactly once; count(*) always
// yields one row, so a single next() reaches it.
int Count(TDatabase& db, const QString& table) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select count(*) from ") + table, {});
    q.next();
    return q.value(0).toInt();
}

}  // namespace

class PartnerPickerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksLikeThePickers();
    void telephoneFragmentFilters_data();
    void telephoneFragmentFilters();
    void pickGoesToTheCallback();
    void emptyListPicksNothing();
    void unknownInitialIdShowsFirstRow_data();
    void unknownInitialIdShowsFirstRow();
    void newSavesAndPicksAtOnce();
    void refusedNewPartnerIsStoredOnce();

private:
    TDatabase* db_ = nullptr;
    PromptRecorder* prompts_ = nullptr;
};

void PartnerPickerTest::init() {
    db_ = new TDatabase(QStringLiteral("t_partnerpicker"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    prompts_ = new PromptRecorder;
}

void PartnerPickerTest::cleanup() {
    delete prompts_;
    delete db_;
}

void PartnerPickerTest::looksLikeThePickers() {
    // The caption word is restored right after construction, yet the title must still read "顾客",
    // so the title is fixed when the picker is built.
    const QString word = AppCaptions().ClientWord;
    AppCaptions().ClientWord = QStringLiteral("顾客");
    TClientPickerFrm clients(nullptr, nullptr, db_);
    AppCaptions().ClientWord = word;
    QCOMPARE(clients.windowTitle(), QStringLiteral("选择顾客"));
    QCOMPARE(clients.grdPartner1->LayoutId(), 100);
    QCOMPARE(clients.Kind(), TPartnerKind::Client);
    TSupplierPickerFrm suppliers(nullptr, nullptr, db_);
    QCOMPARE(suppliers.windowTitle(), QStringLiteral("选择一个供货方"));
    QCOMPARE(suppliers.grdPartner1->LayoutId(), 105);
    QCOMPARE(suppliers.Kind(), TPartnerKind::Supplier);
    QCOMPARE(suppliers.btnSetup1->text(), QStringLiteral("设置 ↓"));
    // The picker is shown first so the menu can become visible; the menu must open at the setup
    // button's bottom-left corner in global coordinates.
    suppliers.show();
    suppliers.btnSetup1->click();
    QMenu* menu = suppliers.grdPartner1->PopupMenuQz();
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(),
             suppliers.btnSetup1->mapToGlobal(suppliers.btnSetup1->rect().bottomLeft()));
    menu->hide();
    QCOMPARE(suppliers.btnNew1->text(), QStringLiteral("新建"));
    // Typing, then Down or Tab into the list, then Enter picks.
    QWidget* next = suppliers.edtSearch1->nextInFocusChain();
    // Skips widgets in the focus chain that take no Tab focus, so the first real Tab stop after
    // the search box must be the grid.
    while (!(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    QCOMPARE(next, suppliers.grdPartner1);
}

void PartnerPickerTest::telephoneFragmentFilters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // A fragment is looked for in Tel, Name, Linkman and LookId alike.
    QTest::newRow("telephone fragment") << "8801" << QStringList{"张氏五金", "8801商行", "赵记"};
    QTest::newRow("area code") << "0571" << QStringList{"张氏五金", "李氏"};
    // "w8" matches the LookId "W88", so the match ignores case.
    QTest::newRow("look-up code") << "w8" << QStringList{"王记"};
    QTest::newRow("linkman") << "李四" << QStringList{"李氏"};
    // None of the rows contain ', % or _, so these rows must come out empty. For example, if _
    // acted as a one-character wildcard, "0571_" would match "0571-8801" and "0571-7702" and show
    // two rows.
    QTest::newRow("quote") << "'" << QStringList{};
    QTest::newRow("% is a character") << "%" << QStringList{};
    QTest::newRow("_ is a character") << "0571_" << QStringList{};
}

void PartnerPickerTest::telephoneFragmentFilters() {
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    AddPartners(*db_, QStringLiteral("client"), Clients);
    TClientPickerFrm frm(nullptr, nullptr, db_);
    // Inserting one character at a time runs the filter after each keystroke, and the final list
    // must still be the expected one.
    for (const QChar c : typed)  // as typed, one character after the other
        frm.edtSearch1->insert(QString(c));
    QCOMPARE(Shown(frm), shown);
    // The grid's model must agree with the partner set row for row.
    QCOMPARE(frm.grdPartner1->Model()->rowCount(), shown.size());
    frm.edtSearch1->clear();
    // Clearing the search box brings all five rows back.
    QCOMPARE(Shown(frm).size(), Clients.size());
}

// "确定" and a double-click hand the current row to the callback; a refusal keeps the picker
// open for another pick.
void PartnerPickerTest::pickGoesToTheCallback() {
    AddPartners(*db_, QStringLiteral("supplier"), Clients);
    QList<RClient> picks;
    bool accept = false;
    TSupplierPickerFrm frm(
        [&](const RClient& r) {
            picks << r;
            return accept;
        },
        nullptr, db_);
    QSignalSpy accepted(&frm, &QDialog::accepted);
    frm.show();
    // Locate(2) makes "李氏" current; with accept false the callback runs once but the dialog stays
    // open and accepted is not emitted.
    frm.Locate(2);
    frm.OkButton()->click();
    QCOMPARE(picks.size(), 1);
    QCOMPARE(picks.first().Id, 2);
    QCOMPARE(picks.first().Tel, QStringLiteral("0571-7702"));
    QVERIFY(frm.isVisible());
    QCOMPARE(accepted.count(), 0);

    accept = true;
    frm.Locate(3);
    // Model row 2 is the third inserted row, Id 3, the one Locate(3) made current; the
    // double-click signal is emitted directly rather than simulated.
    const QModelIndex cell = frm.grdPartner1->Model()->index(2, 0);
    emit frm.grdPartner1->doubleClicked(cell);
    QCOMPARE(picks.size(), 2);
    QCOMPARE(picks.last().Name, QStringLiteral("王记"));
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!frm.isVisible());

    // From the keyboard: Enter in the search box goes into the list, Enter there picks.
    frm.show();
    frm.edtSearch1->setFocus();
    // "李" leaves only "李氏", whose Name and Linkman both contain it, so Enter in the list picks
    // that row.
    frm.edtSearch1->setText(QStringLiteral("李"));
    QTest::keyClick(frm.edtSearch1, Qt::Key_Return);
    QCOMPARE(frm.focusWidget(), frm.grdPartner1);
    QTest::keyClick(frm.grdPartner1, Qt::Key_Return);
    QCOMPARE(picks.last().Name, QStringLiteral("李氏"));
    // The count is cumulative: one from the double-click and one from the Enter key.
    QCOMPARE(accepted.count(), 2);
}

// No rows are inserted here, so there is no current row: Locate fails, and OK neither calls the
// callback nor closes the picker.
void PartnerPickerTest::emptyListPicksNothing() {
    int calls = 0;
    TClientPickerFrm frm(
        [&](const RClient&) {
            ++calls;
            return true;
        },
        nullptr, db_);
    frm.show();
    QVERIFY(!frm.Locate(1));
    frm.OkButton()->click();
    QCOMPARE(calls, 0);
    QVERIFY(frm.isVisible());
    // Filtered down to nothing is empty too.
    AddPartners(*db_, QStringLiteral("client"), Clients);
    TClientPickerFrm filtered(
        [&](const RClient&) {
            ++calls;
            return true;
        },
        nullptr, db_);
    filtered.show();
    // "无此" occurs in no column of any row, so the filtered list is empty.
    filtered.edtSearch1->setText(QStringLiteral("无此"));
    filtered.OkButton()->click();
    QCOMPARE(calls, 0);
    QVERIFY(filtered.isVisible());
}

void PartnerPickerTest::unknownInitialIdShowsFirstRow_data() {
    QTest::addColumn<int>("initialId");
    QTest::addColumn<QString>("picked");
    QTest::newRow("known") << 4 << "8801商行";
    QTest::newRow("unknown") << 99 << "张氏五金";
    // An Id of 0 counts as none given, so the picker opens on the first row, as it does for the
    // unknown 99.
    QTest::newRow("none") << 0 << "张氏五金";
}

// PickClient opens on the row of the Id it is given, or on the first row.
void PartnerPickerTest::unknownInitialIdShowsFirstRow() {
    QFETCH(int, initialId);
    QFETCH(QString, picked);
    // PickClient works on the application's database, not on db_, so that one is reset and filled
    // instead.
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
    AddPartners(AppDatabase(), QStringLiteral("client"), Clients);
    QString got;
    // The zero-delay timer fires inside the modal loop that PickClient starts, then presses OK on
    // the picker that is active there.
    QTimer::singleShot(0, [] {
        auto* frm = qobject_cast<TClientPickerFrm*>(QApplication::activeModalWidget());
        QVERIFY(frm);
        frm->OkButton()->click();
    });
    QVERIFY(PickClient(initialId, [&](const RClient& r) {
        got = r.Name;
        return true;
    }));
    QCOMPARE(got, picked);
}

// "新建" stores the new partner and picks it at once; the picker closes with OK.
void PartnerPickerTest::newSavesAndPicksAtOnce() {
    AddPartners(*db_, QStringLiteral("client"), Clients);
    RClient picked;
    TClientPickerFrm frm(
        [&](const RClient& r) {
            picked = r;
            return true;
        },
        nullptr, db_);
    // Replaces the modal editor with one that fills its boxes and accepts at once; it reports
    // success only if accepted was emitted exactly once. Saving goes through the store the picker
    // hands in.
    frm.EditPartner = [](const RClient& record, const TPartnerEditorFrm::TStore& store) {
        TClientEditorFrm editor(record, store);
        editor.edtName1->setText(QStringLiteral("新客户"));
        editor.edtTel1->setText(QStringLiteral("110"));
        QSignalSpy closed(&editor, &QDialog::accepted);
        editor.done(QDialog::Accepted);
        return closed.count() == 1;
    };
    QSignalSpy accepted(&frm, &QDialog::accepted);
    frm.show();
    frm.NewClick();
    QCOMPARE(accepted.count(), 1);
    // The stored row takes Id 6, one past the five inserted rows, and the pick carries that
    // record.
    QCOMPARE(picked.Id, 6);
    QCOMPARE(picked.Name, QStringLiteral("新客户"));
    QCOMPARE(Count(*db_, QStringLiteral("client")), 6);
    // Not the row that was current in the grid.
    QCOMPARE(picked.Tel, QStringLiteral("110"));
}

// A pick refused after the new partner was stored keeps the editor open; pressing "确定"
// again tries the same row, never a second copy of it.
void PartnerPickerTest::refusedNewPartnerIsStoredOnce() {
    int picks = 0;
    // The first pick is refused (picks becomes 1) and the second is accepted (picks becomes 2).
    TSupplierPickerFrm frm([&](const RClient&) { return ++picks == 2; }, nullptr, db_);
    // If the first done() emits no accepted, because the pick was refused and the editor stayed
    // open, done() is called again. This stands in for pressing "确定" a second time on the same
    // editor.
    frm.EditPartner = [](const RClient& record, const TPartnerEditorFrm::TStore& store) {
        TSupplierEditorFrm editor(record, store);
        editor.edtName1->setText(QStringLiteral("新供方"));
        QSignalSpy closed(&editor, &QDialog::accepted);
        editor.done(QDialog::Accepted);
        if (closed.count() == 1)
            return true;
        editor.done(QDialog::Accepted);
        return closed.count() == 1;
    };
    QSignalSpy accepted(&frm, &QDialog::accepted);
    frm.show();
    frm.NewClick();
    QCOMPARE(picks, 2);
    QCOMPARE(accepted.count(), 1);
    // Two OK presses still leave a single supplier row.
    QCOMPARE(Count(*db_, QStringLiteral("supplier")), 1);
}

LUMORA_UI_TEST_MAIN(PartnerPickerTest)
#include "ui_partnerpicker.moc"
