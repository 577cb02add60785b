/*
 * Reads and writes the connection settings of cfg.ini and turns them into the connection string
 * the program opens. The constructor loads every key of section db into the public fields. A
 * dialog edits those fields, and Save writes them back together with the connection string built
 * for the chosen back end. GetConnectionString later picks, in this order, the default database
 * file, a live query of the directory service, or that stored string. Passwords, the database file
 * and the stored string go through ScrambleText on write and UnscrambleText on read.
 */
#include "shell/Configer.h"

#include "data/ConnectionString.h"
#include "data/ServerAlias.h"
#include "shell/DipClient.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Scramble.h"

namespace {

const QString Db = QStringLiteral("db");
const QString Login = QStringLiteral("Login");
const QString LastLoginIdKey = QStringLiteral("LastLoginId");
// Shown by the server as the client's name; any short name will do.
const QString WorkstationId = QStringLiteral("LUMORA");

// The "Port=n;" pair of a server connection string; nothing for no port.
QString PortPair(int port) {
    // For port 5432 this yields the port key followed by "=5432;", which fills %6 just before "Use
    // Procedure for Prepare". For 0 or a negative port the slot stays empty.
    return port > 0 ? QStringLiteral("%1=%2;").arg(QLatin1String(ConnStr::PortKey)).arg(port)
                    : QString();
}

}  // namespace

TConfiger::TConfiger() : ini_(std::make_unique<TIniFile>(CfgIniPath())) {
    const TIniFile& ini = *ini_;
    mssqlServer = ini.ReadString(Db, QStringLiteral("mssqlServer"));
    mssqlPort = ini.ReadInteger(Db, QStringLiteral("mssqlPort"), 5432);
    mssqlDb = ini.ReadString(Db, QStringLiteral("mssqlDb"));
    mssqlUser = ini.ReadString(Db, QStringLiteral("mssqlUser"));
    // The scrambled keys are read as bytes and unscrambled here, so the fields hold plain text
    // while the object lives.
    mssqlPw = UnscrambleText(ini.ReadBytes(Db, QStringLiteral("mssqlPw")));
    jetfile = UnscrambleText(ini.ReadBytes(Db, QStringLiteral("jetfile")));
    jetUser = ini.ReadString(Db, QStringLiteral("jetUser"));
    jetPw = UnscrambleText(ini.ReadBytes(Db, QStringLiteral("jetPw")));
    dipUrl = ini.ReadString(Db, QStringLiteral("dipUrl"));
    dipUser = ini.ReadString(Db, QStringLiteral("dipUser"));
    providerIdx = ini.ReadInteger(Db, QStringLiteral("providerIdx"), ServerProvider);
    defaultCon = ini.ReadBool(Db, QStringLiteral("defaultCon"), true);
}

TConfiger::~TConfiger() = default;

QString TConfiger::ServerConnectionString(const QString& user, const QString& password,
                                          const QString& database, const QString& server,
                                          int port) {
    return QStringLiteral(
               "Provider=%1;Persist Security Info=False;User ID=%2;Password=%3;Initial "
               "Catalog=%4;Data Source=%5;%6Use Procedure for Prepare=1;Auto Translate=True;"
               "Packet Size=4096;Workstation ID=%7;Use Encryption for Data=False;Tag with column "
               "collation when possible=False")
        .arg(QLatin1String(ConnStr::PostgreSQLProvider), user, password, database, server,
             PortPair(port), WorkstationId);
}

QString TConfiger::FileConnectionString(const QString& file) {
    return QStringLiteral("Provider=%1;Mode = ReadWrite;Data Source=%2;Persist Security Info=True")
        .arg(QLatin1String(ConnStr::SQLiteProvider), file);
}

QString TConfiger::DipConnectionString(const QString& server, const QString& user,
                                       const QString& password, const QString& database, int port) {
    return QStringLiteral(
               "Provider=%1;Data Source=%2;%3User ID=%4;Password=%5;Initial Catalog=%6;Persist "
               "Security Info=True")
        .arg(QLatin1String(ConnStr::PostgreSQLProvider), server, PortPair(port), user, password,
             database);
}

bool TConfiger::Save() {
    TIniFile& ini = *ini_;
    bool ok = true;
    ok &= ini.WriteString(Db, QStringLiteral("mssqlServer"), mssqlServer);
    ini.WriteInteger(Db, QStringLiteral("mssqlPort"), mssqlPort);
    ok &= ini.WriteString(Db, QStringLiteral("mssqlDb"), mssqlDb);
    ok &= ini.WriteString(Db, QStringLiteral("mssqlUser"), mssqlUser);
    ok &= ini.WriteBytes(Db, QStringLiteral("mssqlPw"), ScrambleText(mssqlPw));
    ok &= ini.WriteBytes(Db, QStringLiteral("jetfile"), ScrambleText(jetfile));
    ok &= ini.WriteString(Db, QStringLiteral("jetUser"), jetUser);
    ok &= ini.WriteBytes(Db, QStringLiteral("jetPw"), ScrambleText(jetPw));
    ok &= ini.WriteString(Db, QStringLiteral("dipUrl"), dipUrl);
    ok &= ini.WriteString(Db, QStringLiteral("dipUser"), dipUser);
    ini.WriteInteger(Db, QStringLiteral("providerIdx"), providerIdx);
    ini.WriteBool(Db, QStringLiteral("defaultCon"), defaultCon);

    QString connectionString;
    // Only the server and file back ends get a built string. For the directory service it stays
    // empty, and GetConnectionString asks the service each time instead.
    if (providerIdx == ServerProvider) {
        connectionString =
            ServerConnectionString(mssqlUser, mssqlPw, mssqlDb, mssqlServer, mssqlPort);
        // SmartConnect is passed as the remove flag, so with it set the server's alias is removed
        // rather than written.
        WriteServerAlias(mssqlServer, QString::number(mssqlPort), SmartConnect);
    } else if (providerIdx == FileProvider) {
        connectionString = FileConnectionString(jetfile);
    }
    ok &= ini.WriteBytes(Db, QStringLiteral("ConnStr"), ScrambleText(connectionString));
    // UpdateFile runs even when an earlier write failed, so the keys that could be written still
    // reach the disk.
    return ini.UpdateFile() && ok;
}

bool TConfiger::UsesDefaultDatabase() const {
    // The default database applies only when the file back end and defaultCon are both set; a
    // server configuration ignores defaultCon.
    return providerIdx == FileProvider && defaultCon;
}

QString TConfiger::GetConnectionString() {
    if (UsesDefaultDatabase())
        return ConnStr::SQLite(DefaultDatabasePath());
    if (providerIdx == DipProvider)
        return FetchDipConnection();
    // The server and file back ends use the string Save last stored in the ini, not the fields as
    // edited since.
    return UnscrambleText(ini_->ReadBytes(Db, QStringLiteral("ConnStr")));
}

void TConfiger::WriteServerAlias(const QString& server, const QString& port, bool remove) {
    if (server.isEmpty())
        return;  // an alias is named after its server
    // Example: server "db1" with port "5432" gives the alias "db1,5432"; with no port the alias is
    // the server name alone.
    const QString alias = port.isEmpty() ? server : server + QLatin1Char(',') + port;
    ServerAlias::Write(server, QStringLiteral("DBMSSOCN,") + alias, remove);
}

QString TConfiger::FetchDipConnection() {
    const TDipReply reply = FetchDipReply(dipUrl, dipUser);
    if (!reply.Valid)
        return QString();
    WriteServerAlias(reply.Server, reply.Port, false);
    // A port line that is not a number becomes 0, and the string then carries no port key.
    return DipConnectionString(reply.Server, reply.User, reply.Password, reply.Database,
                               reply.Port.trimmed().toInt());
}

QString TConfiger::ReadLastLoginId() {
    // This is static: it opens cfg.ini on its own, without the settings of any TConfiger.
    return TIniFile(CfgIniPath()).ReadString(Login, LastLoginIdKey);
}

bool TConfiger::WriteLastLoginId(const QString& loginId) {
    TIniFile ini(CfgIniPath());
    // UpdateFile is skipped when the write itself fails.
    return ini.WriteString(Login, LastLoginIdKey, loginId) && ini.UpdateFile();
}
