#include "widgets/ui/qzBillGrid.h"

#include <QColor>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "widgets/ui/DataSetModel.h"

namespace {

// Whether Left or Right in a cell's text box leaves the cell: the text is all selected (as it
// is when the cell is entered) or the cursor is at that end of it.
bool LeavesTheCell(const QLineEdit* edit, bool left) {
    if (!edit->text().isEmpty() && edit->selectedText() == edit->text())
        return true;
    if (edit->hasSelectedText())
        return false;
    return left ? edit->cursorPosition() == 0 : edit->cursorPosition() == edit->text().size();
}

// Enter in a cell's editor writes the text into the row and moves on as Enter in the grid does
// (the standard delegate would only close the editor). Left and Right at the text's edge go on
// to the cell beside, as they do in the grid.
class TBillDelegate : public QStyledItemDelegate {
public:
    explicit TBillDelegate(TqzBillGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & Qt::ShiftModifier)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                grid_->EnterPressed();
                return true;
            }
            const bool left = key->key() == Qt::Key_Left;
            auto* edit = qobject_cast<QLineEdit*>(editor);
            if ((left || key->key() == Qt::Key_Right) && key->modifiers() == Qt::NoModifier &&
                edit && LeavesTheCell(edit, left)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                QKeyEvent step(QEvent::KeyPress, key->key(), Qt::NoModifier);
                QCoreApplication::sendEvent(grid_, &step);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TqzBillGrid* grid_;
};

}  // namespace

TqzBillGrid::TqzBillGrid(QWidget* parent, TDatabase* database) : TqzDBGrid(parent, database) {
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegate(new TBillDelegate(this));
    Model()->SetBackground(
        [this](int row, int column) { return QVariant(CellColor(row, column)); });
}

QColor TqzBillGrid::CellColor(int row, int column) const {
    if (CanEdit(column))
        return QColor(0xFF, 0xFF, 0xFF);
    // Record numbers count from 1: odd records pale cream, even ones pale green.
    return (row + 1) % 2 == 1 ? QColor(0xFF, 0xFB, 0xF0) : QColor(0xC0, 0xDC, 0xC0);
}

bool TqzBillGrid::NextEnterCell(int row, int column, int* nextRow, int* nextColumn) const {
    auto enterable = [this](int c) { return Column(c).Visible && CanEdit(c); };
    for (int c = column + 1; c < ColumnCount(); ++c)
        if (enterable(c)) {
            *nextRow = row;
            *nextColumn = c;
            return true;
        }
    if (row + 1 >= Model()->rowCount())
        return false;
    // On the next line, the first such column counting from the second one.
    for (int c = 1; c < ColumnCount(); ++c)
        if (enterable(c)) {
            *nextRow = row + 1;
            *nextColumn = c;
            return true;
        }
    return false;
}

void TqzBillGrid::EnterPressed() {
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    int row = 0, column = 0;
    if (NextEnterCell(cur.row(), cur.column(), &row, &column))
        SetCurrentCell(row, column);
    else
        emit PastLastCell(this);
}

void TqzBillGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & Qt::ShiftModifier)) {
        EnterPressed();
        event->accept();
        emit KeyDown(event);
        return;
    }
    TqzDBGrid::keyPressEvent(event);
}

void TqzBillGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    TqzDBGrid::currentChanged(current, previous);
    // Entering a cell that can be changed opens its editor at once.
    if (current.isValid() && CanEdit(current.column()))
        QTableView::edit(current, QAbstractItemView::AllEditTriggers, nullptr);
}

void TqzBillGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (hit.isValid() && (event->modifiers() & Qt::ShiftModifier) && anchorRow_ >= 0) {
        // Every row from the first selected one to the clicked one.
        const int top = qMin(anchorRow_, hit.row()), bottom = qMax(anchorRow_, hit.row());
        QItemSelection rows(Model()->index(top, 0),
                            Model()->index(bottom, Model()->columnCount() - 1));
        selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
        selectionModel()->setCurrentIndex(hit, QItemSelectionModel::NoUpdate);
        event->accept();
        return;
    }
    TqzDBGrid::mousePressEvent(event);
    if (hit.isValid())
        anchorRow_ = hit.row();
}
