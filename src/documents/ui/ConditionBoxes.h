#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class QGridLayout;
class QPushButton;
class QString;
class TDatabase;
class TPickEdit;
class TRefComboBox;
class TqzDateTimePicker;
class TqzEdit;

// Search condition controls, a label right of each, placed perRow to a row in the order they
// are added; "重置" empties them all. Finders and document reports build their conditions on it.
class TConditionBoxes : public QWidget {
    Q_OBJECT
public:
    // database: where the combo boxes read their lists (nullptr: AppDatabase()).
    TConditionBoxes(int perRow, TDatabase* database, QWidget* parent);

    TRefComboBox* AddCombo(const QString& label, const QString& name);
    TqzEdit* AddText(const QString& label, const QString& name, int maxLength);
    // A date that may be left empty (no bound).
    TqzDateTimePicker* AddDate(const QString& label, const QString& name);
    // A read-only box holding a picked supplier or client, with "..." for the picker.
    TPickEdit* AddPartner(const QString& label, const QString& name, const QString& buttonName,
                          QPushButton*& button);

    // Every date empty, every box empty, no combo item selected.
    void Reset();
    // The controls with each partner box's "..." after it, in the order added: the tab order.
    QList<QWidget*> TabChain() const;
    QWidget* FirstControl() const { return controls_.isEmpty() ? nullptr : controls_.first(); }

private:
    void AddCondition(const QString& label, QWidget* control);

    int perRow_;
    TDatabase* database_;
    QGridLayout* grid_;
    QList<QWidget*> controls_;
    QHash<QWidget*, QPushButton*> pickButtons_;
};
