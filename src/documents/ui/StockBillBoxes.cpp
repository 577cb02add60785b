/*
 * Builds the search controls shared by the stock-in and stock-out lists and reads them back.
 * BoxesOf fixes which boxes each form has and in what order. The constructor creates the controls
 * in that order, fills the lists and wires the partner button. FillConditions copies the common
 * fields into an RStockBillWhere. PutinConditions and TakeoutConditions start from blank records,
 * add the common part, and then add the partner and type of their own side. forClients_ decides
 * whether the partner box and the type list hold clients or suppliers.
 */
#include "documents/ui/StockBillBoxes.h"

#include <QList>
#include <QPushButton>

#include "data/Captions.h"
#include "documents/PutinSet.h"
#include "documents/TakeoutSet.h"
#include "documents/ui/ConditionBoxes.h"
#include "masterdata/ui/PartnerPickerFrm.h"
#include "masterdata/ui/PickEdit.h"
#include "masterdata/ui/RefComboBox.h"
#include "shell/ui/Application.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"

namespace {

// Each value stands for one search control; a form's TBox list decides which controls it gets and
// in what order.
enum class TBox {
    House,
    Begin,
    End,
    WareCode,
    LookId,
    WareName,
    UserCode,
    Dept,
    Type,
    Handman,
    BatchNo,
    Code,
    Note,
    dlNote,
    Partner,
    WareLocation,
    WarePackage
};

QList<TBox> BoxesOf(TStockBillBoxes::TForm form) {
    using B = TBox;
    // The finder form gets 15 boxes, led by the warehouse. The report form gets 17, led by the
    // dates, adding the ware location and package.
    if (form == TStockBillBoxes::TForm::Finder)
        return {B::House,    B::Begin,    B::End,  B::WareCode, B::LookId,
                B::WareName, B::UserCode, B::Dept, B::Type,     B::Handman,
                B::BatchNo,  B::Code,     B::Note, B::dlNote,   B::Partner};
    return {B::Begin, B::End,      B::House,    B::Partner,      B::Dept,       B::Handman,
            B::Type,  B::UserCode, B::WareName, B::LookId,       B::WareCode,   B::BatchNo,
            B::Code,  B::Note,     B::dlNote,   B::WareLocation, B::WarePackage};
}

}  // namespace

TStockBillBoxes::TStockBillBoxes(TConditionBoxes* boxes, bool forClients, TForm form)
    : QObject(boxes), forClients_(forClients) {
    const TCaptions& captions = AppCaptions();
    const bool report = form == TForm::Report;
    // The helper turns the plain name into a QLatin1String so each text box is added with one
    // short call.
    auto text = [boxes](const QString& label, const char* name, int maxLength) {
        return boxes->AddText(label, QLatin1String(name), maxLength);
    };
    // Each box in the form's list is assigned exactly once. The finder form never assigns
    // edtWareLocation1 or edtWarePackage1, which FillConditions tests before reading.
    for (TBox box : BoxesOf(form)) {
        switch (box) {
            case TBox::House:
                cbHouse1 = boxes->AddCombo(QStringLiteral("仓库"), QStringLiteral("cbHouse1"));
                break;
            case TBox::Begin:
                dtpBegin1 = boxes->AddDate(QStringLiteral("日期(始)"), QStringLiteral("dtpBegin1"));
                break;
            case TBox::End:
                dtpEnd1 = boxes->AddDate(QStringLiteral("日期(止)"), QStringLiteral("dtpEnd1"));
                break;
            case TBox::WareCode:
                edtWareCode1 = text(QStringLiteral("货号"), "edtWareCode1", 50);
                break;
            case TBox::LookId:
                edtLookId1 = text(QStringLiteral("助查码"), "edtLookId1", 20);
                break;
            case TBox::WareName:
                edtWareName1 = text(captions.WareName, "edtWareName1", 50);
                break;
            case TBox::UserCode:
                edtUserCode1 = text(QStringLiteral("单号"), "edtUserCode1", 30);
                break;
            case TBox::Dept:
                cbDept1 = boxes->AddCombo(QStringLiteral("部门"), QStringLiteral("cbDept1"));
                break;
            case TBox::Type:
                cbType1 = boxes->AddCombo(QStringLiteral("类型"), QStringLiteral("cbType1"));
                break;
            case TBox::Handman:
                cbHandman1 =
                    boxes->AddCombo(QStringLiteral("经手人"), QStringLiteral("cbHandman1"));
                break;
            case TBox::BatchNo:
                edtBatchNo1 = text(captions.BatchNo, "edtBatchNo1", 30);
                break;
            case TBox::Code:
                edtCode1 = text(QStringLiteral("编号"), "edtCode1", 30);
                break;
            case TBox::Note:
                // The report labels the two notes 备注 and 明细备注; the finder labels them 备注(主) and
                // 备注(细).
                edtNote1 = text(report ? QStringLiteral("备注") : QStringLiteral("备注(主)"),
                                "edtNote1", 50);
                break;
            case TBox::dlNote:
                edtdlNote1 = text(report ? QStringLiteral("明细备注") : QStringLiteral("备注(细)"),
                                  "edtdlNote1", 50);
                break;
            case TBox::Partner:
                edtPartner1 = boxes->AddPartner(
                    forClients ? captions.ClientWord : QStringLiteral("供货商"),
                    QStringLiteral("edtPartner1"), QStringLiteral("btnPartner1"), btnPartner1);
                break;
            case TBox::WareLocation:
                edtWareLocation1 = text(captions.WareLocation, "edtWareLocation1", 50);
                break;
            case TBox::WarePackage:
                edtWarePackage1 = text(captions.WarePackage, "edtWarePackage1", 50);
                break;
        }
    }
    // Both forms contain the warehouse, department, type and handler boxes, so these four are
    // always created before they are filled here.
    cbHouse1->FillHouses();
    cbDept1->FillDepts();
    // The type list follows the partner's side: stock-out types with clients, stock-in types with
    // suppliers.
    if (forClients)
        cbType1->FillTakeoutTypes();
    else
        cbType1->FillPutinTypes();
    cbHandman1->FillEmployees();
    // The button is connected after the loop, once the Partner case has created it.
    connect(btnPartner1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { PickPartnerClick(); }); });
}

void TStockBillBoxes::FillConditions(RStockBillWhere& w) const {
    w.BeginDate = dtpBegin1->AsDate();
    w.EndDate = dtpEnd1->AsDate();
    // These fields exist in both forms; only the two report-only fields below are tested first.
    w.BatchNo = edtBatchNo1->text();
    w.House = cbHouse1->House();
    w.UserCode = edtUserCode1->text();
    w.Dept = cbDept1->Dept();
    w.Handman = cbHandman1->Employee();
    w.WareCode = edtWareCode1->text();
    w.WareLookId = edtLookId1->text();
    w.WareName = edtWareName1->text();
    w.Code = edtCode1->text();
    w.Note = edtNote1->text();
    w.dlNote = edtdlNote1->text();
    // Only the report form has these boxes, so finder searches leave the two fields as they were.
    if (edtWareLocation1)
        w.WareLocation = edtWareLocation1->text();
    if (edtWarePackage1)
        w.WarePackage = edtWarePackage1->text();
}

RPutinWhere TStockBillBoxes::PutinConditions() const {
    // The blank record supplies every field the boxes do not set, and the common fields then
    // overwrite their part.
    RPutinWhere w = BlankPutinWhere();
    FillConditions(w);
    // The partner box is read as a supplier here and as a client in TakeoutConditions, whichever
    // way the boxes were built.
    w.Supplier = edtPartner1->Supplier();
    w.PutinType = cbType1->PutinType();
    return w;
}

RTakeoutWhere TStockBillBoxes::TakeoutConditions() const {
    RTakeoutWhere w = BlankTakeoutWhere();
    FillConditions(w);
    w.Client = edtPartner1->Client();
    w.TakeoutType = cbType1->TakeoutType();
    return w;
}

void TStockBillBoxes::PickPartnerClick() {
    // The chosen partner is stored as a client or a supplier to match the box's side, and its name
    // becomes the box's text.
    const auto take = [this](const RClient& partner) {
        if (forClients_)
            edtPartner1->SetClient(partner);
        else
            edtPartner1->SetSupplier(partner);
        edtPartner1->setText(partner.Name);
        return true;
    };
    // The picker is owned by the panel's window, and it is given the id of the partner now in the
    // box.
    QWidget* owner = edtPartner1->window();
    if (forClients_)
        PickClient(edtPartner1->Client().Id, take, owner);
    else
        PickSupplier(edtPartner1->Supplier().Id, take, owner);
}
