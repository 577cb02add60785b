/*
 * Shows suppliers or clients in a list window with a search row above the grid. The constructor
 * opens the partner set, builds the list from it and restores the search field chosen earlier in
 * the run, which is kept in AppSettings per kind; closing writes it back. A change to the field or
 * to the value text re-filters the set. Adding and editing go through EditPartner with a store
 * that saves the partner to the database and then puts it into the set; deleting removes by Id.
 */
#include "masterdata/ui/PartnerListFrm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/AppSettings.h"
#include "data/Captions.h"
#include "data/WhereText.h"
#include "shell/ui/OneWindow.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"

TPartnerListFrm::TPartnerListFrm(QWidget* parent, TDatabase* database, TPartnerKind kind,
                                 TRefListTraits traits)
    : TRefListFrm(parent, database, std::move(traits)), kind_(kind) {
    set_ = NewPartnerSet(kind, database, this);
    // EditPartner is a replaceable member; by default it picks the editor by kind and parents it
    // to this window.
    EditPartner = [this](const RClient& record, const TPartnerEditorFrm::TStore& store) {
        return kind_ == TPartnerKind::Client ? EditClient(record, store, this)
                                             : EditSupplier(record, store, this);
    };
    set_->Open();
    BuildList(set_);

    auto* search = new QHBoxLayout;
    auto* lblField1 = new QLabel(QStringLiteral("搜索"), this);
    search->addWidget(lblField1);
    cmbField1 = new TqzComboBox(this);
    cmbField1->setObjectName(QStringLiteral("cmbField1"));
    for (const TField* field : set_->SearchFields())
        cmbField1->addItem(field->DisplayLabel);
    lblField1->setBuddy(cmbField1);
    search->addWidget(cmbField1);
    auto* lblValue1 = new QLabel(QStringLiteral("值为"), this);
    search->addWidget(lblValue1);
    edtValue1 = new TqzEdit(this);
    edtValue1->setObjectName(QStringLiteral("edtValue1"));
    lblValue1->setBuddy(edtValue1);
    search->addWidget(edtValue1, 1);
    ListColumn()->insertLayout(0, search);
    setTabOrder(cmbField1, edtValue1);
    setTabOrder(edtValue1, grid_);

    // The saved index is clamped to the fields there are; for example, a saved 7 with 4 fields
    // gives 3. It is set before the signals below are connected, so restoring it applies no
    // filter.
    cmbField1->setCurrentIndex(qBound(0, SearchIndex(), cmbField1->count() - 1));
    // Choosing a field closes the drop-down; the value comes next.
    connect(cmbField1, &QComboBox::activated, edtValue1, [this] { edtValue1->setFocus(); });
    connect(cmbField1, &QComboBox::currentIndexChanged, this, &TPartnerListFrm::SearchChanged);
    connect(edtValue1, &QLineEdit::textChanged, this, &TPartnerListFrm::SearchChanged);
}

int& TPartnerListFrm::SearchIndex() const {
    return kind_ == TPartnerKind::Client ? AppSettings().ClientSearchIndex
                                         : AppSettings().SupplierSearchIndex;
}

void TPartnerListFrm::SearchChanged() {
    const int index = cmbField1->currentIndex();
    // An empty combo reports -1, which must not be used to index the search fields.
    if (index < 0)
        return;
    const QString field = set_->SearchFields()[index]->FieldName();
    ApplyFilter(*set_, TPartnerSet::SearchFilter(field, edtValue1->text()));
}

void TPartnerListFrm::Edit(const RClient& record) {
    auto store = [this](RClient& edited) {
        // A failed save returns false, which keeps the editor open; only a saved record, carrying
        // any Id the save gave it, is put into the set.
        if (!SavePartner(kind_, edited, Db()))
            return false;
        set_->PutRecord(edited);
        return true;
    };
    EditPartner(record, store);
}

void TPartnerListFrm::AddClick() {
    CheckRight();
    Edit(RClient());
}

void TPartnerListFrm::EditClick() {
    CheckRight();
    // Unlike adding, editing needs a current row; with none, the click does nothing.
    if (!set_->Active() || set_->IsEmpty())
        return;
    RClient record;
    set_->GetRecord(record);
    Edit(record);
}

bool TPartnerListFrm::DeleteClick() {
    CheckRight();
    if (!set_->Active() || set_->IsEmpty())
        return false;
    RClient record;
    set_->GetRecord(record);
    return RemoveCurrent(*set_, record.Name,
                         [this, &record] { return RemovePartner(kind_, record.Id, Db()); });
}

void TPartnerListFrm::closeEvent(QCloseEvent* event) {
    // SearchIndex returns a reference into AppSettings, so this assignment keeps the choice for
    // the next list of the same kind.
    SearchIndex() = cmbField1->currentIndex();
    TRefListFrm::closeEvent(event);
}

TSupplierListFrm::TSupplierListFrm(QWidget* parent, TDatabase* database)
    : TPartnerListFrm(parent, database, TPartnerKind::Supplier,
                      {"SupplierListFrm", QStringLiteral("供货商"), QSize(760, 560), GridNumber,
                       Right, "grdSupplier1", TImportKind::Supplier}) {
    // The kind-specific name points at the grid the base class built.
    grdSupplier1 = grid_;
}

TSupplierListFrm* TSupplierListFrm::ShowWindow(QWidget* parent) {
    return ShowOneWindow<TSupplierListFrm>(parent);
}

TClientListFrm::TClientListFrm(QWidget* parent, TDatabase* database)
    : TPartnerListFrm(parent, database, TPartnerKind::Client,
                      {"ClientListFrm", AppCaptions().ClientWord, QSize(760, 560), GridNumber,
                       Right, "grdClient1", TImportKind::Client}) {
    grdClient1 = grid_;
}

TClientListFrm* TClientListFrm::ShowWindow(QWidget* parent) {
    return ShowOneWindow<TClientListFrm>(parent);
}
