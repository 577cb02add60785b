/*
 * Keeps the options table's pick lists in a cached record set that opens on first use with every
 * row in Key order. Edits land in the cache first, and StoreCurrent writes the current row back to
 * the table. SetCount adds keyed rows to both the table and the cache. TOptions is a separate,
 * read-only reader of the same table.
 */
#include "data/PickListSet.h"

#include "data/Database.h"

namespace {

const QString SelectOptions = QStringLiteral("select * from options order by [Key]");

}  // namespace

TPickListSet::TPickListSet(TDatabase* database, QObject* parent) : TRecordSet(database, parent) {
    KeyFld = AddField(TFieldKind::Integer, QStringLiteral("Key"));
    LabelFld = AddField(TFieldKind::Text, QStringLiteral("Label"));
    ListFld = AddField(TFieldKind::Memo, QStringLiteral("List"));
}

bool TPickListSet::OpenAll() {
    // An open set is not reloaded, so cached edits that are not yet stored survive later calls.
    return Active() || OpenSql(SelectOptions) >= 0;
}

QString TPickListSet::GetList(int index) {
    if (!OpenAll() || index < 0 || index >= RecordCount())
        return {};
    return ListFld->StringAt(index);
}

void TPickListSet::SetList(int index, const QString& text, bool saveNow) {
    if (!OpenAll() || index < 0 || index >= RecordCount())
        return;
    MoveTo(index);
    ListFld->SetValue(text);
    // Post commits the edit to the cache only; nothing reaches the table unless saveNow or SaveAll
    // stores it.
    Post();
    if (saveNow)
        StoreCurrent();
}

void TPickListSet::SaveAll() {
    if (!OpenAll())
        return;
    DisableControls();
    // If a store throws, the bound controls are re-enabled before the error goes on to the caller.
    try {
        for (int i = 0; i < RecordCount(); ++i) {
            MoveTo(i);
            StoreCurrent();
        }
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

void TPickListSet::StoreCurrent() {
    // The Label parameter is always an empty text, so storing a row overwrites whatever Label the
    // table held.
    const TDBParameters params{DBParam(QStringLiteral("Label"), QString()),
                               DBParam(QStringLiteral("List"), ListFld->AsString()),
                               DBParam(QStringLiteral("Key"), KeyFld->AsInteger())};
    TDatabase& db = *Database();
    // The update changes no row when the key is missing from the table, and only then is the row
    // inserted.
    if (db.ExecSql(QStringLiteral("update options set [Label]=:Label, [List]=:List "
                                  "where [Key]=:Key"),
                   params) == 0)
        db.ExecSql(QStringLiteral("insert into options([Label], [List], [Key])"
                                  "values(:Label, :List, :Key)"),
                   params);
}

int TPickListSet::Count() {
    return OpenAll() ? RecordCount() : 0;
}

void TPickListSet::SetCount(int n) {
    if (!OpenAll())
        return;
    TDatabase& db = *Database();
    // Asking for fewer rows than are cached changes nothing, because rows are only ever added.
    while (RecordCount() < n) {
        qint64 key = 0;
        // Getting the key and inserting its row share one transaction, so the key is still unused
        // when the insert runs.
        db.InTrans([&] {
            key = db.NewKey(QStringLiteral("options"), QStringLiteral("[Key]"));
            db.ExecSql(
                QStringLiteral("insert into options([Key], List) values (:Key, :List)"),
                {DBParam(QStringLiteral("Key"), key), DBParam(QStringLiteral("List"), QString())});
            return true;
        });
        // The new row goes to the end of the cache, as the key order puts it; edits to the
        // other cached rows are kept.
        Last();
        Append();
        KeyFld->SetValue(key);
        ListFld->SetValue(QString());
        Post();
    }
}

TPickListSet& AppPickLists() {
    // Built on first call with the default database, and shared by every caller after that.
    static TPickListSet pickLists;
    return pickLists;
}

TOptions::TOptions(TDatabase* database, QObject* parent) : TRecordSet(database, parent) {
    KeyFld = AddField(TFieldKind::Integer, QStringLiteral("Key"));
    ListFld = AddField(TFieldKind::Memo, QStringLiteral("List"));
}

bool TOptions::Load() {
    // Each call runs the select again, replacing the rows already loaded.
    return OpenSql(SelectOptions) >= 0;
}

QString TOptions::GetList(int index) {
    if (!Active() && !Load())
        return {};
    return index >= 0 && index < RecordCount() ? ListFld->StringAt(index) : QString();
}
