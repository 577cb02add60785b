#include "masterdata/ui/HouseListFrm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/Operator.h"
#include "data/Prompt.h"
#include "masterdata/HouseSet.h"
#include "masterdata/Importers.h"
#include "masterdata/ui/DeleteRefusal.h"
#include "reports/print/ProjRep.h"
#include "shell/ui/Application.h"
#include "shell/ui/OneWindow.h"
#include "widgets/ui/DataImportFrm.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzPopupMenu.h"

THouseListFrm::THouseListFrm(QWidget* parent, TDatabase* database)
    : TWinFrm(parent), database_(database) {
    setObjectName(QStringLiteral("HouseListFrm"));
    setWindowTitle(QStringLiteral("仓库设置"));
    resize(660, 460);

    set_ = new THouseSet(database, this);
    set_->Open();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    auto tool = [&](const QString& caption, const char* name, void (THouseListFrm::*run)()) {
        auto* button = new QToolButton(this);
        button->setText(caption);
        button->setObjectName(QLatin1String(name));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFocusPolicy(Qt::NoFocus);  // a tool bar: the keys stay with the list
        if (run)
            connect(button, &QToolButton::clicked, this,
                    [this, run] { RunCommand([this, run] { (this->*run)(); }); });
        tools->addWidget(button);
        return button;
    };
    btnAdd1 = tool(QStringLiteral("添加"), "btnAdd1", &THouseListFrm::AddClick);
    btnEdit1 = tool(QStringLiteral("修改"), "btnEdit1", &THouseListFrm::EditClick);
    btnDelete1 = tool(QStringLiteral("删除"), "btnDelete1", nullptr);
    connect(btnDelete1, &QToolButton::clicked, this,
            [this] { RunCommand([this] { DeleteClick(); }); });
    btnImport1 = tool(QStringLiteral("导入"), "btnImport1", &THouseListFrm::ImportClick);
    btnExport1 = tool(QStringLiteral("导出"), "btnExport1", nullptr);
    connect(btnExport1, &QToolButton::clicked, this,
            [this] { RunCommand([this] { grdHouse1->ExportClick(); }); });
    btnSort1 = tool(QStringLiteral("排序"), "btnSort1", nullptr);
    btnPrint1 = tool(QStringLiteral("打印"), "btnPrint1", &THouseListFrm::PrintClick);
    btnSetup1 = tool(QStringLiteral(" 设置 "), "btnSetup1", nullptr);
    btnExit1 = tool(QStringLiteral("退出"), "btnExit1", nullptr);
    tools->addStretch(1);
    column->addLayout(tools);

    pnlPages1 = new QStackedWidget(this);
    pnlPages1->setObjectName(QStringLiteral("pnlPages1"));
    pnlList1_ = new QWidget(pnlPages1);
    pnlList1_->setObjectName(QStringLiteral("pnlList1"));
    auto* listLayout = new QVBoxLayout(pnlList1_);
    listLayout->setContentsMargins(0, 0, 0, 0);
    grdHouse1 = new TqzDBGrid(pnlList1_, database);
    grdHouse1->setObjectName(QStringLiteral("grdHouse1"));
    grdHouse1->Tag = GridNumber;
    grdHouse1->SetDataSet(set_);
    grdHouse1->SetLayoutId(GridNumber);
    grdHouse1->SetReadOnly(true);
    grdHouse1->SetRowSelect(true);
    grdHouse1->SetMultiSelect(false);
    listLayout->addWidget(grdHouse1);
    pnlPages1->addWidget(pnlList1_);
    pnlEdit1_ = BuildEditPanel();
    pnlPages1->addWidget(pnlEdit1_);
    column->addWidget(pnlPages1, 1);

    // The window's own items come first in the grid's popup menu.
    QMenu* popup = grdHouse1->PopupMenuQz();
    InsertSeparator(popup, 0);
    auto item = [this, popup](const QString& caption, const std::function<void()>& run) {
        AddMenuItem(
            popup, caption, this, [run] { RunCommand(run); }, true);
    };
    item(QStringLiteral("删除"), [this] { DeleteClick(); });
    item(QStringLiteral("修改"), [this] { EditClick(); });
    item(QStringLiteral("添加"), [this] { AddClick(); });

    connect(grdHouse1, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand([this] { EditClick(); }); });
    connect(btnSort1, &QToolButton::clicked, this,
            [this] { RunCommand([this] { grdHouse1->SortClick(); }); });
    btnSetup1->setMenu(popup);
    btnSetup1->setPopupMode(QToolButton::InstantPopup);
    connect(btnExit1, &QToolButton::clicked, this, &QWidget::close);

    // While a record is being edited the list's commands wait: they would act on the row
    // hidden behind the editor.
    connect(pnlPages1, &QStackedWidget::currentChanged, this, [this] {
        const bool listShown = !EditorShown();
        for (QToolButton* button : {btnAdd1, btnEdit1, btnDelete1, btnImport1, btnExport1, btnSort1,
                                    btnPrint1, btnSetup1})
            button->setEnabled(listShown);
    });
    pnlPages1->setCurrentWidget(pnlList1_);
    grdHouse1->setFocus();
    setTabOrder(edtName1, edtMgr1);
    setTabOrder(edtMgr1, edtTel1);
    setTabOrder(edtTel1, edtNote1);
    setTabOrder(edtNote1, btnOk1);
    setTabOrder(btnOk1, btnCancel1);
}

QWidget* THouseListFrm::BuildEditPanel() {
    auto* panel = new QWidget(pnlPages1);
    panel->setObjectName(QStringLiteral("pnlEdit1"));
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(40, 24, 40, 24);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    auto edit = [&](const QString& caption, const char* name, int maxLength) {
        auto* box = new TqzEdit(panel);
        box->setObjectName(QLatin1String(name));
        box->setMaxLength(maxLength);
        form->addRow(caption, box);
        return box;
    };
    edtName1 = edit(QStringLiteral("名称"), "edtName1", 20);
    edtMgr1 = edit(QStringLiteral("负责人"), "edtMgr1", 30);
    edtTel1 = edit(QStringLiteral("电话"), "edtTel1", 50);
    edtNote1 = edit(QStringLiteral("备注"), "edtNote1", 50);
    outer->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk1 = new QPushButton(QStringLiteral("确定"), panel);
    btnOk1->setObjectName(QStringLiteral("btnOk1"));
    btnCancel1 = new QPushButton(QStringLiteral("取消"), panel);
    btnCancel1->setObjectName(QStringLiteral("btnCancel1"));
    buttons->addWidget(btnOk1);
    buttons->addWidget(btnCancel1);
    outer->addLayout(buttons);
    outer->addStretch(1);
    connect(btnOk1, &QPushButton::clicked, this, [this] { RunCommand([this] { OkClick(); }); });
    connect(btnCancel1, &QPushButton::clicked, this, &THouseListFrm::CancelClick);
    return panel;
}

THouseListFrm* THouseListFrm::ShowWindow(QWidget* parent) {
    return ShowOneWindow<THouseListFrm>(parent);
}

bool THouseListFrm::EditorShown() const {
    return pnlPages1->currentWidget() == pnlEdit1_;
}

void THouseListFrm::FillEditor(const RHouse& record) {
    editId_ = record.Id;
    edtName1->setText(record.Name);
    edtMgr1->setText(record.Mgr);
    edtTel1->setText(record.Tel);
    edtNote1->setText(record.Note);
    pnlPages1->setCurrentWidget(pnlEdit1_);
    edtName1->setFocus();
}

void THouseListFrm::AddClick() {
    AppOperator().CheckRight(Right);
    FillEditor(RHouse());
}

void THouseListFrm::EditClick() {
    AppOperator().CheckRight(Right);
    if (!set_->Active() || set_->IsEmpty())
        return;
    RHouse record;
    set_->GetRecord(record);
    FillEditor(record);
}

bool THouseListFrm::OkClick() {
    AppOperator().CheckRight(Right);
    if (edtName1->text().isEmpty()) {
        ShowInfo(QStringLiteral("名称 必须填写."));
        edtName1->setFocus();
        return false;
    }
    RHouse record;
    record.Id = editId_;
    record.Name = edtName1->text();
    record.Mgr = edtMgr1->text();
    record.Tel = edtTel1->text();
    record.Note = edtNote1->text();
    if (!THouseSet::Save(record, database_ ? *database_ : AppDatabase()))
        return false;
    set_->PutRecord(record);
    pnlPages1->setCurrentWidget(pnlList1_);
    grdHouse1->setFocus();
    return true;
}

void THouseListFrm::ImportClick() {
    AppOperator().CheckRight(Right);
    TDatabase& db = database_ ? *database_ : AppDatabase();
    auto importer = Importers::New(TImportKind::House, db);
    if (RunImport(*importer, this, &db))
        set_->Open();
}

void THouseListFrm::CancelClick() {
    pnlPages1->setCurrentWidget(pnlList1_);
    grdHouse1->setFocus();
}

void THouseListFrm::PrintClick() {
    TProjRep::Print({set_}, grdHouse1->Tag);
}

bool THouseListFrm::DeleteClick() {
    AppOperator().CheckRight(Right);
    if (!set_->Active() || set_->IsEmpty())
        return false;
    RHouse record;
    set_->GetRecord(record);
    if (!ConfirmDelete(record.Name))
        return false;
    try {
        if (!THouseSet::Remove(record.Id, database_ ? *database_ : AppDatabase()))
            return false;
    } catch (const EDatabaseError& e) {
        ShowInfo(DeleteRefusalText(e.Message()));
        return false;
    }
    set_->DeleteCurrent();
    return true;
}
