#include "valuation/StockCarrier.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "data/Abort.h"
#include "data/Database.h"
#include "data/NumberFormats.h"
#include "data/Prompt.h"
#include "data/RowWriter.h"
#include "data/StockBalance.h"

namespace {

const QStringList DocumentTables = {QStringLiteral("putin"),    QStringLiteral("putindl"),
                                    QStringLiteral("takeout"),  QStringLiteral("takeoutdl"),
                                    QStringLiteral("move"),     QStringLiteral("movedl"),
                                    QStringLiteral("regulate"), QStringLiteral("regulatedl"),
                                    QStringLiteral("carry"),    QStringLiteral("carrydl")};

const char* const DeleteDocuments[] = {
    "delete from putindl where MastId in (select Id from putin where BizDate<=%s)",
    "delete from putin where BizDate<=%s",
    "delete from takeoutdl where MastId in (select Id from takeout where BizDate<=%s)",
    "delete from takeout where BizDate<=%s",
    "delete from movedl where MastId in (select Id from move where BizDate<=%s)",
    "delete from move where BizDate<=%s",
    "delete from regulatedl where MastId in (select Id from regulate where BizDate<=%s)",
    "delete from regulate where BizDate<=%s",
};

// The carry-over changes most pages of an SQLite file in one transaction. With the default
// page cache of a couple of megabytes SQLite writes changed pages out and reads them back
// many times before the commit; a larger cache for the length of the carry-over keeps them.
class TLargePageCache {
public:
    explicit TLargePageCache(TDatabase& db) : db_(db) {
        if (db_.Backend() != TBackend::SQLite)
            return;
        QSqlQuery q = db_.NewQuery();
        db_.RunQuery(q, QStringLiteral("PRAGMA cache_size"), {}, {}, true);
        if (!q.next())
            return;
        old_ = q.value(0).toLongLong();
        q.finish();
        db_.Execute(QStringLiteral("PRAGMA cache_size=-262144"));  // 256 MiB at most
        set_ = true;
    }
    ~TLargePageCache() {
        if (set_)
            db_.TryExecSql(QStringLiteral("PRAGMA cache_size=%1").arg(old_));
    }

private:
    TDatabase& db_;
    qint64 old_ = 0;
    bool set_ = false;
};

}  // namespace

TStockCarrier::TStockCarrier(TDatabase* database, QObject* parent)
    : TCostCalc(database, parent), db_(database ? database : &AppDatabase()) {}

bool TStockCarrier::Carry(const QDate& endDate) {
    failed_.clear();
    message_.clear();
    TLargePageCache cache(*db_);
    db_->BeginTrans();
    bool done = false;
    try {
        done = CarryInTransaction(endDate);
    } catch (...) {
        db_->RollbackTrans();
        throw;
    }
    if (done)
        db_->CommitTrans();
    else
        db_->RollbackTrans();
    return done;
}

bool TStockCarrier::CarryInTransaction(const QDate& endDate) {
    // The ledger is read inside the transaction with the document tables closed to other
    // writers, so a document saved meanwhile is either carried or kept, never deleted
    // uncounted. (SQLite's write transaction already excludes other writers.)
    db_->LockTables(DocumentTables);

    TRecordSet houses(db_);
    if (houses.OpenSql(QStringLiteral("select Id, Name from warehouse order by Id")) < 0)
        throw EAbort();
    TRecordSet wares(db_);
    if (wares.OpenSql(QStringLiteral("select Id, CostId from ware order by Id")) < 0)
        throw EAbort();
    // Opening balances need the figures only.
    if (Prepare(endDate, {}, TLedgerColumns::FiguresOnly) < 0)
        throw EAbort();

    // The warehouses each ware has ledger rows in, from one pass over the ledger.
    QHash<int, QList<int>> housesOfWare;
    {
        TWareInoutSet& l = *InoutSet;
        for (int v = 0; v < l.RecordCount(); ++v) {
            QList<int>& list = housesOfWare[int(l.WareIdFld->IntegerAt(v))];
            const int h = int(l.HouseIdFld->IntegerAt(v));
            if (!list.contains(h))
                list << h;
        }
    }

    // A ware with an unknown cost method would get no opening balance and lose its stock.
    TField* wareIdFld = wares.FieldByName(QStringLiteral("Id"));
    TField* costIdFld = wares.FieldByName(QStringLiteral("CostId"));
    QStringList badWares;
    for (int v = 0; v < wares.RecordCount(); ++v)
        if (!IsCostMethod(int(costIdFld->IntegerAt(v))) &&
            housesOfWare.contains(int(wareIdFld->IntegerAt(v))))
            badWares << QString::number(wareIdFld->IntegerAt(v));
    if (!badWares.isEmpty()) {
        message_ = QStringLiteral("下列货品的成本计算方法无效,不能结转(货品编号):\r\n") +
                   badWares.join(QStringLiteral(", "));
        ShowInfo(message_);
        return false;
    }

    db_->ExecSql(QStringLiteral("delete from carrydl"));
    db_->ExecSql(QStringLiteral("delete from carry"));
    int mastId = 1;
    {
        QSqlQuery q = db_->NewQuery();
        db_->RunQuery(q, QStringLiteral("select Max(Id) from carry"), {}, {}, true);
        mastId = (q.next() ? q.value(0).toInt() : 0) + 1;
    }
    db_->ExecSql(
        QStringLiteral("insert into carry(Id, EndDate)values(:Id, :EndDate)"),
        {DBParam(QStringLiteral("Id"), mastId), DBParam(QStringLiteral("EndDate"), endDate)});

    TField* houseIdFld = houses.FieldByName(QStringLiteral("Id"));
    std::vector<int> houseIds;
    for (int v = 0; v < houses.RecordCount(); ++v)
        houseIds.push_back(int(houseIdFld->IntegerAt(v)));

    // The opening balances go in by statements of many rows each.
    TRowWriter writer(
        *db_, QStringLiteral("carrydl"),
        {QStringLiteral("MastId"), QStringLiteral("HouseId"), QStringLiteral("WareId"),
         QStringLiteral("Qty"), QStringLiteral("Price"), QStringLiteral("Fund")});
    const int total = wares.RecordCount();
    for (int w = 0; w < total; ++w) {
        const int wareId = int(wareIdFld->IntegerAt(w));
        const int method = int(costIdFld->IntegerAt(w));
        const QList<int> present = housesOfWare.value(wareId);
        // A warehouse without ledger rows of the ware gives no rows; it is not calculated.
        for (int houseId : houseIds) {
            if (!present.contains(houseId))
                continue;
            try {
                Calc(houseId, wareId, method);
            } catch (const std::exception& e) {
                failed_.append(
                    {houseId, QString(), wareId, QString(), QString::fromUtf8(e.what())});
                continue;
            }
            // Once a pair failed nothing will be stored; the rest is only calculated to find
            // every other failing pair.
            if (!failed_.isEmpty())
                continue;
            for (int v = 0; v < RecordCount(); ++v) {
                const double qty = StockQtyFld->FloatAt(v);
                const double price = InPriceFld->FloatAt(v);
                // A zero is stored as 0, not as a negative zero the rounding may leave.
                const auto plain = [](double v) { return v == 0 ? 0.0 : v; };
                writer.Add({mastId, houseId, wareId, plain(qty), plain(price),
                            plain(RoundFund(qty * price))});
            }
        }
        ReportProgress(total, total - w - 1);
    }
    if (!failed_.isEmpty()) {
        ReportFailures();
        ShowInfo(message_);
        return false;
    }
    writer.Flush();

    const QString d = db_->DateLiteral(endDate);
    for (const char* sql : DeleteDocuments)
        db_->ExecSql(QString::fromLatin1(sql).replace(QLatin1String("%s"), d));
    // Opening balances at the carried cost replace the documents up to the date.
    StockBalance::Rebuild(*db_);

    message_ = QStringLiteral("结转操作成功!");
    return true;
}

void TStockCarrier::ReportFailures() {
    std::stable_sort(
        failed_.begin(), failed_.end(), [](const TFailedPair& a, const TFailedPair& b) {
            return a.HouseId != b.HouseId ? a.HouseId < b.HouseId : a.WareId < b.WareId;
        });
    auto names = [this](const QString& table) {
        QHash<int, QString> result;
        TRecordSet set(db_);
        if (set.OpenSql(QStringLiteral("select Id, Name from %1").arg(table)) < 0)
            throw EAbort();
        for (int v = 0; v < set.RecordCount(); ++v)
            result.insert(int(set.Field(0)->IntegerAt(v)), set.Field(1)->StringAt(v));
        return result;
    };
    const QHash<int, QString> houseNames = names(QStringLiteral("warehouse"));
    const QHash<int, QString> wareNames = names(QStringLiteral("ware"));
    // The message box lists the first pairs; FailedPairs() holds them all.
    const int listed = 20;
    message_ = QStringLiteral("下列仓库与货品的库存计算出错,结转已取消,数据未作任何改动:\r\n");
    for (int i = 0; i < failed_.size(); ++i) {
        TFailedPair& p = failed_[i];
        p.HouseName = houseNames.value(p.HouseId);
        p.WareName = wareNames.value(p.WareId);
        if (i < listed)
            message_ += QStringLiteral("\r\n仓库 %1(编号 %2), 货品 %3(编号 %4): %5")
                            .arg(p.HouseName, QString::number(p.HouseId), p.WareName,
                                 QString::number(p.WareId), p.Reason);
    }
    if (failed_.size() > listed)
        message_ += QStringLiteral("\r\n……另有 %1 个组合未列出.").arg(failed_.size() - listed);
}
