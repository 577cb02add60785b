#include "shell/ui/Application.h"

#include "data/Abort.h"
#include "data/Database.h"
#include "data/Prompt.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
        return true;
    } catch (const std::exception& e) {
        ShowCommandError(e);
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
    if (const auto* failed = dynamic_cast<const EDatabaseError*>(&error))
        ShowInfo(failed->Message());
    else
        ShowInfo(QString::fromUtf8(error.what()));
}
