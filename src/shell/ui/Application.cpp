#include "shell/ui/Application.h"

#include "data/Abort.h"
#include "support/ui/ReportException.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
        return true;
    } catch (const std::exception& e) {
        ReportException(receiver, e);
        return true;
    }
}

bool RunCommand(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const EAbort&) {
        // What the command had begun was unwound on the way here (cursors, transactions).
        return false;
    } catch (const std::exception& e) {
        // The program goes on: a transaction was rolled back while the error travelled here.
        ShowCommandError(e);
        return false;
    }
}

void ShowCommandError(const std::exception& error) {
    ReportException(nullptr, error);
}
