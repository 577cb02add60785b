/*
 * Lays out search condition controls in a grid, each with a right-aligned caption before it,
 * perRow caption-and-control pairs to a row, filled left to right. Each Add method creates and
 * names its control, then hands it to AddCondition, which finds the control's cell from how many
 * were added before it. A partner box puts a read-only edit and its "..." button into one widget,
 * but the edit is what gets recorded, with the button remembered beside it. That lets Reset reach
 * the edit and lets TabChain put the button right after it.
 */
#include "documents/ui/ConditionBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

TConditionBoxes::TConditionBoxes(int perRow, TDatabase* database, QWidget* parent)
    : QWidget(parent), perRow_(perRow), database_(database) {
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(4);
    // Only the control columns (odd) stretch, so captions keep their own width; with perRow 3,
    // columns 1, 3 and 5 stretch.
    for (int c = 0; c < perRow_; ++c)
        grid_->setColumnStretch(c * 2 + 1, 1);
}

void TConditionBoxes::AddCondition(const QString& label, QWidget* control) {
    // With perRow 3 the fifth control (at 4) goes to row 1, its caption in column 2 and itself in
    // column 3.
    const int at = controls_.size();
    auto* caption = new QLabel(label, this);
    caption->setBuddy(control);
    grid_->addWidget(caption, at / perRow_, (at % perRow_) * 2, Qt::AlignRight | Qt::AlignVCenter);
    grid_->addWidget(control, at / perRow_, (at % perRow_) * 2 + 1);
    controls_ << control;
}

TRefComboBox* TConditionBoxes::AddCombo(const QString& label, const QString& name) {
    auto* combo = new TRefComboBox(this, database_);
    combo->setObjectName(name);
    AddCondition(label, combo);
    return combo;
}

TqzEdit* TConditionBoxes::AddText(const QString& label, const QString& name, int maxLength) {
    auto* edit = new TqzEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    AddCondition(label, edit);
    return edit;
}

TqzDateTimePicker* TConditionBoxes::AddDate(const QString& label, const QString& name) {
    auto* date = new TqzDateTimePicker(this);
    date->setObjectName(name);
    date->SetShowCheckBox(true);
    AddCondition(label, date);
    return date;
}

TPickEdit* TConditionBoxes::AddPartner(const QString& label, const QString& name,
                                       const QString& buttonName, QPushButton*& button) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* edit = new TPickEdit(box);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    row->addWidget(edit, 1);
    button = new QPushButton(QStringLiteral("..."), box);
    button->setObjectName(buttonName);
    button->setAutoDefault(true);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    row->addWidget(button);
    AddCondition(label, box);
    controls_.last() = edit;  // what "重置" clears
    // Keyed by the edit, the one recorded in controls_, so TabChain finds the button from it.
    pickButtons_.insert(edit, button);
    return edit;
}

void TConditionBoxes::Reset() {
    for (QWidget* control : controls_) {
        // The first matching cast decides what is cleared; a control matching none is left
        // unchanged.
        if (auto* date = qobject_cast<TqzDateTimePicker*>(control))
            date->SetAsDate(QVariant());
        else if (auto* partner = qobject_cast<TPickEdit*>(control))
            partner->Clear();
        else if (auto* edit = qobject_cast<TqzEdit*>(control))
            edit->clear();
        else if (auto* combo = qobject_cast<TRefComboBox*>(control))
            combo->setCurrentIndex(-1);
    }
}

QList<QWidget*> TConditionBoxes::TabChain() const {
    QList<QWidget*> chain;
    for (QWidget* control : controls_) {
        chain << control;
        // value() gives nullptr for a control without a button, so only partner edits add a second
        // entry.
        if (QPushButton* pick = pickButtons_.value(control))
            chain << pick;
    }
    return chain;
}
