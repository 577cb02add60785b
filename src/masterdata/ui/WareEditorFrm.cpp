/*
 * A modal dialog for one ware record. The constructor lays out the fields in a two-column grid,
 * fills the class, cost and pick lists, and loads the record through FillFrom. On accept,
 * CloseQuery checks the name and cost method, builds the record with BuildRecord and hands it to
 * the store callback; the dialog closes only when the store agrees. EditWare runs the dialog on
 * the stack and reports whether it was accepted.
 */
#include "masterdata/ui/WareEditorFrm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "data/Captions.h"
#include "data/PickListSet.h"
#include "data/Prompt.h"
#include "masterdata/ui/ClassWareDlgFrm.h"
#include "masterdata/ui/RefComboBox.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzMemo.h"

namespace {

// The pick list's entries, one a line.
QStringList PickEntries(TOptions& options, int list) {
    // Splits on any run of CR and LF characters, so "a\r\n\r\nb" gives just "a" and "b". Blank
    // lines produce no entries.
    return options.GetList(list).split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                       Qt::SkipEmptyParts);
}

}  // namespace

TWareEditorFrm::TWareEditorFrm(const RWare& record, TStore store, QWidget* parent,
                               TDatabase* database)
    : TADlgFrm(parent), store_(std::move(store)) {
    setObjectName(QStringLiteral("WareEditorFrm"));
    setWindowTitle(QStringLiteral("货品资料"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    const TCaptions& captions = AppCaptions();
    TOptions options(database);
    options.Load();

    auto* grid = new QGridLayout(ClientArea());
    grid->setContentsMargins(12, 12, 12, 8);
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    int row = 0;
    int column = 0;
    // Fields fill two columns of label and box, left to right, top to bottom.
    auto place = [&](const QString& caption, QWidget* box, int span = 1) {
        auto* label = new QLabel(caption, ClientArea());
        label->setBuddy(box);
        grid->addWidget(label, row, column * 2, Qt::AlignRight);
        grid->addWidget(box, row, column * 2 + 1, 1, span * 2 - 1);
        column += span;
        if (column >= 2) {
            column = 0;
            ++row;
        }
    };
    auto edit = [&](const QString& caption, const char* name, int maxLength,
                    TqzEdit::TEditType type = TqzEdit::etFree) {
        auto* box = new TqzEdit(ClientArea());
        box->setObjectName(QLatin1String(name));
        // 0 leaves the box's default length; the numeric fields pass 0.
        if (maxLength > 0)
            box->setMaxLength(maxLength);
        box->SetEditType(type);
        place(caption, box);
        return box;
    };
    auto pick = [&](const QString& caption, const char* name, int list, int maxLength) {
        auto* box = new TqzComboBox(ClientArea());
        box->setObjectName(QLatin1String(name));
        // Editable with NoInsert: any text may be typed, the pick list is not extended, and the
        // value is read back as currentText.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(PickEntries(options, list));
        box->lineEdit()->setMaxLength(maxLength);
        place(caption, box);
        return box;
    };

    // The class combo and its "..." button share one box cell.
    auto* classBox = new QWidget(ClientArea());
    auto* classRow = new QHBoxLayout(classBox);
    classRow->setContentsMargins(0, 0, 0, 0);
    classRow->setSpacing(2);
    cmbClass1 = new TRefComboBox(classBox, database);
    cmbClass1->setObjectName(QStringLiteral("cmbClass1"));
    cmbClass1->FillClasses();
    btnClass1 = new QPushButton(QStringLiteral("..."), classBox);
    btnClass1->setObjectName(QStringLiteral("btnClass1"));
    btnClass1->setFixedWidth(28);
    classRow->addWidget(cmbClass1, 1);
    classRow->addWidget(btnClass1);
    place(QStringLiteral("类别"), classBox);
    cmbCost1 = new TRefComboBox(ClientArea(), database);
    cmbCost1->setObjectName(QStringLiteral("cmbCost1"));
    cmbCost1->FillCostTypes();
    place(QStringLiteral("计价法"), cmbCost1);
    edtCode1 = edit(QStringLiteral("货号"), "edtCode1", 30);
    edtLookId1 = edit(QStringLiteral("助查码"), "edtLookId1", 20);
    cmbName1 = pick(captions.WareName, "cmbName1", 2, 30);
    cmbPartNo1 = pick(captions.WarePartNo, "cmbPartNo1", 3, 200);
    cmbBrand1 = pick(captions.WareBrand, "cmbBrand1", 4, 30);
    cmbPackage1 = pick(captions.WarePackage, "cmbPackage1", 5, 20);
    cmbUnit1 = pick(QStringLiteral("单位"), "cmbUnit1", 0, 10);
    edtBarcode1 = edit(captions.WareBarcode, "edtBarcode1", 20);
    edtInPrice1 = edit(QStringLiteral("入库参考价"), "edtInPrice1", 0, TqzEdit::etNumber);
    edtOutPrice1 = edit(QStringLiteral("出库参考价"), "edtOutPrice1", 0, TqzEdit::etNumber);
    edtMinQty1 = edit(QStringLiteral("库存下限"), "edtMinQty1", 0, TqzEdit::etNumber);
    edtMaxQty1 = edit(QStringLiteral("库存上限"), "edtMaxQty1", 0, TqzEdit::etNumber);
    edtLocation1 = edit(captions.WareLocation, "edtLocation1", 50);
    // The fifteen fields before this end in column 1. The wrap moves the memo to a fresh row,
    // where its span of 2 fills the width.
    if (column != 0) {
        column = 0;
        ++row;
    }
    memNote1 = new TqzMemo(ClientArea());
    memNote1->setObjectName(QStringLiteral("memNote1"));
    memNote1->setFixedHeight(64);
    place(QStringLiteral("备注"), memNote1, 2);

    // The default hook opens the class chooser at the given code. The callback copies the picked
    // class into chosen, and the hook returns the chooser's result. The hook is public, so it can
    // be replaced.
    ChooseClassHook = [this](const QString& code, RWareCata& chosen) {
        return ::ChooseClass(
            code,
            [&chosen](const RWareCata& cata) {
                chosen = cata;
                return true;
            },
            this);
    };
    connect(btnClass1, &QPushButton::clicked, this, &TWareEditorFrm::ChooseClassClick);
    PutBandLast();
    // The width is fixed at 540; the height comes from the finished layout.
    resize(540, sizeHint().height());
    // Called last, once every box exists.
    FillFrom(record);
}

void TWareEditorFrm::showEvent(QShowEvent* event) {
    TADlgFrm::showEvent(event);
    // Runs on every show, so the cursor always starts in the ware code.
    edtCode1->setFocus();
}

void TWareEditorFrm::FillFrom(const RWare& record) {
    id_ = record.Id;
    cmbClass1->SelectCataId(record.ClassId);
    // A class not in the filled list, but named by the ware, is rebuilt from the ware's own class
    // fields and appended. A Null ClassId leaves no class selected.
    if (!record.ClassId.isNull() && cmbClass1->currentIndex() < 0 && !record.CataCode.isEmpty()) {
        RWareCata cata;
        cata.Id = record.ClassId.toInt();
        cata.Code = record.CataCode;
        cata.Name = record.CataName;
        cata.Path = record.CataPath;
        cmbClass1->SelectOrAddCata(cata);
    }
    // A CostId found in no item leaves the cost box empty, and CloseQuery then refuses to accept.
    cmbCost1->SelectId(record.CostId);
    edtCode1->setText(record.Code);
    edtLookId1->setText(record.LookId);
    cmbName1->setCurrentText(record.Name);
    cmbPartNo1->setCurrentText(record.PartNo);
    cmbBrand1->setCurrentText(record.Brand);
    cmbPackage1->setCurrentText(record.Package);
    cmbUnit1->setCurrentText(record.Unit);
    edtBarcode1->setText(record.Barcode);
    edtInPrice1->SetAsVariant(record.InPrice);
    edtOutPrice1->SetAsVariant(record.OutPrice);
    edtMinQty1->SetAsVariant(record.MinQty);
    edtMaxQty1->SetAsVariant(record.MaxQty);
    edtLocation1->setText(record.Location);
    memNote1->setPlainText(record.Note);
}

RWare TWareEditorFrm::BuildRecord() const {
    RWare record;
    // id_ is the Id loaded by FillFrom, so the store receives the same record Id it was given.
    record.Id = id_;
    const RWareCata cata = cmbClass1->Cata();
    // Null when no class is selected, with empty code, name and path from the empty record.
    record.ClassId = cmbClass1->CataId();
    record.CataCode = cata.Code;
    record.CataName = cata.Name;
    record.CataPath = cata.Path;
    const RCostType cost = cmbCost1->CostType();
    // No selection reads as Id -1 and is stored as CostId 0 with an empty name.
    record.CostId = cost.Id < 0 ? 0 : cost.Id;
    record.CostName = cost.Id < 0 ? QString() : cost.Name;
    record.Code = edtCode1->text();
    record.LookId = edtLookId1->text();
    record.Name = cmbName1->currentText();
    record.PartNo = cmbPartNo1->currentText();
    record.Brand = cmbBrand1->currentText();
    record.Package = cmbPackage1->currentText();
    record.Unit = cmbUnit1->currentText();
    record.Barcode = edtBarcode1->text();
    record.InPrice = edtInPrice1->AsVariant();
    record.OutPrice = edtOutPrice1->AsVariant();
    record.MinQty = edtMinQty1->AsVariant();
    record.MaxQty = edtMaxQty1->AsVariant();
    record.Location = edtLocation1->text();
    record.Note = memNote1->toPlainText();
    return record;
}

void TWareEditorFrm::ChooseClassClick() {
    RWareCata chosen;
    // The current class code lets the chooser start there; a cancelled choice changes nothing.
    if (!ChooseClassHook || !ChooseClassHook(cmbClass1->Cata().Code, chosen))
        return;
    if (chosen.Id < 0)
        cmbClass1->setCurrentIndex(-1);  // a fixed node: no class
    else
        cmbClass1->SelectOrAddCata(chosen);
}

bool TWareEditorFrm::CloseQuery() {
    // Closing any other way skips every check and the store.
    if (result() != QDialog::Accepted)
        return true;
    if (cmbName1->currentText().isEmpty()) {
        ShowInfo(AppCaptions().WareName + QStringLiteral("必须填写"));
        cmbName1->setFocus();
        return false;
    }
    if (cmbCost1->currentIndex() < 0) {
        ShowInfo(QStringLiteral("必须选择一种成本核算法."));
        cmbCost1->setFocus();
        return false;
    }
    // An empty store_ accepts at once; a store returning false keeps the dialog open with the
    // user's input.
    RWare record = BuildRecord();
    return !store_ || store_(record);
}

bool EditWare(const RWare& record, const TWareEditorFrm::TStore& store, QWidget* parent) {
    // Modal, with the default database of the constructor; true only when CloseQuery let an accept
    // through.
    TWareEditorFrm frm(record, store, parent);
    return frm.exec() == QDialog::Accepted;
}
