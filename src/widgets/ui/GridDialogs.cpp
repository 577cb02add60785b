#include "widgets/ui/GridDialogs.h"

// Placeholders until the dialogs exist: every dialog answers Cancel.

bool ExecuteSortDialog(QWidget*, const RFieldChoices&, QString*) {
    return false;
}

bool ExecuteColumnChoice(QWidget*, RColItems*) {
    return false;
}

bool ExecuteFilterDialog(QWidget*, const RFieldChoices&, QString*) {
    return false;
}

bool ExecuteBatchUpdateDialog(QWidget*, const RFieldChoices&, QString*, QString*) {
    return false;
}
