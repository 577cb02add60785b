/*
 * Describes stock-out documents to the generic TBill2. It supplies the table names, the code
 * prefix, the read, insert and update statements, and the mapping of the kind's own header columns
 * to parameters and back. FromPutin derives an unsaved stock-out from a stock-in document.
 */
#include "documents/TakeoutBill2.h"

using BillStore::Text;
using BillStore::Var;

const TBillKind& TTakeoutTraits::Kind() {
    // Built once, on the first call. The members follow TBillKind's order: header table, line
    // table, code prefix, 27, read, header insert, header update, line insert, line update. The
    // header update matches only an Id with the same Billman and a null CheckTime, so a checked
    // document or another person's document changes no row. The line update matches both dlId and
    // MastId.
    static const TBillKind kind{
        QStringLiteral("takeout"),
        QStringLiteral("takeoutdl"),
        QStringLiteral("CK"),
        27,
        QStringLiteral("select p.*, h.Name as HouseName, d.Name as DeptName, s.Name as SignName, "
                       "t.Name as TypeName, u.Name as ClientName, e.Name as HandmanName from "
                       "((((((takeout p left join warehouse h on p.HouseId=h.Id) left join "
                       "department d on p.DeptId=d.Id) left join takeoutsign s on p.SignId=s.Id) "
                       "left join takeoutype t on p.TypeId=t.Id) left join client u on "
                       "p.ClientId=u.Id) left join employee e on p.HandmanId=e.Id) where "
                       "p.Id=:Id"),
        QStringLiteral("insert into takeout(Code,UserCode,BizDate,HouseId,SignId,TypeId,ClientId, "
                       "DeptId,HandmanId, BatchNo, Fund, Billman, BillTime, [Note], "
                       "Id)values(:Code,:UserCode,:BizDate,:HouseId,:SignId,:TypeId,:ClientId, "
                       ":DeptId,:HandmanId, :BatchNo, :Fund, :Billman, :BillTime, :Note, :Id)"),
        QStringLiteral("update takeout set "
                       "UserCode=:UserCode,BizDate=:BizDate,HouseId=:HouseId,SignId=:SignId,"
                       "TypeId=:TypeId,ClientId=:ClientId, DeptId=:DeptId, "
                       "HandmanId=:HandmanId,BatchNo=:BatchNo, Fund=:Fund, [Note]=:Note where "
                       "Id=:Id and Billman=:Billman and CheckTime is null"),
        QStringLiteral("insert into takeoutdl(MastId, WareId, Qty, Price, Fund, dlNote, "
                       "dlId)values(:MastId,:WareId,:Qty,:Price,:Fund,:dlNote,:dlId)"),
        QStringLiteral("update takeoutdl set MastId=:MastId, WareId=:WareId, Qty=:Qty, "
                       "Price=:Price, Fund=:Fund, dlNote=:dlNote where dlId=:dlId and "
                       "MastId=:MastId")};
    return kind;
}

// Binds only the stock-out columns. The shared ones in the statements (Code, UserCode, BizDate,
// HandmanId, Fund, Billman, BillTime, Note, Id) are not bound here.
void TTakeoutTraits::HeaderParams(const RTakeout& r, TDBParameters& p) {
    p << DBParam(QStringLiteral("HouseId"), r.HouseId)
      << DBParam(QStringLiteral("SignId"), r.SignId) << DBParam(QStringLiteral("TypeId"), r.TypeId)
      << DBParam(QStringLiteral("ClientId"), r.ClientId)
      << DBParam(QStringLiteral("DeptId"), r.DeptId)
      << DBParam(QStringLiteral("BatchNo"), r.BatchNo);
}

// The Id columns are read with Var and the joined names with Text. The name columns come from the
// read statement's left joins.
void TTakeoutTraits::ReadHeader(const TDataSet& set, RTakeout& r) {
    r.HouseId = Var(set, "HouseId");
    r.DeptId = Var(set, "DeptId");
    r.TypeId = Var(set, "TypeId");
    r.ClientId = Var(set, "ClientId");
    r.SignId = Var(set, "SignId");
    r.HouseName = Text(set, "HouseName");
    r.DeptName = Text(set, "DeptName");
    r.TypeName = Text(set, "TypeName");
    r.ClientName = Text(set, "ClientName");
    r.SignName = Text(set, "SignName");
    r.BatchNo = Text(set, "BatchNo");
}

void TTakeoutBill2::FromPutin(const RPutin& putin, RTakeout& takeout, TDatabase& db) {
    // One reading of the server clock gives both BizDate and BillTime, so the two agree.
    const QDateTime now = db.ServerNow();
    RTakeout t;
    t.BizDate = now.date();
    t.HouseId = putin.HouseId;
    t.HouseName = putin.HouseName;
    t.DeptId = putin.DeptId;
    t.DeptName = putin.DeptName;
    // A stock-in type is no stock-out type: the user chooses one.
    t.TypeId = QVariant();
    t.HandmanId = putin.HandmanId;
    t.HandmanName = putin.HandmanName;
    t.SignId = putin.SignId;
    t.SignName = putin.SignName;
    t.BatchNo = putin.BatchNo;
    t.Fund = putin.Fund;
    t.ClientId = QVariant();  // no client chosen yet
    // The current login becomes Billman, which the header update later requires to match.
    t.Billman = AppOperator().LoginId;
    t.BillTime = now;
    // Each line is copied by value. Its dlId and MastId are cleared, so the stock-in's keys are
    // not carried over.
    for (RTakeoutdl l : putin.Lines) {
        l.dlId = 0;
        l.MastId = 0;
        t.Lines << l;
    }
    // t is built fresh and then assigned whole, so whatever takeout held before is replaced.
    // Fields not set above (Id 0, Code, UserCode, Note, CheckTime, Checkman) keep their defaults.
    takeout = t;
}
