/*
 * Ware classes are held here as flat rows that SlfId and PrtId link into a tree. Open loads the
 * wareclass table ordered by SlfId, with Path first filled from Name. GetRecord and PutRecord copy
 * between the current row and an RWareCata, and Records takes a snapshot of every row. SaveTree
 * writes the whole edited tree in one locked transaction. It deletes the classes that are missing
 * from the tree and unclassifies their wares, then clears every Code, then inserts or updates each
 * class. The caller's tree receives the new Ids only when all of that succeeds.
 */
#include "masterdata/WareCataSet.h"

#include <QSqlQuery>

#include "masterdata/MasterSet.h"

// Id, SlfId and PrtId are hidden integer fields. The text fields are visible and captioned.
TWareCataSet::TWareCataSet(TDatabase* database, QObject* parent) : TQuerySet(database, parent) {
    IdFld = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    CodeFld = AddField(TFieldKind::Text, QStringLiteral("Code"), 50, true, QStringLiteral("编码"));
    NameFld = AddField(TFieldKind::Text, QStringLiteral("Name"), 50, true, QStringLiteral("类别"));
    NoteFld = AddField(TFieldKind::Text, QStringLiteral("Note"), 50, true, QStringLiteral("备注"));
    PathFld = AddField(TFieldKind::Text, QStringLiteral("Path"), 500, true, QStringLiteral("分类"));
    SlfIdFld = AddField(TFieldKind::Integer, QStringLiteral("SlfId"), -1, false);
    PrtIdFld = AddField(TFieldKind::Integer, QStringLiteral("PrtId"), -1, false);
}

// Path is only a copy of Name as it comes from the database. Ordering by SlfId gives Records and
// the views a stable row order.
int TWareCataSet::Open() {
    return OpenSql(QStringLiteral(
        "select Id, Code, Name, Note, SlfId, PrtId, Name as Path from wareclass order by SlfId"));
}

void TWareCataSet::GetRecord(RWareCata& r) const {
    r.Id = int(IdFld->AsInteger());
    r.Code = CodeFld->AsString();
    r.Name = NameFld->AsString();
    r.Note = NoteFld->AsString();
    r.SlfId = int(SlfIdFld->AsInteger());
    r.PrtId = int(PrtIdFld->AsInteger());
    r.Path = PathFld->AsString();
}

// EditOrAppend opens the set if it is not active, edits the row with the same Id, or appends one.
// All seven fields are then set, and the row is posted.
void TWareCataSet::PutRecord(const RWareCata& r) {
    MasterRows::EditOrAppend(*this, r.Id);
    IdFld->SetValue(r.Id);
    CodeFld->SetValue(r.Code);
    NameFld->SetValue(r.Name);
    NoteFld->SetValue(r.Note);
    SlfIdFld->SetValue(r.SlfId);
    PrtIdFld->SetValue(r.PrtId);
    PathFld->SetValue(r.Path);
    Post();
}

// Returns an empty list while the set is inactive. The aggregate initializer lists the values as
// Id, Code, Name, Note, SlfId, PrtId, Path, the order GetRecord fills them in.
RWareCatas TWareCataSet::Records() const {
    RWareCatas all;
    if (!Active())
        return all;
    for (int v = 0; v < RecordCount(); ++v)
        all.append({int(IdFld->IntegerAt(v)), CodeFld->StringAt(v), NameFld->StringAt(v),
                    NoteFld->StringAt(v), int(SlfIdFld->IntegerAt(v)), int(PrtIdFld->IntegerAt(v)),
                    PathFld->StringAt(v)});
    return all;
}

bool TWareCataSet::SaveTree(RWareCatas& tree, TDatabase& db) {
    using MasterRows::TextParam;
    // New Ids go into a copy, so a failed save leaves the caller's tree as it was (a retry
    // must not update rows that the rollback took away).
    RWareCatas work = tree;
    const bool ok = db.InTrans([&] {
        // Before the first read: another workstation's save of the tree (or a new class) is
        // either wholly before this one or wholly after it, and the two never wait on each
        // other's row locks.
        db.LockTables({QStringLiteral("wareclass"), QStringLiteral("ware")});
        // The list starts with -1 so that "not in" is never given an empty list. Tree Ids 3 and 5
        // give "-1, 3, 5". New classes (Id 0 or less) are not listed, so every stored class
        // missing from the tree is selected as gone.
        QString kept = QStringLiteral("-1");
        for (const RWareCata& c : work)
            if (c.Id > 0)
                kept = QStringLiteral("%1, %2").arg(kept).arg(c.Id);
        QList<qint64> gone;
        {
            QSqlQuery q = db.NewQuery();
            db.RunQuery(q, QStringLiteral("select Id from wareclass where Id not in(%1)").arg(kept),
                        {}, {}, true);
            while (q.next())
                gone << q.value(0).toLongLong();
        }
        // Wares of a removed class are unclassified before the class row is deleted. A delete that
        // does not remove exactly one row ends the transaction unsuccessfully, and SaveTree then
        // throws.
        for (qint64 id : gone) {
            db.ExecSql(QStringLiteral("update ware set ClassId=null where ClassId=:ClassId"),
                       {DBParam(QStringLiteral("ClassId"), id)});
            if (db.ExecSql(QStringLiteral("delete from wareclass where Id=:Id"),
                           {DBParam(QStringLiteral("Id"), id)}) != 1)
                return false;
        }
        // All codes are cleared before the rows are rewritten one by one. A code that moves from
        // one class to another is therefore never held by two stored rows at once during the loop.
        db.TryExecSql(QStringLiteral("update wareclass set Code=null"));
        // This runs after the deletions. If max(Id) is 12, the next key is 13, maxId starts at 12,
        // and two new classes get 13 and 14.
        int maxId = int(db.NewKey(QStringLiteral("wareclass"))) - 1;
        for (RWareCata& c : work) {
            // A new class's Id is written into the working copy, so after success the caller's
            // tree holds the stored Ids.
            const bool isNew = c.Id <= 0;
            if (isNew)
                c.Id = ++maxId;
            const TDBParameters params = {DBParam(QStringLiteral("Code"), TextParam(c.Code)),
                                          DBParam(QStringLiteral("Name"), TextParam(c.Name)),
                                          DBParam(QStringLiteral("Note"), TextParam(c.Note)),
                                          DBParam(QStringLiteral("SlfId"), c.SlfId),
                                          DBParam(QStringLiteral("PrtId"), c.PrtId),
                                          DBParam(QStringLiteral("Id"), c.Id)};
            const QString sql = isNew
                                    ? QStringLiteral(
                                          "insert into wareclass(Code, Name, [Note], SlfId, PrtId, "
                                          "Id)values(:Code, :Name, :Note, :SlfId, :PrtId, :Id)")
                                    : QStringLiteral(
                                          "update wareclass set Code=:Code, Name=:Name, "
                                          "[Note]=:Note, SlfId=:SlfId, PrtId=:PrtId where Id=:Id");
            // Any insert or update that does not affect exactly one row aborts the whole save.
            if (db.ExecSql(sql, params) != 1)
                return false;
        }
        return true;
    });
    // Failure is reported by throwing EDatabaseError, so this function returns true whenever it
    // returns.
    if (!ok)
        throw EDatabaseError(QStringLiteral("保存失败, 没有返回成功值."));
    // The caller's tree is replaced only after the transaction has succeeded.
    tree = work;
    return true;
}
