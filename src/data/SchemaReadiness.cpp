/*
 * Decides right after connecting whether the program can use a database. It lists the tables,
 * stops if none of the expected ones exist, upgrades an older schema, then compares columns. The
 * first failing step fills Problem and returns, and any database error also becomes Problem. Ready
 * is set only when every step passes.
 */
#include "data/SchemaReadiness.h"

#include <QStringList>

#include "data/ConnectionString.h"
#include "data/Database.h"
#include "data/DatabaseCreator.h"
#include "data/SchemaCheck.h"
#include "data/SchemaDescription.h"
#include "data/SchemaUpgrade.h"

namespace {

// At most this many differences are listed; the rest are counted.
constexpr int ListedDifferences = 12;

QString DifferencesText(const QStringList& differences) {
    // Example: 15 differences show the first 12, then a line giving the total of 15.
    QStringList shown = differences.mid(0, ListedDifferences);
    if (differences.size() > ListedDifferences)
        shown << QStringLiteral("…… 共 %1 处").arg(differences.size());
    return shown.join(QStringLiteral("\r\n"));
}

}  // namespace

QString DatabaseDisplayName(const TDatabase& db) {
    // A file database shows its data source; a server one shows the catalog from the connection
    // string, then the server.
    if (!db.IsServer())
        return db.GetDataSource();
    return QStringLiteral("%1 (服务器 %2)")
        .arg(ConnStr::Value(db.ConnectionString(), QStringLiteral("Initial Catalog")),
             db.GetDataSource());
}

TSchemaReadiness PrepareSchema(TDatabase& db) {
    TSchemaReadiness r;
    const QString name = DatabaseDisplayName(db);
    try {
        const QSet<QString> tables = TableNames(db);
        QStringList missing;
        for (const TTableDesc& t : Schema::ExpectedTables())
            if (!tables.contains(t.Name.toLower()))
                missing << t.Name;
        // Only a database lacking every expected table counts as empty. One lacking some goes on
        // to the upgrade and the check, which report what remains.
        if (missing.size() == Schema::ExpectedTables().size()) {
            r.NoTables = true;
            r.CanCreate = !DatabaseCreator::HasTables(db);
            r.Problem = QStringLiteral("数据库 %1 中没有本系统的数据表(%2 等 %3 个表都不存在).")
                            .arg(name, missing.mid(0, 3).join(QStringLiteral(", ")),
                                 QString::number(missing.size()));
            if (!r.CanCreate)
                r.Problem += QStringLiteral(
                    "\r\n它含有其他程序的数据表, 不能在其中建立本系统的"
                    "数据表.");
            return r;
        }
        const TSchemaUpgrade upgrade = UpgradeSchema(db);
        if (upgrade.Outcome == TSchemaUpgrade::Newer || upgrade.Outcome == TSchemaUpgrade::Failed) {
            r.Problem = QStringLiteral("数据库 %1:\r\n").arg(name) + upgrade.Message;
            return r;
        }
        // Set before the column check, so a finished upgrade's notice stays even when differences
        // follow.
        r.Notice = upgrade.Notices.join(QStringLiteral("\r\n\r\n"));
        const QStringList differences = CheckSchema(db);
        if (!differences.isEmpty()) {
            r.Problem = QStringLiteral("数据库 %1 与本系统需要的数据表不符:\r\n").arg(name) +
                        DifferencesText(differences);
            return r;
        }
    } catch (const EDatabaseError& e) {
        r.Problem =
            QStringLiteral("读取数据库 %1 的结构时失败,提示如下:\r\n%2").arg(name, e.Message());
        return r;
    }
    r.Ready = true;
    return r;
}
