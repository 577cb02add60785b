#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "widgets/Workbook.h"

class TDataSet;
class TDatabase;
class TField;

// A sheet as the import reads it: the first row's cells name the columns ("F3" for an empty
// title in the third column), the rows after it are the data.
struct TImportSource {
    QStringList Columns;
    TSheetRows Rows;

    static TImportSource FromSheet(const TSheetRows& sheet);
    // Whether every source field of the row is empty or blanks only.
    bool IsBlank(const TSheetRow& row) const;
    // A cell as text: whole numbers without a fraction, dates as yyyy-mm-dd, booleans as TRUE
    // and FALSE.
    static QString Text(const QVariant& cell);
    // "C" for the third column, "AA" for the 27th.
    static QString ColumnLetter(int column);
};

// A target field and the source column mapped to it (-1: none).
struct TImportMapping {
    TField* Target = nullptr;
    int Column = -1;
};
using TImportMappings = QList<TImportMapping>;

// A row the store refused: its row in the sheet, the field's label (empty when the whole row
// is meant) and the reason.
struct TImportProblem {
    int SheetRow = 0;
    QString Field;
    QString Reason;
    QString Text() const;
};
using TImportProblems = QList<TImportProblem>;

// Imports rows of one kind of reference data. Converted rows are kept in the kind's set
// (opened empty) with two more fields, the sheet row each came from and the problem the store
// found with it; StoreAll writes them all in one transaction or none.
class TImporter {
public:
    virtual ~TImporter();

    TDataSet* Set() const { return set_; }
    // The fields offered for mapping, in the kind's order.
    QList<TField*> TargetFields() const { return targets_; }
    // Sets the field of the current converted row. An empty cell gives Null; a text where a
    // number belongs throws EConvertError with the field's conversion message.
    void AssignValue(TField* target, const QVariant& value);

    // Checks every converted row first (a missing name, a text longer than its field, the
    // kind's own rules such as duplicate wares, in the sheet or in the database) and stores
    // nothing unless every row passes; then stores them all in one transaction under new keys.
    // The refused rows are listed in *problems and marked in the set. A database error rolls
    // back and is thrown on (EDatabaseError).
    bool StoreAll(TDatabase& db, TImportProblems* problems = nullptr);
    // The sheet's rows appended to the set as the mapping says; blank rows are skipped. Stops
    // at the first cell that does not convert: false, the rows before it stay, and *error
    // names its row and column in the sheet. progress(row index) after each source row.
    bool Convert(const TImportSource& source, const TImportMappings& mappings, QString* error,
                 const std::function<void(int)>& progress = {});
    // One mapping per target field: the source column whose title equals the field's label.
    TImportMappings PreMap(const QStringList& columns) const;
    // Closes and reopens the converted set empty.
    void Clear();

    // The kind's example workbook (a file name beside the program), grid number and right.
    QString ExampleName() const { return example_; }
    int GridNumber() const { return grid_; }
    int Right() const { return right_; }

    TField* SheetRowFld = nullptr;
    TField* ProblemFld = nullptr;
    // The sort that puts the refused rows first, each group in sheet order.
    static QString RefusedFirstSort() { return QStringLiteral("ImportRefused desc;SheetRow"); }

protected:
    // set: the kind's set, which the importer deletes; table: where rows go; targets: field names
    // in the kind's order, each also the table's column.
    TImporter(TDataSet* set, const QString& table, const QStringList& targets,
              const QString& example, int grid, int right);
    // Columns written with a fixed value beside the targets (a ware's ClassId).
    void AddFixedColumn(const QString& column, const QVariant& value);
    // The kind's own checks, inside the writing transaction after the table was locked;
    // rowValues(viewRow, field) reads a converted row.
    virtual void CheckRows(TDatabase& db, TImportProblems& problems);
    // The value written for a Null of a target field (texts: an empty text).
    virtual QVariant NullValue(const TField* field) const;

    QString table_;

private:
    void Mark(const TImportProblems& problems);

    TDataSet* set_;
    TField* refusedFld_;
    bool marked_ = false;  // some rows carry a problem text
    QList<TField*> targets_;
    QStringList fixedColumns_;
    QVariantList fixedValues_;
    QString example_;
    int grid_;
    int right_;
};
