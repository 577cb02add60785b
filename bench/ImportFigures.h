#pragma once

#include <QString>

class TBenchDatabases;

// Wares imported from an .xlsx workbook into copies of a generated database: the whole import
// (read, convert, StoreAll) and the store alone, beside a bare multi-row insert of the same
// rows into another copy. Times in milliseconds.
namespace ImportFigures {

struct TFigures {
    int Rows = 0;
    double ReadMs = -1;     // opening the workbook and reading its sheet
    double ConvertMs = -1;  // the rows into the importer's set
    double StoreMs = -1;    // StoreAll: every check, then one transaction
    double InsertMs = -1;   // the bare multi-row insert of the same rows, one transaction
    double CpuMs = -1;      // processor time of reading, converting and storing (this process)
    QString Error;
};

TFigures Measure(const QString& backend, TBenchDatabases& databases, int rows);

}  // namespace ImportFigures
