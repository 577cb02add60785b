/*
 * Holds the record-independent steps shared by TBill2 and the document classes: deleting, auditing
 * and browsing documents of any kind, plus helpers that read values from a result set. Remove and
 * SwitchCheck each run in their own transaction, which locks the kind's tables. Each first checks
 * with SameDocument that the stored header is still the one the editor loaded, then runs a
 * conditional statement. When that changes no row, it rolls back and reads the header again to
 * explain why. Browsing takes max or min of the header Id, with 0 meaning none.
 */
#include "documents/BillStore.h"

#include <QSqlQuery>

#include "data/FieldValue.h"
#include "data/RegionalFormats.h"

namespace BillStore {

namespace {

// A date-time column as the long date text, whichever type the driver returned.
QString TimeText(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(RegionalFormats::LongDateFormat);
    // A text value is returned as stored, not reformatted.
    return v.toString();
}

qint64 ScalarId(TDatabase& db, const QString& sql, const TDBParameters& params) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, sql, params, {}, true);
    // An aggregate over no rows returns NULL, which toLongLong makes 0, so 0 means no such
    // document.
    return q.next() ? q.value(0).toLongLong() : 0;
}

}  // namespace

QString KeepList(const QList<qint64>& dlIds) {
    // The "not in (...)" list must not be empty, or the statement would not parse; with no lines
    // kept, every line of the document is deleted. Example: [1,5,7] gives "1,5,7".
    if (dlIds.isEmpty())
        return QStringLiteral("-1, -2");
    QStringList parts;
    for (qint64 id : dlIds)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

QString UpdateRefusal(TDatabase& db, const TBillKind& kind, qint64 id) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(
        q,
        QStringLiteral("select CheckTime, Checkman, Billman from %1 where Id=:Id").arg(kind.Header),
        {DBParam(QStringLiteral("Id"), id)}, {}, true);
    // The reasons are checked in this order: deleted, audited, then a different preparer. When
    // none applies, the message says the cause is unknown.
    if (!q.next())
        return QStringLiteral("单据已经被删除.");
    if (!q.value(0).isNull())
        return QStringLiteral("单据已经被用户%1在%2时审核.")
            .arg(q.value(1).toString(), TimeText(q.value(0)));
    const QString billman = q.value(2).toString();
    if (billman != AppOperator().LoginId)
        return QStringLiteral("操作员%1不是单据的编制人%2,不允许修改.")
            .arg(AppOperator().LoginId, billman);
    return QStringLiteral("主表update未返回正确标识,未知原因.");
}

bool SameDocument(TDatabase& db, const TBillKind& kind, qint64 id, const QVariant& billTime) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select BillTime from %1 where Id=:Id").arg(kind.Header),
                {DBParam(QStringLiteral("Id"), id)}, {}, true);
    if (!q.next())
        return true;  // deleted: the update finds no row and says so
    // Compared as times rather than in the statement's condition: SQLite keeps them as text,
    // and a time another tool wrote in another form would refuse every later save.
    qint64 stored = 0;
    qint64 held = 0;
    const bool hasStored = FieldValue::ToStamp(q.value(0), &stored);
    const bool hasHeld = FieldValue::ToStamp(billTime, &held);
    // Both values must be null, or both present and equal as stamps. Example: a stored null bill
    // time matches only a record whose bill time is also null.
    return hasStored == hasHeld && (!hasStored || stored == held);
}

bool Remove(TDatabase& db, const TBillKind& kind, qint64 id, const QVariant& billTime,
            QString& msg) {
    msg.clear();
    const QString login = AppOperator().LoginId;
    try {
        db.BeginTrans();
        // Locking before the check keeps the header from changing between SameDocument and the
        // deletes.
        db.LockTables({kind.Header, kind.Lines});
        const TDBParameters key{DBParam(QStringLiteral("Id"), id)};
        if (!SameDocument(db, kind, id, billTime)) {
            db.RollbackTrans();
            msg = QStringLiteral("记录已经被其他用户删除.");
            return false;
        }
        // The sums are read before the lines are deleted, since nothing would be left to sum
        // afterwards. Apply then gets the old sums and an empty map, the way WriteOnce passes old
        // and new sums.
        const StockBalance::TPairMap moved = StockBalance::DocumentSums(db, kind.Header, id);
        // The lines go first; if the header delete then matches nothing, the rollback brings them
        // back.
        db.ExecSql(QStringLiteral("delete from %1 where MastId=:Id").arg(kind.Lines), key);
        // Bound to the logged-in operator, not to the preparer the record names: only the
        // preparer deletes an unaudited document.
        const int deleted = db.ExecSql(
            QStringLiteral("delete from %1 where Id=:Id and Billman=:Billman and CheckTime is null")
                .arg(kind.Header),
            {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Billman"), login)});
        if (deleted == 1) {
            StockBalance::Apply(db, moved, {});
            db.CommitTrans();
            return true;
        }
        db.RollbackTrans();
        QSqlQuery q = db.NewQuery();
        db.RunQuery(q,
                    QStringLiteral("select CheckTime, Billman, Checkman from %1 where Id=:Id")
                        .arg(kind.Header),
                    key, {}, true);
        // In this order: deleted, other preparer, audited. The preparer is checked before the
        // audit, unlike in UpdateRefusal.
        if (!q.next())
            msg = QStringLiteral("记录已经被其他用户删除.");
        else if (q.value(1).toString() != login)
            msg = QStringLiteral("操作员%1不是单据的编制人%2,不允许删除.")
                      .arg(login, q.value(1).toString());
        else if (!q.value(0).isNull())
            msg = QStringLiteral("单据已经被其他用户%1审核,不允许删除.").arg(q.value(2).toString());
        else
            msg = QStringLiteral("未知原因.");
        return false;
    } catch (const EDatabaseError& e) {
        // A database error becomes msg instead of being thrown. The rollback is guarded because
        // the error may come before a transaction is open.
        if (db.InTransaction())
            db.RollbackTrans();
        msg = e.Message();
        return false;
    }
}

bool SwitchCheck(TDatabase& db, const TBillKind& kind, qint64 id, const QVariant& billTime,
                 QString& checkman, QVariant& checkTime, QString& msg) {
    msg.clear();
    const QString login = AppOperator().LoginId;
    // An empty checkman means the document is unaudited, so the call audits it; otherwise it
    // undoes the audit.
    const bool audit = checkman.isEmpty();
    const QString newCheckman = audit ? login : QString(QLatin1String(""));
    // Auditing stamps the server's clock; undoing writes an empty checkman and a null time.
    const QVariant newCheckTime = audit ? QVariant(db.ServerNow()) : QVariant();
    try {
        db.BeginTrans();
        db.LockTables({kind.Header});
        // A stale editor holding a deleted document must not audit the newer one that took
        // its key.
        if (!SameDocument(db, kind, id, billTime)) {
            db.RollbackTrans();
            msg = QStringLiteral("单据已经被删除.");
            return false;
        }
        // An audit touches only a row that is still unaudited, and an undo only a row whose
        // checkman is the logged-in operator.
        const QString condition =
            audit ? QStringLiteral("CheckTime is null") : QStringLiteral("Checkman=:Auditor");
        TDBParameters params{DBParam(QStringLiteral("Checkman"), newCheckman),
                             DBParam(QStringLiteral("CheckTime"), newCheckTime),
                             DBParam(QStringLiteral("Id"), id)};
        if (!audit)
            params << DBParam(QStringLiteral("Auditor"), login);
        const int changed =
            db.ExecSql(QStringLiteral("update %1 set Checkman=:Checkman, CheckTime=:CheckTime "
                                      "where Id=:Id and %2")
                           .arg(kind.Header, condition),
                       params);
        if (changed == 1) {
            db.CommitTrans();
            // The out parameters change only after the commit, so on failure the caller keeps its
            // previous values.
            checkman = newCheckman;
            checkTime = newCheckTime;
            return true;
        }
        db.RollbackTrans();
        QSqlQuery q = db.NewQuery();
        db.RunQuery(
            q, QStringLiteral("select CheckTime, Checkman from %1 where Id=:Id").arg(kind.Header),
            {DBParam(QStringLiteral("Id"), id)}, {}, true);
        // A failed undo on a row that still exists leaves msg empty.
        if (!q.next())
            msg = QStringLiteral("单据已经被删除.");
        else if (audit && !q.value(0).isNull())
            msg = QStringLiteral("单据已经被用户%1在%2时审核.")
                      .arg(q.value(1).toString(), TimeText(q.value(0)));
        return false;
    } catch (...) {
        if (db.InTransaction())
            db.RollbackTrans();
        throw;
    }
}

qint64 PriorId(TDatabase& db, const TBillKind& kind, qint64 id) {
    return ScalarId(db, QStringLiteral("select max(Id) from %1 where Id<:Id").arg(kind.Header),
                    {DBParam(QStringLiteral("Id"), id)});
}

qint64 NextId(TDatabase& db, const TBillKind& kind, qint64 id) {
    return ScalarId(db, QStringLiteral("select min(Id) from %1 where Id>:Id").arg(kind.Header),
                    {DBParam(QStringLiteral("Id"), id)});
}

bool LastId(TDatabase& db, const TBillKind& kind, qint64& id) {
    id = ScalarId(db, QStringLiteral("select max(Id) from %1").arg(kind.Header), {});
    // True only when the header table has a row, because ScalarId gives 0 when it is empty.
    return id >= 1;
}

QVariant BusinessDate(const QVariant& date) {
    if (date.isNull())
        return date;
    // toDate drops any time of day; a QDateTime keeps only its date.
    return date.toDate();
}

QVariant Var(const TDataSet& set, const char* name) {
    const TField* f = set.FieldByName(QLatin1String(name));
    // The column must exist in the set, since the field is used without a check.
    return f->IsNull() ? QVariant() : f->Value();
}

QString Text(const TDataSet& set, const char* name) {
    return set.FieldByName(QLatin1String(name))->AsString();
}

qint64 Int(const TDataSet& set, const char* name) {
    return set.FieldByName(QLatin1String(name))->AsInteger();
}

QString LineLoadSql(const QString& lineTable) {
    // The left join keeps lines whose ware row is missing, with null ware texts. The lines come
    // back in dlId order.
    return QStringLiteral(
               "SELECT d.*, w.Code as WareCode, w.Name as WareName, w.PartNo as WarePartNo, "
               "w.Brand as WareBrand, w.Package as WarePackage, w.Unit as WareUnit, w.Location "
               "as WareLocation, w.InPrice as WareInPrice, w.OutPrice as WareOutPrice, w.CostId "
               "as WareCostId FROM %1 AS d left JOIN ware AS w ON d.WareId=w.Id where "
               "MastId=:MastId order by d.dlId")
        .arg(lineTable);
}

}  // namespace BillStore
