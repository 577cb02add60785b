/*
 * Runs each of the grid's dialogs on the stack: it builds the window, fills it from the caller's
 * values, runs it modally and copies the answer out only when the dialog was accepted. The frame
 * is destroyed when the function returns, so nothing of it outlives the call.
 */
#include "widgets/ui/GridDialogs.h"

#include "widgets/ui/BatchUpdateFrm.h"
#include "widgets/ui/FltrDlgFrm.h"
#include "widgets/ui/SortFrm.h"
#include "widgets/ui/xVisibleFrm.h"

bool ExecuteSortDialog(QWidget* parent, const RFieldChoices& fields, QString* sortText) {
    TSortFrm frm(parent);
    frm.SetFields(fields);
    // The current sort text presets the directions and moves the named fields first, so the dialog
    // opens on the sort now in force.
    frm.SetSortString(*sortText);
    if (frm.exec() != QDialog::Accepted)
        return false;
    *sortText = frm.SortString();
    return true;
}

bool ExecuteColumnChoice(QWidget* parent, RColItems* items) {
    TxVisibleFrm frm(parent);
    frm.SetItems(*items);
    if (frm.exec() != QDialog::Accepted)
        return false;
    *items = frm.Items();
    return true;
}

bool ExecuteFilterDialog(QWidget* parent, const RFieldChoices& fields, QString* filterText) {
    TFltrDlgFrm frm(parent);
    frm.SetFields(fields);
    // The filter dialog starts with no keyword; an earlier filter text is not read back into it.
    if (frm.exec() != QDialog::Accepted)
        return false;
    *filterText = frm.FilterText();
    return true;
}

bool ExecuteBatchUpdateDialog(QWidget* parent, const RFieldChoices& items, QString* fieldName,
                              QString* value) {
    TBatchUpdateFrm frm(parent);
    frm.SetItems(items);
    if (frm.exec() != QDialog::Accepted)
        return false;
    *fieldName = frm.FieldName();
    *value = frm.Value();
    return true;
}
