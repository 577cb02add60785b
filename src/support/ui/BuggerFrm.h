#pragma once

#include "shell/ui/ADlgFrm.h"

class QPlainTextEdit;

// The error report window ("错误与缺陷报告"): the report in a memo, where the user answers
// its questions and leaves a contact, sent to the support endpoint by OK. A report that could
// not be sent keeps the window open with the memo as it was, to try again or cancel.
class TBuggerFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TBuggerFrm(const QString& report, QWidget* parent = nullptr);

    QPlainTextEdit* memReport1;

    // Posts the memo's text (hourglass meanwhile) and says how it went; true when the server
    // took it.
    bool Send();

protected:
    bool CloseQuery() override;
};

// Shows the report window modally: what the program installs for ReportException.
void ShowBuggerFrm(const QString& report);
