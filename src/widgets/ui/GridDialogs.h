#pragma once

#include <QList>
#include <QString>

class QWidget;

// The grid's four dialogs as the grid calls them. Each shows its window modally and returns
// true on OK with the answer written back; false (nothing changed) on Cancel.

// A column of the grid as the column choice dialog lists it: its index in the grid's column
// collection, its title caption and whether it is shown.
struct RColItem {
    int Index = 0;
    QString Caption;
    bool Visible = true;
};
using RColItems = QList<RColItem>;

// A field offered by a dialog: its name and the display label shown for it.
struct RFieldChoice {
    QString FieldName;
    QString Label;
};
using RFieldChoices = QList<RFieldChoice>;

// "排序": the sortable fields in data-set order and the set's current sort text; on OK
// *sortText holds the new sort text ("Code ASC,Name DESC").
bool ExecuteSortDialog(QWidget* parent, const RFieldChoices& fields, QString* sortText);

// "列选择": on OK each item's Visible holds the user's choice.
bool ExecuteColumnChoice(QWidget* parent, RColItems* items);

// "过滤": the visible text fields; on OK *filterText holds the filter to set (empty: no filter).
bool ExecuteFilterDialog(QWidget* parent, const RFieldChoices& fields, QString* filterText);

// "修改" (batch update): the visible, modifiable columns; on OK *fieldName and *value hold the
// chosen field and the typed text.
bool ExecuteBatchUpdateDialog(QWidget* parent, const RFieldChoices& items, QString* fieldName,
                              QString* value);
