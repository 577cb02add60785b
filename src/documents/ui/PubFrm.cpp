/*
 * Opens document editors. OpenBillEditor maps the kind to a TEditorOfKind built by EditorOf from
 * the editor and bill classes, then checks the open right. It looks up the newest id when none is
 * given, creates and places the window under a wait cursor, and then loads the document or clears
 * it and brings the window forward. OpenTakeoutFrom creates a stock-out editor under the caller's
 * parent and shows the unsaved record in it.
 */
#include "documents/ui/PubFrm.h"

#include "data/Operator.h"
#include "documents/MoveBill2.h"
#include "documents/PutinBill2.h"
#include "documents/RegulateBill2.h"
#include "documents/TakeoutBill2.h"
#include "documents/ui/MoveBillFrm.h"
#include "documents/ui/PutinBillFrm.h"
#include "documents/ui/RegulateBillFrm.h"
#include "documents/ui/TakeoutBillFrm.h"
#include "shell/ui/WaitCursor.h"

namespace {

// The right to open the kind's editor, its newest document and a new editor window.
struct TEditorOfKind {
    int OpenRight;
    // Returns false when no document of the kind is found, and id is then reset to 0.
    bool (*LastId)(qint64& id, TDatabase& db);
    TBillFrm* (*Make)(QWidget* owner, TDatabase* database);
};

// Lambdas without captures convert to the plain function pointers the struct holds, so each kind's
// entry needs no allocation.
template <class Frm, class Bill>
TEditorOfKind EditorOf() {
    return {
        Frm::OpenRight, [](qint64& id, TDatabase& db) { return Bill::LastId(id, db); },
        [](QWidget* owner, TDatabase* database) -> TBillFrm* { return new Frm(owner, database); }};
}

}  // namespace

TBillFrm* TPubFrm::OpenBillEditor(int kind, QWidget* owner, qint64 id, TDatabase* database) {
    TEditorOfKind editor;
    switch (kind) {
        case Putin:
            editor = EditorOf<TPutinBillFrm, TPutinBill2>();
            break;
        case Takeout:
            editor = EditorOf<TTakeoutBillFrm, TTakeoutBill2>();
            break;
        case Move:
            editor = EditorOf<TMoveBillFrm, TMoveBill2>();
            break;
        case Regulate:
            editor = EditorOf<TRegulateBillFrm, TRegulateBill2>();
            break;
        // An unknown kind returns null before any right is checked or any window is made.
        default:
            return nullptr;
    }
    // A stock count needs no right to be opened.
    if (editor.OpenRight > 0)
        AppOperator().CheckRight(editor.OpenRight);
    TBillFrm* frm = nullptr;
    {
        TWaitCursor hourglass;
        // A null database is resolved to AppDatabase() only for the id lookup. Make still receives
        // the raw pointer.
        TDatabase& db = database ? *database : AppDatabase();
        // For example, an id of -5 with no documents of the kind makes LastId fail, so id becomes
        // 0 and LoadDocument(0) is attempted.
        if (id <= 0 && !editor.LastId(id, db))
            id = 0;
        frm = editor.Make(owner, database);
        frm->PlaceBelow(owner);
    }
    // Loading runs after the wait cursor's scope has ended. A failed load leaves an empty document
    // instead of a half-filled one.
    if (!frm->LoadDocument(id))
        frm->ClearDocument();
    frm->show();
    frm->raise();
    frm->activateWindow();
    return frm;
}

TTakeoutBillFrm* TPubFrm::OpenTakeoutFrom(const RTakeout& takeout, QWidget* from,
                                          TDatabase* database) {
    TTakeoutBillFrm* frm = nullptr;
    {
        TWaitCursor hourglass;
        // The editor's parent is from's parent rather than from itself, so closing from does not
        // destroy it. With no from, the editor has no parent.
        frm = new TTakeoutBillFrm(from ? from->parentWidget() : nullptr, database);
        if (from) {
            frm->PlaceBelow(from, QPoint(30, 30));
            frm->SetReturnTo(from->window());
        }
        frm->ShowNewDocument(takeout);
    }
    frm->show();
    frm->raise();
    frm->activateWindow();
    return frm;
}
