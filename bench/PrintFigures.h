#pragma once

#include <QString>

// Printing a 10,000-line stock list through its default template (group 128): the lines
// rendered to PDF per second (pages, column headers, sums), the process's peak memory for that
// job, and the time until the preview's first page is drawn. Run in a process of its own (it
// needs a graphical application, off screen, and its own peak memory).
namespace PrintFigures {

struct TFigures {
    double LinesPerSecond = -1;
    // The same from the process's processor time: what the job costs on a machine that other
    // work does not share.
    double CpuLinesPerSecond = -1;
    double PeakMiB = -1;
    double FirstPageMs = -1;
    int Pages = 0;
    QString Error;
};

TFigures Measure(int lines);

}  // namespace PrintFigures
