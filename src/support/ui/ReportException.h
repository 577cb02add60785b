#pragma once

#include <QString>
#include <exception>
#include <functional>

class QObject;

// Offers the error report for an error that reached the command boundary or the event loop:
// asks whether to send it (the question shows the error's message), and on Yes shows the
// report window with the report of this error. The program goes on either way.
void ReportException(QObject* sender, const std::exception& error);

// The report window as ReportException opens it. The program installs ShowBuggerFrm; tests
// install a recorder. Without one, nothing is shown after Yes.
using TBugReportWindow = std::function<void(const QString& report)>;
void SetBugReportWindow(TBugReportWindow window);
