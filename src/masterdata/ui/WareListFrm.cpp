/*
 * Builds the ware list window: a toolbar, then a splitter with the class tree on the left and a
 * search line over a TWareGrid on the right. Most toolbar buttons simply forward to the grid's
 * commands. One TWareWhere, where_, holds the filter: typing a value and selecting a class each
 * rewrite it and apply it to the grid's ware set, so whichever acted last decides what shows. The
 * chosen search field comes from AppSettings when the window is built and is written back when it
 * closes.
 */
#include "masterdata/ui/WareListFrm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/AppSettings.h"
#include "data/Operator.h"
#include "masterdata/Importers.h"
#include "masterdata/WareSet.h"
#include "masterdata/WareWhere.h"
#include "masterdata/ui/WareClassTree.h"
#include "masterdata/ui/WareGrid.h"
#include "masterdata/ui/WarecataEditFrm.h"
#include "shell/ui/Application.h"
#include "shell/ui/OneWindow.h"
#include "shell/ui/ToolButtons.h"
#include "widgets/ui/DataImportFrm.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzPopupMenu.h"

TWareListFrm::TWareListFrm(QWidget* parent, TDatabase* database)
    : TWinFrm(parent), database_(database) {
    setObjectName(QStringLiteral("WareListFrm"));
    setWindowTitle(QStringLiteral("货品资料"));
    resize(800, 600);
    // Made before the field box, because the box is filled from its SearchFields; the box's index
    // is then the field index SetSearch expects.
    where_ = new TWareWhere(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    column->addLayout(tools);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    column->addWidget(splitter, 1);

    auto* left = new QWidget(splitter);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    auto* treeTools = new QHBoxLayout;
    btnClassSetup1 = AddToolButton(this, treeTools, QStringLiteral("分类设置..."), "btnClassSetup1",
                                   [this] { ClassSetupClick(); });
    btnTreeRefresh1 = AddToolButton(this, treeTools, QStringLiteral("刷新"), "btnTreeRefresh1",
                                    [this] { tvClass1->RefreshTree(); });
    btnTreeRefresh1->setToolTip(QStringLiteral("重新读取分类"));
    treeTools->addStretch(1);
    leftColumn->addLayout(treeTools);
    tvClass1 = new TWareClassTree(left, database);
    tvClass1->setObjectName(QStringLiteral("tvClass1"));
    leftColumn->addWidget(tvClass1, 1);

    auto* right = new QWidget(splitter);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("搜索"), right));
    cmbField1 = new TqzComboBox(right);
    cmbField1->setObjectName(QStringLiteral("cmbField1"));
    // Item i of the box is search field i.
    for (const TField* field : where_->SearchFields())
        cmbField1->addItem(field->DisplayLabel);
    search->addWidget(cmbField1);
    search->addWidget(new QLabel(QStringLiteral("值为"), right));
    edtValue1 = new TqzEdit(right);
    edtValue1->setObjectName(QStringLiteral("edtValue1"));
    edtValue1->SetTabOnEnter(false);
    search->addWidget(edtValue1, 1);
    rightColumn->addLayout(search);
    grdWare1 = new TWareGrid(right, database);
    grdWare1->setObjectName(QStringLiteral("grdWare1"));
    // The grid starts single-select; here several rows may be selected, so edit, move and delete
    // act on each selected ware through TargetIds.
    grdWare1->SetMultiSelect(true);
    rightColumn->addWidget(grdWare1, 1);
    // Extra width goes to the grid; the 180/620 split fills the 800-pixel window.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 620});

    btnAdd1 = AddToolButton(this, tools, QStringLiteral("添加"), "btnAdd1",
                            [this] { grdWare1->ActionAddExecute(); });
    btnImport1 =
        AddToolButton(this, tools, QStringLiteral("导入"), "btnImport1", [this] { ImportClick(); });
    btnMove1 = AddToolButton(this, tools, QStringLiteral("归类"), "btnMove1",
                             [this] { grdWare1->MoveClick(); });
    btnEdit1 = AddToolButton(this, tools, QStringLiteral("修改"), "btnEdit1",
                             [this] { grdWare1->ActionEditExecute(); });
    btnExport1 = AddToolButton(this, tools, QStringLiteral("导出"), "btnExport1",
                               [this] { grdWare1->ExportClick(); });
    btnDelete1 = AddToolButton(this, tools, QStringLiteral("删除"), "btnDelete1",
                               [this] { grdWare1->ActionDeleteExecute(); });
    btnSort1 = AddToolButton(this, tools, QStringLiteral("排序"), "btnSort1",
                             [this] { grdWare1->SortClick(); });
    btnRefresh1 = AddToolButton(this, tools, QStringLiteral("刷新"), "btnRefresh1",
                                [this] { grdWare1->ReopenClick(); });
    btnRefresh1->setToolTip(QStringLiteral("重新读取货品"));
    btnPrint1 = AddToolButton(this, tools, QStringLiteral("打印"), "btnPrint1",
                              [this] { grdWare1->PrintClick(); });
    // This button has no command of its own; InstantPopup opens its menu of the grid's column and
    // table style actions at once.
    btnSetup1 = AddToolButton(this, tools, QStringLiteral(" 设置 "), "btnSetup1");
    auto* setupMenu = new TqzPopupMenu(btnSetup1);
    AddActionItem(setupMenu, grdWare1->ActionColVisible);
    AddActionItem(setupMenu, grdWare1->ActionTableStyleSave);
    btnSetup1->setMenu(setupMenu);
    btnSetup1->setPopupMode(QToolButton::InstantPopup);
    btnExit1 = AddToolButton(this, tools, QStringLiteral("退出"), "btnExit1");
    connect(btnExit1, &QToolButton::clicked, this, &QWidget::close);
    tools->addStretch(1);

    // The signals below are connected only after the tree is loaded and the field restored, so
    // neither step runs ClassSelected or FieldChanged while the window is being built.
    tvClass1->LoadTree();
    // Keeps a stored index usable: with 6 fields a stored 9 becomes 5 and a negative one becomes
    // 0.
    cmbField1->setCurrentIndex(qBound(0, AppSettings().WareSearchIndex, cmbField1->count() - 1));
    connect(cmbField1, &QComboBox::currentIndexChanged, this, &TWareListFrm::FieldChanged);
    // textEdited, not textChanged: FieldChanged's clear() does not refilter, so the old filter
    // stays until the user types.
    connect(edtValue1, &QLineEdit::textEdited, this, &TWareListFrm::SearchChanged);
    connect(tvClass1, &QTreeWidget::itemSelectionChanged, this, &TWareListFrm::ClassSelected);
    connect(grdWare1, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand([this] { grdWare1->ActionEditExecute(); }); });
    grdWare1->setFocus();
}

TWareListFrm* TWareListFrm::ShowWindow(QWidget* parent) {
    return ShowOneWindow<TWareListFrm>(parent);
}

void TWareListFrm::SearchChanged(const QString& text) {
    // The empty class code drops any class filter, so a search covers every loaded ware.
    where_->SetSearch(QString(), cmbField1->currentIndex(), text);
    grdWare1->WareSet()->ApplyFilter(*where_);
}

void TWareListFrm::ClassSelected() {
    const RWareCata cata = tvClass1->SelectedRecord();
    // A node without a code leaves the current filter as it is.
    if (cata.Code.isEmpty())
        return;
    // A fresh condition holding only the class, so any search text is dropped.
    RWareWhere where;
    where.Cata = cata;
    where_->Assign(where);
    grdWare1->WareSet()->ApplyFilter(*where_);
    // Rows selected under the old filter may no longer be shown.
    grdWare1->clearSelection();
}

void TWareListFrm::FieldChanged(int) {
    // The filter stays as it was until the user types into the emptied box.
    edtValue1->clear();
    edtValue1->setFocus();
}

void TWareListFrm::ImportClick() {
    // The right is checked before the importer is made, so a refused operator never sees the
    // import window.
    AppOperator().CheckRight(TWareGrid::Right);
    TDatabase& db = database_ ? *database_ : AppDatabase();
    auto importer = Importers::New(TImportKind::Ware, db);
    // Reloaded only when RunImport reports true.
    if (RunImport(*importer, this, &db))
        grdWare1->ReopenClick();
}

void TWareListFrm::ClassSetupClick() {
    // No right is checked here; the tree is re-read only when the class editor reports true.
    if (EditClassTree(this))
        tvClass1->RefreshTree();
}

void TWareListFrm::closeEvent(QCloseEvent* event) {
    // Saved before the base close handler runs.
    AppSettings().WareSearchIndex = cmbField1->currentIndex();
    TWinFrm::closeEvent(event);
}
