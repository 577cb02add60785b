/*
 * Registers each project report variable on construction, and Print names the given data sets d0,
 * d1 ... by position before handing the report to the current print windows.
 */
#include "reports/print/ProjRep.h"

#include "data/Operator.h"
#include "data/ProjRepVariables.h"

TProjRep::TProjRep(TDatabase* database) : TRep(database) {
    for (const auto& v : ProjRepVariables())
        AddVariable(v.first, v.second.isEmpty() ? QStringLiteral(" ") : v.second);
}

bool TProjRep::Print(const QList<TDataSet*>& dataSets, int groupId) {
    // Returns false without showing anything when the print right is missing or there are no print
    // windows.
    if (!AppOperator().CheckRight(PrintRight, false))
        return false;
    TPrintWindows* windows = CurrentPrintWindows();
    if (!windows)
        return false;
    TProjRep rep;
    for (int i = 0; i < dataSets.size(); ++i)
        rep.AddDataSet(QStringLiteral("d%1").arg(i), dataSets[i]);
    windows->ShowPrintDialog(rep, groupId, AppOperator().HasRight(DesignRight));
    return true;
}
