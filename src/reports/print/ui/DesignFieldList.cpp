/*
 * Builds the designer's field tree from the data sets and print variables it is given. Each set
 * gets one group item, the variables get one, and the page values get one. Each leaf stores the
 * expression it inserts under ExpressionRole. A double-click or Enter on a leaf emits FieldChosen
 * with that expression. A drag packs the expression into mime data under the canvas's field type,
 * the only type the list offers.
 */
#include "reports/print/ui/DesignFieldList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

#include "data/DataSet.h"
#include "reports/print/ui/DesignCanvas.h"

namespace {

QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& caption,
                         const QString& expression) {
    // The item is created with its group as parent, so the tree owns it and deletes it with the
    // group.
    auto* item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, TDesignFieldList::ExpressionRole, expression);
    item->setToolTip(0, expression);
    return item;
}

}  // namespace

TDesignFieldList::TDesignFieldList(const QList<QPair<QString, TDataSet*>>& sets,
                                   const QList<QPair<QString, QString>>& variables, QWidget* parent)
    : QTreeWidget(parent) {
    setObjectName(QStringLiteral("FieldList"));
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);

    for (const auto& [name, set] : sets) {
        auto* group = new QTreeWidgetItem(this, {QStringLiteral("数据集 %1").arg(name)});
        // Groups are only enabled, not selectable or draggable, and hold no expression, so they
        // never emit or drag anything.
        group->setFlags(Qt::ItemIsEnabled);
        // A null set still shows its group, just with no fields under it.
        if (!set)
            continue;
        for (int i = 0; i < set->FieldCount(); ++i) {
            const TField* field = set->Field(i);
            // A field "Code" with the label "Item code" shows as "Code  Item code"; an empty
            // label, or one equal to the name, shows the name alone.
            const QString label =
                field->DisplayLabel.isEmpty() || field->DisplayLabel == field->FieldName()
                    ? field->FieldName()
                    : QStringLiteral("%1  %2").arg(field->FieldName(), field->DisplayLabel);
            // The expression uses the set's given name, so set "d0" with field "Code" inserts
            // "[d0.Code]".
            AddItem(group, label, QStringLiteral("[%1.%2]").arg(name, field->FieldName()));
        }
    }
    auto* vars = new QTreeWidgetItem(this, {QStringLiteral("变量")});
    vars->setFlags(Qt::ItemIsEnabled);
    // Only the variable's name is used; its value plays no part in the list.
    for (const auto& [name, value] : variables)
        AddItem(vars, name, QStringLiteral("[%1]").arg(name));
    auto* page = new QTreeWidgetItem(this, {QStringLiteral("页码与日期")});
    page->setFlags(Qt::ItemIsEnabled);
    AddItem(page, QStringLiteral("页码"), QStringLiteral("[Page#]"));
    AddItem(page, QStringLiteral("总页数"), QStringLiteral("[TotalPages#]"));
    AddItem(page, QStringLiteral("第 x 页 共 y 页"),
            QStringLiteral("第 [Page#] 页 共 [TotalPages#] 页"));
    AddItem(page, QStringLiteral("打印日期"), QStringLiteral("[Date]"));
    expandAll();

    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QString expression = item->data(0, ExpressionRole).toString();
        if (!expression.isEmpty())
            emit FieldChosen(expression);
    });
}

QTreeWidgetItem* TDesignFieldList::FindExpression(const QString& expression) const {
    // The iterator needs a non-const tree. It walks every item depth-first, and the first match
    // wins.
    for (QTreeWidgetItemIterator it(const_cast<TDesignFieldList*>(this)); *it; ++it)
        if ((*it)->data(0, ExpressionRole).toString() == expression)
            return *it;
    return nullptr;
}

QStringList TDesignFieldList::mimeTypes() const {
    return {TDesignCanvas::FieldMimeType};
}

QMimeData* TDesignFieldList::mimeData(const QList<QTreeWidgetItem*>& items) const {
    // Returning nullptr gives Qt no data, so no drag starts from an empty selection or a group
    // item.
    if (items.isEmpty())
        return nullptr;
    const QString expression = items.first()->data(0, ExpressionRole).toString();
    if (expression.isEmpty())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(TDesignCanvas::FieldMimeType, expression.toUtf8());
    // The expression also goes in as plain text, so targets that only accept text can still take
    // the drop.
    mime->setText(expression);
    return mime;
}

void TDesignFieldList::keyPressEvent(QKeyEvent* event) {
    // Enter only chooses leaves; on a group, or with no current item, the key goes to the base
    // class and keeps normal tree navigation.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        const QString expression = currentItem()->data(0, ExpressionRole).toString();
        if (!expression.isEmpty()) {
            emit FieldChosen(expression);
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}
