/*
 * Builds the ware picker: the class tree and a TWareGrid in a splitter, a search panel shown by
 * "高级搜索", a hint row and a "其它" button that opens the grid's menu. Every filter input calls
 * Refilter, which rebuilds where_ from the selected node, the field and the value and applies it
 * to the grid's set. Keys are routed between the parts: printable keys typed in the grid or tree
 * go into the value box, Down in the value box and Enter on the tree move into the grid, and Enter
 * or a double click in the grid picks. Each pick goes through PickWareOf, which closes the dialog
 * through Taken only when the caller's callback accepts.
 */
#include "masterdata/ui/WarePickerFrm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <exception>

#include "data/KeyValue2.h"
#include "data/Prompt.h"
#include "masterdata/WareSet.h"
#include "masterdata/WareWhere.h"
#include "masterdata/ui/WareClassTree.h"
#include "masterdata/ui/WareGrid.h"
#include "shell/ui/Application.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"

namespace {

// A key that types a character of a search value (not Space, which marks rows, nor a shortcut).
bool IsSearchText(const QKeyEvent* event) {
    // Shift is allowed, so capitals count. Example: "a" qualifies; Space, Ctrl+F and the arrow
    // keys (empty text) do not.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

}  // namespace

TWarePickerFrm::TWarePickerFrm(TPick pick, QWidget* parent, TDatabase* database)
    : TaFrm(parent), pick_(std::move(pick)), database_(database) {
    setObjectName(QStringLiteral("WarePickerFrm"));
    setWindowTitle(QStringLiteral("选择"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(800, 520);
    where_ = new TWareWhere(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    rbWare1 = new QRadioButton(QStringLiteral("货品资料"), this);
    rbWare1->setObjectName(QStringLiteral("rbWare1"));
    rbWare1->setChecked(true);  // the only source of this picker
    top->addWidget(rbWare1);
    chkAdvanced1 = new QCheckBox(QStringLiteral("高级搜索"), this);
    chkAdvanced1->setObjectName(QStringLiteral("chkAdvanced1"));
    top->addWidget(chkAdvanced1);

    pnlSearch1 = new QWidget(this);
    pnlSearch1->setObjectName(QStringLiteral("pnlSearch1"));
    auto* search = new QHBoxLayout(pnlSearch1);
    search->setContentsMargins(0, 0, 0, 0);
    auto* fieldLabel = new QLabel(QStringLiteral("搜索(&L)"), pnlSearch1);
    search->addWidget(fieldLabel);
    cmbField1 = new TqzComboBox(pnlSearch1);
    cmbField1->setObjectName(QStringLiteral("cmbField1"));
    for (const TField* field : where_->SearchFields())
        cmbField1->addItem(field->DisplayLabel);
    fieldLabel->setBuddy(cmbField1);
    search->addWidget(cmbField1);
    auto* valueLabel = new QLabel(QStringLiteral("值为(F3)"), pnlSearch1);
    search->addWidget(valueLabel);
    edtValue1 = new TqzEdit(pnlSearch1);
    edtValue1->setObjectName(QStringLiteral("edtValue1"));
    edtValue1->SetTabOnEnter(false);  // Enter goes into the grid, see below
    edtValue1->setMinimumWidth(160);
    valueLabel->setBuddy(edtValue1);
    search->addWidget(edtValue1, 1);
    lblScan1 = new QLabel(pnlSearch1);
    lblScan1->setObjectName(QStringLiteral("lblScan1"));
    lblScan1->setStyleSheet(QStringLiteral("color: red"));
    search->addWidget(lblScan1);
    top->addWidget(pnlSearch1, 1);
    top->addStretch(0);
    btnOther1 = new QPushButton(QStringLiteral("其它 ▼"), this);
    btnOther1->setObjectName(QStringLiteral("btnOther1"));
    btnOther1->setAutoDefault(false);  // Enter picks a ware, it never presses this
    top->addWidget(btnOther1);
    column->addLayout(top);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    tvClass1 = new TWareClassTree(splitter, database);
    tvClass1->setObjectName(QStringLiteral("tvClass1"));
    grdWare1 = new TWareGrid(splitter, database);
    grdWare1->setObjectName(QStringLiteral("grdWare1"));
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 620});
    column->addWidget(splitter, 1);

    lblHint1 = new QLabel(QStringLiteral("提示: 在表格中用上下键移动记录,回车或双击选入"), this);
    lblHint1->setObjectName(QStringLiteral("lblHint1"));
    bottom_ = new QHBoxLayout;
    bottom_->addWidget(lblHint1, 1);
    column->addLayout(bottom_);

    // Follows the screen from left to right, then the class tree and the grid.
    setTabOrder(rbWare1, chkAdvanced1);
    setTabOrder(chkAdvanced1, cmbField1);
    setTabOrder(cmbField1, edtValue1);
    setTabOrder(edtValue1, btnOther1);
    setTabOrder(btnOther1, tvClass1);
    setTabOrder(tvClass1, grdWare1);

    tvClass1->LoadTree();
    {
        TKeyValue2 settings(database_);
        const int field = settings.ReadInt(SearchFieldKey);
        // A stored index outside the field list falls back to the first field.
        cmbField1->setCurrentIndex(field >= 0 && field < cmbField1->count() ? field : 0);
        chkAdvanced1->setChecked(settings.ReadBool(AdvancedSearchKey));
    }
    // Set before toggled is connected, so restoring a ticked box does not call AdvancedToggled.
    pnlSearch1->setVisible(chkAdvanced1->isChecked());

    connect(chkAdvanced1, &QCheckBox::toggled, this, &TWarePickerFrm::AdvancedToggled);
    // textChanged, not textEdited: clearing the box after a scan or when the panel hides also
    // refilters.
    connect(tvClass1, &QTreeWidget::itemSelectionChanged, this, &TWarePickerFrm::Refilter);
    connect(edtValue1, &QLineEdit::textChanged, this, &TWarePickerFrm::Refilter);
    connect(cmbField1, &QComboBox::currentIndexChanged, this, &TWarePickerFrm::Refilter);
    // A scan message stays only until the value changes.
    connect(edtValue1, &QLineEdit::textChanged, lblScan1, &QLabel::clear);
    connect(edtValue1, &QLineEdit::returnPressed, this,
            [this] { RunCommand([this] { ValueEntered(); }); });
    edtValue1->installEventFilter(this);
    tvClass1->installEventFilter(this);
    connect(btnOther1, &QPushButton::clicked, this,
            [this] { grdWare1->PopupButtonClick(btnOther1); });
    connect(grdWare1, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand([this] { PickCurrent(); }); });
    // Enter without modifiers is accepted so the dialog does not treat it as its own Enter; any
    // other key keeps the grid's handling.
    connect(grdWare1, &TqzDBGrid::KeyDown, this, [this](QKeyEvent* event) {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            event->accept();  // the window must not see it
            RunCommand([this] { PickCurrent(); });
        } else if (IsSearchText(event)) {
            event->accept();
            TypeIntoValue(event->text());
        }
    });
    // Window context lets F3 work whichever child has the focus.
    auto* f3 = new QAction(this);
    f3->setObjectName(QStringLiteral("actValue1"));
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    f3->setShortcutContext(Qt::WindowShortcut);
    connect(f3, &QAction::triggered, this, &TWarePickerFrm::FocusValue);
    addAction(f3);

    if (chkAdvanced1->isChecked())
        edtValue1->setFocus();
    else
        grdWare1->setFocus();
}

void TWarePickerFrm::Refilter() {
    // A search field applies only while the panel shows it; a hidden panel has an empty box.
    const QTreeWidgetItem* node = tvClass1->SelectedNode();
    // No selected node gives an empty code, so no class narrows the wares.
    where_->SetSearch(node ? TWareClassTree::Record(node).Code : QString(),
                      cmbField1->currentIndex(), edtValue1->text());
    // The filter reaches the grid only while the single source is checked.
    if (rbWare1->isChecked())
        grdWare1->WareSet()->ApplyFilter(*where_);
}

void TWarePickerFrm::AdvancedToggled(bool on) {
    pnlSearch1->setVisible(on);
    // Clearing emits textChanged, so Refilter then drops the search value.
    if (!on)
        edtValue1->clear();
}

bool TWarePickerFrm::PickCurrent() {
    // Without a callback nothing is picked and the dialog stays open.
    if (!rbWare1->isChecked() || !pick_)
        return false;
    TWareSet* wares = grdWare1->WareSet();
    if (!wares->Active() || wares->IsEmpty())
        return false;
    return PickWareOf(wares->AsData());
}

bool TWarePickerFrm::PickWareOf(const RWare& ware) {
    // A refusing callback leaves the dialog open for another pick.
    if (!pick_ || !pick_(ware))
        return false;
    Taken();
    return true;
}

void TWarePickerFrm::Taken() {
    // done(Accepted) is what makes exec in PickWare report a pick.
    done(QDialog::Accepted);
}

bool TWarePickerFrm::ValueEntered() {
    TWareSet* wares = grdWare1->WareSet();
    // Any other field: Enter only moves into the grid and picks nothing.
    if (cmbField1->currentIndex() != BarcodeField) {
        EnterGrid();
        return false;
    }
    const QString barcode = edtValue1->text().trimmed();
    if (barcode.isEmpty())
        return false;
    // The list shows the wares whose barcode contains the value; a scan means the whole code.
    QList<int> rows;
    // Example: value "123" over rows with barcodes "123" and "91234" matches only the first, which
    // is picked at once; two rows of "123" show the message with count 2.
    for (int row = 0; row < wares->RecordCount(); ++row)
        if (wares->BarcodeFld->StringAt(row).trimmed() == barcode)
            rows << row;
    if (rows.size() != 1) {
        ShowScanSign(rows.isEmpty() ? QStringLiteral("没有条码为 %1 的货品").arg(barcode)
                                    : QStringLiteral("条码 %1 有 %2 种货品,请在表格中选择")
                                          .arg(barcode)
                                          .arg(rows.size()));
        return false;
    }
    // The set's cursor goes to the match so AsData reads that ware.
    wares->MoveTo(rows.first());
    if (!PickWareOf(wares->AsData())) {
        // The callback refused: the value stays, selected, so the next scan replaces it.
        edtValue1->selectAll();
        return false;
    }
    edtValue1->clear();  // ready for the next scan
    return true;
}

void TWarePickerFrm::EnterGrid() {
    // Without rows the focus stays where it is.
    if (grdWare1->Model()->rowCount() == 0)
        return;
    grdWare1->setFocus();
    // Keeps an existing current row; only a grid without one starts at the first row.
    if (!grdWare1->currentIndex().isValid())
        grdWare1->selectRow(0);
}

void TWarePickerFrm::ShowScanSign(const QString& text) {
    // The beep alerts a user scanning without looking at the screen.
    QApplication::beep();
    lblScan1->setText(text);
    edtValue1->selectAll();  // the next scan replaces the value
}

void TWarePickerFrm::TypeIntoValue(const QString& text) {
    // FocusValue selects the whole box, so the inserted character replaces the old value.
    FocusValue();
    edtValue1->insert(text);  // over the selected old value
}

void TWarePickerFrm::FocusValue() {
    // setChecked emits toggled, so AdvancedToggled shows the panel before the focus moves; an
    // already ticked box is left alone, which keeps its value.
    if (!chkAdvanced1->isChecked())
        chkAdvanced1->setChecked(true);
    edtValue1->setFocus();
    edtValue1->selectAll();
}

bool TWarePickerFrm::eventFilter(QObject* watched, QEvent* event) {
    // Down in the value box and Enter on a class go on to the wares, when there are any.
    if (event->type() == QEvent::KeyPress && grdWare1->Model()->rowCount() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if ((watched == edtValue1 && key == Qt::Key_Down) || (watched == tvClass1 && enter)) {
            EnterGrid();
            // Returning true swallows the key, so the watched widget never sees it.
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == tvClass1) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Typing on the class tree starts a search, as typing in the grid does.
        if (IsSearchText(key)) {
            TypeIntoValue(key->text());
            return true;
        }
    }
    return TaFrm::eventFilter(watched, event);
}

bool TWarePickerFrm::CloseQuery() {
    // Always true: storing the settings never keeps the picker open.
    StoreSearchSettings();
    return true;
}

void TWarePickerFrm::StoreSearchSettings() {
    // Remembering the search is a convenience: a database that cannot take it now must not
    // keep the picker open or report an error.
    TQuietPrompts quiet;
    try {
        // The same keys the constructor reads.
        TKeyValue2 settings(database_);
        settings.WriteInt(SearchFieldKey, cmbField1->currentIndex());
        settings.WriteBool(AdvancedSearchKey, chkAdvanced1->isChecked());
    } catch (const std::exception&) {
    }
}

bool PickWare(const TWarePickerFrm::TPick& pick, QWidget* owner) {
    // No database is passed, so the picker reads from AppDatabase().
    TWarePickerFrm frm(pick, owner);
    return frm.exec() == QDialog::Accepted;
}
