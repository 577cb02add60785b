/*
 * Makes again the carry-over headers, warehouses and wares that carrydl rows still point at after
 * their own rows are gone, and builds the report of what came back. Headers are restored first,
 * then warehouses, then wares. Each missing id is inserted once with its old id, and every insert
 * adds one line to the report.
 */
#include "data/OrphanBalances.h"

#include <QList>
#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "data/Database.h"

namespace {

// The same note goes on every restored warehouse and ware.
const QString RestoredNote = QStringLiteral("数据库升级时恢复: 已被删除, 但期初结存中仍有它的库存");

// Reads column 0 of each row as a 64-bit id, so the SQL must select the id first.
QList<qint64> Ids(TDatabase& db, const QString& sql) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

// Cost method of a restored ware: first in, first out keeps receipt layers (several rows in
// one warehouse) as they are at the next carry-over; a single row keeps under any method.
QMap<qint64, int> CostMethods(TDatabase& db) {
    QSqlQuery q = db.NewQuery();
    // Grouped by ware and warehouse, so count(*) is the number of rows that one ware has in one
    // warehouse.
    db.RunQuery(q,
                QStringLiteral("select WareId, count(*) from carrydl where WareId not in (select "
                               "Id from ware) group by WareId, HouseId"),
                {}, {}, true);
    QMap<qint64, int> methods;
    while (q.next()) {
        // operator[] inserts 0 for a ware seen first. Any warehouse holding more than one row sets
        // 2, which no later row undoes. Rows (5,A), (5,A) and (5,B) give counts 2 and 1, so ware 5
        // gets 2.
        int& method = methods[q.value(0).toLongLong()];
        if (q.value(1).toLongLong() > 1)
            method = 2;
    }
    return methods;
}

}  // namespace

QString RestoreOrphanBalanceReferences(TDatabase& db) {
    QStringList restored;
    // Stays null when carry is empty, since max over no rows is NULL; restored headers then get a
    // null EndDate.
    QVariant lastEndDate;
    {
        QSqlQuery q = db.NewQuery();
        db.RunQuery(q, QStringLiteral("select max(EndDate) from carry"), {}, {}, true);
        if (q.next())
            lastEndDate = q.value(0);
    }
    // distinct and order by give each id once, in ascending order, so the inserts and report lines
    // follow id order.
    for (qint64 id : Ids(db, QStringLiteral("select distinct MastId from carrydl where MastId is "
                                            "not null and MastId not in (select Id from carry) "
                                            "order by MastId"))) {
        db.Execute(
            QStringLiteral("insert into carry (Id, EndDate) values (:Id, :EndDate)"),
            {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("EndDate"), lastEndDate)});
        restored << QStringLiteral("结转记录(编号 %1)").arg(id);
    }
    for (qint64 id : Ids(db, QStringLiteral("select distinct HouseId from carrydl where HouseId "
                                            "is not null and HouseId not in (select Id from "
                                            "warehouse) order by HouseId"))) {
        const QString name = QStringLiteral("已删除的仓库(编号 %1)").arg(id);
        db.Execute(QStringLiteral("insert into warehouse (Id, Name, [Note]) values (:Id, :Name, "
                                  ":Note)"),
                   {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Name"), name),
                    DBParam(QStringLiteral("Note"), RestoredNote)});
        restored << QStringLiteral("仓库 ") + name;
    }
    // A QMap iterates its keys in ascending order, so wares are also restored in id order.
    const QMap<qint64, int> methods = CostMethods(db);
    for (auto it = methods.cbegin(); it != methods.cend(); ++it) {
        const QString name = QStringLiteral("已删除的货品(编号 %1)").arg(it.key());
        db.Execute(
            QStringLiteral("insert into ware (Id, Code, Name, [Note], CostId) values (:Id, "
                           ":Code, :Name, :Note, :CostId)"),
            {DBParam(QStringLiteral("Id"), it.key()),
             DBParam(QStringLiteral("Code"), QStringLiteral("DEL%1").arg(it.key())),
             DBParam(QStringLiteral("Name"), name), DBParam(QStringLiteral("Note"), RestoredNote),
             DBParam(QStringLiteral("CostId"), it.value())});
        restored << QStringLiteral("货品 ") + name;
    }
    // The empty result tells the caller that nothing was restored.
    if (restored.isEmpty())
        return QString();
    // Lines are joined with CRLF, the header first and the advice last.
    return QStringLiteral(
               "期初结存中有已被删除的仓库或货品的库存. 为了不丢失这些库存, 数据库升级"
               "时恢复了:\r\n") +
           restored.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n请查看它们的库存, 按需要调拨、盘点或出库后再删除.");
}
