#include "data/SchemaSteps.h"

#include "data/DefaultPrintTemplates.h"
#include "data/OrphanBalances.h"
#include "data/StockBalance.h"

// How to change the schema:
// 1. Append a step with the next version number. Give its statements for both back ends; they
//    run on a database the previous steps produced. A database without a version stamp was
//    made by an earlier build and counts as version 1: it may lack what a later build added,
//    so make the statements safe on that too ("create index if not exists" and the like).
// 2. Make the same change in resources/schema/sqlite.sql and postgres.sql, and raise the
//    version their last statement stamps to the new number.
// The upgrade test compares a database brought up from version 1 with a new one, so a step
// and the schema files that disagree fail it.
//
// SQLite cannot add a reference to an existing table: such a step builds the table anew under
// another name, copies the rows, drops the old table, renames the new one and makes its
// indexes again (all inside the upgrade's transaction).

namespace {

QList<TSchemaStep> Steps() {
    QList<TSchemaStep> steps;

    // Version 1: the schema of the first builds, which stamped no version.

    const QStringList houseIndexes{
        QStringLiteral("create index if not exists ix_putin_houseid on putin (HouseId)"),
        QStringLiteral("create index if not exists ix_takeout_houseid on takeout (HouseId)"),
        QStringLiteral("create index if not exists ix_move_inid on move (InId)"),
        QStringLiteral("create index if not exists ix_move_outid on move (OutId)"),
        QStringLiteral("create index if not exists ix_regulate_houseid on regulate (HouseId)")};
    steps.append({2, QStringLiteral("单据表头的仓库索引"), {}, houseIndexes, houseIndexes, {}});

    steps.append(
        {3,
         QStringLiteral("期初结存引用结转、仓库和货品"),
         RestoreOrphanBalanceReferences,
         {QStringLiteral("create table carrydl_new (dlId INTEGER PRIMARY KEY, MastId INTEGER "
                         "REFERENCES carry (Id), HouseId INTEGER REFERENCES warehouse (Id), "
                         "WareId INTEGER REFERENCES ware (Id), Qty DOUBLE, Price DOUBLE, Fund "
                         "DOUBLE)"),
          QStringLiteral("insert into carrydl_new (dlId, MastId, HouseId, WareId, Qty, Price, "
                         "Fund) select dlId, MastId, HouseId, WareId, Qty, Price, Fund from "
                         "carrydl"),
          QStringLiteral("drop table carrydl"),
          QStringLiteral("alter table carrydl_new rename to carrydl"),
          QStringLiteral("create index ix_carrydl_mastid on carrydl (MastId)"),
          QStringLiteral("create index ix_carrydl_wareid on carrydl (WareId)")},
         {QStringLiteral("alter table carrydl add constraint carrydl_mastid_fkey foreign key "
                         "(MastId) references carry (Id)"),
          QStringLiteral("alter table carrydl add constraint carrydl_houseid_fkey foreign key "
                         "(HouseId) references warehouse (Id)"),
          QStringLiteral("alter table carrydl add constraint carrydl_wareid_fkey foreign key "
                         "(WareId) references ware (Id)")},
         {}});

    // The default print templates arrived with version 4; a database made before has none, or
    // only the user's own.
    steps.append({4,
                  QStringLiteral("默认的打印模板"),
                  [](TDatabase& db) {
                      InsertMissingDefaultTemplates(db);
                      return QString();
                  },
                  {},
                  {},
                  {}});

    const QString balanceIndex =
        QStringLiteral("create index ix_stockbalance_wareid on stockbalance (WareId)");
    steps.append(
        {5,
         QStringLiteral("仓库货品的库存结余"),
         {},
         {QStringLiteral("create table stockbalance (HouseId INTEGER NOT NULL, WareId INTEGER NOT "
                         "NULL, Qty DOUBLE NOT NULL, Fund DOUBLE NOT NULL, LineCount INTEGER NOT "
                         "NULL, LastDate DATETIME, PRIMARY KEY (HouseId, WareId)) WITHOUT ROWID"),
          balanceIndex},
         {QStringLiteral("create table stockbalance (HouseId integer not null, WareId integer not "
                         "null, Qty double precision not null, Fund double precision not null, "
                         "LineCount integer not null, LastDate date, primary key (HouseId, "
                         "WareId))"),
          balanceIndex},
         StockBalance::Rebuild});

    // Whether any pair has lines after a date is read off the LastDate index, not a scan of
    // every pair. On SQLite the MastId index of each line table also holds the ware and the
    // figures, so the lines of the documents a date range selects are summed from the index
    // alone; PostgreSQL joins the lines by hash whatever the index holds, so it keeps the plain
    // one.
    const QString lastDateIndex =
        QStringLiteral("create index ix_stockbalance_lastdate on stockbalance (LastDate)");
    QStringList coveringLines;
    for (const char* table : {"putindl", "takeoutdl", "movedl", "regulatedl"})
        coveringLines << QStringLiteral("drop index if exists ix_%1_mastid").arg(table)
                      << QStringLiteral(
                             "create index ix_%1_mastid on %1 (MastId, WareId, Qty, "
                             "Fund)")
                             .arg(table);
    coveringLines << lastDateIndex;
    steps.append(
        {6, QStringLiteral("单据明细与库存结余的索引"), {}, coveringLines, {lastDateIndex}});

    return steps;
}

}  // namespace

const QList<TSchemaStep>& SchemaSteps() {
    static const QList<TSchemaStep> steps = Steps();
    return steps;
}
