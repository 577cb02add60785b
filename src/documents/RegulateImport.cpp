/*
 * Turns a spreadsheet of counted wares into a saved, unaudited stock count. ImportCount checks the
 * date, the warehouse and the handler, then calls ReadLines. ReadLines finds the columns by their
 * titles with TCountColumns and indexes every ware once with TWareIndex. It checks each non-blank
 * row into a TCountRow, and only when no row has a problem does it feed the rows through
 * TRegulateLineRules into the line set. Book figures come from one THouseStock read of the
 * warehouse at the business date. Option 2's price default comes from a second THouseStock over
 * all dates, built only when first asked for.
 */
#include "documents/RegulateImport.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <memory>

#include "data/NumberFormats.h"
#include "documents/RegulateLineRules.h"
#include "masterdata/MasterRecords.h"
#include "valuation/WareCalc.h"

namespace {

// The wares a sheet can name, by code and by look-up code (several wares may share either).
class TWareIndex {
public:
    // Reads every ware in Id order into wares_. Each ware's trimmed code and trimmed look-up code
    // are keyed to its position in wares_, and a blank key is not indexed, so no row can match it.
    // A null InPrice or OutPrice is left at RWare's own value.
    explicit TWareIndex(TDatabase& db) {
        QSqlQuery q = db.NewQuery();
        db.RunQuery(q,
                    QStringLiteral("select Id, Code, LookId, Name, PartNo, Brand, Package, Unit, "
                                   "Location, InPrice, OutPrice, CostId from ware order by Id"),
                    {}, {}, true);
        while (q.next()) {
            RWare w;
            w.Id = q.value(0).toInt();
            w.Code = q.value(1).toString();
            w.LookId = q.value(2).toString();
            w.Name = q.value(3).toString();
            w.PartNo = q.value(4).toString();
            w.Brand = q.value(5).toString();
            w.Package = q.value(6).toString();
            w.Unit = q.value(7).toString();
            w.Location = q.value(8).toString();
            if (!q.isNull(9))
                w.InPrice = q.value(9).toDouble();
            if (!q.isNull(10))
                w.OutPrice = q.value(10).toDouble();
            w.CostId = q.value(11).toInt();
            // Taken before the append, so it is the position the ware gets in wares_.
            const int index = int(wares_.size());
            wares_ << w;
            if (!w.Code.trimmed().isEmpty())
                byCode_.insert(w.Code.trimmed(), index);
            if (!w.LookId.trimmed().isEmpty())
                byLookId_.insert(w.LookId.trimmed(), index);
        }
    }

    // The wares of the code (or of the look-up code).
    QList<int> ByCode(const QString& code) const { return byCode_.values(code); }
    // Both look-ups return every matching position, and an empty list when none matches; callers
    // must trim the key the same way.
    QList<int> ByLookId(const QString& lookId) const { return byLookId_.values(lookId); }
    const RWare& At(int index) const { return wares_[index]; }

private:
    QList<RWare> wares_;
    QMultiHash<QString, int> byCode_;
    QMultiHash<QString, int> byLookId_;
};

// A row of the sheet that can be a line.
struct TCountRow {
    // The sheet's own row number, as reported in problems and in duplicate messages.
    int SheetRow = 0;
    int Ware = -1;  // index in the ware index
    double Counted = 0;
    QVariant Price;  // Null: not given
};

// A cell as a number: a number cell, or a text that reads as one. False for anything else.
bool CellNumber(const QVariant& cell, double* value) {
    // Only double, int and long long cells count as numbers; any other typed cell, such as a date
    // or bool, is refused.
    if (cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::Int ||
        cell.typeId() == QMetaType::LongLong) {
        *value = cell.toDouble();
        return true;
    }
    if (cell.typeId() != QMetaType::QString)
        return false;
    // "1,5" is no number here, neither 15 nor 1.5.
    QLocale c = QLocale::c();
    // The C locale means only "." is the decimal separator, whatever the user's locale; the text
    // is trimmed first, so surrounding spaces are allowed.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    *value = c.toDouble(cell.toString().trimmed(), &ok);
    return ok;
}

// Null and whitespace-only cells are both empty: an empty quantity is refused, while an empty
// price means none was given.
bool CellEmpty(const QVariant& cell) {
    return cell.isNull() || TImportSource::Text(cell).trimmed().isEmpty();
}

// The stock of every ware of a warehouse, looked up once: up to a date, or over all dates.
class THouseStock {
public:
    // OpenHouse runs once here, so each Of call sums from the data already opened instead of
    // querying per ware; an invalid date gives the all-dates reading.
    THouseStock(TDatabase& db, int houseId, const QDate& upTo) : calc_(&db), houseId_(houseId) {
        calc_.OpenHouse(houseId, upTo);
    }
    TStockSum Of(int wareId) { return calc_.SumHouseWare(houseId_, wareId); }

private:
    TWareCalc calc_;
    int houseId_;
};

// The columns of the sheet, found by their titles (-1: none).
struct TCountColumns {
    int Code = -1;
    int LookId = -1;
    int Qty = -1;
    int Price = -1;

    // indexOf matches the whole title exactly and gives -1 when it is absent, which is the "none"
    // value of each field.
    explicit TCountColumns(const QStringList& titles) {
        Code = int(titles.indexOf(RegulateImport::CodeTitle));
        LookId = int(titles.indexOf(RegulateImport::LookIdTitle));
        Qty = int(titles.indexOf(RegulateImport::QtyTitle));
        Price = int(titles.indexOf(RegulateImport::PriceTitle));
    }
    // Either code column satisfies the ware requirement, but the quantity and price columns are
    // both required even though price cells may be empty.
    QStringList Missing() const {
        QStringList missing;
        if (Code < 0 && LookId < 0)
            missing << QStringLiteral("%1或%2").arg(RegulateImport::CodeTitle,
                                                    RegulateImport::LookIdTitle);
        if (Qty < 0)
            missing << RegulateImport::QtyTitle;
        if (Price < 0)
            missing << RegulateImport::PriceTitle;
        return missing;
    }
};

// A column of -1, or one past the row's last cell, yields a null QVariant, which CellEmpty and
// TextOf treat as empty.
QVariant CellOf(const TSheetRow& row, int column) {
    return column >= 0 && column < row.Cells.size() ? row.Cells[column] : QVariant();
}

QString TextOf(const TSheetRow& row, int column) {
    return TImportSource::Text(CellOf(row, column)).trimmed();
}

// The ware a row names: by code, else by look-up code. -1 with the problem listed.
int FindWare(const TWareIndex& wares, const TSheetRow& row, const TCountColumns& columns,
             TImportProblems& problems) {
    const QString code = TextOf(row, columns.Code);
    const QString lookId = TextOf(row, columns.LookId);
    if (code.isEmpty() && lookId.isEmpty()) {
        problems << TImportProblem{
            row.Number, QString(),
            QStringLiteral("没有%1或%2")
                .arg(RegulateImport::CodeTitle, RegulateImport::LookIdTitle)};
        return -1;
    }
    QList<int> found;
    QString title;
    QString key;
    // The code is tried first; the look-up code is used only when there is no code or no ware has
    // it. title and key record which one produced found, for the message.
    if (!code.isEmpty()) {
        found = wares.ByCode(code);
        title = RegulateImport::CodeTitle;
        key = code;
    }
    if (found.isEmpty() && !lookId.isEmpty()) {
        found = wares.ByLookId(lookId);
        title = RegulateImport::LookIdTitle;
        key = lookId;
    }
    // A code several wares share is narrowed by the look-up code given beside it.
    if (found.size() > 1 && !lookId.isEmpty() && title == RegulateImport::CodeTitle) {
        QList<int> both;
        for (int w : found)
            if (wares.At(w).LookId.trimmed() == lookId)
                both << w;
        if (both.size() == 1)
            return both.first();
    }
    if (found.size() == 1)
        return found.first();
    // Nothing matched: the message names every key the row gave, not only the last one tried.
    if (found.isEmpty()) {
        QStringList named;
        if (!code.isEmpty())
            named << QStringLiteral("%1 %2").arg(RegulateImport::CodeTitle, code);
        if (!lookId.isEmpty())
            named << QStringLiteral("%1 %2").arg(RegulateImport::LookIdTitle, lookId);
        problems << TImportProblem{
            row.Number, QString(),
            QStringLiteral("没有这个货品: %1").arg(named.join(QStringLiteral(" / ")))};
    } else {
        problems << TImportProblem{
            row.Number, title,
            QStringLiteral("%1 有 %2 个货品, 无法确定是哪一个").arg(key).arg(found.size())};
    }
    return -1;
}

}  // namespace

bool RegulateImport::ReadLines(const TSheetRows& sheet, int houseId, const QDate& bizDate,
                               int priceOption, TRegulatedlSet& lines, TImportProblems& problems,
                               TDatabase& db) {
    // Cleared first, so a non-empty list at the end means this sheet failed.
    problems.clear();
    const TImportSource source = TImportSource::FromSheet(sheet);
    const TCountColumns columns(source.Columns);
    // Problems of the whole sheet are reported on its first row, or on row 1 when the sheet has no
    // rows.
    const int titleRow = sheet.isEmpty() ? 1 : sheet.first().Number;
    const QStringList missing = columns.Missing();
    if (!missing.isEmpty()) {
        problems << TImportProblem{
            titleRow, QString(),
            QStringLiteral("缺少列: %1").arg(missing.join(QStringLiteral(", ")))};
        return false;
    }

    // All wares are read once for the whole sheet, before any row is checked.
    const TWareIndex wares(db);
    QList<TCountRow> rows;
    QHash<int, int> firstRowOfWare;  // ware index -> sheet row
    // Every check runs on each row even after one fails, so all of a row's problems are listed
    // together.
    for (const TSheetRow& row : source.Rows) {
        if (source.IsBlank(row))
            continue;
        TCountRow r;
        r.SheetRow = row.Number;
        r.Ware = FindWare(wares, row, columns, problems);
        bool good = r.Ware >= 0;

        const QVariant qty = CellOf(row, columns.Qty);
        if (CellEmpty(qty)) {
            problems << TImportProblem{row.Number, QtyTitle, QStringLiteral("不能为空")};
            good = false;
        } else if (!CellNumber(qty, &r.Counted)) {
            problems << TImportProblem{
                row.Number, QtyTitle,
                QStringLiteral("不是数字: %1").arg(TImportSource::Text(qty).trimmed())};
            good = false;
        } else if (r.Counted < 0) {
            problems << TImportProblem{
                row.Number, QtyTitle,
                QStringLiteral("不能为负数: %1").arg(TImportSource::Text(qty).trimmed())};
            good = false;
        }

        const QVariant price = CellOf(row, columns.Price);
        double p = 0;
        // An empty price leaves r.Price null, which later keeps the line's book price.
        if (CellEmpty(price)) {
        } else if (!CellNumber(price, &p)) {
            problems << TImportProblem{
                row.Number, PriceTitle,
                QStringLiteral("不是数字: %1").arg(TImportSource::Text(price).trimmed())};
            good = false;
        } else if (p < 0) {
            problems << TImportProblem{
                row.Number, PriceTitle,
                QStringLiteral("不能为负数: %1").arg(TImportSource::Text(price).trimmed())};
            good = false;
        } else {
            r.Price = p;
        }

        // The first row of a ware is kept; each later row of it is reported with that first row's
        // number. Since any problem stops the import, no line is written either way.
        if (r.Ware >= 0) {
            const auto first = firstRowOfWare.constFind(r.Ware);
            if (first != firstRowOfWare.constEnd()) {
                const RWare& w = wares.At(r.Ware);
                problems << TImportProblem{
                    row.Number, QString(),
                    QStringLiteral("与第%1行是同一货品: %2 %3").arg(*first).arg(w.Code, w.Name)};
                good = false;
            } else {
                firstRowOfWare.insert(r.Ware, row.Number);
            }
        }
        if (good)
            rows << r;
    }
    // "No rows" is reported only when nothing else was, because rows is also empty when every row
    // failed.
    if (problems.isEmpty() && rows.isEmpty())
        problems << TImportProblem{titleRow, QString(), QStringLiteral("工作表中没有要导入的行")};
    // Returning here, before anything is appended, leaves lines as it was on any problem.
    if (!problems.isEmpty())
        return false;

    TRegulateLineRules rules(lines, db);
    rules.PriceOption = priceOption;
    // Book quantity and price at the business date, read once for the whole warehouse.
    THouseStock book(db, houseId, bizDate);
    // The lambda holds overAllDates by reference; it is called only inside the loop below, while
    // the pointer is still alive, and is built with the house the rules pass in.
    std::unique_ptr<THouseStock> overAllDates;  // option 2's default, read when first needed
    rules.SetStockPriceLookup([&](int house, int wareId) {
        if (!overAllDates)
            overAllDates = std::make_unique<THouseStock>(db, house, QDate());
        return overAllDates->Of(wareId).Price;
    });
    lines.DisableControls();
    for (const TCountRow& r : rows) {
        const RWare& ware = wares.At(r.Ware);
        // AddWare sets the price to the book unit price.
        rules.AddWare(ware, book.Of(ware.Id));
        lines.ReguQtyFld->SetValue(r.Counted);
        // A given price overrides the book price. Otherwise a book price of 0 is cleared so the
        // rules fill the option's default, while a non-zero book price stays. Example: book price
        // 0 with option 1 and a stock-out price of 12.5 gives 12.5.
        if (!r.Price.isNull())
            lines.PriceFld->SetValue(r.Price);
        else if (lines.PriceFld->AsFloat() == 0)
            lines.PriceFld->SetNull();
        // houseId is handed to the rules for option 2's stock price look-up.
        rules.PostLine(houseId);
    }
    lines.EnableControls();
    return true;
}

bool RegulateImport::ImportCount(const TSheetRows& sheet, RRegulate& bill, int priceOption,
                                 TImportProblems& problems, QString& msg,
                                 const TRegulateBill2::TAfterWrite& afterWrite, TDatabase& db) {
    problems.clear();
    msg.clear();
    // A bad date is refused before any name or sheet is read.
    const QDate date = bill.BizDate.toDate();
    if (!date.isValid()) {
        msg = QStringLiteral("盘点日期无效.");
        return false;
    }
    // True only when exactly one row has the Id; the name is then written to the target.
    auto nameOf = [&db](const QString& table, const QVariant& id, QString* name) {
        TRecordSet set(&db);
        if (set.OpenSql(QStringLiteral("select Name from %1 where Id=:Id").arg(table),
                        {DBParam(QStringLiteral("Id"), id)}) != 1)
            return false;
        *name = set.Field(0)->AsString();
        return true;
    };
    if (!nameOf(QStringLiteral("warehouse"), bill.HouseId, &bill.HouseName)) {
        msg = QStringLiteral("没有这个仓库(Id=%1).").arg(bill.HouseId.toString());
        return false;
    }
    // The handler is optional: a Null HandmanId skips the check.
    if (!bill.HandmanId.isNull() &&
        !nameOf(QStringLiteral("employee"), bill.HandmanId, &bill.HandmanName)) {
        msg = QStringLiteral("没有这个经手人(Id=%1).").arg(bill.HandmanId.toString());
        return false;
    }

    TRegulatedlSet lines;
    // On failure msg stays empty and problems say which rows failed.
    if (!ReadLines(sheet, int(bill.HouseId.toLongLong()), date, priceOption, lines, problems, db))
        return false;
    RRegulate count = bill;
    // A zero Id and empty code make the save create a new document. The cleared check time and
    // checker leave it unaudited.
    count.Id = 0;
    count.Code.clear();
    count.BizDate = date;
    count.CheckTime = QVariant();
    count.Checkman.clear();
    count.Lines = lines.AsDatas();
    // Adding 0.0 turns a rounded -0.0 into 0.0.
    count.Fund = RoundFund(lines.SumField(lines.FundFld)) + 0.0;
    msg = TRegulateLineRules::DocumentChecks(count, db);
    if (!msg.isEmpty())
        return false;
    if (!TRegulateBill2::Save(count, msg, afterWrite, nullptr, db))
        return false;
    // bill is overwritten only after a successful save, so on any failure the caller's record is
    // unchanged.
    bill = count;
    return true;
}
