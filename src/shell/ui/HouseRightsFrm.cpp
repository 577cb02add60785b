/*
 * Edits which warehouses each operator may make stock documents for, kept as one rights text per
 * operator. All operators' rights are read once into rights_, and the warehouses fill the grid
 * with their ids in houseIds_ by row. Selecting an operator runs ShowRights, which sets the radio
 * buttons and ticks from that operator's text. Clicks, Space and the radio buttons run ToggleCell
 * or RestrictionChanged, and those call RebuildText to write the text back into rights_. The
 * showing_ flag stops ShowRights' own control changes from rebuilding the text halfway through a
 * fill. Only CloseQuery on an accepted dialog writes rights_ to the database.
 */
#include "shell/ui/HouseRightsFrm.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/Prompt.h"
#include "masterdata/HouseRightSet.h"
#include "masterdata/HouseSet.h"

namespace {

// The grid's columns: the warehouse name, then one column per entry kind.
enum { NameColumn = 0, StockInColumn = 1, StockOutColumn = 2 };

// Maps a grid column to the entry kind that HoldsEntry and Entry take: 1 for stock-in, and 2 for
// anything else. Callers pass only the two tick columns.
int EntryKindOf(int column) {
    return column == StockInColumn ? 1 : 2;
}

// Space toggles the current cell, as a click does.
class TSpaceToggles : public QObject {
public:
    // Parented to the form, so it is deleted with it.
    TSpaceToggles(THouseRightsFrm* frm) : QObject(frm), frm_(frm) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            QTableWidget* grid = frm_->grdHouse1;
            if (grid->currentItem())
                frm_->ToggleCell(grid->currentRow(), grid->currentColumn());
            // Space is consumed even with no current cell, so the table's own Space handling never
            // sees it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    THouseRightsFrm* frm_;
};

}  // namespace

THouseRightsFrm::THouseRightsFrm(QWidget* parent, TDatabase* database)
    : TADlgFrm(parent), database_(database) {
    setObjectName(QStringLiteral("HouseRightsFrm"));
    setWindowTitle(QStringLiteral("操作员与仓库权限"));
    resize(560, 400);
    OkButton()->setText(QStringLiteral("确定"));

    auto* row = new QHBoxLayout(ClientArea());
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("操作员"), ClientArea()));
    tvOperator1 = new QTreeWidget(ClientArea());
    tvOperator1->setObjectName(QStringLiteral("tvOperator1"));
    tvOperator1->setHeaderHidden(true);
    tvOperator1->setRootIsDecorated(false);
    tvOperator1->setFixedWidth(160);
    left->addWidget(tvOperator1, 1);
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    rbAll1 = new QRadioButton(QStringLiteral("不限制"), ClientArea());
    rbAll1->setObjectName(QStringLiteral("rbAll1"));
    rbSome1 = new QRadioButton(QStringLiteral("只允许编制以下仓库的单据"), ClientArea());
    rbSome1->setObjectName(QStringLiteral("rbSome1"));
    auto* group = new QButtonGroup(this);
    group->addButton(rbAll1);
    group->addButton(rbSome1);
    // Checked before any signal is connected, so nothing reacts yet. ShowRights later sets the
    // real choice for each operator.
    rbAll1->setChecked(true);
    right->addWidget(rbAll1);
    right->addWidget(rbSome1);

    grdHouse1 = new QTableWidget(0, 3, ClientArea());
    grdHouse1->setObjectName(QStringLiteral("grdHouse1"));
    grdHouse1->setHorizontalHeaderLabels(
        {QStringLiteral(" "), QStringLiteral("入库登记"), QStringLiteral("出库登记")});
    grdHouse1->verticalHeader()->hide();
    grdHouse1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHouse1->setSelectionMode(QAbstractItemView::SingleSelection);
    grdHouse1->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdHouse1->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    grdHouse1->horizontalHeader()->setHighlightSections(false);
    // The filter sees key presses before the table does, which is what lets Space toggle a tick.
    grdHouse1->installEventFilter(new TSpaceToggles(this));
    right->addWidget(grdHouse1, 1);
    row->addLayout(right, 1);

    setTabOrder(tvOperator1, rbAll1);
    setTabOrder(rbAll1, rbSome1);
    setTabOrder(rbSome1, grdHouse1);
    PutBandLast();

    // Warehouses load before operators because ShowRights, reached once the first operator becomes
    // current, reads the grid rows and houseIds_.
    LoadHouses();
    LoadOperators();
    connect(tvOperator1, &QTreeWidget::currentItemChanged, this,
            [this] { SelectOperator(SelectedIndex()); });
    connect(rbSome1, &QRadioButton::toggled, this, &THouseRightsFrm::RestrictionChanged);
    connect(grdHouse1, &QTableWidget::cellClicked, this, &THouseRightsFrm::ToggleCell);
    // Making the first item current emits currentItemChanged, which runs SelectOperator and so
    // ShowRights. With no operators, ShowRights is called directly to set the grid state for index
    // -1.
    if (tvOperator1->topLevelItemCount() > 0)
        tvOperator1->setCurrentItem(tvOperator1->topLevelItem(0));
    else
        ShowRights();
    tvOperator1->setFocus();
}

bool THouseRightsFrm::CheckData(TDatabase& db) {
    RHouseRights rights;
    THouseRightSet::ReadAllRights(rights, db);
    // An empty list means there is no operator to give rights to.
    if (rights.isEmpty()) {
        ShowInfo(QStringLiteral("请先设置操作员."));
        return false;
    }
    THouseSet houses(&db);
    // A result of zero or less stops here: there is no warehouse to grant.
    if (houses.Open() <= 0) {
        ShowInfo(QStringLiteral("请先设置仓库."));
        return false;
    }
    return true;
}

void THouseRightsFrm::LoadOperators() {
    // Each tree item stores its index in rights_ as UserRole data, so SelectedIndex maps the
    // current item back to its entry.
    THouseRightSet::ReadAllRights(rights_, database_ ? *database_ : AppDatabase());
    for (int i = 0; i < rights_.size(); ++i) {
        auto* node = new QTreeWidgetItem(tvOperator1, {rights_[i].LoginId});
        node->setData(0, Qt::UserRole, i);
    }
}

void THouseRightsFrm::LoadHouses() {
    THouseSet houses(database_);
    houses.Open();
    // The name column gets the button colour and only the enabled flag, so it is shown as fixed
    // and cannot be selected.
    const QColor fixed = palette().color(QPalette::Button);
    for (houses.First(); !houses.Eof(); houses.Next()) {
        const int r = grdHouse1->rowCount();
        grdHouse1->insertRow(r);
        // houseIds_ grows in step with the grid rows, so houseIds_[r] is always the warehouse of
        // row r.
        houseIds_ << int(houses.IdFld->AsInteger());
        auto* name = new QTableWidgetItem(houses.NameFld->AsString());
        name->setFlags(Qt::ItemIsEnabled);  // the fixed column
        name->setBackground(fixed);
        grdHouse1->setItem(r, NameColumn, name);
        for (int c : {StockInColumn, StockOutColumn}) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setTextAlignment(Qt::AlignCenter);
            grdHouse1->setItem(r, c, cell);
        }
    }
    // Each tick column is as wide as its header text plus 24 pixels.
    for (int c : {StockInColumn, StockOutColumn})
        grdHouse1->setColumnWidth(c, grdHouse1->fontMetrics().horizontalAdvance(
                                         grdHouse1->horizontalHeaderItem(c)->text()) +
                                         24);
    if (grdHouse1->rowCount() > 0)
        grdHouse1->setCurrentCell(0, StockInColumn);  // the keys start on a tick cell
}

int THouseRightsFrm::SelectedIndex() const {
    const QTreeWidgetItem* node = tvOperator1->currentItem();
    // -1 when no operator is current. ShowRights then shows an empty text, and RebuildText stores
    // nothing.
    return node ? node->data(0, Qt::UserRole).toInt() : -1;
}

void THouseRightsFrm::SelectOperator(int row) {
    if (row < 0 || row >= tvOperator1->topLevelItemCount())
        return;
    QTreeWidgetItem* node = tvOperator1->topLevelItem(row);
    // If the node is already current, no signal fires, so ShowRights is called directly.
    if (tvOperator1->currentItem() != node)
        tvOperator1->setCurrentItem(node);  // comes back here through the signal
    else
        ShowRights();
}

void THouseRightsFrm::ShowRights() {
    const int index = SelectedIndex();
    // With no operator the text is empty, which shows as unrestricted with no ticks.
    const QString houses = index >= 0 ? rights_[index].Houses : QString();
    // Checking a radio button emits toggled, which runs RestrictionChanged and RebuildText. While
    // this flag is set, RebuildText returns at once, so the stored text is not rewritten from
    // half-filled controls.
    showing_ = true;
    (houses.trimmed().isEmpty() ? rbAll1 : rbSome1)->setChecked(true);
    for (int r = 0; r < grdHouse1->rowCount(); ++r)
        for (int c : {StockInColumn, StockOutColumn})
            grdHouse1->item(r, c)->setText(
                THouseRightSet::HoldsEntry(houses, houseIds_[r], EntryKindOf(c)) ? Tick
                                                                                 : QString());
    showing_ = false;
    // Called here as well, because the line above emits no toggled signal when the same button was
    // already checked.
    PaintGridState();
}

void THouseRightsFrm::ToggleCell(int row, int column) {
    // cellClicked also reports the name column, so everything outside the two tick columns is
    // ignored here, as are clicks on a disabled grid and out-of-range rows.
    if (!grdHouse1->isEnabled() || row < 0 || row >= grdHouse1->rowCount() ||
        (column != StockInColumn && column != StockOutColumn))
        return;
    QTableWidgetItem* cell = grdHouse1->item(row, column);
    cell->setText(cell->text() == Tick ? QString() : Tick);
    // Each toggle is written straight back into the selected operator's text in rights_.
    RebuildText();
}

void THouseRightsFrm::RestrictionChanged() {
    PaintGridState();
    RebuildText();
}

void THouseRightsFrm::PaintGridState() {
    // The grid is white and usable only while the restriction is chosen.
    const bool restricted = rbSome1->isChecked();
    grdHouse1->setEnabled(restricted);
    QPalette colours = grdHouse1->palette();
    const QColor base =
        restricted ? palette().color(QPalette::Base) : palette().color(QPalette::Button);
    // Base is set for every colour group, so the grid's colour does not shift with focus or when
    // it is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Base, base);
    grdHouse1->setPalette(colours);
}

void THouseRightsFrm::RebuildText() {
    const int index = SelectedIndex();
    // Skipped while ShowRights fills the controls, and when no operator is selected.
    if (showing_ || index < 0)
        return;
    QString text;
    // Unrestricted stores an empty text. Restricted joins one Entry per ticked cell, in row order
    // and then column order. For example, ticks at row 0 stock-out and row 2 stock-in give
    // Entry(houseIds_[0], 2) followed by Entry(houseIds_[2], 1).
    if (rbSome1->isChecked())
        for (int r = 0; r < grdHouse1->rowCount(); ++r)
            for (int c : {StockInColumn, StockOutColumn})
                if (grdHouse1->item(r, c)->text() == Tick)
                    text += THouseRightSet::Entry(houseIds_[r], EntryKindOf(c));
    rights_[index].Houses = text;
}

bool THouseRightsFrm::CloseQuery() {
    // Cancel or close writes nothing. On accept, every operator's text is written at once and the
    // write's result is returned.
    if (result() != QDialog::Accepted)
        return true;
    return THouseRightSet::WriteAllRights(rights_, database_ ? *database_ : AppDatabase());
}

void ShowHouseRights(QWidget* parent) {
    // Checked against AppDatabase, the same database the form uses when it is given none.
    if (!THouseRightsFrm::CheckData(AppDatabase()))
        return;
    THouseRightsFrm frm(parent);
    frm.exec();
}
