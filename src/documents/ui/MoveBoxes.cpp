/*
 * Adds the transfer search controls to a shared TConditionBoxes panel and reads them back as an
 * RMoveWhere. The constructor adds the boxes in a fixed order, and only the two date captions
 * differ between the finder and report forms. It then fills the two warehouse lists and the
 * employee list. The object is parented to the panel, so Qt deletes it together with the controls
 * it points to.
 */
#include "documents/ui/MoveBoxes.h"

#include "data/Captions.h"
#include "documents/MoveSet.h"
#include "documents/ui/ConditionBoxes.h"
#include "masterdata/ui/RefComboBox.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

TMoveBoxes::TMoveBoxes(TConditionBoxes* boxes, TForm form) : QObject(boxes) {
    const bool report = form == TForm::Report;
    dtpBegin1 = boxes->AddDate(report ? QStringLiteral("日期(始)") : QStringLiteral("时间段"),
                               QStringLiteral("dtpBegin1"));
    dtpEnd1 = boxes->AddDate(report ? QStringLiteral("日期(止)") : QStringLiteral("至"),
                             QStringLiteral("dtpEnd1"));
    cbOutHouse1 = boxes->AddCombo(QStringLiteral("调出仓"), QStringLiteral("cbOutHouse1"));
    cbInHouse1 = boxes->AddCombo(QStringLiteral("调入仓"), QStringLiteral("cbInHouse1"));
    // The third argument is the maximum text length, here 30 characters for the code.
    edtCode1 = boxes->AddText(QStringLiteral("单号"), QStringLiteral("edtCode1"), 30);
    cbHandman1 = boxes->AddCombo(QStringLiteral("经手人"), QStringLiteral("cbHandman1"));
    edtWareCode1 = boxes->AddText(QStringLiteral("货号"), QStringLiteral("edtWareCode1"), 50);
    edtLookId1 = boxes->AddText(QStringLiteral("助查码"), QStringLiteral("edtLookId1"), 20);
    edtWareName1 = boxes->AddText(AppCaptions().WareName, QStringLiteral("edtWareName1"), 50);
    // The lists are filled only after every box exists; both warehouse boxes get the same house
    // list.
    cbOutHouse1->FillHouses();
    cbInHouse1->FillHouses();
    cbHandman1->FillEmployees();
}

RMoveWhere TMoveBoxes::Conditions() const {
    RMoveWhere w;
    w.BeginDate = dtpBegin1->AsDate();
    w.EndDate = dtpEnd1->AsDate();
    w.OutHouse = cbOutHouse1->House();
    w.InHouse = cbInHouse1->House();
    // The text is copied as typed, with no trimming; an empty box gives an empty string.
    w.Code = edtCode1->text();
    w.Handman = cbHandman1->Employee();
    w.WareCode = edtWareCode1->text();
    w.WareLookId = edtLookId1->text();
    w.WareName = edtWareName1->text();
    return w;
}
