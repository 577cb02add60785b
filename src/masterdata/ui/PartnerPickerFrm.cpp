/*
 * Lets the user pick one supplier or client in a modal dialog. The constructor opens the partner
 * set, shows it read-only in the grid and wires the search box to an any-field filter. A
 * double-click or Enter in the grid requests an accepted close; CloseQuery then passes the current
 * row to the pick callback and stays open if the callback refuses it. "新建" runs the partner editor
 * with a store that saves and picks the new partner, and it marks the pick as done so the close
 * skips the current row.
 */
#include "masterdata/ui/PartnerPickerFrm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Captions.h"
#include "data/Database.h"
#include "data/WhereText.h"
#include "shell/ui/Application.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// Enter in the grid picks its row; Down in the search box goes into the grid.
class TPickerKeys : public QObject {
public:
    // The filter is parented to the picker, so it lives as long as the dialog.
    TPickerKeys(QDialog* picker, QWidget* search, QWidget* grid)
        : QObject(picker), picker_(picker), search_(search), grid_(grid) {
        search->installEventFilter(this);
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets every event not handled below reach its widget as usual.
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == grid_ && key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            picker_->done(QDialog::Accepted);
            return true;
        }
        // Down moves to the grid whatever modifiers are held, unlike Enter, which only counts with
        // no modifier.
        if (watched == search_ && key->key() == Qt::Key_Down) {
            grid_->setFocus();
            return true;
        }
        return false;
    }

private:
    QDialog* picker_;
    QWidget* search_;
    QWidget* grid_;
};

}  // namespace

TPickerFrm::TPickerFrm(TPartnerKind kind, int gridNumber, TPick pick, QWidget* owner,
                       TDatabase* database)
    : TADlgFrm(owner), kind_(kind), pick_(std::move(pick)), database_(database) {
    resize(640, 440);
    set_ = NewPartnerSet(kind, database, this);
    set_->Open();
    EditPartner = [this](const RClient& record, const TPartnerEditorFrm::TStore& store) {
        return kind_ == TPartnerKind::Client ? EditClient(record, store, this)
                                             : EditSupplier(record, store, this);
    };

    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(8, 8, 8, 4);
    auto* top = new QHBoxLayout;
    auto* lblSearch1 = new QLabel(QStringLiteral("搜索"), ClientArea());
    top->addWidget(lblSearch1);
    edtSearch1 = new TqzEdit(ClientArea());
    edtSearch1->setObjectName(QStringLiteral("edtSearch1"));
    lblSearch1->setBuddy(edtSearch1);
    top->addWidget(edtSearch1, 1);
    btnSetup1 = new QPushButton(QStringLiteral("设置 ↓"), ClientArea());
    btnSetup1->setObjectName(QStringLiteral("btnSetup1"));
    // Because the button takes no focus, clicking it leaves focus in the search box or the grid.
    btnSetup1->setFocusPolicy(Qt::NoFocus);
    top->addWidget(btnSetup1);
    column->addLayout(top);

    grdPartner1 = new TqzDBGrid(ClientArea(), database);
    grdPartner1->setObjectName(kind == TPartnerKind::Client ? QStringLiteral("grdClient1")
                                                            : QStringLiteral("grdSupplier1"));
    grdPartner1->Tag = gridNumber;
    grdPartner1->SetDataSet(set_);
    grdPartner1->SetLayoutId(gridNumber);
    grdPartner1->SetReadOnly(true);
    grdPartner1->SetRowSelect(true);
    grdPartner1->SetMultiSelect(false);
    // The chosen row stays marked while the focus is in the search box.
    QPalette palette = grdPartner1->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    grdPartner1->setPalette(palette);
    column->addWidget(grdPartner1, 1);
    // The caption carries its own arrow: the menu drops below the button without a second one.
    connect(btnSetup1, &QPushButton::clicked, this, [this] {
        grdPartner1->PopupMenuQz()->popup(btnSetup1->mapToGlobal(btnSetup1->rect().bottomLeft()));
    });

    btnNew1 = new QPushButton(QStringLiteral("新建"), Band());
    btnNew1->setObjectName(QStringLiteral("btnNew1"));
    // The button is not auto-default, so it never becomes the default button that Enter in the
    // search box would press.
    btnNew1->setAutoDefault(false);
    BandLayout()->insertWidget(BandLayout()->indexOf(OkButton()), btnNew1);
    setTabOrder(edtSearch1, grdPartner1);
    PutBandLast();

    new TPickerKeys(this, edtSearch1, grdPartner1);
    connect(edtSearch1, &QLineEdit::textChanged, this, &TPickerFrm::SearchChanged);
    connect(grdPartner1, &QAbstractItemView::doubleClicked, this,
            [this] { done(QDialog::Accepted); });
    connect(btnNew1, &QPushButton::clicked, this, [this] { RunCommand([this] { NewClick(); }); });
}

TDatabase& TPickerFrm::Db() const {
    // With no database given, saving uses the application's database.
    return database_ ? *database_ : AppDatabase();
}

bool TPickerFrm::Locate(int id) {
    if (set_->IsEmpty())
        return false;
    if (set_->Locate(QStringLiteral("Id"), id))
        return true;
    // When the Id is missing, for example 0 for a partner not chosen yet, the first row is made
    // current.
    set_->First();
    return false;
}

void TPickerFrm::SearchChanged(const QString& text) {
    ApplyFilter(*set_, TPartnerSet::AnyFieldFilter(text));
}

void TPickerFrm::NewClick() {
    auto store = [this](RClient& record) {
        if (!SavePartner(kind_, record, Db()))
            return false;
        // If the save succeeds but the pick refuses, this returns false, so the editor stays open
        // holding the new Id and a second try updates that row.
        return !pick_ || pick_(record);
    };
    // A cancelled editor leaves the picker open.
    if (!EditPartner(RClient(), store))
        return;
    picked_ = true;
    done(QDialog::Accepted);
}

bool TPickerFrm::CloseQuery() {
    // A rejected close passes. After "新建" the new partner has already been picked, so the current
    // row is not offered again.
    if (result() != QDialog::Accepted || picked_)
        return true;
    // With no row to pick, an accepted close is refused and the picker stays open.
    if (!set_->Active() || set_->IsEmpty())
        return false;
    RClient record;
    set_->GetRecord(record);
    return !pick_ || pick_(record);
}

TClientPickerFrm::TClientPickerFrm(TPick pick, QWidget* owner, TDatabase* database)
    : TPickerFrm(TPartnerKind::Client, GridNumber, std::move(pick), owner, database) {
    setObjectName(QStringLiteral("ClientPickerFrm"));
    setWindowTitle(QStringLiteral("选择") + AppCaptions().ClientWord);
}

TSupplierPickerFrm::TSupplierPickerFrm(TPick pick, QWidget* owner, TDatabase* database)
    : TPickerFrm(TPartnerKind::Supplier, GridNumber, std::move(pick), owner, database) {
    setObjectName(QStringLiteral("SupplierPickerFrm"));
    setWindowTitle(QStringLiteral("选择一个供货方"));
}

bool PickClient(int initialId, const TPickerFrm::TPick& pick, QWidget* owner) {
    TClientPickerFrm frm(pick, owner);
    // Locate runs before exec, so the initial row is current when the dialog first shows.
    frm.Locate(initialId);
    return frm.exec() == QDialog::Accepted;
}

bool PickSupplier(int initialId, const TPickerFrm::TPick& pick, QWidget* owner) {
    TSupplierPickerFrm frm(pick, owner);
    frm.Locate(initialId);
    return frm.exec() == QDialog::Accepted;
}
