/*
 * Column-choice dialog: SetItems fills a two-column tree with each column's caption and a mark for
 * shown ones, a click or Space toggles the mark through Toggle, and Items reads the marks back
 * onto a copy of the items given. Rows match items by position, so the tree must keep the order
 * SetItems gave it.
 */
#include "widgets/ui/xVisibleFrm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The mark text is also the stored state: Items compares each row's second column with it.
const QString Mark = QStringLiteral("√");

}  // namespace

TxVisibleFrm::TxVisibleFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("xVisibleFrm"));
    setWindowTitle(QStringLiteral("列选择"));
    OkButton()->setText(QStringLiteral("确定(&Y)"));
    CancelButton()->setText(QStringLiteral("取消(&Q)"));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(8, 8, 8, 4);
    sgCols1 = new QTreeWidget(ClientArea());
    sgCols1->setObjectName(QStringLiteral("sgCols1"));
    sgCols1->setColumnCount(2);
    sgCols1->setHeaderLabels({QStringLiteral("列"), QStringLiteral("显示")});
    sgCols1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    sgCols1->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    sgCols1->header()->setStretchLastSection(false);
    sgCols1->setRootIsDecorated(false);
    sgCols1->setUniformRowHeights(true);
    sgCols1->setMinimumSize(240, 300);
    // The filter sees Space on the tree before the tree handles it.
    sgCols1->installEventFilter(this);
    column->addWidget(sgCols1);
    connect(sgCols1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Toggle(sgCols1->indexOfTopLevelItem(item)); });
}

void TxVisibleFrm::SetItems(const RColItems& items) {
    items_ = items;
    sgCols1->clear();
    for (const RColItem& item : items) {
        auto* row = new QTreeWidgetItem(sgCols1, {item.Caption, item.Visible ? Mark : QString()});
        row->setTextAlignment(1, Qt::AlignCenter);
    }
    // The first row becomes current so Space works at once.
    if (!items.isEmpty())
        sgCols1->setCurrentItem(sgCols1->topLevelItem(0));
}

RColItems TxVisibleFrm::Items() const {
    RColItems items = items_;
    for (int row = 0; row < items.size(); ++row)
        items[row].Visible = sgCols1->topLevelItem(row)->text(1) == Mark;
    return items;
}

void TxVisibleFrm::Toggle(int row) {
    QTreeWidgetItem* item = sgCols1->topLevelItem(row);
    // A row out of range, such as -1 when there is no current item, finds no item and nothing
    // changes.
    if (item)
        item->setText(1, item->text(1) == Mark ? QString() : Mark);
}

bool TxVisibleFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgCols1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        Toggle(sgCols1->indexOfTopLevelItem(sgCols1->currentItem()));
        // Consumed so the tree does not act on Space as well.
        return true;
    }
    return TADlgFrm::eventFilter(watched, event);
}
