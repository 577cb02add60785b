#include "AdminCommand.h"
#include "AdminConnection.h"
#include "AdminOutput.h"
#include "data/Database.h"
#include "data/StockBalance.h"

namespace {

QString Number(double v) {
    return QString::number(v, 'f', 6);
}

}  // namespace

int CheckStockBalance(TDatabase& db, bool repair) {
    try {
        const QList<StockBalance::TDifference> differences = StockBalance::Check(db);
        if (differences.isEmpty()) {
            PrintOut(QStringLiteral("The running stock balance agrees with the documents."));
            return 0;
        }
        PrintOut(
            QStringLiteral("HouseId,WareId,StoredQty,DocumentsQty,StoredFund,DocumentsFund,"
                           "StoredLines,DocumentsLines"));
        for (const StockBalance::TDifference& d : differences)
            PrintOut(
                QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
                    .arg(d.HouseId)
                    .arg(d.WareId)
                    .arg(Number(d.StoredQty), Number(d.Qty), Number(d.StoredFund), Number(d.Fund))
                    .arg(d.StoredLines)
                    .arg(d.Lines));
        if (!repair)
            return Fail(QStringLiteral("%1 warehouse and ware pair(s) differ from the documents; "
                                       "--repair rebuilds the running balance.")
                            .arg(differences.size()));
        StockBalance::Rebuild(db);
        PrintOut(QStringLiteral("The running stock balance was rebuilt from the documents (%1 "
                                "pair(s) mended).")
                     .arg(differences.size()));
        return 0;
    } catch (const EDatabaseError& e) {
        return Fail(e.Message());
    }
}

int RunCheckStock(const TAdminArgs& args) {
    TDatabase db(QStringLiteral("lumora_admin"));
    if (!ConnectWorkingDatabase(db, args.Positional.value(0)))
        return 1;
    return CheckStockBalance(db, args.Flags.contains(QStringLiteral("repair")));
}
