/*
 * Tests settings kept in the keyvalue, options and company tables, and the values the application
 * derives from them. TKeyValue is checked for converting reads with defaults, and SetValues for
 * all-or-nothing writes, using a database trigger that refuses one key. TKeyValue2 keeps cached
 * rows, which ResetKeyValues closes before altering the table. LoadAppSettings is checked for
 * turning stored keys into captions, flags and number formats. Pick lists are checked for key
 * order and saving, and the company record for load, save, its GBK byte count and the edit-window
 * loop, driven by a scripted dialog and prompter. All tests share one database opened once.
 */
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest/QTest>

#include "data/AppSettings.h"
#include "data/Captions.h"
#include "data/Company.h"
#include "data/KeyValue.h"
#include "data/KeyValue2.h"
#include "data/LoadAppSettings.h"
#include "data/NumberFormats.h"
#include "data/Operator.h"
#include "data/PickListSet.h"
#include "data/ProjRepVariables.h"
#include "support/TestSupport.h"

namespace {

// Returns the first column of the first row, or an invalid QVariant when there is no row.
QVariant Scalar(const QString& sql) {
    TDatabase& db = AppDatabase();
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    return q.next() ? q.value(0) : QVariant();
}

void Exec(const QString& sql) {
    AppDatabase().Execute(sql);
}

// Forgets the cached keyvalue rows after the table was changed behind their back.
void ResetKeyValues(const QString& sql) {
    AppKeyValue2().Close();
    Exec(sql);
}

// A company window that answers from a script: each Execute takes the next entry, applies its
// values when it is an OK and records what it was shown.
class ScriptedCompanyDialog : public TCompanyDialog {
public:
    // One scripted answer. ok false stands for Cancel and leaves the company untouched.
    struct Step {
        bool ok;
        QString name;
        int id;
    };
    QList<Step> Steps;
    QStringList Shown;  // company names the dialog was filled with
    // The readOnly flag passed to each Execute, in call order.
    QList<bool> ReadOnly;

    // Records the shown name and flag before taking a step, so the final Cancel on an empty script
    // is recorded as well.
    bool Execute(TCompany& company, bool readOnly) override {
        Shown << company.CompanyName;
        ReadOnly << readOnly;
        if (Steps.isEmpty())
            return false;
        const Step step = Steps.takeFirst();
        if (step.ok) {
            company.CompanyName = step.name;
            company.Id = step.id;
        }
        return step.ok;
    }
};

}  // namespace

// The tests share one database and the single AppKeyValue and AppKeyValue2 instances, so most
// tests delete the keys they use before relying on them.
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void valueReadBack_data();
    void valueReadBack();
    void missingValueGivesDefault();
    void setValueInsertsThenUpdates();
    void setValuesStoresAllOrNone();

    void readIntInsertsMissingRow();
    void writeIntInsertsMissingRow();
    void booleanPropertiesShareRows();
    void writeRowKeepsOtherColumnsApart();

    void numberFormatsFromDecimals_data();
    void numberFormatsFromDecimals();
    void loadAppSettingsReadsStoredValues();
    void loadAppSettingsOnMissingRows();

    void pickListsOnEmptyTable();
    void pickListsStoreAndKeepOrder();

    void companySaveIntoEmptyTable();
    void companyUpdatesItsRow();
    void hasCompanyNameCountsGbkBytes_data();
    void hasCompanyNameCountsGbkBytes();
    void editCompanyPaths();
    void printVariables();
};

void SettingsTest::initTestCase() {
    QVERIFY(OpenFreshTestDatabase(AppDatabase()));
}

void SettingsTest::cleanupTestCase() {
    AppKeyValue2().Close();
    AppPickLists().Close();
    AppDatabase().SetConnected(false);
}

// Expected reads: GetStr gives the stored text, with booleans as "True" and "False". GetInt
// converts only whole-number values and otherwise returns the default -7. GetBool reads 0 as false
// and other integers, true or "true" as true. For "abc", "2.5" or empty text, GetBool follows its
// default.
void SettingsTest::valueReadBack_data() {
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QString>("asStr");
    QTest::addColumn<int>("asInt");   // with default -7
    QTest::addColumn<int>("asBool");  // 0, 1, or -1 for "the default"
    QTest::newRow("text") << QVariant(QStringLiteral("品名")) << "品名" << -7 << -1;
    QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << "abc" << -7 << -1;
    QTest::newRow("integer") << QVariant(15) << "15" << 15 << 1;
    QTest::newRow("zero") << QVariant(0) << "0" << 0 << 0;
    QTest::newRow("negative") << QVariant(-3) << "-3" << -3 << 1;
    QTest::newRow("true") << QVariant(true) << "True" << -7 << 1;
    QTest::newRow("false") << QVariant(false) << "False" << -7 << 0;
    QTest::newRow("true as text") << QVariant(QStringLiteral("true")) << "true" << -7 << 1;
    QTest::newRow("fraction") << QVariant(2.5) << "2.5" << -7 << -1;
    QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << "" << -7 << -1;
    QTest::newRow("integer text") << QVariant(QStringLiteral("2")) << "2" << 2 << 1;
}

void SettingsTest::valueReadBack() {
    QFETCH(QVariant, written);
    QFETCH(QString, asStr);
    QFETCH(int, asInt);
    QFETCH(int, asBool);
    TKeyValue& kv = AppKeyValue();
    // Every data row overwrites key 900, so each row reads back only its own value.
    kv.SetValue(900, written);
    QCOMPARE(kv.GetStr(900, QStringLiteral("default")), asStr);
    QCOMPARE(kv.GetInt(900, -7), asInt);
    // Read with both defaults: a converted value ignores the default, an unconvertible one
    // follows it.
    if (asBool < 0) {
        QCOMPARE(kv.GetBool(900, true), true);
        QCOMPARE(kv.GetBool(900, false), false);
    } else {
        QCOMPARE(kv.GetBool(900, true), asBool == 1);
        QCOMPARE(kv.GetBool(900, false), asBool == 1);
    }
}

void SettingsTest::missingValueGivesDefault() {
    // With the row gone, the value is null and every getter returns its default.
    Exec(QStringLiteral("delete from keyvalue where KeyId=40"));
    TKeyValue& kv = AppKeyValue();
    QVERIFY(kv.GetValue(40).isNull());
    QCOMPARE(kv.GetBool(40, true), true);
    QCOMPARE(kv.GetInt(40, 5), 5);
    QCOMPARE(kv.GetStr(40, QStringLiteral("x")), QStringLiteral("x"));
    // A row made by the typed style has a Null Value: still the default.
    Exec(QStringLiteral("insert into keyvalue(KeyId) values (40)"));
    QVERIFY(kv.GetValue(40).isNull());
    QCOMPARE(kv.GetBool(40, true), true);
    Exec(QStringLiteral("delete from keyvalue where KeyId=40"));
}

void SettingsTest::setValueInsertsThenUpdates() {
    Exec(QStringLiteral("delete from keyvalue where KeyId=901"));
    TKeyValue& kv = AppKeyValue();
    // The second write updates the row made by the first, so one row remains. The quote in the
    // text is stored as data.
    kv.SetValue(901, 3);
    kv.SetValue(901, QStringLiteral("o'neil"));
    QCOMPARE(Scalar(QStringLiteral("select count(*) from keyvalue where KeyId=901")).toInt(), 1);
    QCOMPARE(kv.GetStr(901, QString()), QStringLiteral("o'neil"));
}

void SettingsTest::setValuesStoresAllOrNone() {
    Exec(QStringLiteral("delete from keyvalue where KeyId>=901 and KeyId<=904"));
    TKeyValue& kv = AppKeyValue();
    // 901 holds "old" so that the rollback can be seen to restore it.
    kv.SetValue(901, QStringLiteral("old"));
    // The database refuses key 903, after 901 and 902 were written.
    QSqlQuery q(AppDatabase().Db());
    // The trigger depends on the backend: a plpgsql function plus trigger on the server, or a
    // SQLite trigger with a when clause otherwise. Both raise an error for key 903 only.
    const QStringList refuse =
        AppDatabase().IsServer()
            ? QStringList{"create function refuse_903() returns trigger language plpgsql as $$ "
                          "begin if new.KeyId = 903 then raise exception 'refused'; end if; "
                          "return new; end $$",
                          "create trigger refuse_903 before insert or update on keyvalue "
                          "for each row execute function refuse_903()"}
            : QStringList{"create trigger refuse_903 before insert on keyvalue when "
                          "new.KeyId=903 begin select raise(abort, 'refused'); end"};
    for (const QString& sql : refuse)
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    const QList<QPair<int, QVariant>> values{
        {901, QStringLiteral("new")}, {902, 2}, {903, 3}, {904, true}};
    // The write of 903 fails inside SetValues. Afterwards no transaction is open, 901 is back to
    // "old", and neither 902 nor 904 was kept.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, kv.SetValues(values));
    QVERIFY(!AppDatabase().InTransaction());
    QCOMPARE(kv.GetStr(901, QString()), QStringLiteral("old"));
    QCOMPARE(Scalar(QStringLiteral("select count(*) from keyvalue where KeyId>=902 and "
                                   "KeyId<=904"))
                 .toInt(),
             0);

    // PostgreSQL's drop trigger needs the table name; SQLite's form takes none.
    QVERIFY(q.exec(QStringLiteral("drop trigger refuse_903") +
                   (AppDatabase().IsServer() ? QStringLiteral(" on keyvalue") : QString())));
    // Without the trigger, the same batch stores all four values.
    kv.SetValues(values);
    QCOMPARE(kv.GetStr(901, QString()), QStringLiteral("new"));
    QCOMPARE(kv.GetInt(903, 0), 3);
    QCOMPARE(kv.GetBool(904, false), true);
}

void SettingsTest::readIntInsertsMissingRow() {
    ResetKeyValues(QStringLiteral("delete from keyvalue where KeyId=41"));
    TKeyValue2& kv2 = AppKeyValue2();
    // Reading a missing key returns 0 and inserts its row, leaving exactly one row for 41.
    QCOMPARE(kv2.ReadInt(41), 0);
    QCOMPARE(Scalar(QStringLiteral("select count(*) from keyvalue where KeyId=41")).toInt(), 1);
    // The cache holds the new row: reading again inserts nothing.
    QCOMPARE(kv2.ReadInt(41), 0);
    QCOMPARE(Scalar(QStringLiteral("select count(*) from keyvalue where KeyId=41")).toInt(), 1);
}

void SettingsTest::writeIntInsertsMissingRow() {
    ResetKeyValues(QStringLiteral("delete from keyvalue where KeyId=37"));
    TKeyValue2& kv2 = AppKeyValue2();
    // WriteInt also inserts a missing row, returns true and stores the value in the Vint column.
    QVERIFY(kv2.WriteInt(37, 2));
    QCOMPARE(Scalar(QStringLiteral("select Vint from keyvalue where KeyId=37")).toInt(), 2);
    QCOMPARE(kv2.ReadInt(37), 2);
    // A second reader of the table sees the stored value.
    TKeyValue2 other;
    QCOMPARE(other.ReadInt(37), 2);
}

void SettingsTest::booleanPropertiesShareRows() {
    // After keys 0 to 2 are deleted, FeedbackPrompt reads false. After all three flags are set, a
    // fresh instance reads them back, and exactly three rows exist for those keys.
    ResetKeyValues(QStringLiteral("delete from keyvalue where KeyId in (0, 1, 2)"));
    TKeyValue2& kv2 = AppKeyValue2();
    QCOMPARE(kv2.FeedbackPrompt(), false);
    kv2.SetFeedbackPrompt(true);
    kv2.SetDailyTipPrompt(false);
    kv2.SetGetStartPrompt(true);
    TKeyValue2 fresh;
    QCOMPARE(fresh.FeedbackPrompt(), true);
    QCOMPARE(fresh.DailyTipPrompt(), false);
    QCOMPARE(fresh.GetStartPrompt(), true);
    QCOMPARE(
        Scalar(QStringLiteral("select count(*) from keyvalue where KeyId in (0, 1, 2)")).toInt(),
        3);
}

void SettingsTest::writeRowKeepsOtherColumnsApart() {
    ResetKeyValues(QStringLiteral("delete from keyvalue where KeyId=902"));
    // Key 902 gets a Value through TKeyValue first. The final check shows that WriteRow filled
    // Vstr, Vbool, Vfloat and Vint but left that Value alone.
    AppKeyValue().SetValue(902, QStringLiteral("kept"));
    TKeyValue2& kv2 = AppKeyValue2();
    // No row for the update yet in a fresh key: the insert path; then the update path.
    QVERIFY(kv2.WriteRow(903, QStringLiteral("s"), true, 1.5, 4));
    QVERIFY(kv2.WriteRow(902, QStringLiteral("文本"), false, 2.25, 9));
    QVERIFY(kv2.LocateKey(902));
    QCOMPARE(kv2.VstrFld->AsString(), QStringLiteral("文本"));
    QCOMPARE(kv2.VfloatFld->AsFloat(), 2.25);
    QCOMPARE(kv2.VintFld->AsInteger(), 9);
    QCOMPARE(kv2.VboolFld->AsBoolean(), false);
    QCOMPARE(AppKeyValue().GetStr(902, QString()), QStringLiteral("kept"));
    QCOMPARE(Scalar(QStringLiteral("select Vfloat from keyvalue where KeyId=903")).toDouble(), 1.5);
}

void SettingsTest::numberFormatsFromDecimals_data() {
    QTest::addColumn<QVariant>("qty");
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<QString>("qtyFormat");
    QTest::addColumn<QString>("priceFormat");
    // Key 6 holds the quantity decimals and key 7 the price decimals. n decimals give "0."
    // followed by n zeros, for example 3 gives "0.000". Zero, a missing row or text that is not a
    // number gives "0.".
    QTest::newRow("three and two") << QVariant(3) << QVariant(2) << "0.000"
                                   << "0.00";
    QTest::newRow("zero") << QVariant(0) << QVariant(0) << "0."
                          << "0.";
    QTest::newRow("missing") << QVariant() << QVariant() << "0."
                             << "0.";
    QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << QVariant(4) << "0."
                                  << "0.0000";
}

void SettingsTest::numberFormatsFromDecimals() {
    QFETCH(QVariant, qty);
    QFETCH(QVariant, price);
    QFETCH(QString, qtyFormat);
    QFETCH(QString, priceFormat);
    Exec(QStringLiteral("delete from keyvalue where KeyId in (6, 7)"));
    if (qty.isValid())
        AppKeyValue().SetValue(6, qty);
    if (price.isValid())
        AppKeyValue().SetValue(7, price);
    // Presets the formats to other values, so the compares show that LoadAppSettings rewrote them.
    // The fund format comes out as "0.00" in every case.
    SetNumberFormats(9, 9);
    LoadAppSettings();
    QCOMPARE(QtyFormat, qtyFormat);
    QCOMPARE(PriceFormat, priceFormat);
    QCOMPARE(FundFormat, QStringLiteral("0.00"));
}

void SettingsTest::loadAppSettingsReadsStoredValues() {
    TKeyValue& kv = AppKeyValue();
    // From the asserts, keys 10, 20 and 34 hold caption texts, key 15 the negative-stock mode, key
    // 40 the duplicate-wares flag, and TKeyValue2 key 38 the client search index.
    kv.SetValue(10, QStringLiteral("货名"));
    kv.SetValue(20, QStringLiteral("收货单位"));
    kv.SetValue(34, QStringLiteral("说明"));
    kv.SetValue(15, 2);
    kv.SetValue(40, false);
    AppKeyValue2().WriteInt(38, 3);
    LoadAppSettings();
    QCOMPARE(AppCaptions().WareName, QStringLiteral("货名"));
    QCOMPARE(AppCaptions().ClientWord, QStringLiteral("收货单位"));
    QCOMPARE(AppCaptions().ClientNote, QStringLiteral("说明"));
    QCOMPARE(AppCaptions().WarePartNo, QStringLiteral("规格"));
    QCOMPARE(AppSettings().NegativeStockControl, 2);
    QCOMPARE(AppSettings().AllowDuplicateWares, false);
    QCOMPARE(AppSettings().ClientSearchIndex, 3);
}

void SettingsTest::loadAppSettingsOnMissingRows() {
    // With keys 11, 15, 39 and 40 gone, LoadAppSettings overwrites the presets: an empty
    // part-number caption, stock control 0, duplicates allowed and search index 0. The load also
    // recreates the row for key 39.
    ResetKeyValues(QStringLiteral("delete from keyvalue where KeyId in (11, 15, 39, 40)"));
    AppSettings().NegativeStockControl = 1;
    AppSettings().AllowDuplicateWares = false;
    AppSettings().WareSearchIndex = 5;
    LoadAppSettings();
    QCOMPARE(AppCaptions().WarePartNo, QString());
    QCOMPARE(AppSettings().NegativeStockControl, 0);
    QCOMPARE(AppSettings().AllowDuplicateWares, true);
    QCOMPARE(AppSettings().WareSearchIndex, 0);
    QCOMPARE(Scalar(QStringLiteral("select count(*) from keyvalue where KeyId=39")).toInt(), 1);
}

void SettingsTest::pickListsOnEmptyTable() {
    Exec(QStringLiteral("delete from options"));
    TPickListSet lists;
    QCOMPARE(lists.Count(), 0);
    QCOMPARE(lists.GetList(0), QString());
    // SetCount(6) on the empty table inserts rows keyed 1 to 6, each with an empty list.
    lists.SetCount(6);
    QCOMPARE(lists.Count(), 6);
    QSqlQuery q = AppDatabase().NewQuery();
    AppDatabase().RunQuery(q, QStringLiteral("select [Key], List from options order by [Key]"), {},
                           {}, true);
    QList<int> keys;
    while (q.next()) {
        keys << q.value(0).toInt();
        QCOMPARE(q.value(1).toString(), QString());
    }
    QCOMPARE(keys, (QList<int>{1, 2, 3, 4, 5, 6}));
    // Raising the count to what exists adds nothing.
    lists.SetCount(6);
    QCOMPARE(Scalar(QStringLiteral("select count(*) from options")).toInt(), 6);
}

void SettingsTest::pickListsStoreAndKeepOrder() {
    Exec(QStringLiteral("delete from options"));
    // Inserted out of key order. Lists are indexed by ascending key, so index 0 is key 3 and index
    // 1 is key 7.
    Exec(QStringLiteral("insert into options([Key], [Label], List) values (7, 'b', 'b1')"));
    Exec(QStringLiteral("insert into options([Key], [Label], List) values (3, 'a', 'a1')"));
    TPickListSet lists;
    QCOMPARE(lists.GetList(0), QStringLiteral("a1"));
    QCOMPARE(lists.GetList(1), QStringLiteral("b1"));
    lists.SetCount(3);  // a new row keyed above the maximum
    // With false, SetList changes only the held list; key 3 still reads "a1" in the table until
    // SaveAll.
    lists.SetList(0, QStringLiteral("个\n箱"), false);
    lists.SetList(2, QStringLiteral("new"), false);
    QCOMPARE(Scalar(QStringLiteral("select List from options where [Key]=3")).toString(),
             QStringLiteral("a1"));
    lists.SetList(1, QStringLiteral("b2"), true);  // stored at once, alone
    QCOMPARE(Scalar(QStringLiteral("select List from options where [Key]=7")).toString(),
             QStringLiteral("b2"));
    QCOMPARE(Scalar(QStringLiteral("select List from options where [Key]=3")).toString(),
             QStringLiteral("a1"));
    lists.SaveAll();
    TOptions options;
    QVERIFY(options.Load());
    QCOMPARE(options.GetList(0), QStringLiteral("个\n箱"));
    QCOMPARE(options.GetList(1), QStringLiteral("b2"));
    QCOMPARE(options.GetList(2), QStringLiteral("new"));
    // The row added by SetCount(3) got key 8, one above the largest existing key, 7.
    QCOMPARE(Scalar(QStringLiteral("select [Key] from options where List='new'")).toInt(), 8);
    // Storing clears the labels.
    QCOMPARE(Scalar(QStringLiteral("select count(*) from options where [Label]<>''")).toInt(), 0);
}

void SettingsTest::companySaveIntoEmptyTable() {
    Exec(QStringLiteral("delete from company"));
    TCompany c;
    // Presets that LoadCompany must clear on an empty table: afterwards Id is 0, the name is empty
    // and Updated is false.
    c.CompanyName = QStringLiteral("old");
    c.Id = 5;
    c.Updated = true;
    c.LoadCompany();
    QCOMPARE(c.Id, 0);
    QCOMPARE(c.CompanyName, QString());
    QCOMPARE(c.Updated, false);
    c.CompanyName = QStringLiteral("星光电子有限公司");
    c.Profile = QStringLiteral("第一行\r\n第二行");
    // Saving into the empty table inserts one row with Id 0. The CR-LF in Profile survives the
    // round trip.
    c.SaveCompany();
    QCOMPARE(Scalar(QStringLiteral("select count(*) from company")).toInt(), 1);
    QCOMPARE(Scalar(QStringLiteral("select Id from company")).toInt(), 0);
    TCompany read;
    read.LoadCompany();
    QCOMPARE(read.CompanyName, QStringLiteral("星光电子有限公司"));
    QCOMPARE(read.Profile, QStringLiteral("第一行\r\n第二行"));
}

void SettingsTest::companyUpdatesItsRow() {
    Exec(QStringLiteral("delete from company"));
    // Boolean literal per backend, so the loaded Updated is true and can be checked after the
    // save.
    Exec(QStringLiteral("insert into company(Id, CompanyName, Updated) values (0, 'a', %1)")
             .arg(AppDatabase().IsServer() ? "true" : "1"));
    TCompany c;
    c.LoadCompany();
    QCOMPARE(c.Updated, true);
    c.Tel = QStringLiteral("0755-1234");
    c.Manager = QStringLiteral("张三");
    c.SaveCompany();
    QCOMPARE(Scalar(QStringLiteral("select count(*) from company")).toInt(), 1);
    TCompany read;
    read.LoadCompany();
    QCOMPARE(read.Tel, QStringLiteral("0755-1234"));
    QCOMPARE(read.Manager, QStringLiteral("张三"));
    QCOMPARE(read.CompanyName, QStringLiteral("a"));
    QCOMPARE(read.Updated, true);  // written back as loaded
}

void SettingsTest::hasCompanyNameCountsGbkBytes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("has");
    // HasCompanyName wants at least 8 bytes of the name in GBK, where each Chinese character takes
    // 2. Seven ASCII characters fail and eight pass; three Chinese characters give 6 bytes and
    // fail, four give 8 and pass.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("seven ascii") << "abcdefg" << false;
    QTest::newRow("eight ascii") << "abcdefgh" << true;
    QTest::newRow("three chinese, six bytes") << "星光厂" << false;
    QTest::newRow("four chinese, eight bytes") << "星光电子" << true;
}

void SettingsTest::hasCompanyNameCountsGbkBytes() {
    QFETCH(QString, name);
    QFETCH(bool, has);
    TCompany c;
    c.CompanyName = name;
    QCOMPARE(c.HasCompanyName(), has);
}

void SettingsTest::editCompanyPaths() {
    Exec(QStringLiteral("delete from company"));
    PromptRecorder prompts;
    TCompany& company = AppCompany();
    company.LoadCompany();

    ScriptedCompanyDialog cancel;
    // Cancel on a read-only edit returns false and inserts nothing into the empty table.
    QVERIFY(!company.EditCompany(true, cancel));
    QCOMPARE(cancel.ReadOnly, (QList<bool>{true}));
    QCOMPARE(Scalar(QStringLiteral("select count(*) from company")).toInt(), 0);

    // A save that fails shows the error, reloads the stored record and shows it again. The
    // table is taken away while the dialog is open and put back when the error is shown.
    Exec(QStringLiteral("insert into company(Id, CompanyName) values (0, 'stored')"));
    company.LoadCompany();
    // Renames the table away on the first Execute only, so saving "lost" fails.
    struct Breaker : ScriptedCompanyDialog {
        bool Execute(TCompany& c, bool readOnly) override {
            if (Shown.isEmpty())
                Exec(QStringLiteral("alter table company rename to company_away"));
            return ScriptedCompanyDialog::Execute(c, readOnly);
        }
    } dialog;
    // Answers every prompt with true and renames the table back at the moment the error is shown,
    // so the reload and the second save find it.
    struct Restorer : TPrompter {
        QStringList Texts;
        bool Ask(TPromptKind, const QString& text) override {
            Texts << text;
            Exec(QStringLiteral("alter table company_away rename to company"));
            return true;
        }
    } restorer;
    SetPrompter(&restorer);
    dialog.Steps = {{true, QStringLiteral("lost"), 0}, {true, QStringLiteral("saved"), 0}};
    const bool saved = company.EditCompany(false, dialog);
    // The recorder is put back right after the edit, so any prompt shown later would be caught by
    // the final check.
    SetPrompter(&prompts);
    QVERIFY(saved);
    QCOMPARE(restorer.Texts.size(), 1);
    // The one error shown quotes the failing statement. The window is then reopened with the
    // reloaded "stored" name, not the lost edit, and the second OK saves "saved".
    QVERIFY(restorer.Texts.first().contains(QStringLiteral("select 1 from Company")));
    QCOMPARE(dialog.Shown, (QStringList{QStringLiteral("stored"), QStringLiteral("stored")}));
    QCOMPARE(dialog.ReadOnly, (QList<bool>{false, false}));
    QCOMPARE(company.CompanyName, QStringLiteral("saved"));
    QCOMPARE(Scalar(QStringLiteral("select CompanyName from company where Id=0")).toString(),
             QStringLiteral("saved"));
    QVERIFY(prompts.Texts().isEmpty());
}

void SettingsTest::printVariables() {
    AppCompany().CompanyName = QStringLiteral("星光");
    AppCompany().Tel = QStringLiteral("1");
    AppCompany().Fax = QStringLiteral("2");
    AppCompany().Address = QStringLiteral("3");
    AppCompany().Zip = QStringLiteral("4");
    AppOperator().LoginId = QStringLiteral("li");
    // The pairs come in a fixed order: company name, tel, fax, address, zip, then the operator's
    // login id.
    const auto vars = ProjRepVariables();
    QStringList names;
    QStringList values;
    for (const auto& v : vars) {
        names << v.first;
        values << v.second;
    }
    QCOMPARE(names,
             (QStringList{"u_Company", "u_Tel", "u_Fax", "u_Address", "u_Zip", "u_Operator"}));
    QCOMPARE(values, (QStringList{"星光", "1", "2", "3", "4", "li"}));
    // Clears the operator set here, so it does not carry into later tests.
    AppOperator().Clear();
}

LUMORA_TEST_MAIN(SettingsTest)
#include "db_settings.moc"
