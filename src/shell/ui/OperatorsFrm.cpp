/*
 * Builds the operator administration dialog: a banner, an icon list of login names read from
 * operators_ when the dialog is built, and buttons to edit, add and delete. The list is filled
 * only once, then kept in step by hand: a stored new operator appends an item, and a delete
 * removes the selected item. Add and edit share one editor dialog and reshow it until the user
 * cancels or the operator set accepts the values. Each button press and each double click runs its
 * slot through RunCommand. The Property and Delete buttons are enabled only while an item is
 * selected.
 */
#include "shell/ui/OperatorsFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Operator.h"
#include "data/OperatorSet.h"
#include "data/Prompt.h"
#include "shell/ui/Application.h"
#include "shell/ui/OperatorEditorFrm.h"
#include "shell/ui/Pictures.h"

TOperatorsFrm::TOperatorsFrm(QWidget* parent)
    : TAInfoDlgFrm(parent), operators_(new TOperatorSet(nullptr, this)) {
    setObjectName(QStringLiteral("OperatorsFrm"));
    setWindowTitle(QStringLiteral("操作员及权限"));
    editor_ = new TOperatorEditorFrm(this);

    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(0, 0, 0, 8);
    auto* banner = new QLabel(ClientArea());
    banner->setObjectName(QStringLiteral("imgBanner1"));
    ShowPictureOrBand(banner, QStringLiteral("operators-banner.png"), 56);
    column->addWidget(banner);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 4, 12, 0);
    auto* group = new QGroupBox(QStringLiteral("用户列表"), ClientArea());
    auto* groupLayout = new QVBoxLayout(group);
    lvUsers1 = new QListWidget(group);
    lvUsers1->setObjectName(QStringLiteral("lvUsers1"));
    lvUsers1->setViewMode(QListView::IconMode);
    lvUsers1->setIconSize(QSize(32, 32));
    lvUsers1->setMovement(QListView::Static);
    lvUsers1->setResizeMode(QListView::Adjust);
    lvUsers1->setMinimumSize(320, 220);
    groupLayout->addWidget(lvUsers1);
    row->addWidget(group, 1);

    auto* buttons = new QVBoxLayout;
    // autoDefault is off, so a focused button never becomes the default button that Enter presses.
    auto button = [this](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, ClientArea());
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    btnProperty1 = button(QStringLiteral("属性"), QStringLiteral("btnProperty1"));
    btnAdd1 = button(QStringLiteral("添加"), QStringLiteral("btnAdd1"));
    btnDelete1 = button(QStringLiteral("删除"), QStringLiteral("btnDelete1"));
    buttons->addWidget(btnProperty1);
    buttons->addWidget(btnAdd1);
    buttons->addWidget(btnDelete1);
    buttons->addStretch(1);
    row->addLayout(buttons);
    column->addLayout(row, 1);

    const QIcon icon = OperatorIcon();
    // Each item's text is the record's UserIdField value, and SelectedLoginId later reads that
    // text back as the login id for Locate and DeleteOperator, so the item text must stay the
    // login id.
    for (int i = 0; i < operators_->RecordCount(); ++i)
        new QListWidgetItem(icon, operators_->UserIdField->StringAt(i), lvUsers1);

    connect(lvUsers1, &QListWidget::itemSelectionChanged, this, &TOperatorsFrm::UpdateButtons);
    // Wraps a member slot in a functor that calls it inside RunCommand, so every button and the
    // double click share whatever handling RunCommand gives a command.
    const auto command = [this](void (TOperatorsFrm::*slot)()) {
        return [this, slot] { RunCommand([this, slot] { (this->*slot)(); }); };
    };
    connect(lvUsers1, &QListWidget::itemDoubleClicked, this, command(&TOperatorsFrm::EditSelected));
    connect(btnProperty1, &QPushButton::clicked, this, command(&TOperatorsFrm::EditSelected));
    connect(btnAdd1, &QPushButton::clicked, this, command(&TOperatorsFrm::AddOperator));
    connect(btnDelete1, &QPushButton::clicked, this, command(&TOperatorsFrm::DeleteSelected));
    // Nothing is selected yet, so Property and Delete start disabled.
    UpdateButtons();
}

TOperatorsFrm::~TOperatorsFrm() = default;

QString TOperatorsFrm::SelectedLoginId() const {
    const QList<QListWidgetItem*> items = lvUsers1->selectedItems();
    // With no selection this returns an empty string, which every caller treats as nothing to do;
    // with several selected items, only the first one counts.
    return items.isEmpty() ? QString() : items.first()->text();
}

void TOperatorsFrm::UpdateButtons() {
    const bool selected = !lvUsers1->selectedItems().isEmpty();
    btnProperty1->setEnabled(selected);
    btnDelete1->setEnabled(selected);
}

bool TOperatorsFrm::Select(const QString& loginId) {
    for (int i = 0; i < lvUsers1->count(); ++i) {
        if (lvUsers1->item(i)->text() == loginId) {
            // Only the first item whose text matches is made current and selected.
            lvUsers1->setCurrentItem(lvUsers1->item(i));
            lvUsers1->item(i)->setSelected(true);
            return true;
        }
    }
    return false;
}

bool TOperatorsFrm::StoreNew() {
    const TOperatorEditorFrm& e = *editor_;
    try {
        // The list item is added only after this call returns, so a database error leaves the list
        // unchanged and returns false.
        operators_->AddOperator(e.edtLoginId1->text(), e.edtPassword1->text(), e.RightsText(),
                                e.edtNote1->text(), e.edtContact1->text(), e.edtName1->text());
    } catch (const EDatabaseError& error) {
        ShowInfo(error.Message());
        return false;
    }
    new QListWidgetItem(OperatorIcon(), e.edtLoginId1->text(), lvUsers1);
    return true;
}

bool TOperatorsFrm::StoreChanged() {
    const TOperatorEditorFrm& e = *editor_;
    try {
        operators_->UpdateOperator(e.edtLoginId1->text(), e.edtPassword1->text(), e.RightsText(),
                                   e.edtNote1->text(), e.edtContact1->text(), e.edtName1->text());
    } catch (const EDatabaseError& error) {
        ShowInfo(error.Message());
        return false;
    }
    return true;
}

void TOperatorsFrm::AddOperator() {
    editor_->Clear();
    // Clear runs only before the first showing, so after a failed store the editor reopens with
    // the user's values still in it; Cancel ends the loop.
    while (editor_->exec() == QDialog::Accepted)
        if (StoreNew())
            return;
}

void TOperatorsFrm::EditSelected() {
    const QString loginId = SelectedLoginId();
    // Locate moves operators_ to the matching record, and the field reads below come from that
    // record; an unknown login id returns without opening the editor.
    if (loginId.isEmpty() || !operators_->Locate(QStringLiteral("LoginId"), loginId))
        return;
    const TOperatorSet& o = *operators_;
    editor_->Fill(loginId, o.PasswdField->AsString(), o.NameField->AsString(),
                  o.ContactField->AsString(), o.NoteField->AsString(), o.RightsField->AsString());
    // Retries like AddOperator, but a successful store adds no item to the list.
    while (editor_->exec() == QDialog::Accepted)
        if (StoreChanged())
            return;
}

void TOperatorsFrm::DeleteSelected() {
    const QString loginId = SelectedLoginId();
    if (loginId.isEmpty() || !ConfirmDelete(loginId))
        return;
    // The operator is removed from the set first, then its item is taken out of the list.
    operators_->DeleteOperator(loginId);
    // Deleting the QListWidgetItem also removes it from lvUsers1.
    delete lvUsers1->selectedItems().first();
    // Nothing is selected afterwards, so a second press does not delete the next operator.
    lvUsers1->clearSelection();
    // With the selection cleared, Property and Delete become disabled.
    UpdateButtons();
}

void ShowOperators(QWidget* parent) {
    // The right is checked before the window and its operator set are built.
    AppOperator().CheckRight(100001, true);
    // The dialog lives on the stack and is destroyed when exec returns.
    TOperatorsFrm frm(parent);
    frm.exec();
}
