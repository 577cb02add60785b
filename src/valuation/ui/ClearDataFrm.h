#pragma once

#include "shell/ui/ADlgFrm.h"
#include "valuation/ClearData.h"

class QRadioButton;
class TDatabase;

// Data initialisation: the choice of what to clear, the warnings, and OK, which asks, clears
// the chosen scope in one transaction and closes on success (the program then restarts).
class TClearDataFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TClearDataFrm(QWidget* parent = nullptr, TDatabase* database = nullptr);

    // Opens the dialog modally; true when the data was cleared (the caller restarts the
    // program). The caller checks the operator's right first.
    static bool Execute(QWidget* parent = nullptr);

    TClearScope Scope() const;
    // What OK does: the delete question, then the clearing and its message. True when the data
    // was cleared; a Cancel or a failure (its message shown) keeps the dialog open.
    bool RunClear();
    bool Cleared() const { return cleared_; }

    QRadioButton* rbDocuments1;
    QRadioButton* rbAll1;

protected:
    bool CloseQuery() override;

private:
    TDatabase* database_;
    bool cleared_ = false;
};
