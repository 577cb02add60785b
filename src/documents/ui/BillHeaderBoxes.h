#pragma once

#include <QString>
#include <QVariant>

#include "masterdata/ui/RefComboBox.h"

// Selects the item of the id; a Null id selects nothing.
inline void SelectBoxId(TRefComboBox* box, const QVariant& id) {
    if (!id.isValid() || id.isNull())
        box->setCurrentIndex(-1);
    else
        box->SelectId(id.toInt());
}

// Selects the supplier or client of the id, adding it when the box does not list it; a Null
// id selects nothing.
inline void SelectPartnerBox(TRefComboBox* box, const QVariant& id, const QString& name) {
    if (!id.isValid() || id.isNull()) {
        box->setCurrentIndex(-1);
        return;
    }
    RClient partner;
    partner.Id = id.toInt();
    partner.Name = name;
    box->SelectOrAdd(partner);
}

// Fills a header box with every warehouse.
inline void FillHouseBox(TRefComboBox* box) {
    box->FillHouses();
}

// The id and name of the selected item, or Null and empty when none is selected (a
// direction's id may be -1, so the index tells, not the id).
template <class R>
void ReadBoxChoice(const TRefComboBox* box, R (TRefComboBox::*read)() const, QVariant& id,
                   QString& name) {
    if (box->currentIndex() < 0) {
        id = QVariant();
        name.clear();
        return;
    }
    const R record = (box->*read)();
    id = record.Id;
    name = record.Name;
}

// The selected warehouse's Id, 0 when none is selected.
inline int SelectedHouseId(const TRefComboBox* box) {
    return box->currentIndex() < 0 ? 0 : box->House().Id;
}
