#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

#include "AdminArgs.h"
#include "widgets/Workbook.h"

// One command of lumora-admin. A new command is a function in its own file and a row in
// AdminCommands(); the shared main checks its flags and argument count before it runs.
struct TAdminCommand {
    QString Name;
    QString Synopsis;  // "init-db [--demo] CONNECTION"
    QString Summary;   // what it does, for the usage text (may hold line breaks)
    QStringList Flags;
    int PositionalCount;
    int (*Run)(const TAdminArgs& args);  // the exit status
    QStringList Options = {};            // options that take a value ("house" for --house ID)
    QStringList RequiredOptions = {};
};

const QList<TAdminCommand>& AdminCommands();
const TAdminCommand* FindAdminCommand(const QString& name);
// The names of every command's value options.
QSet<QString> AdminValueOptions();

int RunInitDb(const TAdminArgs& args);
int RunCheckDb(const TAdminArgs& args);
int RunStock(const TAdminArgs& args);
int RunCost(const TAdminArgs& args);
int RunCarryOver(const TAdminArgs& args);
int RunReport(const TAdminArgs& args);
int RunBackup(const TAdminArgs& args);
int RunRestore(const TAdminArgs& args);
int RunClearData(const TAdminArgs& args);
int RunPrint(const TAdminArgs& args);
int RunImport(const TAdminArgs& args);
// import CONNECTION count FILE: one stock count from the sheet.
int RunCountImport(const TAdminArgs& args);
// The options of import that only a count takes.
QStringList CountImportOptions();
// The sheet of an import command (FILE, --sheet or the first); false with the reason on stderr.
bool ReadAdminSheet(const TAdminArgs& args, TSheetRows& rows, QString* sheet);
int RunExport(const TAdminArgs& args);
int RunCheckStock(const TAdminArgs& args);
class TDatabase;
class TDataSet;
// Compares the running stock balance with the documents and lists every difference (1 when
// there are any); with repair rebuilds it then (0).
int CheckStockBalance(TDatabase& db, bool repair);
// A report NAME with its options from the command line (the report command's, and `others`
// besides): checks them (false, the reason on stderr) / runs the report (null on failure).
bool CheckAdminReportOptions(const TAdminArgs& args, const QString& kind,
                             const QStringList& others);
std::unique_ptr<TDataSet> AdminReport(TDatabase& db, const TAdminArgs& args, const QString& kind,
                                      const QStringList& others);
// The report command's summary: every report NAME with the options it takes.
QString ReportSummary();
