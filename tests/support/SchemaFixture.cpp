/*
 * Rolls a current-schema test database back to an earlier schema version, and captures any
 * database's structure as sorted text lines so that two databases can be compared.
 * MakeEarlierSchema is one pass of version checks, undoing the newest step first, with separate
 * paths for a server database and SQLite. SchemaFacts reads the catalog of whichever backend is
 * connected and lowercases every field, so case differences do not show up as schema differences.
 */
#include "support/SchemaFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "data/Database.h"

namespace {

// Runs the statements one by one in the given order and ignores their results.
void Run(TDatabase& db, const QStringList& statements) {
    for (const QString& sql : statements)
        db.Execute(sql);
}

// Each result row becomes one line: its fields in lowercase, joined with '|', so a row ('index',
// 'Ware', 'ix_ware_code') becomes "index|ware|ix_ware_code".
QStringList Lines(TDatabase& db, const QString& sql) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, {}, {}, true);
    QStringList lines;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << q.value(i).toString().toLower();
        lines << fields.join(QLatin1Char('|'));
    }
    return lines;
}

}  // namespace

// The checks go from the newest step to the oldest, so each undo sees the schema as the later
// steps left it.
void MakeEarlierSchema(TDatabase& db, int version) {
    // Only exactly 5 drops the index by itself, because for versions below 5 the whole
    // stockbalance table is dropped further down.
    if (version == 5)  // below 5 the table goes with its indexes
        db.Execute(QStringLiteral("drop index ix_stockbalance_lastdate"));
    // On SQLite, each detail table's MastId index is dropped and made again as a plain
    // single-column index.
    if (version < 6 && !db.IsServer())
        for (const char* table : {"putindl", "takeoutdl", "movedl", "regulatedl"})
            Run(db, {QStringLiteral("drop index ix_%1_mastid").arg(table),
                     QStringLiteral("create index ix_%1_mastid on %1 (MastId)").arg(table)});
    if (version < 5)
        db.Execute(QStringLiteral("drop table stockbalance"));
    if (version < 4)
        db.Execute(QStringLiteral("delete from report"));  // no default print templates
    // SQLite cannot drop a foreign key, so carrydl is copied into a new table without references,
    // the old one is dropped, the copy is renamed, and the two indexes lost with the old table are
    // created again.
    if (version < 3) {
        // Opening balances without references.
        if (db.IsServer())
            Run(db, {"alter table carrydl drop constraint carrydl_mastid_fkey",
                     "alter table carrydl drop constraint carrydl_houseid_fkey",
                     "alter table carrydl drop constraint carrydl_wareid_fkey"});
        else
            Run(db, {"create table carrydl_old (dlId INTEGER PRIMARY KEY, MastId INTEGER, "
                     "HouseId INTEGER, WareId INTEGER, Qty DOUBLE, Price DOUBLE, Fund DOUBLE)",
                     "insert into carrydl_old select dlId, MastId, HouseId, WareId, Qty, Price, "
                     "Fund from carrydl",
                     "drop table carrydl", "alter table carrydl_old rename to carrydl",
                     "create index ix_carrydl_mastid on carrydl (MastId)",
                     "create index ix_carrydl_wareid on carrydl (WareId)"});
    }
    if (version < 2)
        Run(db, {"drop index ix_putin_houseid", "drop index ix_takeout_houseid",
                 "drop index ix_move_inid", "drop index ix_move_outid",
                 "drop index ix_regulate_houseid"});
    // Version 1 had no schemaversion table, so it is dropped; every later version keeps the table
    // with its own number stamped in.
    if (version == 1)
        db.Execute(QStringLiteral("drop table schemaversion"));
    else
        db.Execute(QStringLiteral("update schemaversion set Version=:Version"),
                   {DBParam(QStringLiteral("Version"), version)});
}

QStringList SchemaFacts(TDatabase& db) {
    QStringList facts;
    if (db.IsServer()) {
        facts << Lines(db,
                       "select 'column', table_name, column_name, data_type, is_nullable, "
                       "coalesce(column_default, ''), is_identity from "
                       "information_schema.columns where table_schema=current_schema()");
        facts << Lines(db,
                       "select 'index', tablename, indexname, indexdef from pg_indexes "
                       "where schemaname=current_schema()");
        facts << Lines(db,
                       "select 'constraint', c.relname, k.conname, "
                       "pg_get_constraintdef(k.oid) from pg_constraint k join pg_class c on "
                       "c.oid=k.conrelid join pg_namespace n on n.oid=c.relnamespace where "
                       "n.nspname=current_schema()");
    } else {
        facts << Lines(db,
                       "select 'column', m.name, p.name, p.type, p.\"notnull\", "
                       "coalesce(p.dflt_value, ''), p.pk from sqlite_master m join "
                       "pragma_table_info(m.name) p where m.type='table'");
        facts << Lines(db,
                       "select 'index', m.name, l.name, l.\"unique\", i.seqno, i.name from "
                       "sqlite_master m join pragma_index_list(m.name) l join "
                       "pragma_index_info(l.name) i where m.type='table'");
        facts << Lines(db,
                       "select 'reference', m.name, f.\"from\", f.\"table\", f.\"to\" from "
                       "sqlite_master m join pragma_foreign_key_list(m.name) f where "
                       "m.type='table'");
    }
    // Sorting removes the catalog's row order, so equal schemas give equal lists however their
    // objects were created.
    facts.sort();
    return facts;
}
