#include "documents/ui/PubFrm.h"

#include "data/Operator.h"
#include "data/Prompt.h"
#include "documents/PutinBill2.h"
#include "documents/TakeoutBill2.h"
#include "documents/ui/PutinBillFrm.h"
#include "shell/ui/WaitCursor.h"

TBillFrm* TPubFrm::OpenBillEditor(int kind, QWidget* owner, qint64 id, TDatabase* database) {
    if (kind != Putin)
        return nullptr;
    AppOperator().CheckRight(TPutinBillFrm::OpenRight);
    TBillFrm* frm = nullptr;
    {
        TWaitCursor hourglass;
        TDatabase& db = database ? *database : AppDatabase();
        if (id <= 0 && !TPutinBill2::LastId(id, db))
            id = 0;
        frm = new TPutinBillFrm(owner, database);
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
