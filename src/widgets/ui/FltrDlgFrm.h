#pragma once

#include "shell/ui/ADlgFrm.h"
#include "widgets/ui/GridDialogs.h"

class QListWidget;
class QPushButton;
class QStackedWidget;
class TqzEdit;

// "过滤": page 1 picks the text field to search ("请选择过滤项目"), page 2 takes the keyword
// ("请输入关键字"). "下一步" needs a chosen field (a double-click or Enter on it also moves on);
// Enter in the keyword presses "确定". The first field is chosen when the dialog opens.
class TFltrDlgFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TFltrDlgFrm(QWidget* parent = nullptr);

    void SetFields(const RFieldChoices& fields);
    // The chosen field's name; empty when none is chosen.
    QString SelectedField() const;
    // Page 2, when a field is chosen; page 1 again.
    void GoNext();
    void GoBack();
    bool OnKeywordPage() const;
    // The filter the answer stands for: the chosen field containing the keyword as typed
    // (quotes, %, _ and * are matched literally); empty for an empty keyword.
    QString FilterText() const;

    QStackedWidget* pcPages1;
    QListWidget* lbFields1;
    TqzEdit* edtKeyword1;
    QPushButton* btnBack1;
    QPushButton* btnNext1;

protected:
    bool CloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtons();

    RFieldChoices fields_;
};
