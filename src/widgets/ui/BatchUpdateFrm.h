#pragma once

#include <QStringList>

#include "shell/ui/ADlgFrm.h"
#include "widgets/ui/GridDialogs.h"

class TqzComboBox;
class TqzEdit;

// "修改": one field ("项目") and the text to give it in every selected row ("值为"). OK closes
// only when a field is chosen.
class TBatchUpdateFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TBatchUpdateFrm(QWidget* parent = nullptr);

    // The fields offered, by label; each item carries its field name.
    void SetItems(const RFieldChoices& items);
    QStringList Items() const;
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The chosen field's name; empty when none is chosen.
    QString FieldName() const;
    QString Value() const;
    void SetValue(const QString& value);

    TqzComboBox* cbItems1;
    TqzEdit* edtValue1;

protected:
    bool CloseQuery() override;
};
