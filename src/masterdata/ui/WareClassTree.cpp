/*
 * Shows the ware classes as a tree under three fixed nodes. LoadTree clears the tree, adds the
 * fixed nodes, then hangs each class under its parent by SlfId. Every node carries a copy of its
 * record in RecordRole, and Record, SelectedRecord and SelectCode read it back. Level and
 * CanCollapse keep the top two levels open in two places: after any collapse and after a mouse
 * press on the arrow.
 */
#include "masterdata/ui/WareClassTree.h"

#include <QHash>
#include <QMouseEvent>

#include "masterdata/WareCataSet.h"
#include "masterdata/ui/WareClassIcons.h"

namespace {

// Local to this tree; unrelated to the roles of the combo box.
constexpr int RecordRole = Qt::UserRole + 1;

RWareCata FixedRecord(const QString& code, const QString& name) {
    RWareCata record;
    // Id -1 sets the fixed nodes apart from real classes; callers test for it, and their Path is
    // just the name.
    record.Id = -1;
    record.Code = code;
    record.Name = name;
    record.Path = name;
    return record;
}

}  // namespace

TWareClassTree::TWareClassTree(QWidget* parent, TDatabase* database)
    : QTreeWidget(parent), database_(database) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection stays visible while another control has the focus.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Active, QPalette::Highlight));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    // Catches collapses from the keyboard or a double-click as well as the mouse, and reopens "全部"
    // and "已分类" or "未分类".
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        if (!CanCollapse(node))
            expandItem(node);
    });
}

QSize TWareClassTree::sizeHint() const {
    // The width is fixed at 180 pixels; the height follows the base class.
    return {180, QTreeWidget::sizeHint().height()};
}

QTreeWidgetItem* TWareClassTree::AddNode(QTreeWidgetItem* parent, const RWareCata& record,
                                         int image) {
    // With no parent the node becomes a top-level item of this tree.
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, record.Name);
    node->setIcon(0, WareClassIcon(image));
    node->setData(0, RecordRole, QVariant::fromValue(record));
    return node;
}

void TWareClassTree::LoadTree() {
    TWareCataSet set(database_);
    set.Open();
    LoadTree(set.Records());
}

void TWareClassTree::LoadTree(const RWareCatas& classes) {
    clear();
    // clear() deletes the old nodes first, so the old all_, classed_ and nulled_ pointers are
    // replaced here.
    all_ = AddNode(nullptr, FixedRecord(AllCode, QStringLiteral("全部")), 5);
    classed_ = AddNode(all_, FixedRecord(ClassedCode, QStringLiteral("已分类")), 23);
    // Parents come before their children in SlfId order, so each parent is already placed.
    QHash<int, QTreeWidgetItem*> bySlfId;
    for (const RWareCata& record : classes) {
        // A skipped class is not in bySlfId, so its children also fall back to "已分类".
        if (record.Name.isEmpty())
            continue;
        // A PrtId not yet seen puts the class under "已分类". For example, PrtId 0 with no class of
        // SlfId 0 makes it a top-level class.
        QTreeWidgetItem* parent = bySlfId.value(record.PrtId, classed_);
        bySlfId.insert(record.SlfId, AddNode(parent, record, 22));
    }
    // Added after the loop so "未分类" comes after "已分类" under "全部".
    nulled_ = AddNode(all_, FixedRecord(NulledCode, QStringLiteral("未分类")), 23);
    expandItem(classed_);
    expandItem(all_);
    setCurrentItem(all_);
}

bool TWareClassTree::SelectCode(const QString& code) {
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        // The fixed nodes match too, for example AllCode selects "全部".
        if (Record(*it).Code == code) {
            setCurrentItem(*it);
            scrollToItem(*it);
            return true;
        }
    }
    return false;
}

void TWareClassTree::RefreshTree() {
    // The code is empty when nothing is selected. In that case the reload leaves "全部" selected, as
    // it also does when the code is gone.
    const QString code = SelectedRecord().Code;
    LoadTree();
    if (!code.isEmpty())
        SelectCode(code);
}

RWareCata TWareClassTree::Record(const QTreeWidgetItem* node) {
    return node ? node->data(0, RecordRole).value<RWareCata>() : RWareCata();
}

QTreeWidgetItem* TWareClassTree::SelectedNode() const {
    const QList<QTreeWidgetItem*> nodes = selectedItems();
    return nodes.isEmpty() ? nullptr : nodes.first();
}

RWareCata TWareClassTree::SelectedRecord() const {
    return Record(SelectedNode());
}

int TWareClassTree::Level(const QTreeWidgetItem* node) {
    int level = 0;
    // Counts ancestors: "全部" 0, the fixed groups 1, top-level classes 2. nullptr gives 0.
    for (const QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent())
        ++level;
    return level;
}

void TWareClassTree::mousePressEvent(QMouseEvent* event) {
    // A right click selects the node under the mouse before any context menu shows.
    if (event->button() == Qt::RightButton) {
        // A right click on empty space keeps the current selection. The base handler is skipped,
        // so no drag or expand starts.
        if (QTreeWidgetItem* node = itemAt(event->position().toPoint()))
            setCurrentItem(node);
        event->accept();
        return;
    }
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    // The expanded state is captured before the base handler, which may collapse the node when its
    // arrow is clicked.
    const bool wasExpanded = node && node->isExpanded();
    QTreeWidget::mousePressEvent(event);
    // Clicking the arrow of a fixed top node must not close it.
    if (node && wasExpanded && !node->isExpanded() && !CanCollapse(node))
        expandItem(node);
}
