#pragma once

#include <QDate>
#include <QString>

#include "data/Database.h"
#include "documents/BillLineSet.h"
#include "documents/RegulateBill2.h"
#include "widgets/Importer.h"
#include "widgets/Workbook.h"

// A stock count read from a sheet: a new company's opening stock, or any count typed into a
// spreadsheet. The first row holds the column titles: "货号" (ware code) and/or "助查码"
// (look-up code), "盘点数量" (counted quantity) and "单价" (unit price); other columns are
// ignored. Each row becomes one line through the count's line rules, with its book quantity
// in the warehouse at the count's business date. A row names its ware by code; a row without
// a code, or whose code no ware has, by look-up code, which also tells apart wares that share
// a code. An empty price keeps the line's book unit price; a ware without one gets the default
// price of the price option, as a cleared price in the editor does.
namespace RegulateImport {

inline const QString CodeTitle = QStringLiteral("货号");
inline const QString LookIdTitle = QStringLiteral("助查码");
inline const QString QtyTitle = QStringLiteral("盘点数量");
inline const QString PriceTitle = QStringLiteral("单价");

// Appends a line to `lines` for every row of the sheet that is not blank, in sheet order,
// when every row can be one; otherwise leaves `lines` as it was and lists every row that
// cannot (unknown or ambiguous ware, a missing or negative or non-number quantity, a bad
// price, a ware on two rows, whose book quantity would be taken twice) in `problems`, with
// missing columns and a sheet without rows as problems of the title row. priceOption: the
// count's price option (setting 19).
bool ReadLines(const TSheetRows& sheet, int houseId, const QDate& bizDate, int priceOption,
               TRegulatedlSet& lines, TImportProblems& problems, TDatabase& db = AppDatabase());

// Builds one unaudited count of bill's warehouse (HouseId) at its business date (BizDate)
// from the sheet and saves it. bill brings HandmanId (may be Null), Billman and Note; on
// success it holds the document as saved. On failure nothing is stored: the rows that cannot
// become lines are in `problems`, or `msg` says why the count was refused (an unknown
// warehouse or handler, the checks before saving, the save's own refusal; empty when
// afterWrite refused).
bool ImportCount(const TSheetRows& sheet, RRegulate& bill, int priceOption,
                 TImportProblems& problems, QString& msg,
                 const TRegulateBill2::TAfterWrite& afterWrite = {}, TDatabase& db = AppDatabase());

}  // namespace RegulateImport
