#include <QtTest/QTest>

#include "data/ConnectionString.h"
#include "data/Dialect.h"
#include "data/Gbk.h"
#include "data/ServerAlias.h"
#include "data/qzLib.h"
#include "support/TestSupport.h"

class CommonTest : public QObject {
    Q_OBJECT
private slots:
    void amountInWords_data();
    void amountInWords();
    void amountInWordsNegativeThrows();
    void prompts();
    void repeatCharAndDates();
    void connectionValue_data();
    void connectionValue();
    void fromUrl_data();
    void fromUrl();
    void translate_data();
    void translate();
    void indexHints_data();
    void indexHints();
    void parameterNames_data();
    void parameterNames();
    void quoteAndLiterals();
    void gbkLength();
    void serverAlias();
};

void CommonTest::amountInWords_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("1005") << 1005.00 << "壹仟零伍元整";
    QTest::newRow("10") << 10.00 << "壹拾元整";
    QTest::newRow("0.50") << 0.50 << "伍角";
    QTest::newRow("1.05") << 1.05 << "壹元零伍分";
    QTest::newRow("100.10") << 100.10 << "壹佰元壹角";
    QTest::newRow("1e8") << 100000000.00 << "壹亿元整";
    QTest::newRow("zero") << 0.0 << "";
    QTest::newRow("half-even 0.125") << 0.125 << "壹角贰分";
    QTest::newRow("2e7") << 20000000.00 << "贰仟万元整";
    QTest::newRow("101000000") << 101000000.00 << "壹亿零壹佰万元整";
    QTest::newRow("cents only") << 0.07 << "柒分";
    QTest::newRow("12345.67") << 12345.67 << "壹万贰仟叁佰肆拾伍元陆角柒分";
    QTest::newRow("inner zeros") << 10203.04 << "壹万零贰佰零叁元零肆分";
    QTest::newRow("largest") << 9999999999999.99
                             << "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分";
}

void CommonTest::amountInWords() {
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(AmountInWords(amount), words);
}

void CommonTest::amountInWordsNegativeThrows() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AmountInWords(-1.0));
}

void CommonTest::prompts() {
    PromptRecorder rec;
    ShowInfo(QStringLiteral("保存成功"));
    rec.Answers = {false, true, true};
    QVERIFY(!ConfirmDelete());
    QVERIFY(ConfirmDelete(QStringLiteral("仓库A")));
    QVERIFY(Confirm(QStringLiteral("继续吗?")));
    QCOMPARE(rec.Texts(), QStringList({QStringLiteral("\r\n保存成功\t"),
                                       QStringLiteral("\r您确定要删除 当前记录 吗?\t\t"),
                                       QStringLiteral("\r您确定要删除 仓库A 吗?\t\t"),
                                       QStringLiteral("\r继续吗?")}));
    QCOMPARE(rec.Prompts[1].first, TPromptKind::ConfirmDelete);
    QVERIFY(!RequireOpen(nullptr));
    QCOMPARE(rec.Last(), QStringLiteral("\r\n\r\n系统提示：请先打开数据集再操作.\t"));
}

void CommonTest::repeatCharAndDates() {
    QCOMPARE(RepeatChar(QLatin1Char(' '), 4), QStringLiteral("    "));
    QCOMPARE(RepeatChar(QLatin1Char('x'), 0), QString());
    QCOMPARE(RepeatChar(QLatin1Char('x'), -2), QString());
    QCOMPARE(DateText(QDate(2013, 1, 15)), QStringLiteral("2013-01-15"));
    QCOMPARE(TodayText(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

void CommonTest::connectionValue_data() {
    QTest::addColumn<QString>("cs");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QString pg = ConnStr::PostgreSQL("db.local", 0, "stock", "u", "p");
    QTest::newRow("provider") << pg << "Provider"
                              << "PostgreSQL";
    QTest::newRow("data source") << pg << "Data Source"
                                 << "db.local";
    QTest::newRow("sqlite file") << ConnStr::SQLite("/tmp/a b.db") << "Data Source"
                                 << "/tmp/a b.db";
    QTest::newRow("no trailing ;") << "Provider=SQLite"
                                   << "Provider"
                                   << "";
    QTest::newRow("missing key") << "Provider=SQLite;"
                                 << "Data Source"
                                 << "";
    QTest::newRow("spaced key") << "Provider=SQLite;Mode = ReadWrite;Data Source=x.db;"
                                << "Data Source"
                                << "x.db";
    // Keys are read exactly: a key's name inside another pair's value is not that key.
    const QString tricky =
        "Provider=PostgreSQL;Data Source=h;User ID=Port=1;Password=xPort=2;"
        "Initial Catalog=Portland;Port=6543;Persist Security Info=True";
    QTest::newRow("port after values that contain it") << tricky << "Port"
                                                       << "6543";
    QTest::newRow("value that contains '='") << tricky << "Password"
                                             << "xPort=2";
    QTest::newRow("no port key") << "Provider=PostgreSQL;Initial Catalog=Portland;Support=1;"
                                 << "Port"
                                 << "";
    QTest::newRow("key in another letter case") << "provider=SQLite;data source=y.db;"
                                                << "Data Source"
                                                << "y.db";
}

void CommonTest::connectionValue() {
    QFETCH(QString, cs);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(ConnStr::Value(cs, key), value);
}

void CommonTest::fromUrl_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("port");
    QTest::newRow("sqlite") << "sqlite:/tmp/x.db" << true << "/tmp/x.db"
                            << ""
                            << "";
    QTest::newRow("pg") << "postgresql://u:p%40ss@127.0.0.1:5433/stock" << true << "127.0.0.1"
                        << "stock"
                        << "5433";
    QTest::newRow("pg default port") << "postgresql://u@host/stock" << true << "host"
                                     << "stock"
                                     << "5432";
    QTest::newRow("pg no db") << "postgresql://u@host:5432/" << false << ""
                              << ""
                              << "";
    QTest::newRow("sqlite empty") << "sqlite:" << false << ""
                                  << ""
                                  << "";
    QTest::newRow("other") << "mysql://x" << false << ""
                           << ""
                           << "";
}

void CommonTest::fromUrl() {
    QFETCH(QString, url);
    QFETCH(bool, valid);
    QString error;
    const QString cs = ConnStr::FromUrl(url, &error);
    QCOMPARE(!cs.isEmpty(), valid);
    QCOMPARE(error.isEmpty(), valid);
    if (!valid)
        return;
    QFETCH(QString, source);
    QFETCH(QString, catalog);
    QFETCH(QString, port);
    QCOMPARE(ConnStr::Value(cs, "Data Source"), source);
    QCOMPARE(ConnStr::Value(cs, "Initial Catalog"), catalog);
    QCOMPARE(ConnStr::Value(cs, "Port"), port);
    if (url.contains("p%40ss"))
        QCOMPARE(ConnStr::Value(cs, "Password"), QStringLiteral("p@ss"));
}

void CommonTest::translate_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("postgres");
    QTest::newRow("brackets") << "select [Value] from [keyvalue] where [KeyId]=:KeyId1"
                              << "select [Value] from [keyvalue] where [KeyId]=:KeyId1"
                              << "select Value from keyvalue where KeyId=:KeyId1";
    QTest::newRow("like") << "select * from ware where Name like '%a%' and Code LIKE 'b'"
                          << "select * from ware where Name like '%a%' and Code LIKE 'b'"
                          << "select * from ware where Name ilike '%a%' and Code ilike 'b'";
    QTest::newRow("quoted text kept") << "select '[x] like' from t where n like 'it''s [y]'"
                                      << "select '[x] like' from t where n like 'it''s [y]'"
                                      << "select '[x] like' from t where n ilike 'it''s [y]'";
    QTest::newRow("words containing like") << "select likes, unlike from t"
                                           << "select likes, unlike from t"
                                           << "select likes, unlike from t";
}

void CommonTest::translate() {
    QFETCH(QString, sql);
    QFETCH(QString, sqlite);
    QFETCH(QString, postgres);
    QCOMPARE(TDialect(TBackend::SQLite).Translate(sql), sqlite);
    QCOMPARE(TDialect(TBackend::PostgreSQL).Translate(sql), postgres);
}

void CommonTest::indexHints_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("postgres");
    QTest::newRow("marked columns")
        << "select +WareId, sum(Qty) from d where WareId=1 and +m.HouseId=2 group by +WareId"
        << "select WareId, sum(Qty) from d where WareId=1 and m.HouseId=2 group by WareId";
    QTest::newRow("after a parenthesis and a comma") << "select max(+a),+b from t"
                                                     << "select max(a),b from t";
    QTest::newRow("additions and quoted text kept")
        << "select a+b, a + b, (a)+b, '+x', 1 +2 from t where n='a +b'"
        << "select a+b, a + b, (a)+b, '+x', 1 +2 from t where n='a +b'";
}

// SQLite runs the marks as they are; PostgreSQL gets the plain columns.
void CommonTest::indexHints() {
    QFETCH(QString, sql);
    QFETCH(QString, postgres);
    QCOMPARE(TDialect(TBackend::SQLite).IndexHints(sql), sql);
    QCOMPARE(TDialect(TBackend::PostgreSQL).IndexHints(sql), postgres);
}

void CommonTest::parameterNames_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << "update t set a=:A, b=:b where Id=:Id" << QStringList{"A", "b", "Id"};
    QTest::newRow("repeated") << "select :x, :X, :y" << QStringList{"x", "y"};
    QTest::newRow("quoted colon") << "select ':no', x from t where y=:yes" << QStringList{"yes"};
    QTest::newRow("cast") << "select a::integer from t where b=:b" << QStringList{"b"};
    QTest::newRow("time literal") << "select '10:30:00'" << QStringList{};
}

void CommonTest::parameterNames() {
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    QCOMPARE(TDialect::ParameterNames(sql), names);
}

void CommonTest::quoteAndLiterals() {
    const TDialect d(TBackend::PostgreSQL);
    QCOMPARE(d.Quote("O'Brien"), QStringLiteral("'O''Brien'"));
    QCOMPARE(d.Quote("a\\b"), QStringLiteral("'a\\b'"));
    QCOMPARE(d.DateLiteral(QDate(2013, 1, 5)), QStringLiteral("'2013-01-05'"));
    QCOMPARE(TDialect(TBackend::SQLite).DateLiteral(QDate(2013, 1, 5)),
             QStringLiteral("'2013-01-05'"));
}

void CommonTest::gbkLength() {
    QCOMPARE(GbkLength(QStringLiteral("宋体ab")), 6);
    QCOMPARE(FromGbk(GbkBytes(QStringLiteral("仓库"))), QStringLiteral("仓库"));
}

void CommonTest::serverAlias() {
    QVERIFY(ServerAlias::Write("db.local", "DBMSSOCN,db.local,5433", false));
    QCOMPARE(ServerAlias::Read("db.local"), QStringLiteral("DBMSSOCN,db.local,5433"));
    QCOMPARE(ServerAlias::Port("db.local"), 5433);
    QVERIFY(ServerAlias::Write("db\\inst", "DBMSSOCN,db", false));
    QCOMPARE(ServerAlias::Port("db\\inst"), 0);
    QVERIFY(ServerAlias::Write("db.local", QString(), true));
    QCOMPARE(ServerAlias::Read("db.local"), QString());
    QCOMPARE(ServerAlias::Port("db.local"), 0);
    QCOMPARE(ServerAlias::Read("db\\inst"), QStringLiteral("DBMSSOCN,db"));
}

LUMORA_TEST_MAIN(CommonTest)
#include "tst_common.moc"
