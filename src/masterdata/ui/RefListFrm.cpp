/*
 * The shared frame of the reference lists, with its tool bar, its grid and an optional in-place
 * edit panel. The constructor only applies the traits' name, caption and size. The derived
 * constructor then opens its set and calls BuildList, which wires the buttons, the popup menu and
 * the double-click to the virtual commands. Lists edited in place add their fields with AddEditBox
 * or AddEditRow and close the panel with FinishEditPanel. pnlPages1 switches between the list page
 * and the edit page, and UpdateCommands follows each switch. Db() and CheckRight serve the derived
 * commands.
 */
#include "masterdata/ui/RefListFrm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "data/QuerySet.h"
#include "masterdata/ui/DeleteRefusal.h"
#include "reports/print/ProjRep.h"
#include "shell/ui/Application.h"
#include "shell/ui/ToolButtons.h"
#include "widgets/ui/DataImportFrm.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzPopupMenu.h"

TRefListFrm::TRefListFrm(QWidget* parent, TDatabase* database, TRefListTraits traits)
    : TWinFrm(parent), database_(database), traits_(std::move(traits)) {
    setObjectName(QLatin1String(traits_.ObjectName));
    setWindowTitle(traits_.Caption);
    resize(traits_.Size);
}

TqzDBGrid* TRefListFrm::BuildList(TDbSet* set) {
    // Kept so ImportClick can reopen the set the grid was built on.
    listSet_ = set;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    btnAdd1 = AddToolButton(this, tools, QStringLiteral("添加"), "btnAdd1", [this] { AddClick(); });
    btnEdit1 =
        AddToolButton(this, tools, QStringLiteral("修改"), "btnEdit1", [this] { EditClick(); });
    btnDelete1 =
        AddToolButton(this, tools, QStringLiteral("删除"), "btnDelete1", [this] { DeleteClick(); });
    // btnImport1 stays nullptr for a list without an importer; UpdateCommands skips it.
    if (traits_.Import)
        btnImport1 = AddToolButton(this, tools, QStringLiteral("导入"), "btnImport1",
                                   [this] { ImportClick(); });
    btnExport1 = AddToolButton(this, tools, QStringLiteral("导出"), "btnExport1",
                               [this] { grid_->ExportClick(); });
    btnSort1 = AddToolButton(this, tools, QStringLiteral("排序"), "btnSort1",
                             [this] { grid_->SortClick(); });
    btnPrint1 =
        AddToolButton(this, tools, QStringLiteral("打印"), "btnPrint1", [this] { PrintClick(); });
    // The button has no click handler of its own; it gets the grid's popup menu below.
    btnSetup1 = AddToolButton(this, tools, QStringLiteral(" 设置 "), "btnSetup1");
    btnExit1 = AddToolButton(this, tools, QStringLiteral("退出"), "btnExit1");
    connect(btnExit1, &QToolButton::clicked, this, &QWidget::close);
    tools->addStretch(1);
    column->addLayout(tools);

    pnlPages1 = new QStackedWidget(this);
    pnlPages1->setObjectName(QStringLiteral("pnlPages1"));
    pnlList1_ = new QWidget(pnlPages1);
    pnlList1_->setObjectName(QStringLiteral("pnlList1"));
    listColumn_ = new QVBoxLayout(pnlList1_);
    listColumn_->setContentsMargins(0, 0, 0, 0);
    grid_ = new TqzDBGrid(pnlList1_, database_);
    grid_->setObjectName(QLatin1String(traits_.GridName));
    grid_->Tag = traits_.GridNumber;
    grid_->SetDataSet(set);
    grid_->SetLayoutId(traits_.GridNumber);
    grid_->SetReadOnly(true);
    grid_->SetRowSelect(true);
    grid_->SetMultiSelect(false);
    listColumn_->addWidget(grid_, 1);
    pnlPages1->addWidget(pnlList1_);
    column->addWidget(pnlPages1, 1);

    // The window's own items come first in the grid's popup menu.
    QMenu* popup = grid_->PopupMenuQz();
    // The separator goes in ahead of the window's items, parting them from the grid's own entries.
    InsertSeparator(popup, 0);
    // Each menu item runs its command through RunCommand, as the double-click and the edit panel's
    // "确定" do.
    auto item = [this, popup](const QString& caption, const std::function<void()>& run) {
        AddMenuItem(
            popup, caption, this, [run] { RunCommand(run); }, true);
    };
    item(QStringLiteral("删除"), [this] { DeleteClick(); });
    item(QStringLiteral("修改"), [this] { EditClick(); });
    item(QStringLiteral("添加"), [this] { AddClick(); });
    btnSetup1->setMenu(popup);
    btnSetup1->setPopupMode(QToolButton::InstantPopup);

    connect(grid_, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand([this] { EditClick(); }); });
    // Connected before the list page is made current, so every later switch to or from the editor
    // updates the buttons.
    connect(pnlPages1, &QStackedWidget::currentChanged, this, &TRefListFrm::UpdateCommands);
    pnlPages1->setCurrentWidget(pnlList1_);
    grid_->setFocus();
    return grid_;
}

TqzEdit* TRefListFrm::AddEditBox(const QString& caption, const char* objectName, int maxLength) {
    auto* box = new TqzEdit;
    box->setObjectName(QLatin1String(objectName));
    box->setMaxLength(maxLength);
    AddEditRow(caption, box);
    return box;
}

void TRefListFrm::AddEditRow(const QString& caption, QWidget* field) {
    // The edit panel is built on the first field added, as the second page of pnlPages1. BuildList
    // must therefore have run first.
    if (!pnlEdit1_) {
        pnlEdit1_ = new QWidget(pnlPages1);
        pnlEdit1_->setObjectName(QStringLiteral("pnlEdit1"));
        auto* outer = new QVBoxLayout(pnlEdit1_);
        outer->setContentsMargins(40, 24, 40, 24);
        editForm_ = new QFormLayout;
        editForm_->setLabelAlignment(Qt::AlignRight);
        outer->addLayout(editForm_);
        pnlPages1->addWidget(pnlEdit1_);
    }
    editForm_->addRow(caption, field);
    // Each field follows the one added before it in tab order, so tabbing follows the form from
    // top to bottom.
    if (lastEditField_)
        setTabOrder(lastEditField_, field);
    lastEditField_ = field;
}

void TRefListFrm::FinishEditPanel(const std::function<void()>& ok) {
    // Needs at least one AddEditRow first. Both pnlEdit1_ and lastEditField_ are set there, and
    // the buttons join the tab order after the last field.
    auto* outer = static_cast<QVBoxLayout*>(pnlEdit1_->layout());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* btnOk1 = new QPushButton(QStringLiteral("确定"), pnlEdit1_);
    btnOk1->setObjectName(QStringLiteral("btnOk1"));
    auto* btnCancel1 = new QPushButton(QStringLiteral("取消"), pnlEdit1_);
    btnCancel1->setObjectName(QStringLiteral("btnCancel1"));
    buttons->addWidget(btnOk1);
    buttons->addWidget(btnCancel1);
    outer->addLayout(buttons);
    // The stretch under the buttons keeps the form at the top of a tall window.
    outer->addStretch(1);
    setTabOrder(lastEditField_, btnOk1);
    setTabOrder(btnOk1, btnCancel1);
    connect(btnOk1, &QPushButton::clicked, this, [ok] { RunCommand(ok); });
    connect(btnCancel1, &QPushButton::clicked, this, &TRefListFrm::ShowList);
}

bool TRefListFrm::EditorShown() const {
    // False for a list without an edit panel.
    return pnlEdit1_ && pnlPages1->currentWidget() == pnlEdit1_;
}

void TRefListFrm::ShowEditor(QWidget* focus) {
    // The edit panel must exist and focus must not be null; the caller chooses the field that gets
    // the cursor.
    pnlPages1->setCurrentWidget(pnlEdit1_);
    focus->setFocus();
}

void TRefListFrm::ShowList() {
    pnlPages1->setCurrentWidget(pnlList1_);
    grid_->setFocus();
}

// While a record is being edited the list's commands wait: they would act on the row hidden
// behind the editor.
void TRefListFrm::UpdateCommands() {
    // btnExit1 is not in the list, so the window can be closed while the editor shows.
    const bool listShown = !EditorShown();
    for (QToolButton* button :
         {btnAdd1, btnEdit1, btnDelete1, btnImport1, btnExport1, btnSort1, btnPrint1, btnSetup1})
        if (button)
            button->setEnabled(listShown);
}

TDatabase& TRefListFrm::Db() const {
    return database_ ? *database_ : AppDatabase();
}

void TRefListFrm::CheckRight() const {
    AppOperator().CheckRight(traits_.Right);
}

bool TRefListFrm::RequireText(TqzEdit* box, const QString& label, bool warning) {
    // The text is trimmed, so a box holding only spaces counts as empty.
    if (!box->text().trimmed().isEmpty())
        return true;
    const QString message = label + QStringLiteral(" 必须填写.");
    // The message uses the label as given; for example, a label "名称" gives "名称 必须填写.".
    warning ? ShowWarning(message) : ShowInfo(message);
    box->setFocus();
    return false;
}

bool TRefListFrm::RemoveCurrent(TDbSet& set, const QString& name,
                                const std::function<bool()>& remove, TRefusal refusal) {
    // Declining the confirmation returns false without calling remove.
    if (!ConfirmDelete(name))
        return false;
    try {
        // remove returning false also leaves the row in place.
        if (!remove())
            return false;
    } catch (const EDatabaseError& e) {
        // ErrorDisplay passes the EDatabaseError on to the caller unchanged. Exceptions of other
        // types are never caught here.
        if (refusal == TRefusal::ErrorDisplay)
            throw;
        ShowInfo(DeleteRefusalText(e.Message()));
        return false;
    }
    // The set's current row is dropped only after the database delete succeeded, so a refused
    // delete leaves the grid as it was.
    set.DeleteCurrent();
    return true;
}

void TRefListFrm::ImportClick() {
    // The right is checked before the importer test, so a refusal aborts even for a list without
    // an importer.
    CheckRight();
    if (!traits_.Import)
        return;
    auto importer = Importers::New(*traits_.Import, Db());
    // A true result from RunImport means rows were stored; reopening the set brings them into the
    // grid.
    if (RunImport(*importer, this, &Db()))
        listSet_->Reopen();
}

void TRefListFrm::PrintClick() {
    // grid_->Tag holds the GridNumber set in BuildList, which picks the print templates.
    TProjRep::Print({grid_->DataSet()}, grid_->Tag);
}
