/*
 * Exercises TPutinBill2, the inbound stock document, on a fresh database for every test function,
 * since init opens a new database, logs in as sa and installs a prompt recorder, and cleanup tears
 * them down again. Records are built by NewPutin and saved, loaded, stepped through, removed or
 * audited. Other rows are often changed through raw SQL in between, to stand for other
 * workstations. The checks cover the NK code sequence per month, how line keys are kept or
 * replaced, refusals when the stored row no longer matches the held record, audit rights, the
 * after-write callback and its rollback, database errors, and distinct keys and codes when two
 * threads save at once.
 */
#include <QSqlQuery>
#include <QThread>
#include <QtTest/QTest>
#include <atomic>
#include <set>

#include "data/Abort.h"
#include "documents/DocumentFixture.h"
#include "documents/PutinBill2.h"
#include "support/TestSupport.h"

namespace {

// Fund is Qty times Price, so LineOf(1, 10, 1.5) carries 15.
RPutindl LineOf(qint64 wareId, double qty, double price) {
    RPutindl l;
    l.WareId = wareId;
    l.Qty = qty;
    l.Price = price;
    l.Fund = qty * price;
    return l;
}

// The header Fund is the sum of the line funds, so the lines (1, 10, 1.5) and (2, 4, 2) give 15 +
// 8 = 23, the total Load is later checked against. Billman is taken from the current login, so
// this must run after LogInAs.
RPutin NewPutin(std::initializer_list<RPutindl> lines = {LineOf(1, 10, 1.5)}) {
    RPutin r;
    r.BizDate = QDate(2026, 3, 15);
    r.HouseId = 1;
    r.SignId = 1;
    r.TypeId = 1;
    r.SupplierId = 1;
    r.HandmanId = 1;
    r.UserCode = QStringLiteral("U-1");
    r.BatchNo = QStringLiteral("B7");
    r.Note = QStringLiteral("首批");
    r.Billman = AppOperator().LoginId;
    r.Lines = lines;
    double total = 0;
    for (const RPutindl& l : r.Lines)
        total += l.Fund.toDouble();
    r.Fund = total;
    return r;
}

}  // namespace

class PutinBillTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveAndLoadRoundTrip();
    void businessDateHasNoTimeOfDay();
    void codeSequence_data();
    void codeSequence();
    void keepList_data();
    void keepList();
    void updateRefusals_data();
    void updateRefusals();
    void removeOutcomes_data();
    void removeOutcomes();
    void auditAndUnaudit();
    void switchCheckFollowsStoredState_data();
    void switchCheckFollowsStoredState();
    void auditNeedsRight();
    void afterWriteRefusalWritesNothing_data();
    void afterWriteRefusalWritesNothing();
    void afterWriteSeesDocument();
    void staleLineCannotTouchAnotherDocument();
    void databaseErrorRollsBackAndPassesOn();
    void stepping();
    void concurrentSavesGetDistinctKeysAndCodes();

private:
    TDatabase* db_ = nullptr;
    // Created in init and deleted in cleanup; auditAndUnaudit and auditNeedsRight read the prompt
    // texts it has collected.
    PromptRecorder* prompts_ = nullptr;
    RPutin SavedPutin();
};

void PutinBillTest::init() {
    // Each test function gets an empty database, so the first saved document always gets Id 1 and
    // line keys start at 1.
    db_ = new TDatabase(QStringLiteral("t_putin"));
    QVERIFY(OpenFreshTestDatabase(*db_));
    AddDocumentFixture(*db_);
    LogInAs(QStringLiteral("sa"));
    prompts_ = new PromptRecorder;
}

void PutinBillTest::cleanup() {
    // The recorder goes first, and the login is cleared last, so the next init starts with no
    // operator.
    delete prompts_;
    prompts_ = nullptr;
    delete db_;
    db_ = nullptr;
    AppOperator().Clear();
}

RPutin PutinBillTest::SavedPutin() {
    RPutin r = NewPutin({LineOf(1, 10, 1.5), LineOf(2, 4, 2)});
    QString msg;
    // QVERIFY can only return from a void function, so a failed save is logged here and the
    // caller's later checks fail instead.
    if (!TPutinBill2::Save(r, msg, {}, nullptr, *db_))
        qWarning("save failed: %s", qPrintable(msg));
    return r;
}

void PutinBillTest::saveAndLoadRoundTrip() {
    RPutin r = NewPutin({LineOf(1, 10, 1.5), LineOf(2, 4, 2)});
    // Starting with a non-empty message shows that a successful Save clears it.
    QString msg = QStringLiteral("old");
    QVERIFY(TPutinBill2::Save(r, msg, {}, nullptr, *db_));
    QVERIFY(msg.isEmpty());
    // On an empty database the header key is 1 and the two lines get keys 1 and 2, all written
    // back into the record.
    QCOMPARE(r.Id, 1);
    QCOMPARE(r.Code, CodeOf(QStringLiteral("NK"), *db_, 1));
    QVERIFY(r.BillTime.toDateTime().isValid());
    QCOMPARE(r.Lines[0].dlId, 1);
    QCOMPARE(r.Lines[1].dlId, 2);

    RPutin loaded;
    loaded.Id = r.Id;
    QVERIFY(TPutinBill2::Load(loaded, *db_));
    QCOMPARE(loaded.Code, r.Code);
    QCOMPARE(loaded.UserCode, QStringLiteral("U-1"));
    QCOMPARE(loaded.BizDate.toDate(), QDate(2026, 3, 15));
    // Load fills the display names from the related tables, while fields that were never set, such
    // as the department and the check time, stay null or empty.
    QCOMPARE(loaded.HouseName, QStringLiteral("甲库"));
    QCOMPARE(loaded.SupplierName, QStringLiteral("东方供应"));
    QCOMPARE(loaded.SignName, QStringLiteral("正常入库"));
    QCOMPARE(loaded.TypeName, QStringLiteral("采购"));
    QCOMPARE(loaded.HandmanName, QStringLiteral("张三"));
    QVERIFY(loaded.DeptId.isNull());
    QVERIFY(loaded.DeptName.isEmpty());
    QVERIFY(loaded.CheckTime.isNull());
    QCOMPARE(loaded.BatchNo, QStringLiteral("B7"));
    QCOMPARE(loaded.Note, QStringLiteral("首批"));
    QCOMPARE(loaded.Billman, QStringLiteral("sa"));
    QCOMPARE(loaded.BillTime.toDateTime(), r.BillTime.toDateTime());
    QCOMPARE(loaded.Fund.toDouble(), 23.0);
    QCOMPARE(loaded.Lines.size(), 2);
    QCOMPARE(loaded.Lines[1].WareCode, QStringLiteral("A002"));
    QCOMPARE(loaded.Lines[1].WarePackage, QStringLiteral("盒"));
    QCOMPARE(loaded.Lines[1].WareOutPrice.toDouble(), 3.0);
    QCOMPARE(loaded.Lines[1].WareCostId, 1);
    QCOMPARE(loaded.Lines[1].Qty.toDouble(), 4.0);
    // Each loaded line points back to its header through MastId.
    QCOMPARE(loaded.Lines[1].MastId, r.Id);

    RPutin missing;
    missing.Id = 99;
    // Load returns false for a key with no stored row.
    QVERIFY(!TPutinBill2::Load(missing, *db_));
}

void PutinBillTest::businessDateHasNoTimeOfDay() {
    // A date handed over with a time of day still counts on that day.
    RPutin r = NewPutin();
    r.BizDate = QDateTime(QDate(2026, 3, 15), QTime(14, 30));
    QString msg;
    QVERIFY2(TPutinBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));
    // Had the time of day been stored, the row would lie after midnight and fall outside BizDate
    // <= that day, so the count of 1 shows the time was dropped.
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin where BizDate<=%1")
                               .arg(db_->DateLiteral(QDate(2026, 3, 15)))),
             1);
    RPutin undated = NewPutin();
    // A null business date is stored as null rather than refused.
    undated.BizDate = QVariant();
    QVERIFY2(TPutinBill2::Save(undated, msg, {}, nullptr, *db_), qPrintable(msg));
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin where BizDate is null")), 1);
}

void PutinBillTest::codeSequence_data() {
    QTest::addColumn<QStringList>("stored");  // codes already there: "cur:0007", "prev:0042",
                                              // "next:0001"
    QTest::addColumn<int>("expected");        // sequence of the new code; 0 = refused
    QTest::newRow("first of the month") << QStringList() << 1;
    // Codes are NK, the server's yyMM and a four-digit sequence; the new code takes the highest
    // sequence of the current month plus one.
    QTest::newRow("next in the month") << QStringList{"cur:0001", "cur:0002"} << 3;
    QTest::newRow("gap keeps the highest") << QStringList{"cur:0005"} << 6;
    QTest::newRow("new month starts again") << QStringList{"prev:0042"} << 1;
    QTest::newRow("a later month never counts") << QStringList{"cur:0003", "next:0042"} << 4;
    QTest::newRow("beyond a thousand") << QStringList{"cur:0999", "cur:1000"} << 1001;
    QTest::newRow("last code of the month") << QStringList{"cur:9998"} << 9999;
    // The highest sequence already being 9999 refuses the save, even though lower numbers such as
    // 0001 are free.
    QTest::newRow("month used up") << QStringList{"cur:9999", "cur:0001"} << 0;
    // 10000 compares as a number above 9999, so a five-digit code also ends the month.
    QTest::newRow("five-digit code counts by number") << QStringList{"cur:9999", "cur:10000"} << 0;
}

void PutinBillTest::codeSequence() {
    QFETCH(QStringList, stored);
    QFETCH(int, expected);
    // The month comes from the server's clock, not the local one, matching the month the new code
    // is built from.
    const QDate today = db_->ServerNow().date();
    const QString cur = QStringLiteral("NK") + today.toString(QStringLiteral("yyMM"));
    const QString prev =
        QStringLiteral("NK") + today.addMonths(-1).toString(QStringLiteral("yyMM"));
    const QString next = QStringLiteral("NK") + today.addMonths(1).toString(QStringLiteral("yyMM"));
    int id = 0;
    for (const QString& s : stored) {
        const QString month = s.section(QLatin1Char(':'), 0, 0);
        const QString code = (month == QLatin1String("cur")    ? cur
                              : month == QLatin1String("prev") ? prev
                                                               : next) +
                             s.section(QLatin1Char(':'), 1);
        // Bare header rows with given keys are enough to hold codes; ++id numbers them from 1.
        db_->ExecSql(
            QStringLiteral("insert into putin(Id, Code, Billman) values(:Id, :Code, 'sa')"),
            {DBParam(QStringLiteral("Id"), ++id), DBParam(QStringLiteral("Code"), code)});
    }
    // Codes of another kind never count.
    db_->Execute(QStringLiteral("insert into takeout(Id, Code, Billman) values(1, '%1', 'sa')")
                     .arg(QStringLiteral("CK") + cur.mid(2) + QStringLiteral("0500")));

    RPutin r = NewPutin();
    QString msg;
    const bool saved = TPutinBill2::Save(r, msg, {}, nullptr, *db_);
    // A refused save leaves the record without key or code and writes neither a header nor lines.
    if (expected == 0) {
        QVERIFY(!saved);
        QCOMPARE(msg, BillCodesExhaustedText());
        QCOMPARE(r.Id, 0);
        QVERIFY(r.Code.isEmpty());
        QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin")), stored.size());
        QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl")), 0);
    } else {
        QVERIFY2(saved, qPrintable(msg));
        QCOMPARE(r.Code, cur + QStringLiteral("%1").arg(expected, 4, 10, QLatin1Char('0')));
        // NK (2) + yyMM (4) + sequence (4) gives 10 characters; for an expected value of 3 the
        // sequence is 0003.
        QCOMPARE(r.Code.size(), 10);
    }
}

void PutinBillTest::keepList_data() {
    QTest::addColumn<QList<int>>("kept");  // positions of the three saved lines still held
    QTest::addColumn<int>("added");
    QTest::newRow("middle line removed") << QList<int>{0, 2} << 0;
    QTest::newRow("one removed, one added") << QList<int>{1} << 1;
    QTest::newRow("all removed") << QList<int>{} << 0;
    QTest::newRow("all replaced by two new") << QList<int>{} << 2;
    QTest::newRow("all kept") << QList<int>{0, 1, 2} << 0;
}

void PutinBillTest::keepList() {
    QFETCH(QList<int>, kept);
    QFETCH(int, added);
    // Saving another document first gives its line key 1, so the edited document's lines hold keys
    // 2 to 4 and any line removal must stay within its own MastId.
    RPutin other = NewPutin({LineOf(3, 1, 1)});
    QString msg;
    QVERIFY(TPutinBill2::Save(other, msg, {}, nullptr, *db_));
    RPutin r = NewPutin({LineOf(1, 1, 1), LineOf(2, 2, 1), LineOf(3, 3, 1)});
    QVERIFY(TPutinBill2::Save(r, msg, {}, nullptr, *db_));

    RPutindls lines;
    // For "one removed, one added", kept {1} holds the qty 2 line and one qty 7 line is appended,
    // giving two lines.
    for (int i : kept)
        lines << r.Lines[i];
    for (int i = 0; i < added; ++i)
        lines << LineOf(2, 7 + i, 2);
    r.Lines = lines;
    // Saving the same record again drops the lines left out, keeps the held keys and inserts the
    // new lines.
    QVERIFY2(TPutinBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));

    RPutin loaded;
    loaded.Id = r.Id;
    QVERIFY(TPutinBill2::Load(loaded, *db_));
    QCOMPARE(loaded.Lines.size(), kept.size() + added);
    for (int i = 0; i < loaded.Lines.size(); ++i) {
        // The loaded lines come back in the record's order, each with the key the save wrote into
        // the record.
        QCOMPARE(loaded.Lines[i].dlId, r.Lines[i].dlId);
        QCOMPARE(loaded.Lines[i].Qty.toDouble(), r.Lines[i].Qty.toDouble());
    }
    // New lines get fresh keys; the other document keeps its line.
    for (int i = kept.size(); i < r.Lines.size(); ++i)
        QVERIFY(r.Lines[i].dlId > 1);
    QCOMPARE(
        CountOf(*db_, QStringLiteral("select count(*) from putindl where MastId=%1").arg(other.Id)),
        1);
}

void PutinBillTest::updateRefusals_data() {
    QTest::addColumn<QString>("meanwhile");  // SQL run by "another workstation"
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not the preparer")
        << QString() << "bob" << QStringLiteral("操作员bob不是单据的编制人sa,不允许修改.");
    QTest::newRow("audited meanwhile")
        << "update putin set Checkman='amy', CheckTime='2026-03-16 09:30:00'"
        << "sa" << QStringLiteral("单据已经被用户amy在2026-03-16 09:30:00时审核.");
    QTest::newRow("deleted meanwhile") << "delete from putindl; delete from putin"
                                       << "sa" << QStringLiteral("单据已经被删除.");
    // A newer document of the same preparer got the deleted newest document's key: only the
    // bill time tells them apart.
    QTest::newRow("deleted, key reused by the same preparer")
        << "delete from putindl; delete from putin; insert into putin(Id, Code, Billman, "
           "BillTime) values(1, 'NK-new', 'sa', '2030-01-02 08:00:00')"
        << "sa" << QStringLiteral("单据已经被删除.");
}

void PutinBillTest::updateRefusals() {
    QFETCH(QString, meanwhile);
    QFETCH(QString, login);
    QFETCH(QString, expected);
    RPutin r = SavedPutin();
    // The SQL runs on the test's own connection after the save, so the stored row differs from the
    // held record before Save compares them.
    for (const QString& sql : meanwhile.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        db_->Execute(sql);
    LogInAs(login);
    const RPutin held = r;
    // The record is changed in header, kept line, removed line and new line, so any partial write
    // would show in one of the counts below.
    r.UserCode = QStringLiteral("changed");
    r.Lines[0].Qty = 99;
    r.Lines.removeLast();
    r.Lines << LineOf(3, 5, 5);
    QString msg;
    QVERIFY(!TPutinBill2::Save(r, msg, {}, nullptr, *db_));
    QCOMPARE(msg, expected);
    QCOMPARE(r.Lines.last().dlId, 0);  // the record is handed back unchanged
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin where UserCode='changed'")),
             0);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl where Qty=99 or WareId=3")),
             0);
    // Only when nothing ran meanwhile are both saved lines still expected in place.
    if (meanwhile.isEmpty())
        QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl")), held.Lines.size());
}

void PutinBillTest::removeOutcomes_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("login");
    // The preparer check comes before the audit check: bob on an audited document gets the
    // preparer message.
    QTest::addColumn<QString>("expected");  // empty = removed
    QTest::newRow("removed") << QString() << "sa" << QString();
    QTest::newRow("deleted meanwhile") << "delete from putindl; delete from putin"
                                       << "sa" << QStringLiteral("记录已经被其他用户删除.");
    QTest::newRow("audited by another")
        << "update putin set Checkman='amy', CheckTime='2026-03-16 09:30:00'"
        << "sa" << QStringLiteral("单据已经被其他用户amy审核,不允许删除.");
    // Only the preparer deletes: the record's own Billman does not open another's document.
    QTest::newRow("not the preparer")
        << QString() << "bob" << QStringLiteral("操作员bob不是单据的编制人sa,不允许删除.");
    // The newest document's key is given again by max+1: another's document under the key
    // the stale record holds is left alone.
    QTest::newRow("deleted, key reused by another preparer")
        << "delete from putindl; delete from putin; insert into putin(Id, Code, Billman) "
           "values(1, 'NK-bob', 'bob')"
        << "sa" << QStringLiteral("记录已经被其他用户删除.");
    QTest::newRow("deleted, key reused by the same preparer")
        << "delete from putindl; delete from putin; insert into putin(Id, Code, Billman, "
           "BillTime) values(1, 'NK-new', 'sa', '2030-01-02 08:00:00')"
        << "sa" << QStringLiteral("记录已经被其他用户删除.");
    QTest::newRow("audited, not the preparer")
        << "update putin set Checkman='amy', CheckTime='2026-03-16 09:30:00'"
        << "bob" << QStringLiteral("操作员bob不是单据的编制人sa,不允许删除.");
}

void PutinBillTest::removeOutcomes() {
    QFETCH(QString, meanwhile);
    QFETCH(QString, login);
    QFETCH(QString, expected);
    const RPutin r = SavedPutin();
    // Lines are counted before the meanwhile SQL and headers after it, so the header check also
    // covers rows that SQL re-inserted.
    const qint64 linesBefore = CountOf(*db_, QStringLiteral("select count(*) from putindl"));
    for (const QString& sql : meanwhile.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        db_->Execute(sql);
    const qint64 headersBefore = CountOf(*db_, QStringLiteral("select count(*) from putin"));
    LogInAs(login);
    // Starting from a non-empty message shows that a successful Remove clears it.
    QString msg = QStringLiteral("old");
    const bool removed = TPutinBill2::Remove(r, msg, *db_);
    QCOMPARE(msg, expected);
    QCOMPARE(removed, expected.isEmpty());
    if (removed) {
        QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin")), 0);
        QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl")), 0);
    } else {
        QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin")), headersBefore);
    }
    if (!removed && !meanwhile.startsWith(QLatin1String("delete"))) {
        // A refused delete leaves the lines in place.
        QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl")), linesBefore);
    }
}

void PutinBillTest::auditAndUnaudit() {
    RPutin r = SavedPutin();
    // The rights list holds 26, the number the refusal prompt in auditNeedsRight names.
    LogInAs(QStringLiteral("amy"), QStringLiteral(",26,"));
    QString msg;
    // On an unaudited row SwitchCheck audits, writing the checker and check time into both the
    // record and the stored row.
    QVERIFY(TPutinBill2::SwitchCheck(r, msg, *db_));
    QCOMPARE(r.Checkman, QStringLiteral("amy"));
    QVERIFY(r.CheckTime.toDateTime().isValid());
    RPutin stored;
    stored.Id = r.Id;
    QVERIFY(TPutinBill2::Load(stored, *db_));
    QCOMPARE(stored.Checkman, QStringLiteral("amy"));
    QCOMPARE(stored.CheckTime.toDateTime(), r.CheckTime.toDateTime());

    // An audited document refuses the preparer's update.
    LogInAs(QStringLiteral("sa"));
    RPutin edit = stored;
    QVERIFY(!TPutinBill2::Save(edit, msg, {}, nullptr, *db_));
    QVERIFY(msg.startsWith(QStringLiteral("单据已经被用户amy在")));

    // Only the auditor may undo the audit, even the super user may not.
    prompts_->Clear();
    // A checker mismatch is refused with an Info prompt and a false return rather than an
    // exception, and the stored audit stays.
    QVERIFY(!TPutinBill2::SwitchCheck(r, msg, *db_));
    QCOMPARE(prompts_->Texts(),
             QStringList{FramePromptText(
                 TPromptKind::Info, QStringLiteral("不能反审核该单据,因为您不是该单据的审核人."))});
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin where Checkman='amy'")), 1);

    LogInAs(QStringLiteral("amy"), QStringLiteral(",26,"));
    // A second switch by the checker undoes the audit, clearing both fields in the record and in
    // the row.
    QVERIFY(TPutinBill2::SwitchCheck(r, msg, *db_));
    QVERIFY(r.Checkman.isEmpty());
    QVERIFY(r.CheckTime.isNull());
    QVERIFY(TPutinBill2::Load(stored, *db_));
    QVERIFY(stored.Checkman.isEmpty());
    QVERIFY(stored.CheckTime.isNull());
}

void PutinBillTest::switchCheckFollowsStoredState_data() {
    // Empty means the record is unaudited, so SwitchCheck tries to audit; a name means the test
    // first audits as that user, so SwitchCheck tries to undo it.
    QTest::addColumn<QString>("heldCheckman");  // what the editor's record shows
    QTest::addColumn<QString>("stored");        // SQL putting the stored row in another state
    QTest::addColumn<QString>("message");
    // Expected value of msg after the refused switch; the two un-audit rows expect it empty.
    QTest::newRow("audit of a row audited meanwhile")
        << QString() << "update putin set Checkman='bob', CheckTime='2026-03-16 09:30:00'"
        << "单据已经被用户bob在2026-03-16 09:30:00时审核.";
    QTest::newRow("un-audit of a row un-audited meanwhile")
        << "amy"
        << "update putin set Checkman='', CheckTime=null"
        << "";
    QTest::newRow("un-audit of a row audited again by another")
        << "amy"
        << "update putin set Checkman='bob', CheckTime='2026-03-16 09:30:00'"
        << "";
    QTest::newRow("audit of a deleted row") << QString() << "delete from putindl; delete from putin"
                                            << "单据已经被删除.";
    QTest::newRow("un-audit of a deleted row") << "amy"
                                               << "delete from putindl; delete from putin"
                                               << "单据已经被删除.";
}

void PutinBillTest::switchCheckFollowsStoredState() {
    QFETCH(QString, heldCheckman);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    RPutin r = SavedPutin();
    QString msg;
    if (!heldCheckman.isEmpty()) {
        LogInAs(heldCheckman, QStringLiteral(",26,"));
        QVERIFY(TPutinBill2::SwitchCheck(r, msg, *db_));
    }
    // The stored row is changed after the record was taken, so SwitchCheck must decide from the
    // stored state, not from the record's Checkman.
    for (const QString& sql : stored.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        db_->Execute(sql);
    const qint64 auditedBefore =
        CountOf(*db_, QStringLiteral("select count(*) from putin where CheckTime is not null"));
    const RPutin held = r;
    // Every row is refused, and the record, the number of audited rows and the absence of any amy
    // audit all stay as they were.
    QVERIFY(!TPutinBill2::SwitchCheck(r, msg, *db_));
    QCOMPARE(msg, message);
    QCOMPARE(r.Checkman, held.Checkman);
    QCOMPARE(r.CheckTime, held.CheckTime);
    QCOMPARE(
        CountOf(*db_, QStringLiteral("select count(*) from putin where CheckTime is not null")),
        auditedBefore);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin where Checkman='amy'")), 0);
}

void PutinBillTest::auditNeedsRight() {
    RPutin r = SavedPutin();
    // Bob's rights list lacks 26, so SwitchCheck shows the rights prompt and throws EAbort before
    // touching the row.
    LogInAs(QStringLiteral("bob"), QStringLiteral(",16,27,"));
    QString msg;
    QVERIFY_THROWS_EXCEPTION(EAbort, TPutinBill2::SwitchCheck(r, msg, *db_));
    QCOMPARE(prompts_->Last(),
             FramePromptText(TPromptKind::Info,
                             QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(26).")));
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin where CheckTime is null")),
             1);
}

void PutinBillTest::afterWriteRefusalWritesNothing_data() {
    QTest::addColumn<bool>("existing");
    QTest::newRow("new document") << false;
    QTest::newRow("existing document") << true;
}

void PutinBillTest::afterWriteRefusalWritesNothing() {
    QFETCH(bool, existing);
    // The existing document has two stored lines; the new one has none yet.
    RPutin r = existing ? SavedPutin() : NewPutin({LineOf(1, 1, 1), LineOf(2, 2, 2)});
    const qint64 headers = CountOf(*db_, QStringLiteral("select count(*) from putin"));
    if (existing) {
        r.Lines.removeFirst();
        r.Lines[0].Qty = 50;
        r.Lines << LineOf(3, 9, 9);
        r.UserCode = QStringLiteral("changed");
    }
    const RPutin held = r;
    QString msg = QStringLiteral("old");
    // The after-write callback returns false, which refuses the save without a message.
    QVERIFY(!TPutinBill2::Save(
        r, msg, [](QObject*, const RPutin&) { return false; }, nullptr, *db_));
    QVERIFY(msg.isEmpty());
    // The key, the code and the new line's key are put back as they were held, so the record can
    // be saved again.
    QCOMPARE(r.Id, held.Id);
    QCOMPARE(r.Code, held.Code);
    QCOMPARE(r.Lines.last().dlId, held.Lines.last().dlId);
    // The whole write is undone: no new header, the header change and the changed or added lines
    // are gone, and the stored line count is unchanged.
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin")), headers);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin where UserCode='changed'")),
             0);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl")), existing ? 2 : 0);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl where Qty=50 or WareId=3")),
             0);
    // The same record saves once the check lets it through.
    QVERIFY2(TPutinBill2::Save(r, msg, {}, nullptr, *db_), qPrintable(msg));
    // A new document still gets sequence 1, so the refused attempt did not use up a code number.
    QCOMPARE(r.Code, existing ? held.Code : CodeOf(QStringLiteral("NK"), *db_, 1));
}

void PutinBillTest::afterWriteSeesDocument() {
    RPutin r = NewPutin({LineOf(1, 1, 1), LineOf(2, 2, 2)});
    qint64 linesSeen = -1;
    qint64 idSeen = 0;
    QString msg;
    TDatabase* db = db_;
    QVERIFY(TPutinBill2::Save(
        r, msg,
        [&](QObject*, const RPutin& bill) {
            idSeen = bill.Id;
            linesSeen = CountOf(
                *db, QStringLiteral("select count(*) from putindl where MastId=%1").arg(bill.Id));
            return true;
        },
        nullptr, *db_));
    QCOMPARE(idSeen, r.Id);
    QCOMPARE(linesSeen, 2);
}

void PutinBillTest::staleLineCannotTouchAnotherDocument() {
    const RPutin a = SavedPutin();
    RPutin b = NewPutin({LineOf(3, 1, 1)});
    QString msg;
    QVERIFY(TPutinBill2::Save(b, msg, {}, nullptr, *db_));
    // An editor of b holds a line key that belongs to a.
    b.Lines[0].dlId = a.Lines[0].dlId;
    b.Lines[0].Qty = 77;
    // The save is refused with this fixed message, and neither a's two lines nor b's single line
    // change.
    QVERIFY(!TPutinBill2::Save(b, msg, {}, nullptr, *db_));
    QCOMPARE(msg, QStringLiteral("主表insert未返回正确标识,原因未知."));
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl where Qty=77")), 0);
    QCOMPARE(
        CountOf(*db_, QStringLiteral("select count(*) from putindl where MastId=%1").arg(a.Id)),
        a.Lines.size());
    QCOMPARE(
        CountOf(*db_, QStringLiteral("select count(*) from putindl where MastId=%1").arg(b.Id)), 1);
}

void PutinBillTest::databaseErrorRollsBackAndPassesOn() {
    RPutin r = NewPutin({LineOf(1, 1, 1), LineOf(999, 1, 1)});  // no ware 999
    QString msg;
    // The error from the missing ware passes out of Save as EDatabaseError after the transaction
    // is ended and the header key in the record is reset to 0.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, TPutinBill2::Save(r, msg, {}, nullptr, *db_));
    QVERIFY(!db_->InTransaction());
    QCOMPARE(r.Id, 0);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putin")), 0);
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl")), 0);
}

void PutinBillTest::stepping() {
    qint64 last = -1;
    // On an empty table LastId returns false and sets the key to 0.
    QVERIFY(!TPutinBill2::LastId(last, *db_));
    QCOMPARE(last, 0);
    for (int id : {2, 5, 9})
        db_->Execute(
            QStringLiteral("insert into putin(Id, Code, Billman) values(%1, 'X%1', 'sa')").arg(id));
    QVERIFY(TPutinBill2::LastId(last, *db_));
    QCOMPARE(last, 9);
    // Each case is {key, prior, next}: 0 stands for none, so key 0 steps to the first row 2, 9 has
    // no next, and the unsaved key 7 steps to its neighbours 5 and 9.
    const QList<QList<int>> cases{{0, 0, 2}, {2, 0, 5}, {5, 2, 9}, {9, 5, 0}, {7, 5, 9}};
    for (const QList<int>& c : cases) {
        RPutin r;
        r.Id = c[0];
        QCOMPARE(TPutinBill2::PriorId(r, *db_), c[1]);
        QCOMPARE(TPutinBill2::NextId(r, *db_), c[2]);
    }
}

namespace {

// Saves documents on its own connection to the test database.
class SaverThread : public QThread {
public:
    SaverThread(QString connection, int count, int index)
        : connection_(std::move(connection)), count_(count), index_(index) {}
    // Code, header key and line keys of every document this thread saved, in save order.
    QStringList Codes;
    QList<qint64> Ids;
    QList<qint64> LineIds;
    // First failure from connecting, a refused save or a database error; empty when all saves
    // succeeded.
    QString Error;

protected:
    void run() override {
        // Each thread names its own connection by index, so the two threads never share a
        // connection name.
        TDatabase db(QStringLiteral("t_saver%1").arg(index_));
        if (!db.TryConnect(connection_, &Error))
            return;
        try {
            for (int i = 0; i < count_; ++i) {
                RPutin r = NewPutin({LineOf(1, 1, 1), LineOf(2, 1, 1)});
                // The preparer is set explicitly rather than left to the login value NewPutin
                // read.
                r.Billman = QStringLiteral("sa");
                QString msg;
                if (!TPutinBill2::Save(r, msg, {}, nullptr, db)) {
                    Error = msg;
                    return;
                }
                Codes << r.Code;
                Ids << r.Id;
                for (const RPutindl& l : r.Lines)
                    LineIds << l.dlId;
            }
        } catch (const EDatabaseError& e) {
            Error = e.Message();
        }
    }

private:
    QString connection_;
    int count_;
    int index_;
};

}  // namespace

void PutinBillTest::concurrentSavesGetDistinctKeysAndCodes() {
    // Two threads of 12 give 24 documents and, with two lines each, 48 line keys.
    const int perThread = 12;
    SaverThread a(db_->ConnectionString(), perThread, 1);
    SaverThread b(db_->ConnectionString(), perThread, 2);
    a.start();
    b.start();
    QVERIFY(a.wait());
    QVERIFY(b.wait());
    QVERIFY2(a.Error.isEmpty(), qPrintable(a.Error));
    QVERIFY2(b.Error.isEmpty(), qPrintable(b.Error));
    const QStringList codes = a.Codes + b.Codes;
    const std::set<QString> distinctCodes(codes.begin(), codes.end());
    // Every code, header key and line key must be unique across both threads.
    QCOMPARE(int(distinctCodes.size()), 2 * perThread);
    const QList<qint64> ids = a.Ids + b.Ids;
    QCOMPARE(int(std::set<qint64>(ids.begin(), ids.end()).size()), 2 * perThread);
    const QList<qint64> lineIds = a.LineIds + b.LineIds;
    QCOMPARE(int(std::set<qint64>(lineIds.begin(), lineIds.end()).size()), 4 * perThread);
    // The set sorts the codes; with a fixed four-digit sequence the last one is the highest, and
    // sequence 24 among 24 distinct codes means no number was skipped.
    QCOMPARE(*distinctCodes.rbegin(), CodeOf(QStringLiteral("NK"), *db_, 2 * perThread));
    QCOMPARE(CountOf(*db_, QStringLiteral("select count(*) from putindl")), 4 * perThread);
}

LUMORA_TEST_MAIN(PutinBillTest)
#include "db_putinbill.moc"
