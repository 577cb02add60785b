#pragma once

#include <string>
#include <vector>

#include "data/DataSet.h"

class TColumnStore;
class TNativeRows;

// Writes the cells of native result rows into the columns of a set, each converted to its
// field's kind exactly as FieldValue::ToKind converts the QVariant that QSqlQuery would have
// given for it; the usual pairs (a whole number into an integer field, a date text into a
// date-time field ...) without making that QVariant.
class TCellWriter {
public:
    TCellWriter(TColumnStore& store, int columns);
    // The cell `column` of the rows' current row into column `col` (of kind `kind`) of row
    // `raw`, which holds Nulls.
    void Write(int col, TFieldKind kind, int raw, const TNativeRows& rows, int column);

private:
    void WriteConverted(int col, TFieldKind kind, int raw, const TNativeRows& rows, int column);
    void WriteDateText(int col, int raw, const char* text, int size, const TNativeRows& rows,
                       int column);

    // The last date text of a column and what it read as (runs of one date are common).
    struct TLastDate {
        std::string text;
        qint64 stamp = 0;
        bool valid = false;  // text holds a date text already read
        bool isDate = false;
    };
    TColumnStore& store_;
    std::vector<TLastDate> lastDate_;
};
