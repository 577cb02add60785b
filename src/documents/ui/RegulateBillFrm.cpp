#include "documents/ui/RegulateBillFrm.h"

#include <QAction>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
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
    QGridLayout* grid = HeaderLayout();
    QWidget* group = grid->parentWidget();
    auto label = [group](const QString& caption) { return new QLabel(caption, group); };
    auto place = [grid](QLabel* l, QWidget* box, int row, int column, int span = 1) {
        grid->addWidget(l, row, column * 2, Qt::AlignRight);
        grid->addWidget(box, row, column * 2 + 1, 1, span * 2 - 1);
    };
    auto combo = [group, database](const char* name) {
        auto* box = new TRefComboBox(group, database);
        box->setObjectName(QLatin1String(name));
        box->setMinimumWidth(150);
        return box;
    };

    edtUserCode1 = new TqzEdit(group);
    edtUserCode1->setObjectName(QStringLiteral("edtUserCode1"));
    edtUserCode1->setMaxLength(30);
    place(label(QStringLiteral("单号")), edtUserCode1, 0, 1);
    dtpBizDate1 = new TqzDateTimePicker(group);
    dtpBizDate1->setObjectName(QStringLiteral("dtpBizDate1"));
    place(label(QStringLiteral("日期")), dtpBizDate1, 0, 2);

    cmbHouse1 = combo("cmbHouse1");
    cmbHouse1->FillHouses();
    lblHouse1 = label(QStringLiteral("仓库"));
    place(lblHouse1, cmbHouse1, 1, 0);
    cmbHandman1 = combo("cmbHandman1");
    cmbHandman1->FillEmployees();
    lblHandman1 = label(QStringLiteral("经手人"));
    place(lblHandman1, cmbHandman1, 1, 1);
    edtNote1 = new TqzEdit(group);
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    edtNote1->setMaxLength(50);
    place(label(QStringLiteral("备注")), edtNote1, 2, 0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    // Enter and Tab walk the header in reading order, then into the lines.
    QWidget* order[] = {edtUserCode1, dtpBizDate1, cmbHouse1, cmbHandman1, edtNote1, grdLines1};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QWidget* box : order)
        if (box != grdLines1)
            WatchHeader(box);

    // The book quantities follow the header's date and warehouse, once the typing of a date
    // pauses (each digit typed changes the date).
    auto* refresh = new QTimer(this);
    refresh->setObjectName(QStringLiteral("tmrRefreshBook1"));
    refresh->setSingleShot(true);
    refresh->setInterval(300);
    connect(refresh, &QTimer::timeout, this,
            [this] { RunCommand([this] { RefreshBookQuantities(); }); });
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
    popup->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, actImport1);

    FinishSetup();
}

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
    edtUserCode1->setText(r.UserCode);
    dtpBizDate1->SetAsDate(r.BizDate);
    SelectBoxId(cmbHouse1, r.HouseId);
    SelectBoxId(cmbHandman1, r.HandmanId);
    edtNote1->setText(r.Note);
}

void TRegulateBillFrm::ReadHeader(RRegulate& r) {
    r.BizDate = dtpBizDate1->AsDate();
    r.UserCode = edtUserCode1->text();
    ReadBoxChoice(cmbHouse1, &TRefComboBox::House, r.HouseId, r.HouseName);
    ReadBoxChoice(cmbHandman1, &TRefComboBox::Employee, r.HandmanId, r.HandmanName);
    r.Note = edtNote1->text();
}

QList<TBillFrm::TRequired> TRegulateBillFrm::RequiredFields() const {
    return {{lblHouse1, cmbHouse1}, {lblHandman1, cmbHandman1}};
}

QStringList TRegulateBillFrm::HouseRightRefusals(bool audit) const {
    if (cmbHouse1->currentIndex() < 0)
        return {};
    const RHouse house = cmbHouse1->House();
    return TRegulateLineRules::HouseRightRefusals(house.Id, house.Name, audit, Db());
}

bool TRegulateBillFrm::CheckLineHouse() {
    if (cmbHouse1->currentIndex() >= 0)
        return true;
    ShowInfo(QStringLiteral("请先选择仓库."));
    cmbHouse1->setFocus();
    return false;
}

int TRegulateBillFrm::PriceHouseId() const {
    return cmbHouse1->currentIndex() < 0 ? 0 : cmbHouse1->House().Id;
}

QStringList TRegulateBillFrm::LineRefusals() {
    TRegulateLineRules rules(*LineRows(), Db());
    return rules.LineRefusals();
}

QWidget* TRegulateBillFrm::FirstHeaderBox() const {
    return edtUserCode1;
}

bool TRegulateBillFrm::AddWareLine(const RWare& ware) {
    if (!Editable())
        return false;
    if (!CheckLineHouse())
        return false;
    TRegulatedlSet& lines = *LineRows();
    if (lines.Editing())
        lines.Post();
    TRegulateLineRules rules(lines, Db());
    rules.AddWare(ware, PriceHouseId(), dtpBizDate1->AsDate().toDate());
    lines.Post();  // the line rules run before the post
    lines.Last();
    const int counted = grdLines1->FindColumn(QStringLiteral("ReguQty"));
    if (counted >= 0 && lines.RecNo() >= 0) {
        grdLines1->setCurrentIndex(grdLines1->model()->index(lines.RecNo(), counted));
        grdLines1->setFocus();
    }
    return true;
}

void TRegulateBillFrm::ApplyLineRules() {
    TRegulateLineRules rules(*LineRows(), Db());
    rules.PriceOption = PriceOption();
    rules.ApplyRules(PriceHouseId());
}

void TRegulateBillFrm::RefreshBookQuantities() {
    if (loading_ || !Editable() || LineRows()->IsEmpty())
        return;
    const int house = PriceHouseId();
    if (house <= 0)
        return;
    TWaitCursor hourglass;
    const QDate date = dtpBizDate1->AsDate().toDate();
    TRegulatedlSet& lines = *LineRows();
    if (lines.Editing())
        lines.Post();
    const int current = lines.RecNo();
    for (int row = 0; row < lines.RecordCount(); ++row) {
        lines.MoveTo(row);
        TWareCalc calc(&Db());
        calc.OpenHouseWare(house, int(lines.WareIdFld->AsInteger()), date);
        const double book = calc.SumHouse(house).Qty;
        if (!lines.BookQtyFld->IsNull() && lines.BookQtyFld->AsFloat() == book)
            continue;
        lines.Edit();
        lines.BookQtyFld->SetValue(book);
        lines.Post();  // the rules compute the difference and amount again
    }
    if (current >= 0)
        lines.MoveTo(current);
}

void TRegulateBillFrm::ImportClick() {
    if (!Editable() || !CheckLineHouse())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("选择盘点表格"),
                                                      QString(), TWorkbook::FileFilter());
    if (!path.isEmpty())
        ImportWorkbook(path);
}

bool TRegulateBillFrm::ImportWorkbook(const QString& path) {
    if (!Editable() || !CheckLineHouse())
        return false;
    TSheetRows rows;
    TImportProblems problems;
    TRegulatedlSet imported;
    {
        TWaitCursor hourglass;
        QString error;
        auto book = TWorkbook::Open(path, &error);
        if (book && !book->SheetNames().isEmpty())
            book->ReadSheet(book->SheetNames().first(), rows, &error);
        if (!error.isEmpty() || !book) {
            ShowWarning(error);
            return false;
        }
        RegulateImport::ReadLines(rows, PriceHouseId(), dtpBizDate1->AsDate().toDate(),
                                  PriceOption(), imported, problems, Db());
    }
    if (!problems.isEmpty()) {
        QStringList texts;
        for (const TImportProblem& p : problems)
            texts << p.Text();
        ShowInfo(QStringLiteral("表格中以下各行不能导入,盘点单未作改动:\r\n\r\n%1")
                     .arg(texts.join(QStringLiteral("\r\n"))));
        return false;
    }
    const int present = LineRows()->RecordCount();
    if (present > 0 &&
        !Confirm(QStringLiteral("导入的 %1 行明细将替换盘点单现有的 %2 行明细,是否继续?")
                     .arg(imported.RecordCount())
                     .arg(present)))
        return false;
    const RRegulatedls lines = imported.AsDatas();
    {
        TLoading loading(this);
        LineRows()->SetAsDatas(lines);
    }
    if (State() == bsBrowse)
        SetState(bsChanged);
    return true;
}
