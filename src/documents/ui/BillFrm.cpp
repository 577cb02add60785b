/*
 * Runs a document editor window with a tool bar of commands, a header of labelled boxes, a grid of
 * lines bound to a line set, and a footer naming who made and audited the document. One state
 * (new, changed, browse, closed or audited) governs everything: each command checks it first, and
 * only SetState enables the buttons, keys and menu items, sets the title and shades closed or
 * audited documents. A kind builds its header boxes with the Add and Place helpers, then calls
 * FinishSetup, which wires change tracking and tab order, binds the grid and starts the window
 * closed. Loading, saving, auditing and deleting go through hooks such as LoadRecord, ShowCurrent,
 * SaveRecord and SwitchCheckRecord. Refills run inside a TLoading scope, and Changed and the
 * before-post hook do nothing while loading_ is set.
 */
#include "documents/ui/BillFrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/AppSettings.h"
#include "data/Database.h"
#include "data/KeyValue.h"
#include "data/NumberFormats.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "documents/BillLineSet.h"
#include "documents/BillPrintSets.h"
#include "documents/ui/BillHeaderBoxes.h"
#include "masterdata/HouseRightSet.h"
#include "masterdata/ui/BillGrid.h"
#include "masterdata/ui/RefComboBox.h"
#include "masterdata/ui/WarePropFrm.h"
#include "reports/print/ProjRep.h"
#include "shell/ui/Application.h"
#include "shell/ui/ToolButtons.h"
#include "valuation/WareCalc.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

const QColor ClosedColor(0xFF, 0xFB, 0xF0);  // $F0FBFF in the BGR order of the colour value

// The ware columns of a line: copied from the ware, never typed.
const char* const WareColumns[] = {"WareId",      "WareCode",    "WareName", "WarePartNo",
                                   "WareBrand",   "WarePackage", "WareUnit", "WareLocation",
                                   "WareInPrice", "WareOutPrice"};

// A header box's label is named after the box: lblHouse1 for cmbHouse1, lblNote1 for edtNote1.
QString LabelName(const QWidget* box) {
    // mid(3) drops the three-letter prefix, so "cmbHouse1" gives "House1" and the label becomes
    // "lblHouse1"; a nameless widget gives just "lbl".
    return QStringLiteral("lbl") + box->objectName().mid(3);
}

// Invalid and null values both show as an empty label, a date-time is shown to the second, and any
// other value uses QVariant's own text form.
QString FooterText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return value.toString();
}

}  // namespace

// The window takes ownership of the line set through setParent. The builders must run before
// BindCommandKeys, because it reads the button pointers they fill and checks whether each button
// is hidden.
TBillFrm::TBillFrm(QWidget* parent, TDatabase* database, TBillKindUi kind, TBillLineSet* lines)
    : TWinFrm(parent), database_(database), kind_(std::move(kind)), lines_(lines) {
    setObjectName(QLatin1String(kind_.ObjectName));
    lines_->setParent(this);
    resize(1180, 640);
    // The price option is read from the kind's own key, with poManual as the default, so each kind
    // remembers its own choice.
    priceOption_ = AppKeyValue().GetInt(kind_.PriceOptionKey, poManual);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    BuildToolBar(column);

    BuildHeader(column);
    BuildLines(column);
    BuildFooter(column);

    // Every posted line passes through ApplyLineRules, except while a stored document is being
    // shown, so stored prices and amounts are shown as they were saved.
    lines_->SetBeforePost([this](TDataSet&) {
        if (!loading_)
            ApplyLineRules();
    });
    // Lines added or removed change the document; sorting them in the grid does not.
    connect(lines_, &TDataSet::DataChanged, this, [this] {
        // Example: with 3 lines, appending one gives 4, which differs from lineCount_, so the
        // document is marked changed; re-sorting still gives 3 and is ignored.
        const int count = lines_->RecordCount();
        if (count == lineCount_)
            return;
        lineCount_ = count;
        Changed();
    });
    // An edit to a line's values marks the document changed.
    connect(lines_, &TDataSet::RowChanged, this, &TBillFrm::Changed);

    BindCommandKeys();
}

TBillFrm::~TBillFrm() {
    // The grid goes with the window's children; the set must not call back into a half-gone
    // window meanwhile.
    lines_->SetBeforePost({});
    // This drops every connection from the line set to this window, including the DataChanged and
    // RowChanged handlers made in the constructor.
    disconnect(lines_, nullptr, this, nullptr);
}

// Every command has a key, so a clerk never needs the mouse: the buttons take no focus, so
// that Enter walks the header and the grid. A key does what a click on its button does and
// nothing while the button is disabled; the button's tip names the key.
void TBillFrm::BindCommandKeys() {
    // Pairs a button with its key and the object name its QAction gets.
    struct TCommandKey {
        QAbstractButton* Button;
        QKeySequence Key;
        const char* Name;
    };
    const TCommandKey keys[] = {
        {btnNew1, QKeySequence(Qt::CTRL | Qt::Key_N), "actNew1"},
        {btnCopy1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), "actCopy1"},
        {btnDelete1, QKeySequence(Qt::Key_F8), "actDelete1"},
        {btnCancel1, QKeySequence(Qt::Key_F5), "actCancel1"},
        {btnSave1, QKeySequence(Qt::CTRL | Qt::Key_S), "actSave1"},
        {btnAudit1, QKeySequence(Qt::Key_F9), "actAudit1"},
        {btnPrint1, QKeySequence(Qt::CTRL | Qt::Key_P), "actPrint1"},
        {btnFind1, QKeySequence(Qt::CTRL | Qt::Key_F), "actFind1"},
        {btnPrior1, QKeySequence(Qt::CTRL | Qt::Key_PageUp), "actPrior1"},
        {btnNext1, QKeySequence(Qt::CTRL | Qt::Key_PageDown), "actNext1"},
        {btnAddLine1, QKeySequence(Qt::Key_Insert), "actAddLineKey1"},
        {btnDeleteLine1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), "actDeleteLineKey1"},
        {btnRelated1, QKeySequence(Qt::Key_F10), "actRelated1"},
        {btnMakeTakeout1, QKeySequence(Qt::CTRL | Qt::Key_T), "actMakeTakeout1"},
    };
    for (const TCommandKey& k : keys) {
        // isHidden is used rather than isVisible: the window is not shown yet, so isVisible would
        // be false for every button, while isHidden is true only for a button explicitly hidden,
        // such as btnMakeTakeout1 for a kind without takeouts.
        if (k.Button->isHidden())
            continue;  // a command the kind does not have
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(k.Name));
        action->setShortcut(k.Key);
        // A window shortcut fires while any widget in this window has focus, including the grid's
        // cell editors.
        action->setShortcutContext(Qt::WindowShortcut);
        QAbstractButton* button = k.Button;
        // The button is the context object, so the connection goes away with the button.
        connect(action, &QAction::triggered, button, [button] {
            if (button->isEnabled())
                button->click();
        });
        addAction(action);
        // The audit button's text switches between 审核 and 反审 in SetState, so its tip names both
        // actions instead of whichever text it has now.
        const QString caption = button == btnAudit1 ? QStringLiteral("审核/反审") : button->text();
        button->setToolTip(
            QStringLiteral("%1 (%2)").arg(caption, k.Key.toString(QKeySequence::NativeText)));
    }
}

void TBillFrm::BuildToolBar(QVBoxLayout* column) {
    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    auto sep = [tools] { tools->addSpacing(12); };
    // run adapts a void member function into a slot. SaveClick and DeleteClick return bool, so
    // they do not fit the member-pointer type and get their own lambdas.
    auto run = [this](void (TBillFrm::*command)()) {
        return [this, command] { (this->*command)(); };
    };
    btnHelp1 =
        AddToolButton(this, tools, QStringLiteral("帮助"), "btnHelp1", [this] { ShowHelp(); });
    // The setup button has no click command; BuildLines gives it the grid's popup menu.
    btnSetup1 = AddToolButton(this, tools, QStringLiteral("设置"), "btnSetup1");
    sep();
    btnDelete1 =
        AddToolButton(this, tools, QStringLiteral("删除"), "btnDelete1", [this] { DeleteClick(); });
    btnCopy1 =
        AddToolButton(this, tools, QStringLiteral("复制"), "btnCopy1", run(&TBillFrm::CopyClick));
    btnNew1 =
        AddToolButton(this, tools, QStringLiteral("新建"), "btnNew1", run(&TBillFrm::NewClick));
    sep();
    btnCancel1 = AddToolButton(this, tools, QStringLiteral("取消"), "btnCancel1",
                               run(&TBillFrm::CancelClick));
    btnSave1 =
        AddToolButton(this, tools, QStringLiteral("保存"), "btnSave1", [this] { SaveClick(); });
    btnAudit1 =
        AddToolButton(this, tools, QStringLiteral("审核"), "btnAudit1", run(&TBillFrm::AuditClick));
    btnPrint1 =
        AddToolButton(this, tools, QStringLiteral("打印"), "btnPrint1", run(&TBillFrm::PrintClick));
    sep();
    btnFind1 =
        AddToolButton(this, tools, QStringLiteral("查找"), "btnFind1", run(&TBillFrm::FindClick));
    btnPrior1 = AddToolButton(this, tools, QStringLiteral("上一单"), "btnPrior1",
                              run(&TBillFrm::PriorClick));
    btnNext1 =
        AddToolButton(this, tools, QStringLiteral("下一单"), "btnNext1", run(&TBillFrm::NextClick));
    sep();
    btnExit1 = AddToolButton(this, tools, QStringLiteral("退出"), "btnExit1");
    // Exit closes the window the same way the title bar's close button does.
    connect(btnExit1, &QToolButton::clicked, this, &QWidget::close);
    tools->addStretch(1);
    column->addLayout(tools);
}

void TBillFrm::BuildHeader(QVBoxLayout* column) {
    grpHeader1 = new QGroupBox(this);
    grpHeader1->setObjectName(QStringLiteral("grpHeader1"));
    headerLayout_ = new QGridLayout(grpHeader1);
    headerLayout_->setContentsMargins(8, 6, 8, 6);
    headerLayout_->setHorizontalSpacing(6);
    headerLayout_->setVerticalSpacing(4);
    // Through PlaceHeaderBox, logical column c puts its label in grid column 2c and its box in
    // 2c+1, so columns 1, 3 and 5 hold boxes and take the extra width.
    for (int stretched : {1, 3, 5})
        headerLayout_->setColumnStretch(stretched, 1);
    auto* noLabel = new QLabel(QStringLiteral("NO."), grpHeader1);
    lblCode1 = new QLabel(grpHeader1);
    lblCode1->setObjectName(QStringLiteral("lblCode1"));
    lblCode1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lblCode1->font();
    bold.setBold(true);
    lblCode1->setFont(bold);
    headerLayout_->addWidget(noLabel, 0, 0, Qt::AlignRight);
    headerLayout_->addWidget(lblCode1, 0, 1);
    // At logical column 1 this takes grid columns 2 and 3, next to the "NO." pair in columns 0 and
    // 1; the date at logical column 2 takes grid columns 4 and 5.
    edtUserCode1 = AddHeaderEdit("edtUserCode1", QStringLiteral("单号"), 30, 0, 1);
    dtpBizDate1 = new TqzDateTimePicker(grpHeader1);
    dtpBizDate1->setObjectName(QStringLiteral("dtpBizDate1"));
    PlaceHeaderBox(QStringLiteral("日期"), dtpBizDate1, 0, 2);
    edtNote1 = new TqzEdit(grpHeader1);
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    edtNote1->setMaxLength(50);
    column->addWidget(grpHeader1);
}

// A span of s logical columns covers 2s-1 grid columns. Example: column 1 with span 2 puts the
// label in grid column 2 and the box in grid columns 3 to 5. The label is recorded against the box
// so that CheckRequired can colour it.
QLabel* TBillFrm::PlaceHeaderBox(const QString& caption, QWidget* box, int row, int column,
                                 int span) {
    auto* label = new QLabel(caption, grpHeader1);
    label->setObjectName(LabelName(box));
    headerLayout_->addWidget(label, row, column * 2, Qt::AlignRight);
    headerLayout_->addWidget(box, row, column * 2 + 1, 1, span * 2 - 1);
    headerLabels_.insert(box, label);
    return label;
}

TRefComboBox* TBillFrm::AddHeaderCombo(const char* name, const QString& caption, int row,
                                       int column, const std::function<void(TRefComboBox*)>& fill) {
    auto* box = new TRefComboBox(grpHeader1, database_);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(150);
    // The caller's fill runs before placement, so the box already has its items when it joins the
    // layout.
    fill(box);
    PlaceHeaderBox(caption, box, row, column);
    return box;
}

TqzEdit* TBillFrm::AddHeaderEdit(const char* name, const QString& caption, int maxLength, int row,
                                 int column, int span) {
    auto* edit = new TqzEdit(grpHeader1);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    PlaceHeaderBox(caption, edit, row, column, span);
    return edit;
}

// Builds a combo with a "..." button inside an unnamed container, and that container is what gets
// placed. The label first takes the container's name ("lbl"), so it is renamed after the combo and
// also recorded under the combo, letting HeaderLabel and CheckRequired find it from the combo.
TRefComboBox* TBillFrm::AddPartnerBox(const char* name, const char* buttonName,
                                      const QString& caption, int row, int column,
                                      const std::function<void(TRefComboBox*)>& fill,
                                      TPartnerPicker picker) {
    auto* box = new TRefComboBox(grpHeader1, database_);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(150);
    fill(box);
    auto* button = new QToolButton(grpHeader1);
    button->setObjectName(QLatin1String(buttonName));
    button->setText(QStringLiteral("..."));
    // Without focus, Enter and Tab pass over the button and stay on the header boxes.
    button->setFocusPolicy(Qt::NoFocus);
    auto* pair = new QWidget(grpHeader1);
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(box, 1);
    layout->addWidget(button);
    QLabel* label = PlaceHeaderBox(caption, pair, row, column);
    label->setObjectName(LabelName(box));
    headerLabels_.insert(box, label);
    connect(button, &QToolButton::clicked, this,
            [this, box, picker] { RunCommand([this, box, picker] { PickPartner(box, picker); }); });
    return box;
}

void TBillFrm::PickPartner(TRefComboBox* box, TPartnerPicker picker) {
    // Picking is also allowed in browse: if the box was passed to FinishSetup, the resulting index
    // change marks the document changed through WatchHeader.
    if (state_ != bsNew && state_ != bsChanged && state_ != bsBrowse)
        return;
    // With nothing selected, 0 is passed to the picker as the current partner.
    const int current = box->currentIndex() < 0 ? 0 : box->Client().Id;
    picker(
        current,
        [box](const RClient& picked) {
            box->SelectOrAdd(picked);
            return true;
        },
        this);
}

QLabel* TBillFrm::HeaderLabel(const QWidget* box) const {
    return headerLabels_.value(box);
}

// Returns an empty list when no house is chosen or the operator holds the right; otherwise it
// returns one message naming the house, the word and either 审核 or 操作. The leading line break puts
// each joined refusal on its own line.
QStringList TBillFrm::HouseRightRefusal(const TRefComboBox* box, int rightKind, const QString& word,
                                        bool audit) const {
    if (box->currentIndex() < 0)
        return {};
    const RHouse house = box->House();
    if (THouseRightSet::HasHouseRight(AppOperator().LoginId, house.Id, rightKind, Db()))
        return {};
    return {QStringLiteral("\r\n您没有%1的%2%3权限")
                .arg(house.Name, word, audit ? QStringLiteral("审核") : QStringLiteral("操作"))};
}

// Passes when the kind has no price house box or a house is chosen; otherwise it asks for one and
// focuses the box.
bool TBillFrm::CheckLineHouse() {
    if (!priceHouse_ || priceHouse_->currentIndex() >= 0)
        return true;
    ShowInfo(QStringLiteral("请先选择仓库."));
    priceHouse_->setFocus();
    return false;
}

// 0 stands for "no house", which ApplyLineRules treats as no stock price to look up.
int TBillFrm::PriceHouseId() const {
    return priceHouse_ ? SelectedHouseId(priceHouse_) : 0;
}

void TBillFrm::BuildLines(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    grdLines1 = new TBillGrid(this, database_);
    grdLines1->setObjectName(QStringLiteral("grdLines1"));
    grdLines1->Tag = kind_.GridNumber;
    row->addWidget(grdLines1, 1);

    auto* buttons = new QVBoxLayout;
    auto button = [this, buttons](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);  // Enter walks the header and the grid, not these
        buttons->addWidget(b);
        return b;
    };
    btnAddLine1 = button(QStringLiteral("增加明细"), "btnAddLine1");
    btnDeleteLine1 = button(QStringLiteral("删除该行"), "btnDeleteLine1");
    btnRelated1 = button(QStringLiteral("相关▼"), "btnRelated1");
    btnMakeTakeout1 = button(QStringLiteral("生成出库"), "btnMakeTakeout1");
    // Only kinds that make takeouts show this button; a hidden button also gets no key in
    // BindCommandKeys.
    btnMakeTakeout1->setVisible(kind_.MakesTakeout);
    buttons->addStretch(1);
    row->addLayout(buttons);
    column->addLayout(row, 1);

    connect(btnAddLine1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { AddLineClick(); }); });
    connect(btnDeleteLine1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { DeleteLineClick(); }); });
    connect(btnRelated1, &QPushButton::clicked, this,
            [this] { grdLines1->PopupButtonClick(btnRelated1); });
    connect(btnMakeTakeout1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { MakeTakeoutClick(); }); });
    // Moving past the grid's last cell adds a line, so typing can go on from line to line.
    connect(grdLines1, &TqzBillGrid::PastLastCell, this,
            [this] { RunCommand([this] { AddLineClick(); }); });
    // Enter in a grid without lines has no cell to walk to: it asks for the first line.
    connect(grdLines1, &TqzDBGrid::KeyDown, this, [this](QKeyEvent* event) {
        // Closed and audited documents are excluded here; AddLineClick checks the state again on
        // its own.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            lines_->IsEmpty() && state_ != bsClosed && state_ != bsAudited)
            RunCommand([this] { AddLineClick(); });
    });

    // The window's items head the grid's popup menu.
    QMenu* popup = grdLines1->PopupMenuQz();
    InsertSeparator(popup, 0);
    actProperties1 = AddMenuItem(
        popup, kind_.PropertiesCaption, this, [this] { RunCommand([this] { PropertiesClick(); }); },
        true);
    InsertSeparator(popup, 0);
    actDeleteLine1 = AddMenuItem(
        popup, QStringLiteral("删除该行"), this,
        [this] { RunCommand([this] { DeleteLineClick(); }); }, true);
    actAddLine1 = AddMenuItem(
        popup, QStringLiteral("增加明细"), this, [this] { RunCommand([this] { AddLineClick(); }); },
        true);
    // The setup button opens the grid's own popup QMenu, so the items added above appear in both
    // places.
    btnSetup1->setMenu(popup);
    btnSetup1->setPopupMode(QToolButton::InstantPopup);
}

void TBillFrm::BuildFooter(QVBoxLayout* column) {
    auto* footer = new QHBoxLayout;
    // Each footer entry is a caption label followed by a named value label that ShowFooter fills.
    auto pair = [this, footer](const QString& caption, const char* name) {
        footer->addWidget(new QLabel(caption, this));
        auto* value = new QLabel(this);
        value->setObjectName(QLatin1String(name));
        value->setMinimumWidth(130);
        footer->addWidget(value);
        return value;
    };
    lblBillman1 = pair(QStringLiteral("制单人:"), "lblBillman1");
    lblBillTime1 = pair(QStringLiteral("制单时间:"), "lblBillTime1");
    lblCheckman1 = pair(QStringLiteral("审核人:"), "lblCheckman1");
    lblCheckTime1 = pair(QStringLiteral("审核时间:"), "lblCheckTime1");
    footer->addStretch(1);
    column->addLayout(footer);
}

// The tab and change-watch order is the user code, the date, the kind's boxes in the order given,
// then the note. The grid is added to the tab chain only, since line changes are tracked through
// the line set's signals.
void TBillFrm::FinishSetup(std::initializer_list<QWidget*> headerBoxes) {
    QList<QWidget*> order{edtUserCode1, dtpBizDate1};
    order << QList<QWidget*>(headerBoxes) << edtNote1;
    for (QWidget* box : order)
        WatchHeader(box);
    order << grdLines1;
    // Links each widget to the next, so five widgets need four setTabOrder calls.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    grdLines1->DefaultWidths = {
        {QStringLiteral("WareCode"), 80},     {QStringLiteral("WareName"), 120},
        {QStringLiteral("WarePartNo"), 100},  {QStringLiteral("WareBrand"), 70},
        {QStringLiteral("WarePackage"), 60},  {QStringLiteral("WareUnit"), 50},
        {QStringLiteral("WareLocation"), 64}, {QStringLiteral("WareInPrice"), 80},
        {QStringLiteral("WareOutPrice"), 80}, {QStringLiteral("BookQty"), 70},
        {QStringLiteral("ReguQty"), 70},      {QStringLiteral("Qty"), 70},
        {QStringLiteral("Price"), 70},        {QStringLiteral("Fund"), 84},
        {QStringLiteral("dlNote"), 120}};
    // The default widths are set before the data set and layout are attached.
    grdLines1->SetDataSet(lines_);
    grdLines1->SetLayoutId(kind_.GridNumber);
    SetGridColumns();
    // The window starts with a blank document in the closed state, so only New, Find and stepping
    // are enabled.
    ClearDocument();
}

void TBillFrm::SetGridColumns() {
    for (const char* name : WareColumns)
        grdLines1->SetColumnReadOnly(QLatin1String(name), true);
    // With option 4 the user types amounts and the program the prices; else the reverse.
    grdLines1->SetColumnReadOnly(QStringLiteral("Price"), priceOption_ == poByAmount);
    // Exactly one of Price and Fund is typed at any time, matching the rule in ApplyLineRules that
    // computes the other.
    grdLines1->SetColumnReadOnly(QStringLiteral("Fund"), priceOption_ != poByAmount);
    grdLines1->SetFooterSum(QStringLiteral("Qty"));
    grdLines1->SetFooterSum(QStringLiteral("Fund"));
    // The kind's columns are set last, so its choices take precedence over the shared ones above.
    SetKindColumns();
}

// Only the read-only columns and the rule for later posts change; lines already in the set keep
// their prices and amounts until they are posted again.
void TBillFrm::SetPriceOption(int option) {
    priceOption_ = option;
    SetGridColumns();
}

// Each box is connected according to its widget type; a widget that is not a combo, line edit or
// date-time edit gets no connection and never marks the document changed.
void TBillFrm::WatchHeader(QWidget* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box))
        connect(combo, &QComboBox::currentIndexChanged, this, &TBillFrm::Changed);
    else if (auto* edit = qobject_cast<QLineEdit*>(box))
        connect(edit, &QLineEdit::textChanged, this, &TBillFrm::Changed);
    else if (auto* date = qobject_cast<QDateTimeEdit*>(box))
        connect(date, &QDateTimeEdit::dateTimeChanged, this, &TBillFrm::Changed);
}

// Only browse turns into changed: a new document stays new, closed and audited ones are untouched,
// and nothing happens while loading.
void TBillFrm::Changed() {
    if (!loading_ && state_ == bsBrowse)
        SetState(bsChanged);
}

// An unknown state gives an empty name, which leaves the title as "word - ".
QString TBillFrm::StateName(int state) {
    switch (state) {
        case bsNew:
            return QStringLiteral("新建");
        case bsChanged:
            return QStringLiteral("修改");
        case bsBrowse:
            return QStringLiteral("浏览");
        case bsClosed:
            return QStringLiteral("关闭");
        case bsAudited:
            return QStringLiteral("审核");
    }
    return QString();
}

// state_ is stored first, because ControlColor below reads it. Browse counts as editable: the
// first edit moves it to changed through Changed.
void TBillFrm::SetState(int state) {
    state_ = state;
    setWindowTitle(QStringLiteral("%1 - %2").arg(kind_.Word, StateName(state)));
    auto in = [state](std::initializer_list<int> states) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    btnNew1->setEnabled(in({bsBrowse, bsClosed, bsAudited}));
    btnCopy1->setEnabled(in({bsBrowse, bsAudited}));
    btnSave1->setEnabled(in({bsNew, bsChanged}));
    btnCancel1->setEnabled(in({bsNew, bsChanged}));
    btnDelete1->setEnabled(state == bsBrowse);
    btnAudit1->setEnabled(in({bsBrowse, bsAudited}));
    btnAudit1->setText(state == bsAudited ? QStringLiteral("反审") : QStringLiteral("审核"));
    btnPrint1->setEnabled(in({bsBrowse, bsAudited}));
    btnFind1->setEnabled(in({bsBrowse, bsClosed, bsAudited}));
    btnPrior1->setEnabled(in({bsBrowse, bsClosed, bsAudited}));
    btnNext1->setEnabled(in({bsBrowse, bsClosed, bsAudited}));
    const bool lines = in({bsNew, bsChanged, bsBrowse});
    btnAddLine1->setEnabled(lines);
    btnDeleteLine1->setEnabled(lines);
    actAddLine1->setEnabled(lines);
    actDeleteLine1->setEnabled(lines);
    btnMakeTakeout1->setEnabled(state == bsAudited);

    const bool editable = lines;
    grpHeader1->setEnabled(editable);
    grdLines1->SetReadOnly(!editable);
    // Closed and audited documents tint the header boxes with ClosedColor; editable states clear
    // the sheet so the boxes take the normal colours again.
    const QString sheet =
        editable ? QString()
                 : QStringLiteral("QLineEdit, QComboBox, QDateTimeEdit { background: %1; }")
                       .arg(ClosedColor.name());
    grpHeader1->setStyleSheet(sheet);
    QPalette palette = grdLines1->palette();
    palette.setColor(QPalette::Base, ControlColor());
    grdLines1->setPalette(palette);
}

// Closed and audited documents use ClosedColor; every other state uses the window's active base
// colour.
QColor TBillFrm::ControlColor() const {
    if (state_ == bsClosed || state_ == bsAudited)
        return ClosedColor;
    return QWidget::palette().color(QPalette::Active, QPalette::Base);
}

// A document with no stored id (0 or below) counts as new; a stored one is audited or browse
// depending on its flag.
int TBillFrm::StateOfCurrent() const {
    if (CurrentId() <= 0)
        return bsNew;
    return CurrentAudited() ? bsAudited : bsBrowse;
}

// The TLoading scope ends before SetState, so the loaded document does not count as changed. If
// the id is not found, the state and the shown document are left as they were and the message
// names the id.
bool TBillFrm::LoadDocument(qint64 id) {
    bool found = false;
    {
        TLoading loading(this);
        found = LoadRecord(id);
        if (found)
            ShowCurrent();
    }
    if (!found) {
        ShowInfo(QStringLiteral("对不起,找不到单据(%1),请刷新检查.").arg(id));
        return false;
    }
    SetState(StateOfCurrent());
    return true;
}

// The blank document is shown under loading, then the state becomes closed, which leaves only New,
// Find and stepping enabled.
void TBillFrm::ClearDocument() {
    {
        TLoading loading(this);
        ShowBlank();
    }
    SetState(bsClosed);
}

void TBillFrm::ShowFooter(const QString& billman, const QVariant& billTime, const QString& checkman,
                          const QVariant& checkTime) {
    lblBillman1->setText(billman);
    lblBillTime1->setText(FooterText(billTime));
    lblCheckman1->setText(checkman);
    lblCheckTime1->setText(FooterText(checkTime));
}

// CheckRight runs before anything is touched, and the new document is built under loading so that
// filling its boxes does not count as a change.
void TBillFrm::NewClick() {
    if (state_ != bsBrowse && state_ != bsClosed && state_ != bsAudited)
        return;
    AppOperator().CheckRight(kind_.CreateRight);
    {
        TLoading loading(this);
        MakeNew();
    }
    SetState(bsNew);
    edtUserCode1->setFocus();
}

void TBillFrm::CopyClick() {
    if (state_ != bsBrowse && state_ != bsAudited)
        return;
    AppOperator().CheckRight(kind_.CreateRight);
    {
        TLoading loading(this);
        MakeCopy();
    }
    SetState(bsNew);
    edtUserCode1->setFocus();
}

// Each required combo's label turns red if the combo is empty and goes back to the window's text
// colour if it is filled, so a second attempt clears the marks that were fixed. Example: two empty
// boxes give "A, B" in the message, and focus moves to the first one.
bool TBillFrm::CheckRequired() {
    QStringList missing;
    QWidget* first = nullptr;
    for (QComboBox* box : RequiredFields()) {
        const bool absent = box->currentIndex() < 0;
        QLabel* label = HeaderLabel(box);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         absent ? QColor(Qt::red) : QWidget::palette().color(QPalette::WindowText));
        label->setPalette(palette);
        if (absent) {
            missing << label->text();
            if (!first)
                first = box;
        }
    }
    if (missing.isEmpty())
        return true;
    first->setFocus();
    ShowInfo(QStringLiteral("\r\n必须填写以下项目: %1").arg(missing.join(QStringLiteral(", "))));
    return false;
}

// An empty set gives one refusal, and each line with a null or non-positive quantity gives one.
// The duplicate scan visits both orders of each pair, so if rows 1 and 3 hold the same ware it
// reports "1 与 3" and "3 与 1".
QStringList TBillFrm::LineRefusals() {
    QStringList refusals;
    const int n = lines_->RecordCount();
    if (n == 0)
        refusals << QStringLiteral("\r\n明细不能为空,至少需要添加一条记录");
    for (int row = 0; row < n; ++row)
        if (lines_->QtyFld->IsNullAt(row) || lines_->QtyFld->FloatAt(row) <= 0)
            refusals << QStringLiteral("\r\n明细第 %1 行数量必须大于0").arg(row + 1);
    if (!AppSettings().AllowDuplicateWares)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (i != j && lines_->WareIdFld->IntegerAt(i) == lines_->WareIdFld->IntegerAt(j))
                    refusals << QStringLiteral("\r\n明细第 %1 行与第 %2 行的记录重复")
                                    .arg(i + 1)
                                    .arg(j + 1);
    return refusals;
}

// House rights and line checks are collected into one list, so the user sees every problem in a
// single message rather than one per save attempt. The new flag tells SaveRecord to insert rather
// than update.
bool TBillFrm::SaveClick() {
    if (state_ != bsNew && state_ != bsChanged)
        return false;
    if (!CheckRequired())
        return false;
    if (lines_->Editing())
        lines_->Post();  // the line rules apply to the line being typed
    QStringList refusals = HouseRightRefusals(false);
    refusals << LineRefusals();
    if (!refusals.isEmpty()) {
        ShowInfo(refusals.join(QString()));
        return false;
    }
    QString msg;
    if (!SaveRecord(state_ == bsNew, msg)) {
        // An empty reason: the stock check refused and has said why.
        if (!msg.isEmpty())
            ShowWarning(
                QStringLiteral("\r\n对不起,保存操作失败,返回的提示如下:\r\n\r\n%1").arg(msg));
        return false;
    }
    {
        TLoading loading(this);
        // Under loading, this redisplay does not rerun the line rules or mark the document
        // changed.
        ShowCurrent();  // the lines get their stored keys
    }
    SetState(bsBrowse);
    return true;
}

// A changed document, or a new one that already has a stored id, reverts to its stored version and
// state; a new unsaved one is cleared, which leaves the window closed.
void TBillFrm::CancelClick() {
    if (state_ != bsNew && state_ != bsChanged)
        return;
    if (!Confirm(QStringLiteral("\r\n确定要取消所做的修改吗?\t\t")))
        return;
    if (state_ == bsChanged || CurrentId() > 0) {
        {
            TLoading loading(this);
            ShowCurrent();
        }
        SetState(StateOfCurrent());
    } else {
        ClearDocument();
    }
}

// Only a browsed document can be deleted, and only by the operator recorded as its maker; a failed
// removal shows RemoveRecord's message and keeps the document on screen.
bool TBillFrm::DeleteClick() {
    if (state_ != bsBrowse)
        return false;
    if (CurrentBillman() != AppOperator().LoginId) {
        ShowInfo(QStringLiteral("对不起, 您不是该单据的编制人,不允许删除."));
        return false;
    }
    if (!Confirm(QStringLiteral("\r\n您确定要删除该单据%1吗?\t\t").arg(CurrentCode())))
        return false;
    QString msg;
    if (!RemoveRecord(msg)) {
        ShowInfo(msg);
        return false;
    }
    ClearDocument();
    return true;
}

// Auditing from browse first checks the house rights in their audit wording; un-auditing from
// audited skips that check. Any other state does nothing.
void TBillFrm::AuditClick() {
    if (state_ == bsBrowse) {
        const QStringList refusals = HouseRightRefusals(true);
        if (!refusals.isEmpty()) {
            ShowInfo(refusals.join(QString()));
            return;
        }
    } else if (state_ != bsAudited) {
        return;
    }
    QString msg;
    // A refusal with no message is silent.
    if (!SwitchCheckRecord(msg)) {
        if (!msg.isEmpty())
            ShowInfo(msg);
        return;
    }
    // The target state is worked out from the state before reloading: browse becomes audited and
    // audited becomes browse.
    const int switched = state_ == bsBrowse ? bsAudited : bsBrowse;
    {
        TLoading loading(this);
        ShowCurrent();
    }
    SetState(switched);
}

void TBillFrm::PrintClick() {
    if (state_ != bsBrowse && state_ != bsAudited)
        return;
    PrintCurrent();
}

void TBillFrm::PrintCurrent() {
    TBillPrintSets sets;
    QString error;
    // Opens the head and line sets for this kind's grid number and the current id; on failure the
    // error is shown and nothing is printed.
    if (!OpenBillPrintSets(Db(), kind_.GridNumber, CurrentId(), &sets, &error)) {
        ShowInfo(error);
        return;
    }
    // The sets belong to the local sets object, so the raw pointers stay valid until Print
    // returns.
    TProjRep::Print({sets.Head.get(), sets.Lines.get()}, kind_.GridNumber);
}

void TBillFrm::FindClick() {
    if (state_ == bsBrowse || state_ == bsClosed || state_ == bsAudited)
        ShowFinder();
}

void TBillFrm::PriorClick() {
    Step(false);
}

void TBillFrm::NextClick() {
    Step(true);
}

// The finder's answer while it can step within its result list, else the neighbour by Id.
void TBillFrm::Step(bool forward) {
    if (state_ != bsBrowse && state_ != bsClosed && state_ != bsAudited)
        return;
    int id = 0;
    // stepper_ is null until a finder is first opened. A stepper that cannot move, for example at
    // the end of its list, falls back to the neighbour by Id.
    const bool stepped = stepper_ && (forward ? stepper_->StepNext(id) : stepper_->StepPrior(id));
    if (!stepped)
        id = int(forward ? NextId() : PriorId());
    // An id of 0 means there is no neighbour, so the current document stays.
    if (id > 0)
        LoadDocument(id);
}

// The price house must be chosen before any line is added, so that stock prices can be looked up
// when the line is posted.
void TBillFrm::AddLineClick() {
    if (state_ != bsNew && state_ != bsChanged && state_ != bsBrowse)
        return;
    if (!CheckLineHouse())
        return;
    ShowLinePicker();
}

// A line still being typed is posted first. The new line is then filled from the ware and posted
// at once, which runs ApplyLineRules to set its price. The count change marks a browsed document
// changed, and focus goes to the new line's quantity.
bool TBillFrm::AddWareLine(const RWare& ware) {
    if (state_ != bsNew && state_ != bsChanged && state_ != bsBrowse)
        return false;
    if (lines_->Editing())
        lines_->Post();
    lines_->Append();
    lines_->WareIdFld->SetValue(ware.Id);
    lines_->WareCodeFld->SetValue(ware.Code);
    lines_->WareNameFld->SetValue(ware.Name);
    lines_->WarePartNoFld->SetValue(ware.PartNo);
    lines_->WareBrandFld->SetValue(ware.Brand);
    lines_->WarePackageFld->SetValue(ware.Package);
    lines_->WareUnitFld->SetValue(ware.Unit);
    lines_->WareLocationFld->SetValue(ware.Location);
    lines_->WareInPriceFld->SetValue(ware.InPrice);
    lines_->WareOutPriceFld->SetValue(ware.OutPrice);
    lines_->WareCostIdFld->SetValue(ware.CostId);
    lines_->dlNoteFld->SetValue(QString());
    lines_->Post();
    lines_->Last();
    FocusLineCell(QStringLiteral("Qty"));
    return true;
}

// Nothing happens when the column is not in the grid or the set has no current record.
void TBillFrm::FocusLineCell(const QString& fieldName) {
    const int column = grdLines1->FindColumn(fieldName);
    if (column < 0 || lines_->RecNo() < 0)
        return;
    // The grid first: entering the cell opens its editor, which then keeps the focus.
    grdLines1->setFocus();
    const QModelIndex cell = grdLines1->model()->index(lines_->RecNo(), column);
    // Setting an index that is already current does not enter the cell, so in that case its editor
    // is opened directly.
    if (grdLines1->currentIndex() == cell)
        grdLines1->edit(cell);
    else
        grdLines1->setCurrentIndex(cell);
}

void TBillFrm::DeleteLineClick() {
    if (state_ != bsNew && state_ != bsChanged && state_ != bsBrowse)
        return;
    if (lines_->IsEmpty())
        return;
    // The current line is removed, and a browsed document then becomes changed.
    lines_->Delete();
    if (state_ == bsBrowse)
        SetState(bsChanged);
}

// Shows the current line's ware; an empty set or a line without a ware does nothing.
void TBillFrm::PropertiesClick() {
    if (lines_->IsEmpty() || lines_->WareIdFld->IsNull())
        return;
    ShowWareProperties(int(lines_->WareIdFld->AsInteger()), this, database_);
}

// Opens the calculator for this house and ware and returns the house total's price.
double TBillFrm::StockPrice(int houseId, int wareId) const {
    TWareCalc calc(database_);
    calc.OpenHouseWare(houseId, wareId);
    return calc.SumHouse(houseId).Price;
}

// A price is filled in only while it is null, so a typed price stays. Example: the stock option
// looks up the chosen house and keeps the price null when the result is 0. With poByAmount,
// quantity 4 and amount 10 give a price of 2.5 and the amount stays as typed; with other options,
// price 10 and quantity 3 give an amount of RoundFund(30).
void TBillFrm::ApplyLineRules() {
    TBillLineSet& l = *lines_;
    if (!l.QtyFld->IsNull())
        l.QtyFld->SetValue(RoundQty(l.QtyFld->AsFloat()));
    if (l.PriceFld->IsNull()) {
        switch (priceOption_) {
            case poOutPrice:
                l.PriceFld->SetValue(l.WareOutPriceFld->AsFloat());
                break;
            case poInPrice:
                l.PriceFld->SetValue(l.WareInPriceFld->AsFloat());
                break;
            case poStockPrice:
                if (const int house = PriceHouseId(); house > 0) {
                    const double price = StockPrice(house, int(l.WareIdFld->AsInteger()));
                    if (price != 0)
                        l.PriceFld->SetValue(price);
                }
                break;
            default:
                break;
        }
    }
    if (priceOption_ == poByAmount) {
        const double qty = l.QtyFld->AsFloat();
        if (qty != 0 && !l.FundFld->IsNull())
            l.PriceFld->SetValue(l.FundFld->AsFloat() / qty);
        else if (qty == 0)
            l.PriceFld->SetNull();
    }
    if (!l.PriceFld->IsNull())
        l.PriceFld->SetValue(RoundPrice(l.PriceFld->AsFloat()));
    if (priceOption_ != poByAmount)
        l.FundFld->SetValue(RoundFund(l.PriceFld->AsFloat() * l.QtyFld->AsFloat()));
}

// Returning true lets the window close. Yes closes only if the save succeeds, No drops the edits,
// and Cancel keeps the window open.
bool TBillFrm::CloseQuery() {
    if (state_ != bsNew && state_ != bsChanged)
        return true;
    switch (ConfirmOrCancel(QStringLiteral("\r\n单据已修改,是否保存?\t\t"))) {
        case TPromptAnswer::Yes:
            return SaveClick();
        case TPromptAnswer::No:
            return true;
        case TPromptAnswer::Cancel:
            break;
    }
    return false;
}

// The spot is taken from the owner's top-level window, not the owner itself. It is stored so that
// showEvent can move the window there again on each show.
void TBillFrm::PlaceBelow(const QWidget* owner, QPoint offset) {
    if (!owner)
        return;
    placeAt_ = owner->window()->pos() + offset;  // the frame's corner
    move(*placeAt_);
}

// After the window has really closed, focus goes back to returnTo_, but only if that window is
// still visible.
void TBillFrm::done(int result) {
    TWinFrm::done(result);
    if (isVisible() || !returnTo_ || !returnTo_->isVisible())
        return;  // still open, or nowhere to go back to
    returnTo_->raise();
    returnTo_->activateWindow();
}

// Shows requested by the program, when a spot is stored, call QDialog's handler directly instead
// of TWinFrm's and then move to placeAt_; shows that come from the window system take the usual
// path.
void TBillFrm::showEvent(QShowEvent* event) {
    if (!placeAt_ || event->spontaneous()) {
        TWinFrm::showEvent(event);
        return;
    }
    QDialog::showEvent(event);
    move(*placeAt_);
}

// A window built without a database uses the application's database.
TDatabase& TBillFrm::Db() const {
    return database_ ? *database_ : AppDatabase();
}
