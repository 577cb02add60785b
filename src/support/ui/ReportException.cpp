/*
 * Offers a report for a caught exception. The facts are taken, the user is asked through the
 * current prompter, and on Yes the report text goes to the installed report window.
 */
#include "support/ui/ReportException.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>

#include "data/Prompt.h"
#include "support/BugReport.h"

namespace {

TBugReportWindow& ReportWindow() {
    // A function-local static, so it is built on first use, and SetBugReportWindow replaces it
    // whole.
    static TBugReportWindow window;
    return window;
}

}  // namespace

void SetBugReportWindow(TBugReportWindow window) {
    ReportWindow() = std::move(window);
}

void ReportException(QObject*, const std::exception& error) {
    // The windows as they were when the error came, before the question takes the focus.
    TBugReportFacts facts = BugReportFacts(error, QDateTime::currentDateTime());
    if (const QWidget* window = QApplication::activeWindow())
        facts.ActiveForm = window->objectName();
    if (const QWidget* control = QApplication::focusWidget())
        facts.ActiveControl = control->objectName();
    if (!CurrentPrompter()->Ask(TPromptKind::Confirm, ErrorReportQuestion(facts.ExceptionDescribe)))
        return;
    if (ReportWindow())
        ReportWindow()(BugReportLines(facts).join(QLatin1Char('\n')));
}
