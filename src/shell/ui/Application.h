#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The program's application object. Every command of the user's runs through RunCommand,
// which ends its errors before they reach Qt's own code; what still reaches the event loop is
// ended the same way here, as a last resort: the error report is offered and the program goes
// on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The one boundary of a command (a menu entry, a button, a dialog's OK): runs it and ends any
// error it throws here, before the error could unwind through Qt's code. A command abandoned
// with EAbort (after its refusal was shown) ends silently; any other error (a failed write,
// a fault) ends only this command and goes to ShowCommandError. False when the command did
// not run to its end.
bool RunCommand(const std::function<void()>& command);

// Tells the user of the error that ended a command: its message (the provider's text and the
// statement of a failed write) in the question that offers the error report.
void ShowCommandError(const std::exception& error);
