/*
 * Lays out one group with a field combo and a value edit in the dialog's client area. SetItems
 * fills the combo with the labels and keeps each field name as the item's data, which FieldName
 * reads back for the current row. CloseQuery holds back an accepted close until a field is chosen;
 * any other result closes at once.
 */
#include "widgets/ui/BatchUpdateFrm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"

TBatchUpdateFrm::TBatchUpdateFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("BatchUpdateFrm"));
    setWindowTitle(QStringLiteral("修改"));
    OkButton()->setText(QStringLiteral("确定"));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(8, 8, 8, 8);
    auto* group = new QGroupBox(QStringLiteral("批量更新"), ClientArea());
    group->setObjectName(QStringLiteral("gbBatch1"));
    auto* form = new QFormLayout(group);
    cbItems1 = new TqzComboBox(group);
    cbItems1->setObjectName(QStringLiteral("cbItems1"));
    cbItems1->setMinimumWidth(200);
    edtValue1 = new TqzEdit(group);
    edtValue1->setObjectName(QStringLiteral("edtValue1"));
    form->addRow(QStringLiteral("项目"), cbItems1);
    form->addRow(QStringLiteral("值为"), edtValue1);
    column->addWidget(group);
    setMinimumWidth(340);
}

void TBatchUpdateFrm::SetItems(const RFieldChoices& items) {
    cbItems1->clear();
    for (const RFieldChoice& item : items)
        cbItems1->addItem(item.Label, item.FieldName);
    // No field starts chosen, so CloseQuery holds OK until the user picks one; meanwhile ItemIndex
    // is -1 and FieldName is empty.
    cbItems1->setCurrentIndex(-1);
}

QStringList TBatchUpdateFrm::Items() const {
    QStringList labels;
    for (int i = 0; i < cbItems1->count(); ++i)
        labels << cbItems1->itemText(i);
    return labels;
}

int TBatchUpdateFrm::ItemIndex() const {
    return cbItems1->currentIndex();
}

void TBatchUpdateFrm::SetItemIndex(int index) {
    cbItems1->setCurrentIndex(index);
}

QString TBatchUpdateFrm::FieldName() const {
    return ItemIndex() < 0 ? QString() : cbItems1->currentData().toString();
}

QString TBatchUpdateFrm::Value() const {
    return edtValue1->text();
}

void TBatchUpdateFrm::SetValue(const QString& value) {
    edtValue1->setText(value);
}

bool TBatchUpdateFrm::CloseQuery() {
    if (result() != QDialog::Accepted || ItemIndex() >= 0)
        return true;
    // Focus goes back to the combo, so the user sees which answer is missing.
    cbItems1->setFocus();
    return false;
}
