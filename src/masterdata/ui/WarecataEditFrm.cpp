/*
 * Edits the ware class tree in memory and stores it only when the dialog closes with OK. Each tree
 * item carries its stored record in a data role, while its name lives in the item's text; Record
 * merges the two. LoadTree builds the items from the stored rows; renaming, notes, adding,
 * deleting and dragging change only the items and set modified_. On accept, CloseQuery renumbers
 * the whole tree in display order, saves it and writes the numbered records back into the items;
 * on every close it also stores the selected class's Id when it changed.
 */
#include "masterdata/ui/WarecataEditFrm.h"

#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/KeyValue2.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "masterdata/WareCataSet.h"
#include "masterdata/ui/WareClassIcons.h"
#include "widgets/ui/qzEdit.h"

namespace {

// The item data slot that holds the class record; the record's Name there can be stale, since
// renames change only the item text.
constexpr int RecordRole = Qt::UserRole + 1;

// The tree of the editor: a drop goes through the window's rules instead of the view's own.
class TClassEditTree : public QTreeWidget {
public:
    TClassEditTree(QWidget* parent, TWarecataEditFrm* owner) : QTreeWidget(parent), owner_(owner) {}

protected:
    // Hands the drop to MoveNode, using the item under the cursor (null over empty space). Setting
    // IgnoreAction keeps the view from also removing the dragged item as a finished move, so a
    // refused drop leaves the tree unchanged.
    void dropEvent(QDropEvent* event) override {
        owner_->MoveNode(currentItem(), itemAt(event->position().toPoint()));
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }

private:
    TWarecataEditFrm* owner_;
};

}  // namespace

TWarecataEditFrm::TWarecataEditFrm(QWidget* parent, TDatabase* database)
    : TADlgFrm(parent), database_(database) {
    setObjectName(QStringLiteral("WarecataEditFrm"));
    setWindowTitle(QStringLiteral("分类"));
    resize(560, 440);
    auto* row = new QHBoxLayout(ClientArea());
    row->setContentsMargins(8, 8, 8, 8);
    auto* left = new QVBoxLayout;
    tvClass1 = new TClassEditTree(ClientArea(), this);
    tvClass1->setObjectName(QStringLiteral("tvClass1"));
    tvClass1->setHeaderHidden(true);
    // Dragging is enabled, but the actual move is done by the drop override through MoveNode.
    tvClass1->setDragDropMode(QAbstractItemView::InternalMove);
    // Items are never edited in place; names change only through edtName1.
    tvClass1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(tvClass1, 1);
    lblHint1 = new QLabel(QStringLiteral("可以拖动项目排列顺序"), ClientArea());
    left->addWidget(lblHint1);
    row->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    pnlEdit1 = new QWidget(ClientArea());
    auto* form = new QFormLayout(pnlEdit1);
    form->setContentsMargins(0, 0, 0, 0);
    edtParent1 = new TqzEdit(pnlEdit1);
    edtParent1->setObjectName(QStringLiteral("edtParent1"));
    edtParent1->setReadOnly(true);
    // Shows the parent path only; it is never edited or focused.
    edtParent1->setFocusPolicy(Qt::NoFocus);
    edtName1 = new TqzEdit(pnlEdit1);
    edtName1->setObjectName(QStringLiteral("edtName1"));
    edtName1->setMaxLength(50);
    edtNote1 = new TqzEdit(pnlEdit1);
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    edtNote1->setMaxLength(50);
    form->addRow(QStringLiteral("上级分类"), edtParent1);
    form->addRow(QStringLiteral("分类名称"), edtName1);
    form->addRow(QStringLiteral("备注"), edtNote1);
    right->addWidget(pnlEdit1);
    auto* buttons = new QHBoxLayout;
    btnAdd1 = new QPushButton(QStringLiteral("新增"), ClientArea());
    btnAdd1->setObjectName(QStringLiteral("btnAdd1"));
    btnDelete1 = new QPushButton(QStringLiteral("删除"), ClientArea());
    btnDelete1->setObjectName(QStringLiteral("btnDelete1"));
    buttons->addWidget(btnAdd1);
    buttons->addWidget(btnDelete1);
    buttons->addStretch(1);
    right->addLayout(buttons);
    right->addStretch(1);
    row->addLayout(right, 1);

    connect(tvClass1, &QTreeWidget::itemSelectionChanged, this, &TWarecataEditFrm::NodeSelected);
    // textEdited fires only on typing, not on the setText calls in NodeSelected, so filling the
    // boxes never marks the tree modified.
    connect(edtName1, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (QTreeWidgetItem* node = tvClass1->currentItem()) {
            node->setText(0, text);
            modified_ = true;
        }
    });
    // The note lives only in the role record, so it is read, changed and stored back.
    connect(edtNote1, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (QTreeWidgetItem* node = tvClass1->currentItem()) {
            RWareCata record = Record(node);
            record.Note = text;
            SetRecord(node, record);
            modified_ = true;
        }
    });
    connect(btnAdd1, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(btnDelete1, &QPushButton::clicked, this, [this] { DeleteClick(); });
    PutBandLast();
    LoadTree();
}

// A null node gives a default record; the name always comes from the item text, which is where
// edits go.
RWareCata TWarecataEditFrm::Record(const QTreeWidgetItem* node) {
    if (!node)
        return {};
    RWareCata record = node->data(0, RecordRole).value<RWareCata>();
    record.Name = node->text(0);
    return record;
}

void TWarecataEditFrm::SetRecord(QTreeWidgetItem* node, const RWareCata& record) {
    node->setData(0, RecordRole, QVariant::fromValue(record));
    node->setText(0, record.Name);
    node->setIcon(0, WareClassIcon(22));
}

// Each row is hung under the item whose SlfId equals its PrtId. A row whose PrtId matches no
// earlier row becomes a top-level item, so the set's order decides the nesting.
void TWarecataEditFrm::LoadTree() {
    TWareCataSet set(database_);
    set.Open();
    QHash<int, QTreeWidgetItem*> bySlfId;
    QTreeWidgetItem* selected = nullptr;
    TKeyValue2 settings(database_);
    // Kept so CloseQuery writes the setting only when the selection really changed.
    storedSelectedId_ = settings.ReadInt(SelectedKey);
    for (const RWareCata& record : set.Records()) {
        QTreeWidgetItem* parent = bySlfId.value(record.PrtId);
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvClass1);
        SetRecord(node, record);
        bySlfId.insert(record.SlfId, node);
        if (record.Id == storedSelectedId_)
            selected = node;
    }
    // Only the first top-level class starts expanded.
    if (tvClass1->topLevelItemCount() > 0)
        tvClass1->expandItem(tvClass1->topLevelItem(0));
    if (selected) {
        tvClass1->setCurrentItem(selected);
        tvClass1->scrollToItem(selected);
    }
    // Fills the edit boxes for the restored selection (or disables them); loading is not an edit,
    // so modified_ is cleared afterwards.
    NodeSelected();
    modified_ = false;
}

// Example: for C under B under A the path is "A\B\"; a top-level node or null gives an empty
// string.
QString TWarecataEditFrm::ParentPath(const QTreeWidgetItem* node) {
    QStringList names;
    for (const QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent())
        names.prepend(up->text(0));
    QString path;
    for (const QString& name : names)
        path = QStringLiteral("%1%2\\").arg(path, name);
    return path;
}

void TWarecataEditFrm::NodeSelected() {
    // The current item counts only while something is selected; after a delete the view can have a
    // current item with no selection.
    QTreeWidgetItem* node = tvClass1->selectedItems().isEmpty() ? nullptr : tvClass1->currentItem();
    pnlEdit1->setEnabled(node != nullptr);
    btnDelete1->setEnabled(node != nullptr);
    edtParent1->setText(ParentPath(node));
    edtName1->setText(node ? node->text(0) : QString());
    edtNote1->setText(Record(node).Note);
}

// The new class goes under the selected one, or at the top when nothing is selected; its name is
// selected in the edit box so typing replaces it.
QTreeWidgetItem* TWarecataEditFrm::AddClick() {
    QTreeWidgetItem* parent =
        tvClass1->selectedItems().isEmpty() ? nullptr : tvClass1->currentItem();
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvClass1);
    RWareCata record;
    record.Name = QStringLiteral("新的分类");
    SetRecord(node, record);
    if (parent)
        tvClass1->expandItem(parent);
    tvClass1->setCurrentItem(node);
    modified_ = true;
    edtName1->selectAll();
    edtName1->setFocus();
    return node;
}

// Deleting an item deletes its children too, hence the wider question when it has any.
bool TWarecataEditFrm::DeleteClick() {
    QTreeWidgetItem* node = tvClass1->selectedItems().isEmpty() ? nullptr : tvClass1->currentItem();
    if (!node)
        return false;
    const QString question = node->childCount() > 0
                                 ? QStringLiteral("\r\n确定要删除 %1 及其以下所有子项吗?")
                                 : QStringLiteral("\r\n确定要删除 %1 吗?");
    if (!Confirm(question.arg(node->text(0))))
        return false;
    delete node;
    modified_ = true;
    NodeSelected();
    return true;
}

// Example with A > B > C: dropping A on C is refused, because walking up from C meets A, and
// moving A there would put it inside its own branch. Dropping on the current parent is refused as
// well, and empty space is always accepted.
bool TWarecataEditFrm::CanDrop(const QTreeWidgetItem* node, const QTreeWidgetItem* target) {
    if (!node)
        return false;
    if (!target)
        return true;
    if (target == node || target == node->parent())
        return false;
    for (const QTreeWidgetItem* up = target->parent(); up; up = up->parent())
        if (up == node)
            return false;
    return true;
}

// The node is taken out of its old parent (or the top level) before being appended, and then
// selected so the edit boxes follow it.
bool TWarecataEditFrm::MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* target) {
    if (!CanDrop(node, target))
        return false;
    QTreeWidgetItem* oldParent = node->parent();
    QTreeWidgetItem* taken = oldParent
                                 ? oldParent->takeChild(oldParent->indexOfChild(node))
                                 : tvClass1->takeTopLevelItem(tvClass1->indexOfTopLevelItem(node));
    if (target) {
        target->addChild(taken);
        tvClass1->expandItem(target);
    } else {
        tvClass1->addTopLevelItem(taken);
    }
    tvClass1->setCurrentItem(taken);
    modified_ = true;
    return true;
}

// QTreeWidgetItemIterator visits items in pre-order, so a parent is always numbered before its
// children and its index is already in the hash. Example: top A, its child B, B's child C, then
// top D give SlfIds 1 to 4 and Codes "1.", "1.2.", "1.2.3.", "4.".
bool TWarecataEditFrm::NumberTree(RWareCatas& tree, QList<QTreeWidgetItem*>& nodes) {
    tree.clear();
    nodes.clear();
    QHash<const QTreeWidgetItem*, int> index;
    for (QTreeWidgetItemIterator it(tvClass1); *it; ++it) {
        QTreeWidgetItem* node = *it;
        // A name of only spaces counts as blank and stops numbering before anything is stored.
        if (node->text(0).trimmed().isEmpty()) {
            tvClass1->setCurrentItem(node);
            ShowInfo(QStringLiteral("分类名称不能是空白,必须填写."));
            return false;
        }
        RWareCata record = Record(node);
        record.SlfId = int(tree.size()) + 1;
        if (const QTreeWidgetItem* parent = node->parent()) {
            const RWareCata& up = tree[index.value(parent)];
            record.PrtId = up.SlfId;
            record.Code = QStringLiteral("%1%2.").arg(up.Code).arg(record.SlfId);
        } else {
            record.PrtId = 0;
            record.Code = QStringLiteral("%1.").arg(record.SlfId);
        }
        index.insert(node, int(tree.size()));
        tree << record;
        nodes << node;
    }
    return true;
}

// Nothing is stored unless every name is filled in. After a successful save, the records as
// SaveTree left them are written back into their items by index, and only then is the tree
// unmodified.
bool TWarecataEditFrm::SaveTree() {
    RWareCatas tree;
    QList<QTreeWidgetItem*> nodes;
    if (!NumberTree(tree, nodes))
        return false;
    if (!TWareCataSet::SaveTree(tree, database_ ? *database_ : AppDatabase()))
        return false;
    for (int i = 0; i < nodes.size(); ++i)
        SetRecord(nodes[i], tree[i]);
    modified_ = false;
    return true;
}

// A failed save on OK keeps the dialog open. The selected Id is stored even on Cancel, and with no
// current item it is the default record's Id.
bool TWarecataEditFrm::CloseQuery() {
    if (result() == QDialog::Accepted && modified_ && !SaveTree())
        return false;
    const int selectedId = Record(tvClass1->currentItem()).Id;
    if (selectedId != storedSelectedId_) {
        TKeyValue2 settings(database_);
        settings.WriteInt(SelectedKey, selectedId);
        storedSelectedId_ = selectedId;
    }
    return true;
}

// The right is checked before the dialog is built.
bool EditClassTree(QWidget* parent) {
    AppOperator().CheckRight(TWarecataEditFrm::Right);
    TWarecataEditFrm frm(parent);
    return frm.exec() == QDialog::Accepted;
}
