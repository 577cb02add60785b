/*
 * Builds the pieces the document search sets share: a calculated column holding a row's amount in
 * words, the SQL of a signed per-ware summary over a header and line table, a row-limit suffix,
 * and sub-select conditions that reach from a document list into its line table.
 */
#include "documents/DocumentColumns.h"

#include <QtMath>
#include <stdexcept>

#include "data/qzLib.h"

namespace DocumentColumns {

void AddFundInWords(TDataSet& set) {
    TField* words = set.CreateCalcField(TFieldKind::Text, QStringLiteral("FundCn"), false,
                                        QStringLiteral("金额(大写)"));
    words->Size = 50;
    TField* fund = set.FieldByName(QStringLiteral("Fund"));
    // The handler captures the two field pointers, so Fund must already be a column when this
    // runs, as the constructors add it first.
    set.SetOnCalcFields([words, fund](TDataSet&) {
        QString text;
        try {
            // The sign is dropped, so a Fund of -120 gives the same words as 120.
            text = AmountInWords(qAbs(fund->AsFloat()));
        } catch (const std::invalid_argument&) {
            // Beyond the numerals' range: the words stay empty rather than failing the list.
        }
        words->SetValue(text);
    });
}

QString SignedSummarySql(const QString& header, const QString& lines, const TWhereText& where) {
    // SignId signs each line by its document's direction: a line of Qty 5 under SignId -1 adds -5
    // to tQty. Conditions join with " and " because the where clause already holds the joins. The
    // header table has no alias, so callers qualify columns by its table name.
    return QStringLiteral(
               "select WareId, w.Code as WareCode, w.Name as WareName, w.PartNo as WarePartNo, "
               "w.Brand as WareBrand, w.Package as WarePackage, w.Unit as WareUnit, w.Location as "
               "WareLocation, sum(SignId*Qty) as tQty, sum(SignId*%2.Fund) as tFund, Count(*) as "
               "tCnt from %1, %2, ware w where %1.Id=%2.MastId and WareId=w.Id  %3  group by "
               "WareId, w.ClassId, w.Code, w.Name, w.PartNo, w.Brand, w.Package, w.Unit, "
               "w.Location  order by w.ClassId nulls first, w.Code, w.Name, w.PartNo, w.Brand")
        .arg(header, lines, where.IsEmpty() ? QString() : QStringLiteral(" and ") + where.Text());
}

QString RowCap(const TDialect& dialect, const QVariant& top) {
    const int n = top.toInt();
    // A null or non-numeric cap converts to 0, so a cap of 0 or below adds no limit.
    return n > 0 ? dialect.Limit(n) : QString();
}

void AddLineSubSelects(TWhereText& where, const QString& key, const QString& lineTable,
                       const TWhereText& wareConditions, const TWhereText* lineConditions) {
    where.AddSubSelect(key + QStringLiteral(" in (select MastId from ") + lineTable +
                           QStringLiteral(" where WareId in (select Id from ware where %1))"),
                       wareConditions);
    // The ware sub-select is always added; the line one only when conditions are given.
    if (lineConditions)
        where.AddSubSelect(key + QStringLiteral(" in (select MastId from ") + lineTable +
                               QStringLiteral(" where %1)"),
                           *lineConditions);
}

}  // namespace DocumentColumns
