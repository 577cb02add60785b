/*
 * The stock-count editor's own parts. The header holds a warehouse and a handler. A single-shot
 * timer refreshes the book quantities after the date or warehouse changes, but not while loading_
 * is set. An import item sits in the grid's menu. Line work goes through TRegulateLineRules:
 * adding a ware, applying the price option, refusing lines and checking warehouse rights.
 * RefreshBookQuantities takes every line's book quantity again with TWareCalc. ImportWorkbook
 * reads the first sheet through RegulateImport into a separate set and swaps it into the document
 * only when every row was accepted.
 */
#include "documents/ui/RegulateBillFrm.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>

#include "data/Prompt.h"
#include "documents/RegulateImport.h"
#include "documents/RegulateLineRules.h"
#include "documents/ui/BillHeaderBoxes.h"
#include "masterdata/ui/BillGrid.h"
#include "masterdata/ui/RefComboBox.h"
#include "shell/ui/Application.h"
#include "shell/ui/WaitCursor.h"
#include "valuation/WareCalc.h"
#include "widgets/Workbook.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzPopupMenu.h"

TRegulateBillFrm::TRegulateBillFrm(QWidget* parent, TDatabase* database)
    : TBillFrmOf(parent, database,
                 TBillKindUi{"RegulateBillFrm", QStringLiteral("盘点单"), PriceOptionKey,
                             GridNumber, CreateRight, QStringLiteral("货物属性"), false}) {
    cmbHouse1 = AddHeaderCombo("cmbHouse1", QStringLiteral("仓库"), 1, 0, FillHouseBox);
    cmbHandman1 =
        AddHeaderCombo("cmbHandman1", QStringLiteral("经手人"), 1, 1, &TRefComboBox::FillEmployees);
    PlaceHeaderBox(QStringLiteral("备注"), edtNote1, 2, 0, 3);
    SetPriceHouseBox(cmbHouse1);

    // The book quantities follow the header's date and warehouse, once the typing of a date
    // pauses (each digit typed changes the date).
    auto* refresh = new QTimer(this);
    refresh->setObjectName(QStringLiteral("tmrRefreshBook1"));
    refresh->setSingleShot(true);
    // Each restart pushes the timeout back, so typing a date digit by digit, less than 300 ms
    // apart, gives a single refresh 300 ms after the last digit.
    refresh->setInterval(300);
    connect(refresh, &QTimer::timeout, this,
            [this] { RunCommand([this] { RefreshBookQuantities(); }); });
    // The loading_ test keeps documents being shown or lines being set from scheduling a refresh.
    connect(dtpBizDate1, &QDateTimeEdit::dateChanged, this, [this, refresh] {
        if (!loading_)
            refresh->start();
    });
    connect(cmbHouse1, &QComboBox::currentIndexChanged, this, [this, refresh] {
        if (!loading_)
            refresh->start();
    });

    // "相关▼": the import follows the window's own items of the grid's menu.
    QMenu* popup = grdLines1->PopupMenuQz();
    actImport1 = new QAction(QStringLiteral("从表格导入盘点数量..."), this);
    actImport1->setObjectName(QStringLiteral("actImport1"));
    connect(actImport1, &QAction::triggered, this,
            [this] { RunCommand([this] { ImportClick(); }); });
    const QList<QAction*> items = popup->actions();
    const qsizetype at = items.indexOf(actProperties1);
    // If the menu is [A, actProperties1, B], at is 1 and the import goes before B. When
    // actProperties1 is missing or last, the before action is null, and Qt appends the import at
    // the end.
    popup->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, actImport1);

    // The count's own columns right after the ware's code, name and unit; the ware's other
    // details behind them.
    grdLines1->DefaultOrder = {"WareCode", "WareName", "WareUnit", "BookQty", "ReguQty",
                               "Qty",      "Price",    "Fund",     "dlNote"};
    FinishSetup({cmbHouse1, cmbHandman1});
}

// Any other state, such as an audited document, refuses adding, importing and refreshing.
bool TRegulateBillFrm::Editable() const {
    return State() == bsNew || State() == bsChanged || State() == bsBrowse;
}

void TRegulateBillFrm::SetKindColumns() {
    // The operator types the counted quantity, the price and the note; the program computes
    // the book quantity, the difference and the amount.
    grdLines1->SetColumnReadOnly(QStringLiteral("BookQty"), true);
    grdLines1->SetColumnReadOnly(QStringLiteral("Qty"), true);
    grdLines1->SetColumnReadOnly(QStringLiteral("Fund"), true);
    grdLines1->SetColumnReadOnly(QStringLiteral("Price"), false);
}

void TRegulateBillFrm::ShowHeader(const RRegulate& r) {
    SelectBoxId(cmbHouse1, r.HouseId);
    SelectBoxId(cmbHandman1, r.HandmanId);
}

void TRegulateBillFrm::ReadHeader(RRegulate& r) {
    ReadBoxChoice(cmbHouse1, &TRefComboBox::House, r.HouseId, r.HouseName);
    ReadBoxChoice(cmbHandman1, &TRefComboBox::Employee, r.HandmanId, r.HandmanName);
}

QList<QComboBox*> TRegulateBillFrm::RequiredFields() const {
    return {cmbHouse1, cmbHandman1};
}

QStringList TRegulateBillFrm::HouseRightRefusals(bool audit) const {
    // With no warehouse chosen there is nothing to check rights on, so no refusal is reported
    // here.
    if (cmbHouse1->currentIndex() < 0)
        return {};
    const RHouse house = cmbHouse1->House();
    return TRegulateLineRules::HouseRightRefusals(house.Id, house.Name, audit, Db());
}

QStringList TRegulateBillFrm::LineRefusals() {
    // The rules are built over the document's current line rows, so they judge exactly what the
    // grid holds.
    TRegulateLineRules rules(*LineRows(), Db());
    return rules.LineRefusals();
}

bool TRegulateBillFrm::AddWareLine(const RWare& ware) {
    if (!Editable())
        return false;
    if (!CheckLineHouse())
        return false;
    // A line being edited is posted first, so its own rules run before a new line is appended.
    TRegulatedlSet& lines = *LineRows();
    if (lines.Editing())
        lines.Post();
    TRegulateLineRules rules(lines, Db());
    rules.AddWare(ware, PriceHouseId(), dtpBizDate1->AsDate().toDate());
    lines.Post();  // the line rules run before the post
    // The appended line is the last one, so moving there puts the focus on the new row.
    lines.Last();
    FocusLineCell(QStringLiteral("ReguQty"));
    return true;
}

void TRegulateBillFrm::ApplyLineRules() {
    TRegulateLineRules rules(*LineRows(), Db());
    rules.PriceOption = PriceOption();
    rules.ApplyRules(PriceHouseId());
}

void TRegulateBillFrm::RefreshBookQuantities() {
    // Returns early while loading, when the document cannot be edited, or when it has no lines.
    if (loading_ || !Editable() || LineRows()->IsEmpty())
        return;
    const int house = PriceHouseId();
    // A warehouse id of 0 or below means no warehouse is chosen, and then the book quantities are
    // left as they are.
    if (house <= 0)
        return;
    TWaitCursor hourglass;
    const QDate date = dtpBizDate1->AsDate().toDate();
    TRegulatedlSet& lines = *LineRows();
    // The row being typed in is posted before the loop moves between rows.
    if (lines.Editing())
        lines.Post();
    const int current = lines.RecNo();
    for (int row = 0; row < lines.RecordCount(); ++row) {
        lines.MoveTo(row);
        // A fresh calculator is made for each row, each opened on just that ware in the header's
        // warehouse at the header's date.
        TWareCalc calc(&Db());
        calc.OpenHouseWare(house, int(lines.WareIdFld->AsInteger()), date);
        const double book = calc.SumHouse(house).Qty;
        // For example, a stored book quantity of 12 that is computed again as 12 is skipped, so
        // unchanged rows are not posted again. A null book quantity is always written.
        if (!lines.BookQtyFld->IsNull() && lines.BookQtyFld->AsFloat() == book)
            continue;
        lines.Edit();
        lines.BookQtyFld->SetValue(book);
        lines.Post();  // the rules compute the difference and amount again
    }
    // The row the user was on is restored after the loop; a negative position is not restored.
    if (current >= 0)
        lines.MoveTo(current);
}

void TRegulateBillFrm::ImportClick() {
    if (!Editable() || !CheckLineHouse())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("选择盘点表格"),
                                                      QString(), TWorkbook::FileFilter());
    // A cancelled dialog returns an empty path, and nothing is imported.
    if (!path.isEmpty())
        ImportWorkbook(path);
}

bool TRegulateBillFrm::ImportWorkbook(const QString& path) {
    // The checks are repeated because ImportWorkbook is public and can be called without
    // ImportClick.
    if (!Editable() || !CheckLineHouse())
        return false;
    TSheetRows rows;
    TImportProblems problems;
    // The rows are built into a separate set, so the document keeps its lines until every row has
    // been accepted.
    TRegulatedlSet imported;
    {
        TWaitCursor hourglass;
        QString error;
        auto book = TWorkbook::Open(path, &error);
        // Only the first sheet is read, and only when the workbook has at least one sheet.
        if (book && !book->SheetNames().isEmpty())
            book->ReadSheet(book->SheetNames().first(), rows, &error);
        // A workbook that failed to open, or a read error, shows the error text and leaves the
        // document untouched.
        if (!error.isEmpty() || !book) {
            ShowWarning(error);
            return false;
        }
        RegulateImport::ReadLines(rows, PriceHouseId(), dtpBizDate1->AsDate().toDate(),
                                  PriceOption(), imported, problems, Db());
    }
    // A single bad row rejects the whole import; every problem row is listed in one message.
    if (!problems.isEmpty()) {
        QStringList texts;
        for (const TImportProblem& p : problems)
            texts << p.Text();
        ShowInfo(QStringLiteral("表格中以下各行不能导入,盘点单未作改动:\r\n\r\n%1")
                     .arg(texts.join(QStringLiteral("\r\n"))));
        return false;
    }
    const int present = LineRows()->RecordCount();
    // The question is asked only when the document already has lines. For example, importing 5
    // lines over 3 existing ones asks about 5 replacing 3; a No leaves everything as it was.
    if (present > 0 &&
        !Confirm(QStringLiteral("导入的 %1 行明细将替换盘点单现有的 %2 行明细,是否继续?")
                     .arg(imported.RecordCount())
                     .arg(present)))
        return false;
    const RRegulatedls lines = imported.AsDatas();
    {
        // The lines are replaced inside a TLoading scope, and the state change follows only after
        // that scope ends.
        TLoading loading(this);
        LineRows()->SetAsDatas(lines);
    }
    // A browsed document becomes changed so the import can be saved. New and changed documents
    // keep their state.
    if (State() == bsBrowse)
        SetState(bsChanged);
    return true;
}
