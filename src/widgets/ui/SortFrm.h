#pragma once

#include <QStringList>

#include "shell/ui/ADlgFrm.h"
#include "widgets/ui/GridDialogs.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// "排序": the sortable fields of a set, each with a direction (none, "升序", "降序"); the order
// of the rows is the priority of the sort keys. Double-click cycles a row's direction; rows
// move by dragging or by "上移(&U)" and "下移(&D)".
class TSortFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TSortFrm(QWidget* parent = nullptr);

    // The rows, in the set's field order, without a direction.
    void SetFields(const RFieldChoices& fields);
    // Reads a sort text ("Code, Name DESC " or "Code ASC,Name DESC"): items separated by
    // commas, each a field name optionally followed by ASC or DESC (none is ascending). The
    // named rows get their directions and come first, in the text's order; names not in the
    // list are skipped.
    void SetSortString(const QString& sortText);
    // The rows with a direction, in order: "Code ASC,Name DESC"; empty when none has one.
    QString SortString() const;
    // The same with the labels and the shown words: "编码 升序,名称 降序".
    QString SortLabels() const;

    int RowCount() const;
    QString RowField(int row) const;
    // "ASC", "DESC" or empty.
    QString RowDirection(int row) const;
    // none -> "升序" -> "降序" -> none.
    void CycleDirection(int row);
    // Moves a row to another place; the moved row is selected.
    void MoveRow(int from, int to);
    void MoveUp();
    void MoveDown();

    QTreeWidget* sgFields1;
    QPushButton* btnUp1;
    QPushButton* btnDown1;

private:
    void SetDirection(int row, const QString& direction);
    void UpdateButtons();
};
