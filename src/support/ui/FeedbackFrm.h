#pragma once

#include "shell/ui/ADlgFrm.h"
#include "support/FeedbackText.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// The feedback form ("用户反馈表"): the user's opinion and, if he likes, how to reach him,
// sent to the support endpoint by "提交(&S)". The check box decides whether the form comes up
// again when the program exits (settings key 0, written at every click).
class TFeedbackFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TFeedbackFrm(QWidget* parent = nullptr);

    QPlainTextEdit* memNote1;
    QLineEdit* edtCompany1;
    QLineEdit* edtLinkman1;
    QLineEdit* edtAddress1;
    QLineEdit* edtLinkTel1;
    QLineEdit* edtZip1;
    QLineEdit* edtEmail1;
    QCheckBox* chkShowAtExit1;

    // The contact boxes from the company record; the e-mail box and the memo empty.
    void FillFromCompany();
    TFeedbackFields Fields() const;
    // Posts the feedback (hourglass meanwhile) and says how it went; the form closes after it
    // either way.
    bool Submit();

protected:
    bool CloseQuery() override;
    void showEvent(QShowEvent* event) override;
};

// Shows the feedback form modally.
void ShowFeedback(QWidget* parent = nullptr);
