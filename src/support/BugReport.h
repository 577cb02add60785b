#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>

// What an error report tells about the program and the error, one line each.
struct TBugReportFacts {
    QString ProductName;
    QString ProductVersion;
    QString Os;
    QString CompanyName;
    QString ActiveForm;     // the object name of the active window
    QString ActiveControl;  // the object name of the focused control
    QString ExceptionClass;
    QString ExceptionDescribe;
    QString ExceptionTime;
};

// The report the user reads, completes with answers and contact details, and sends.
QStringList BugReportLines(const TBugReportFacts& facts);

// The facts of the running program for an error: product, version and build, operating
// system, the company's name, the error's class and message, and the time (as the program
// writes date and times). The windows are the caller's to fill in.
TBugReportFacts BugReportFacts(const std::exception& error, const QDateTime& time);

// The class of an error as written in the code ("EDatabaseError", "std::runtime_error").
QString ErrorClassName(const std::exception& error);
// The message of an error: the provider's text and statement of a failed statement.
QString ErrorMessage(const std::exception& error);

// The operating-system line: the distribution's name and the kernel it runs, "Unknown" when
// neither is known.
QString OsDescription(const QString& productName, const QString& kernelType,
                      const QString& kernelVersion);
// The line for this machine: the name from /etc/os-release, the kernel from uname.
QString RunningOsDescription();

// The question that offers the report for an error.
QString ErrorReportQuestion(const QString& message);
