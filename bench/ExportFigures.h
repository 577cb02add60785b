#pragma once

#include <QString>

// The export of a large in-memory set (rows x 10 columns, every column chosen) to a file
// through the program's export, each format in a process of its own so its memory peak is its
// own.
namespace ExportFigures {

struct TFigures {
    double Ms = -1;  // writing the file
    qint64 Rows = 0;
    long long SetKiB = 0;   // resident memory with the set loaded, before the export
    long long PeakKiB = 0;  // the process's peak, export included
    qint64 FileBytes = 0;
    QString Error;
};

// In this process: the set made, then written as `format` ("csv" or "xlsx") to a temporary
// file.
TFigures Measure(const QString& format, int rows);
// The child that runs Measure (lumora-bench --child export-FORMAT --export-rows N): prints
// its figures as key: value lines; the exit status.
int RunChild(const QString& format, int rows);
// Runs the child and reads its figures.
TFigures InChild(const QString& format, int rows);

}  // namespace ExportFigures
