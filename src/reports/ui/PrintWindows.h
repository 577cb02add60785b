#pragma once

#include <functional>

#include "reports/print/Rep.h"

// The program's print windows: the preview window, the print dialog and the designer.
class TPrintWindowsUi : public TPrintWindows {
public:
    void Preview(TRep& rep) override;
    void Design(TRep& rep) override;
    void ShowPrintDialog(TRep& rep, int groupId, bool canDesign) override;
};

// Installs the print windows for the rest of the program's run.
void InstallPrintWindows();
// The designer window: opened by "设计" with the loaded template; until one is set, "设计"
// says that the designer is not available.
void SetPrintDesigner(std::function<void(TRep&)> designer);
