/*
 * Unit tests for TConfiger, the scramble helpers and the build and identity settings. Each test
 * runs against a fresh temporary program folder, so cfg.ini and the server-alias file start out
 * absent. Most tests build a TConfiger, set fields and call Save, then construct a second
 * TConfiger that reads the file back. Raw bytes are inspected through CfgBytes, WriteCfg or
 * TIniFile. The checks cover scrambling as a size-keeping involution, line-preserving saves, and
 * the connection string that GetConnectionString returns.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>

#include "data/ConnectionString.h"
#include "data/Gbk.h"
#include "data/ServerAlias.h"
#include "shell/AppIdentity.h"
#include "shell/Configer.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Scramble.h"
#include "support/TestSupport.h"

class ConfigerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scrambleIsItsOwnInverse_data();
    void scrambleIsItsOwnInverse();
    void scrambledTextRoundTrip();
    void firstStartDefaults();
    void saveThenReadBack();
    void secretsAreScrambledOnDisk();
    void saveKeepsOtherLines();
    void connectionString_data();
    void connectionString();
    void fileConnectionIgnoresHandEditedFile();
    void serverAlias_data();
    void serverAlias();
    void lastLoginId();
    void appBuild_data();
    void appBuild();
    void defaultDatabaseOutsideReadOnlyFolder_data();
    void defaultDatabaseOutsideReadOnlyFolder();

private:
    QByteArray CfgBytes() const;
    void WriteCfg(const QByteArray& contents) const;

    // Recreated in every init. Replacing the unique_ptr destroys the previous QTemporaryDir, which
    // deletes that folder with its cfg.ini and default database.
    std::unique_ptr<QTemporaryDir> dir_;
};

void ConfigerTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // CfgIniPath, DefaultDatabasePath and the default .db file used below all resolve against this
    // folder.
    SetProgramFolder(dir_->path());
    // The alias file is removed explicitly because serverAlias reads aliases back and must not see
    // one left by an earlier test.
    QFile::remove(ServerAlias::FilePath());
}

void ConfigerTest::cleanup() {
    // Resets the program folder to an empty string so nothing still points at the temporary
    // directory once it is gone.
    SetProgramFolder(QString());
}

// Returns an empty array when cfg.ini is missing, so a test cannot tell a missing file from an
// empty one by this helper alone.
QByteArray ConfigerTest::CfgBytes() const {
    QFile f(CfgIniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Overwrites cfg.ini byte for byte, letting a test plant exact CRLF content before a TConfiger
// reads it.
void ConfigerTest::WriteCfg(const QByteArray& contents) const {
    QFile f(CfgIniPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

// The rows cover empty input, a single byte, a 23-byte string the row names as longer than the
// key, multi-byte GBK text, and every byte value from 0 to 255 in order.
void ConfigerTest::scrambleIsItsOwnInverse_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("a");
    QTest::newRow("longer than the key") << QByteArray("password-of-twenty-four");
    QTest::newRow("GBK text") << GbkBytes(QStringLiteral("仓库管理员密码"));
    QTest::newRow("all bytes") << [] {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        return all;
    }();
}

// Scramble must keep the length and, applied twice, return the input. Input of two or more bytes
// must actually change, while a single byte is allowed to map to itself.
void ConfigerTest::scrambleIsItsOwnInverse() {
    QFETCH(QByteArray, input);
    const QByteArray once = Scramble(input);
    QCOMPARE(once.size(), input.size());
    if (input.size() > 1)
        QVERIFY(once != input);
    QCOMPARE(Scramble(once), input);
}

// ScrambleText works on the GBK encoding, so its output has the GBK byte count: "sa" gives 2 bytes
// and each Chinese character gives 2. UnscrambleText decodes back, including for the empty string
// and text with a ')' and spaces.
void ConfigerTest::scrambledTextRoundTrip() {
    for (const QString& text : {QString(), QStringLiteral("sa"), QStringLiteral("口令 ) 密码")}) {
        QCOMPARE(UnscrambleText(ScrambleText(text)), text);
        QCOMPARE(ScrambleText(text).size(), GbkBytes(text).size());
    }
}

// A TConfiger built with no cfg.ini gets these defaults. Constructing it must not create the file,
// and provider 0 with an empty server gives an empty connection string.
void ConfigerTest::firstStartDefaults() {
    TConfiger c;
    QCOMPARE(c.providerIdx, 0);
    QCOMPARE(c.defaultCon, true);
    QCOMPARE(c.mssqlPort, 5432);
    QVERIFY(c.mssqlServer.isEmpty() && c.mssqlPw.isEmpty() && c.jetfile.isEmpty());
    QCOMPARE(c.SmartConnect, false);
    QVERIFY(c.GetConnectionString().isEmpty());
    QVERIFY(!QFile::exists(CfgIniPath()));
}

// Round-trips every stored field through cfg.ini, including Chinese text, a password with a space
// and a ')', and a non-default port.
void ConfigerTest::saveThenReadBack() {
    {
        // Kept in its own block so this object is saved and destroyed, and the next TConfiger
        // reads every field from disk rather than memory.
        TConfiger c;
        c.mssqlServer = QStringLiteral("db.example");
        c.mssqlPort = 6543;
        c.mssqlDb = QStringLiteral("仓库");
        c.mssqlUser = QStringLiteral("stock");
        c.mssqlPw = QStringLiteral("p@ss 密)");
        c.jetfile = QStringLiteral("/data/我的库.db");
        c.jetUser = QStringLiteral("admin");
        c.jetPw = QStringLiteral("jet");
        c.dipUrl = QStringLiteral("http://dip.example/q");
        c.dipUser = QStringLiteral("alice");
        c.providerIdx = 1;
        c.defaultCon = false;
        c.SmartConnect = true;
        QVERIFY(c.Save());
    }
    TConfiger c;
    QCOMPARE(c.mssqlServer, QStringLiteral("db.example"));
    QCOMPARE(c.mssqlPort, 6543);
    QCOMPARE(c.mssqlDb, QStringLiteral("仓库"));
    QCOMPARE(c.mssqlUser, QStringLiteral("stock"));
    QCOMPARE(c.mssqlPw, QStringLiteral("p@ss 密)"));
    QCOMPARE(c.jetfile, QStringLiteral("/data/我的库.db"));
    QCOMPARE(c.jetUser, QStringLiteral("admin"));
    QCOMPARE(c.jetPw, QStringLiteral("jet"));
    QCOMPARE(c.dipUrl, QStringLiteral("http://dip.example/q"));
    QCOMPARE(c.dipUser, QStringLiteral("alice"));
    QCOMPARE(c.providerIdx, 1);
    QCOMPARE(c.defaultCon, false);
    QCOMPARE(c.SmartConnect, false);  // never stored
    // The file itself reads back the same after a second save of unchanged fields.
    const QByteArray first = CfgBytes();
    QVERIFY(c.Save());
    QCOMPARE(CfgBytes(), first);
}

// mssqlPw, jetfile and jetPw are stored as Scramble of their bytes while mssqlServer stays plain.
// ConnStr holds the scrambled server connection string, built with empty user and database and the
// default port 5432.
void ConfigerTest::secretsAreScrambledOnDisk() {
    TConfiger c;
    c.mssqlServer = QStringLiteral("host");
    c.mssqlPw = QStringLiteral("secret");
    c.jetfile = QStringLiteral("/x/file.db");
    c.jetPw = QStringLiteral("jetsecret");
    QVERIFY(c.Save());
    const QByteArray disk = CfgBytes();
    const TIniFile ini(CfgIniPath());
    QCOMPARE(ini.ReadBytes("db", "mssqlPw"), Scramble("secret"));
    QCOMPARE(ini.ReadBytes("db", "jetfile"), Scramble("/x/file.db"));
    QCOMPARE(ini.ReadBytes("db", "jetPw"), Scramble("jetsecret"));
    QCOMPARE(ini.ReadString("db", "mssqlServer"), QStringLiteral("host"));
    // "secret" also occurs inside "jetsecret", so this single check covers both passwords.
    QVERIFY(!disk.contains("secret"));
    // No plain "Provider=" means the stored connection string appears only in scrambled form.
    QVERIFY(!disk.contains("Provider="));
    QCOMPARE(UnscrambleText(ini.ReadBytes("db", "ConnStr")),
             TConfiger::ServerConnectionString("", "secret", "", "host", 5432));
}

// cfg.ini may hold sections TConfiger does not own, such as [publish]. Save must keep the existing
// lines, the blank separator and the CRLF line ends. Its new [db] keys end up somewhere between
// the existing [db] lines and that blank line.
void ConfigerTest::saveKeepsOtherLines() {
    const QByteArray shipped = "[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n\r\n[publish]\r\nb=X\r\n";
    WriteCfg(shipped);
    TConfiger c;
    QCOMPARE(c.providerIdx, 1);
    QVERIFY(c.Save());
    const QByteArray after = CfgBytes();
    QVERIFY(after.startsWith("[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n"));
    QVERIFY(after.endsWith("\r\n\r\n[publish]\r\nb=X\r\n"));
    QVERIFY(!after.contains("\n\n"));  // no lone LF
}

// The "<default>" marker stands for the default SQLite file beside the executable, whose path is
// only known at run time.
void ConfigerTest::connectionString_data() {
    QTest::addColumn<int>("providerIdx");
    QTest::addColumn<bool>("defaultCon");
    QTest::addColumn<QString>("expected");
    const QString defaultDb = QStringLiteral("<default>");
    QTest::newRow("server") << 0 << true
                            << TConfiger::ServerConnectionString("u", "p", "stock", "pg.host",
                                                                 5432);
    QTest::newRow("default file") << 1 << true << defaultDb;
    QTest::newRow("chosen file") << 1 << false << TConfiger::FileConnectionString("/d/a.db");
    // A provider index with no defined meaning yields an empty connection string.
    QTest::newRow("unknown provider") << 7 << true << QString();
}

void ConfigerTest::connectionString() {
    QFETCH(int, providerIdx);
    QFETCH(bool, defaultCon);
    QFETCH(QString, expected);
    {
        // Saved and dropped, so the checks below run on a TConfiger loaded from the file, as the
        // application would see it.
        TConfiger c;
        c.mssqlServer = QStringLiteral("pg.host");
        c.mssqlDb = QStringLiteral("stock");
        c.mssqlUser = QStringLiteral("u");
        c.mssqlPw = QStringLiteral("p");
        c.jetfile = QStringLiteral("/d/a.db");
        c.providerIdx = providerIdx;
        c.defaultCon = defaultCon;
        QVERIFY(c.Save());
    }
    TConfiger c;
    const QString cs = c.GetConnectionString();
    if (expected == QLatin1String("<default>")) {
        // The default database is the executable's complete base name plus ".db" inside the
        // program folder. For example, an executable named tst_configer gives
        // <folder>/tst_configer.db.
        const QString path =
            QDir(dir_->path())
                .filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                          QStringLiteral(".db"));
        QCOMPARE(cs, ConnStr::SQLite(path));
        QCOMPARE(ConnStr::Value(cs, "Provider"), QStringLiteral("SQLite"));
        QCOMPARE(ConnStr::Value(cs, "Data Source"), path);
        QVERIFY(c.UsesDefaultDatabase());
    } else {
        QCOMPARE(cs, expected);
        QVERIFY(!c.UsesDefaultDatabase());
    }
    // For the server provider, each saved server setting must appear as its own key in the
    // connection string.
    if (providerIdx == 0) {
        QCOMPARE(ConnStr::Value(cs, "Provider"), QStringLiteral("PostgreSQL"));
        QCOMPARE(ConnStr::Value(cs, "Data Source"), QStringLiteral("pg.host"));
        QCOMPARE(ConnStr::Value(cs, "Initial Catalog"), QStringLiteral("stock"));
        QCOMPARE(ConnStr::Value(cs, "User ID"), QStringLiteral("u"));
        QCOMPARE(ConnStr::Value(cs, "Password"), QStringLiteral("p"));
    }
    if (providerIdx == 1 && !defaultCon)
        QCOMPARE(ConnStr::Value(cs, "Data Source"), QStringLiteral("/d/a.db"));
}

// The file connection comes from what Save recorded, not from the jetfile key. After jetfile is
// rewritten directly in the ini, the field shows the edited path, but GetConnectionString still
// uses the path that was saved.
void ConfigerTest::fileConnectionIgnoresHandEditedFile() {
    {
        TConfiger c;
        c.providerIdx = 1;
        c.defaultCon = false;
        c.jetfile = QStringLiteral("/saved/at-ok.db");
        QVERIFY(c.Save());
    }
    {
        TIniFile ini(CfgIniPath());
        QVERIFY(
            ini.WriteBytes("db", "jetfile", ScrambleText(QStringLiteral("/edited/by-hand.db"))));
        // Writes the edited key to disk so the next TConfiger reads it.
        QVERIFY(ini.UpdateFile());
    }
    TConfiger c;
    QCOMPARE(c.jetfile, QStringLiteral("/edited/by-hand.db"));
    QCOMPARE(c.GetConnectionString(), TConfiger::FileConnectionString("/saved/at-ok.db"));
}

// An alias for pg.host with port 1111 is planted first. Save with the server provider either
// rewrites it with the configured port 6543 or, with SmartConnect set, removes it, after which
// Read gives an empty string and Port gives 0.
void ConfigerTest::serverAlias_data() {
    QTest::addColumn<bool>("smartConnect");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<int>("port");
    QTest::newRow("port through the alias") << false << "DBMSSOCN,pg.host,6543" << 6543;
    QTest::newRow("smart connect removes it") << true << QString() << 0;
}

void ConfigerTest::serverAlias() {
    QFETCH(bool, smartConnect);
    QFETCH(QString, alias);
    QFETCH(int, port);
    QVERIFY(ServerAlias::Write("pg.host", "DBMSSOCN,pg.host,1111", false));
    TConfiger c;
    c.providerIdx = 0;
    c.mssqlServer = QStringLiteral("pg.host");
    c.mssqlPort = 6543;
    c.SmartConnect = smartConnect;
    QVERIFY(c.Save());
    QCOMPARE(ServerAlias::Read("pg.host"), alias);
    QCOMPARE(ServerAlias::Port("pg.host"), port);
    // The port is kept in the connection string either way, for every account.
    QCOMPARE(ConnStr::Value(TConfiger().GetConnectionString(), "Port"), QStringLiteral("6543"));

    // The alias without a port names the server alone; no server, no alias.
    c.WriteServerAlias("other", "", false);
    QCOMPARE(ServerAlias::Read("other"), QStringLiteral("DBMSSOCN,other"));
    c.WriteServerAlias("", "5432", false);
    // An empty server name writes no alias, so reading the empty name finds nothing.
    QCOMPARE(ServerAlias::Read(""), QString());
}

// ReadLastLoginId gives an empty string while [Login] is absent. WriteLastLoginId appends a
// [Login] section after the existing lines, with the id as GBK bytes and a CRLF ending.
void ConfigerTest::lastLoginId() {
    WriteCfg("[db]\r\nproviderIdx=1\r\n");
    QCOMPARE(TConfiger::ReadLastLoginId(), QString());
    QVERIFY(TConfiger::WriteLastLoginId(QStringLiteral("张三")));
    QCOMPARE(TConfiger::ReadLastLoginId(), QStringLiteral("张三"));
    QCOMPARE(CfgBytes(),
             "[db]\r\nproviderIdx=1\r\n[Login]\r\nLastLoginId=" + GbkBytes("张三") + "\r\n");
}

// ApplyPublishMark decorates the build text set by SetAppBuild using cfg.ini. With no file the
// text stays bare, and with a file it is wrapped in parentheses. A b value under [publish] is
// appended inside the parentheses, so X turns Build130115 into (Build130115X).
void ConfigerTest::appBuild_data() {
    QTest::addColumn<QByteArray>("cfg");  // empty: no cfg.ini
    QTest::addColumn<QString>("build");
    QTest::newRow("no cfg.ini") << QByteArray() << "Build130115";
    QTest::newRow("no mark") << QByteArray("[db]\r\nproviderIdx=1\r\n") << "(Build130115)";
    QTest::newRow("mark X") << QByteArray("[publish]\r\nb=X\r\n") << "(Build130115X)";
}

void ConfigerTest::appBuild() {
    QFETCH(QByteArray, cfg);
    QFETCH(QString, build);
    if (!cfg.isEmpty())
        WriteCfg(cfg);
    SetAppBuild(QStringLiteral("Build130115"));
    ApplyPublishMark();
    QCOMPARE(AppBuild(), build);
    // Title, edition and product code stay fixed whatever the publish mark is.
    QCOMPARE(AppTitle, QStringLiteral("Lumora仓库管理系统"));
    QCOMPARE(AppEdition, QStringLiteral("单机版 3.62.130115"));
    QCOMPARE(AppProductCode, QStringLiteral("QZCK"));
}

// In both rows the program folder cannot take a database: it is either missing or has no write
// permission for the owner.
void ConfigerTest::defaultDatabaseOutsideReadOnlyFolder_data() {
    QTest::addColumn<bool>("readOnly");  // else the folder is missing
    QTest::newRow("missing folder") << false;
    QTest::newRow("read-only folder") << true;
}

// DefaultDatabasePath must then fall back to the writable per-application data location from
// QStandardPaths, keeping the same executable-based file name.
void ConfigerTest::defaultDatabaseOutsideReadOnlyFolder() {
    QFETCH(bool, readOnly);
    const QString folder = dir_->filePath(QStringLiteral("installed"));
    if (readOnly) {
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        // A user whose rights bypass permission bits would still see the folder as writable, so
        // the row is skipped instead of passing without testing the fallback.
        if (QFileInfo(folder).isWritable())
            QSKIP("running with rights that ignore folder permissions");
    }
    SetProgramFolder(folder);
    const QString path = DefaultDatabasePath();
    QCOMPARE(QFileInfo(path).absolutePath(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QVERIFY(QFileInfo(QFileInfo(path).absolutePath()).isWritable());
    QCOMPARE(QFileInfo(path).fileName(),
             QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                 QStringLiteral(".db"));
    // Write permission is given back so QTemporaryDir can delete the folder afterwards.
    if (readOnly)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

LUMORA_TEST_MAIN(ConfigerTest)
#include "tst_configer.moc"
