#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "data/ClientDataSet.h"

class TDatabase;

// The values of one row of a calculator's table, gathered field by field and appended in one
// go: the calculators work out their figures first and fill the table at the end, so the grid
// sees one change and no row is edited twice.
class TRowValues {
public:
    explicit TRowValues(const TDataSet& set) : values_(size_t(set.FieldCount())) {}
    void Set(const TField* field, const QVariant& value) {
        values_[size_t(field->Index())] = value;
    }
    const QVariant& Get(const TField* field) const { return values_[size_t(field->Index())]; }
    double Number(const TField* field) const { return Get(field).toDouble(); }  // null reads 0
    void AppendTo(TDataSet& set) const { set.AppendRow(values_.data(), int(values_.size())); }

private:
    std::vector<QVariant> values_;
};

// Appends the rows (in order) to the emptied table with the grid held off, and leaves the
// cursor on the first row.
void FillTable(TQzClientDataSet& set, const std::vector<TRowValues>& rows);

// Empties a calculator's table when its calculation ends without finishing (refused, a
// statement failed or an error was thrown), so the previous result never stays under the new
// conditions.
class TEmptyUnlessFinished {
public:
    explicit TEmptyUnlessFinished(TDataSet& set) : set_(set) {}
    ~TEmptyUnlessFinished();
    TEmptyUnlessFinished(const TEmptyUnlessFinished&) = delete;
    TEmptyUnlessFinished& operator=(const TEmptyUnlessFinished&) = delete;
    // The table holds the new result; returns true for `return result.Finished();`.
    bool Finished() {
        finished_ = true;
        return true;
    }

private:
    TDataSet& set_;
    bool finished_ = false;
};

// The value, or null when it is 0 (figures "left empty when zero").
QVariant NullIfZero(double value);

// The balance check "平衡" of the summaries: null when the closing amount (rounded to cents)
// equals the amount computed from the opening amount and the period's columns as fixed-point
// values with four decimals, else the closing amount minus the computed one.
QVariant BalanceCheck(double closing, double computed);

// The base of the ware summaries and stock lists: a table with one row per selected ware,
// starting with the ware columns: id (hidden), look-up code, code, name, part number, brand,
// package, barcode, unit, class id (hidden), class name, reference prices, stock limits and
// location, captioned by the ware caption variables.
class TWareReportSet : public TQzClientDataSet {
    Q_OBJECT
public:
    TField* WareIdFld;
    TField* WareLookIdFld;
    TField* WareCodeFld;
    TField* WareNameFld;
    TField* WarePartNoFld;
    TField* WareBrandFld;
    TField* WarePackageFld;
    TField* WareBarcodeFld;
    TField* WareUnitFld;
    TField* WareClassIdFld;
    TField* WareClassNameFld;
    TField* WareInPriceFld;
    TField* WareOutPriceFld;
    TField* WareMinQtyFld;
    TField* WareMaxQtyFld;
    TField* WareLocationFld;

protected:
    // Declares the ware columns; the descendant adds its own after them.
    explicit TWareReportSet(QObject* parent);
    // The selected wares in id order, one row each with its ware columns filled, and their
    // ids. The selection is the ware query's: a class Code (the class and its sub-classes) or
    // one of its special class values, the look-up code, code, name and part number (empty:
    // any). Only the columns the reports show are read. False when the statement failed (its
    // message has been shown).
    bool ReadWares(TDatabase& db, const QString& classCode, const QString& lookId,
                   const QString& code, const QString& name, const QString& partNo,
                   std::vector<TRowValues>& rows, std::vector<int>& wareIds) const;
};
