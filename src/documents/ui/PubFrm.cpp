#include "documents/ui/PubFrm.h"

#include "data/Operator.h"
#include "data/Prompt.h"
#include "documents/PutinBill2.h"
#include "documents/RegulateBill2.h"
#include "documents/TakeoutBill2.h"
#include "documents/ui/PutinBillFrm.h"
#include "documents/ui/RegulateBillFrm.h"
#include "shell/ui/WaitCursor.h"

TBillFrm* TPubFrm::OpenBillEditor(int kind, QWidget* owner, qint64 id, TDatabase* database) {
    if (kind != Putin && kind != Regulate)
        return nullptr;
    // A stock count needs no right to be opened.
    if (kind == Putin)
        AppOperator().CheckRight(TPutinBillFrm::OpenRight);
    TBillFrm* frm = nullptr;
    {
        TWaitCursor hourglass;
        TDatabase& db = database ? *database : AppDatabase();
        if (id <= 0 &&
            !(kind == Putin ? TPutinBill2::LastId(id, db) : TRegulateBill2::LastId(id, db)))
            id = 0;
        if (kind == Putin)
            frm = new TPutinBillFrm(owner, database);
        else
            frm = new TRegulateBillFrm(owner, database);
        frm->PlaceBelow(owner);
    }
    if (!frm->LoadDocument(id))
        frm->ClearDocument();
    frm->show();
    frm->raise();
    frm->activateWindow();
    return frm;
}

void TPubFrm::OpenTakeoutFrom(const RTakeout& takeout, QWidget* from) {
    Q_UNUSED(takeout);
    Q_UNUSED(from);
    ShowInfo(QStringLiteral("出库单编辑窗口尚未提供,请稍后在出库登记中录入."));
}
