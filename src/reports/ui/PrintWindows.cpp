/*
 * Puts the print windows on screen for a report. The preview builds its layout under a wait
 * cursor, then shows it maximized and modal. "设计" calls a designer function kept in a
 * function-local static, which stays empty until SetPrintDesigner sets it. The print dialog is a
 * TReporterFrm set up for one report group. InstallPrintWindows registers one static instance that
 * stays alive for the rest of the run.
 */
#include "reports/ui/PrintWindows.h"

#include "data/Prompt.h"
#include "reports/ui/PreviewFrm.h"
#include "reports/ui/ReporterFrm.h"
#include "shell/ui/OwnerWindow.h"
#include "shell/ui/WaitCursor.h"

namespace {
// A function-local static exists before any call to SetPrintDesigner, and Design can test it for
// emptiness.
std::function<void(TRep&)>& Designer() {
    static std::function<void(TRep&)> designer;
    return designer;
}
}  // namespace

void TPrintWindowsUi::Preview(TRep& rep) {
    std::unique_ptr<TPrintLayout> layout;
    {
        // The wait cursor lives only inside this block, so it is gone before the modal preview
        // opens.
        TWaitCursor wait;
        // The preview lays out the rest while the first page is shown.
        layout = std::make_unique<TPrintLayout>(rep.Report(), rep.Data(), TLayoutStart::FirstPage);
    }
    // The preview is declared after the layout, so it is destroyed before the layout it refers to.
    TPreviewFrm preview(*layout, OwnerWindow());
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

void TPrintWindowsUi::Design(TRep& rep) {
    if (Designer())
        Designer()(rep);
    else
        ShowInfo(QStringLiteral("报表设计器暂时不能使用."));
}

void TPrintWindowsUi::ShowPrintDialog(TRep& rep, int groupId, bool canDesign) {
    TReporterFrm dialog(OwnerWindow());
    // Reper must be set before SetGroupId, because that call refills the list from Reper's
    // database.
    dialog.Reper = &rep;
    dialog.SetCanDesign(canDesign);
    dialog.SetGroupId(groupId);
    dialog.exec();
}

void InstallPrintWindows() {
    // Because the instance is static, the pointer given to SetPrintWindows stays valid until the
    // program exits.
    static TPrintWindowsUi windows;
    SetPrintWindows(&windows);
}

void SetPrintDesigner(std::function<void(TRep&)> designer) {
    Designer() = std::move(designer);
}
