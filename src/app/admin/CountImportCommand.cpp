#include "AdminCommand.h"
#include "AdminConnection.h"
#include "AdminOutput.h"
#include "data/Abort.h"
#include "data/Database.h"
#include "data/LoadAppSettings.h"
#include "data/NumberFormats.h"
#include "data/Operator.h"
#include "data/QuerySet.h"
#include "documents/RegulateImport.h"
#include "documents/RegulateLineRules.h"
#include "documents/StockCheck.h"
#include "valuation/uWareStockSet.h"

QStringList CountImportOptions() {
    return {QStringLiteral("house"), QStringLiteral("date"), QStringLiteral("handman"),
            QStringLiteral("operator")};
}

namespace {

bool OperatorExists(TDatabase& db, const QString& loginId) {
    TRecordSet set(&db);
    return set.OpenSql(QStringLiteral("select LoginId from operator where LoginId=:LoginId"),
                       {DBParam(QStringLiteral("LoginId"), loginId)}) == 1;
}

// The wares a refused save would leave below zero, on stderr. Nobody is there to choose to
// save anyway, so the count is refused.
bool PrintShortWares(QObject*, TuWareStockSet& wares, bool) {
    PrintErr(QStringLiteral("The count leaves these wares with negative stock:"));
    for (int v = 0; v < wares.RecordCount(); ++v)
        PrintErr(QStringLiteral("  %1 %2: %3")
                     .arg(wares.WareCodeFld->StringAt(v), wares.WareNameFld->StringAt(v),
                          CsvNumber(wares.StockQtyFld->FloatAt(v), QtyFormat)));
    return false;
}

}  // namespace

// One unaudited stock count of a warehouse at a date from the sheet: every row a line, or
// nothing stored and every row that cannot be one listed.
int RunCountImport(const TAdminArgs& args) {
    for (const QString& required : {QStringLiteral("house"), QStringLiteral("date")})
        if (!args.Options.contains(required))
            return Fail(QStringLiteral("import count: option --%1 is required").arg(required));
    int house = 0;
    int handman = 0;
    QDate date;
    if (!args.IntOption(QStringLiteral("house"), &house) ||
        !args.DateOption(QStringLiteral("date"), &date) ||
        !args.IntOption(QStringLiteral("handman"), &handman))
        return 1;
    const QString loginId = args.Options.value(QStringLiteral("operator"), QStringLiteral("sa"));
    TSheetRows rows;
    QString sheet;
    if (!ReadAdminSheet(args, rows, &sheet))
        return 1;

    TDatabase& db = AppDatabase();
    if (!ConnectWorkingDatabase(db, args.Positional.value(0)))
        return 1;
    RRegulate bill;
    TImportProblems problems;
    QString msg;
    try {
        LoadAppSettings();
        if (!OperatorExists(db, loginId))
            return Fail(QStringLiteral("import count: no operator %1").arg(loginId));
        AppOperator().Clear();
        AppOperator().LoginId = loginId;
        bill.HouseId = house;
        bill.BizDate = date;
        if (args.Options.contains(QStringLiteral("handman")))
            bill.HandmanId = handman;
        bill.Billman = loginId;
        SetStockShortageHandler(PrintShortWares);
        const bool stored = RegulateImport::ImportCount(
            rows, bill, TRegulateLineRules::ReadPriceOption(), problems, msg,
            [&db](QObject* owner, const RRegulate& r) { return StockCheck(owner, r, db); }, db);
        SetStockShortageHandler({});
        if (!stored) {
            if (!problems.isEmpty()) {
                PrintErr(QStringLiteral("Nothing was imported. Problems in the sheet:"));
                for (const TImportProblem& p : problems)
                    PrintErr(p.Text());
                return 1;
            }
            return Fail(msg.isEmpty() ? QStringLiteral("Nothing was imported: the negative-stock "
                                                       "control refuses the count.")
                                      : QStringLiteral("Nothing was imported: %1").arg(msg));
        }
    } catch (const EDatabaseError& e) {
        SetStockShortageHandler({});
        return Fail(QStringLiteral("Nothing was imported: %1").arg(e.Message()));
    } catch (const EAbort&) {
        SetStockShortageHandler({});
        return 1;
    }
    PrintOut(QStringLiteral("Stored stock count %1 (Id %2) of warehouse %3 at %4 from sheet %5: "
                            "%6 lines, amount %7, not audited.")
                 .arg(bill.Code)
                 .arg(bill.Id)
                 .arg(bill.HouseName, date.toString(Qt::ISODate), sheet)
                 .arg(bill.Lines.size())
                 .arg(CsvNumber(bill.Fund.toDouble(), FundFormat)));
    return 0;
}
