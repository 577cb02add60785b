#include "data/StockBalance.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "data/Database.h"

namespace StockBalance {

namespace {

// How one kind's lines move a warehouse's stock: the signed quantity and amount of a line.
struct TPart {
    const char* Header;
    const char* Lines;
    const char* House;
    const char* Qty;
    const char* Fund;
};

// Stock-ins and stock-outs carry their direction in SignId (-1 a return); a transfer line
// leaves one warehouse and enters the other; a count line holds the signed difference.
const TPart Parts[] = {
    {"putin", "putindl", "m.HouseId", "m.SignId*d.Qty", "m.SignId*d.Fund"},
    {"takeout", "takeoutdl", "m.HouseId", "-1*m.SignId*d.Qty", "-1*m.SignId*d.Fund"},
    {"move", "movedl", "m.InId", "d.Qty", "d.Fund"},
    {"move", "movedl", "m.OutId", "-1*d.Qty", "-1*d.Fund"},
    {"regulate", "regulatedl", "m.HouseId", "d.Qty", "d.Fund"},
};
const TPart Carry = {"carry", "carrydl", "d.HouseId", "d.Qty", "d.Fund"};

QString PartSql(const TDatabase& db, const TPart& p, const TLineScope& scope, bool dated) {
    const QString house = QString::fromLatin1(p.House);
    QString lastDate;
    if (dated && scope.WithLastDate)
        lastDate =
            QStringLiteral("max(coalesce(m.BizDate, %1))").arg(db.DateLiteral(QDate(9999, 12, 31)));
    else
        lastDate = db.IsServer() ? QStringLiteral("cast(null as date)") : QStringLiteral("null");
    QString sql = QStringLiteral(
                      "select %1 as HouseId, d.WareId as WareId, coalesce(sum(%2), 0) "
                      "as Qty, coalesce(sum(%3), 0) as Fund, count(*) as LineCount, "
                      "%4 as LastDate from %5 m, %6 d where m.Id=d.MastId")
                      .arg(house, QString::fromLatin1(p.Qty), QString::fromLatin1(p.Fund), lastDate,
                           QString::fromLatin1(p.Header), QString::fromLatin1(p.Lines));
    // With a ware the lines of that ware drive the statement, not the warehouse's documents.
    if (scope.HouseId > 0)
        sql += QStringLiteral(" and %1%2=%3")
                   .arg(scope.WareId > 0 ? QStringLiteral("+") : QString(), house)
                   .arg(scope.HouseId);
    if (scope.WareId > 0)
        sql += QStringLiteral(" and d.WareId=%1").arg(scope.WareId);
    if (dated && !scope.HeadCondition.isEmpty())
        sql += QStringLiteral(" and (%1)").arg(scope.HeadCondition);
    // Grouped in memory, not along an index: a walk of the ware index reads the lines in a
    // random order, one of the warehouse index every document head (see TDialect::IndexHints).
    // The heads in scope come off the date index (or the key) instead.
    return sql + QStringLiteral(" group by +%1, %2d.WareId")
                     .arg(house, scope.WareId > 0 ? QString() : QStringLiteral("+"));
}

TPairMap ReadPairs(TDatabase& db, const QString& sql) {
    TPairMap pairs;
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    while (q.next()) {
        if (q.value(0).isNull() || q.value(1).isNull())
            continue;  // a line without warehouse or ware is in no pair
        TPairSums& s = pairs[{q.value(0).toInt(), q.value(1).toInt()}];
        s.Qty += q.value(2).toDouble();
        s.Fund += q.value(3).toDouble();
        s.Lines += q.value(4).toLongLong();
        const QVariant date = q.value(5);
        if (!date.isNull() && (s.LastDate.isNull() || date.toString() > s.LastDate.toString()))
            s.LastDate = date;
    }
    return pairs;
}

bool Differs(double a, double b) {
    return std::abs(a - b) > std::max(1e-6, 1e-12 * std::max(std::abs(a), std::abs(b)));
}

const QString Upsert = QStringLiteral(
    "insert into stockbalance (HouseId, WareId, Qty, Fund, LineCount, LastDate) values %1 on "
    "conflict (HouseId, WareId) do update set Qty=stockbalance.Qty+excluded.Qty, "
    "Fund=stockbalance.Fund+excluded.Fund, LineCount=stockbalance.LineCount+excluded.LineCount, "
    "LastDate=case when stockbalance.LastDate is null or excluded.LastDate>stockbalance.LastDate "
    "then excluded.LastDate else stockbalance.LastDate end");

}  // namespace

const QStringList& DocumentTables() {
    static const QStringList tables{QStringLiteral("putin"),    QStringLiteral("putindl"),
                                    QStringLiteral("takeout"),  QStringLiteral("takeoutdl"),
                                    QStringLiteral("move"),     QStringLiteral("movedl"),
                                    QStringLiteral("regulate"), QStringLiteral("regulatedl"),
                                    QStringLiteral("carry"),    QStringLiteral("carrydl")};
    return tables;
}

QString PairSumsSql(const TDatabase& db, const TLineScope& scope) {
    QStringList parts;
    for (const TPart& p : Parts)
        if (scope.Header.isEmpty() || scope.Header == QLatin1String(p.Header))
            parts << PartSql(db, p, scope, true);
    if (scope.WithCarry)
        parts << PartSql(db, Carry, scope, false);
    return db.Dialect().IndexHints(parts.join(QStringLiteral(" union all ")));
}

TPairMap DocumentSums(TDatabase& db, const QString& header, qint64 id) {
    TLineScope scope;
    scope.Header = header;
    scope.HeadCondition = QStringLiteral("m.Id=%1").arg(id);
    return ReadPairs(db, PairSumsSql(db, scope));
}

void Apply(TDatabase& db, const TPairMap& before, const TPairMap& after) {
    TPairMap delta = after;
    for (const auto& [key, old] : before) {
        TPairSums& d = delta[key];
        d.Qty -= old.Qty;
        d.Fund -= old.Fund;
        d.Lines -= old.Lines;
    }
    // The values are numbers and dates the database returned, written as literals: one
    // round trip, where parameters would have the server prepare the statement first.
    auto number = [](double v) { return QString::number(v, 'g', 17); };
    QStringList rows;
    QStringList emptied;
    for (const auto& [key, d] : delta) {  // std::map: warehouse, then ware order
        // Lines saved unchanged change nothing, unless they were dated later.
        const auto old = before.find(key);
        const bool later =
            !d.LastDate.isNull() && (old == before.end() || old->second.LastDate.isNull() ||
                                     d.LastDate.toString() > old->second.LastDate.toString());
        if (d.Qty == 0 && d.Fund == 0 && d.Lines == 0 && !later)
            continue;
        const QString date =
            d.LastDate.isNull()
                ? (db.IsServer() ? QStringLiteral("cast(null as date)") : QStringLiteral("null"))
                : db.Quote(d.LastDate.toString());
        rows << QStringLiteral("(%1, %2, %3, %4, %5, %6)")
                    .arg(QString::number(key.first), QString::number(key.second), number(d.Qty),
                         number(d.Fund), QString::number(d.Lines), date);
        if (d.Lines < 0)
            emptied << QStringLiteral("(HouseId=%1 and WareId=%2)").arg(key.first).arg(key.second);
    }
    if (rows.isEmpty())
        return;
    db.ExecSql(Upsert.arg(rows.join(QStringLiteral(", "))));
    // A pair whose last line went has no row, as it has no rows in the documents' sums.
    if (!emptied.isEmpty())
        db.ExecSql(QStringLiteral("delete from stockbalance where LineCount=0 and (%1)")
                       .arg(emptied.join(QStringLiteral(" or "))));
}

void Rebuild(TDatabase& db) {
    auto work = [&db] {
        // Document writers first, then the balance: the order the writers take them in.
        db.LockTables(DocumentTables() + QStringList{QStringLiteral("stockbalance")});
        db.ExecSql(QStringLiteral("delete from stockbalance"));
        TLineScope all;
        all.WithCarry = true;
        db.ExecSql(QStringLiteral("insert into stockbalance (HouseId, WareId, Qty, Fund, "
                                  "LineCount, LastDate) select HouseId, WareId, sum(Qty), "
                                  "sum(Fund), sum(LineCount), max(LastDate) from (%1) t where "
                                  "HouseId is not null and WareId is not null group by HouseId, "
                                  "WareId")
                       .arg(PairSumsSql(db, all)));
        // The planner's statistics of a table that was just filled anew.
        if (db.IsServer())
            db.ExecSql(QStringLiteral("analyze stockbalance"));
        return true;
    };
    if (db.InTransaction())
        work();
    else
        db.InTrans(work);
}

qint64 RowsAsDocuments(TDatabase& db) {
    if (!db.IsServer())
        return 0;  // read in process, the balance rows cost next to nothing
    // The planner's own estimates of the row counts cost nothing to read; a table never
    // analysed has none (below 0) and counts as empty.
    QSqlQuery q = db.NewQuery();
    db.RunQuery(
        q,
        QStringLiteral("select sum(case when relname='stockbalance' then n else 0 end), "
                       "sum(case when relname in ('putin', 'takeout', 'move', 'regulate') then n "
                       "else 0 end), sum(case when relname in ('putindl', 'takeoutdl', 'movedl', "
                       "'regulatedl') then n else 0 end) from (select relname, greatest(reltuples, "
                       "0) as n from pg_class where relkind='r' and pg_table_is_visible(oid) and "
                       "relname in ('stockbalance', 'putin', 'takeout', 'move', 'regulate', "
                       "'putindl', 'takeoutdl', 'movedl', 'regulatedl')) t"),
        {}, {}, true);
    if (!q.next())
        return 0;
    const double pairs = q.value(0).toDouble();
    const double documents = q.value(1).toDouble();
    const double lines = q.value(2).toDouble();
    return lines > 0 ? qint64(std::ceil(pairs * documents / lines)) : 0;
}

QList<TDifference> Check(TDatabase& db) {
    TLineScope all;
    all.WithCarry = true;
    const TPairMap documents = ReadPairs(db, PairSumsSql(db, all));
    const TPairMap stored = ReadPairs(
        db, QStringLiteral("select HouseId, WareId, Qty, Fund, LineCount, null from stockbalance"));
    QList<TDifference> differences;
    auto compare = [&](const TPairKey& key, const TPairSums& doc, const TPairSums& kept) {
        if (!Differs(doc.Qty, kept.Qty) && !Differs(doc.Fund, kept.Fund) && doc.Lines == kept.Lines)
            return;
        differences.append(
            {key.first, key.second, kept.Qty, kept.Fund, doc.Qty, doc.Fund, kept.Lines, doc.Lines});
    };
    for (const auto& [key, doc] : documents) {
        const auto it = stored.find(key);
        compare(key, doc, it == stored.end() ? TPairSums() : it->second);
    }
    for (const auto& [key, kept] : stored)
        if (!documents.count(key))
            compare(key, TPairSums(), kept);
    std::sort(differences.begin(), differences.end(),
              [](const TDifference& a, const TDifference& b) {
                  return std::pair(a.HouseId, a.WareId) < std::pair(b.HouseId, b.WareId);
              });
    return differences;
}

}  // namespace StockBalance
