/*
 * Edits a sort order as a list of fields, one per tree row. Each row keeps its field name and
 * direction ("ASC", "DESC" or empty) in data roles on column 0, and shows the label and direction
 * word in its two columns. SetFields builds the rows and has to come before SetSortString, which
 * only marks and reorders rows already present. SortString and SortLabels read the rows top to
 * bottom and skip those without a direction. Row order, changed by dragging, the move buttons or
 * SetSortString, is the key priority.
 */
#include "widgets/ui/SortFrm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The sort text is built from these roles, not from the shown texts, so labels and direction words
// may differ from field names.
constexpr int FieldRole = Qt::UserRole;
constexpr int DirectionRole = Qt::UserRole + 1;

// Any other direction, including the empty one, shows as a blank cell.
QString DirectionWord(const QString& direction) {
    if (direction == QLatin1String("ASC"))
        return QStringLiteral("升序");
    if (direction == QLatin1String("DESC"))
        return QStringLiteral("降序");
    return QString();
}

}  // namespace

TSortFrm::TSortFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("SortFrm"));
    setWindowTitle(QStringLiteral("排序"));
    OkButton()->setText(QStringLiteral("确定(&Y)"));
    CancelButton()->setText(QStringLiteral("取消(&Q)"));

    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(8, 8, 8, 4);
    auto* row = new QHBoxLayout;
    sgFields1 = new QTreeWidget(ClientArea());
    sgFields1->setObjectName(QStringLiteral("sgFields1"));
    sgFields1->setColumnCount(2);
    sgFields1->setHeaderLabels({QStringLiteral("项目"), QStringLiteral("排序方式")});
    sgFields1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    sgFields1->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    sgFields1->header()->setStretchLastSection(false);
    sgFields1->setRootIsDecorated(false);
    sgFields1->setUniformRowHeights(true);
    sgFields1->setToolTip(QStringLiteral("双击可改变当前值"));
    // InternalMove lets rows be dragged to a new place within the list, which changes their
    // priority.
    sgFields1->setDragDropMode(QAbstractItemView::InternalMove);
    sgFields1->setDefaultDropAction(Qt::MoveAction);
    sgFields1->setMinimumSize(240, 260);
    row->addWidget(sgFields1, 1);
    auto* buttons = new QVBoxLayout;
    btnUp1 = new QPushButton(QStringLiteral("上移(&U)"), ClientArea());
    btnUp1->setObjectName(QStringLiteral("btnUp1"));
    // Not auto-default, so Enter in the dialog does not trigger the move buttons.
    btnUp1->setAutoDefault(false);
    btnDown1 = new QPushButton(QStringLiteral("下移(&D)"), ClientArea());
    btnDown1->setObjectName(QStringLiteral("btnDown1"));
    btnDown1->setAutoDefault(false);
    buttons->addWidget(btnUp1);
    buttons->addWidget(btnDown1);
    buttons->addStretch(1);
    row->addLayout(buttons);
    column->addLayout(row, 1);
    auto* hint = new QLabel(
        QStringLiteral("提示:双击空白处切换排序方式(升/降/无),单击上下移动键调整优先顺序"),
        ClientArea());
    hint->setObjectName(QStringLiteral("lblHint1"));
    hint->setWordWrap(true);
    column->addWidget(hint);

    // A double-click on either column of a row cycles that row's direction.
    connect(sgFields1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        CycleDirection(sgFields1->indexOfTopLevelItem(item));
    });
    connect(sgFields1, &QTreeWidget::currentItemChanged, this, &TSortFrm::UpdateButtons);
    connect(btnUp1, &QPushButton::clicked, this, &TSortFrm::MoveUp);
    connect(btnDown1, &QPushButton::clicked, this, &TSortFrm::MoveDown);
    // With no rows yet, both move buttons start disabled.
    UpdateButtons();
}

void TSortFrm::SetFields(const RFieldChoices& fields) {
    sgFields1->clear();
    for (const RFieldChoice& field : fields) {
        auto* item = new QTreeWidgetItem(sgFields1, {field.Label, QString()});
        item->setData(0, FieldRole, field.FieldName);
        // Every row starts without a direction, so SortString stays empty until one is set.
        item->setData(0, DirectionRole, QString());
        // Rows are dropped between rows, never onto one.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    }
    // The first row is made current so the move buttons have a row to act on.
    if (sgFields1->topLevelItemCount() > 0)
        sgFields1->setCurrentItem(sgFields1->topLevelItem(0));
    UpdateButtons();
}

void TSortFrm::SetSortString(const QString& sortText) {
    // place is the next row to fill with a named field. A name is searched only from place down,
    // so a name repeated in the text is skipped. For example, rows Code, Name, Qty with "Qty
    // DESC,Code" end as Qty DESC, Code ASC, Name.
    int place = 0;
    for (const QString& piece : sortText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // simplified trims and collapses runs of spaces, so " Name  DESC " splits into exactly two
        // words.
        const QStringList words = piece.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        QString direction = QStringLiteral("ASC");
        // Any second word other than DESC, in any case, counts as ascending; words after the
        // second are ignored.
        if (words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            direction = QStringLiteral("DESC");
        for (int row = place; row < RowCount(); ++row) {
            // Field names match without regard to case.
            if (RowField(row).compare(words[0], Qt::CaseInsensitive) != 0)
                continue;
            SetDirection(row, direction);
            MoveRow(row, place++);
            break;
        }
    }
    // MoveRow leaves the last moved row current; the first row is made current again.
    if (RowCount() > 0)
        sgFields1->setCurrentItem(sgFields1->topLevelItem(0));
}

QString TSortFrm::SortString() const {
    QString text;
    for (int row = 0; row < RowCount(); ++row)
        if (!RowDirection(row).isEmpty())
            text += QLatin1Char(',') + RowField(row) + QLatin1Char(' ') + RowDirection(row);
    // Each key is added with a leading comma, and mid(1) drops the first one; with no keys the
    // text stays empty.
    return text.mid(1);
}

QString TSortFrm::SortLabels() const {
    QString text;
    for (int row = 0; row < RowCount(); ++row) {
        const QTreeWidgetItem* item = sgFields1->topLevelItem(row);
        if (!RowDirection(row).isEmpty())
            text += QLatin1Char(',') + item->text(0) + QLatin1Char(' ') + item->text(1);
    }
    return text.mid(1);
}

int TSortFrm::RowCount() const {
    return sgFields1->topLevelItemCount();
}

QString TSortFrm::RowField(int row) const {
    const QTreeWidgetItem* item = sgFields1->topLevelItem(row);
    // An out-of-range row gives an empty string, because topLevelItem returns null for it.
    return item ? item->data(0, FieldRole).toString() : QString();
}

QString TSortFrm::RowDirection(int row) const {
    const QTreeWidgetItem* item = sgFields1->topLevelItem(row);
    return item ? item->data(0, DirectionRole).toString() : QString();
}

void TSortFrm::SetDirection(int row, const QString& direction) {
    QTreeWidgetItem* item = sgFields1->topLevelItem(row);
    if (!item)
        return;
    item->setData(0, DirectionRole, direction);
    // The data role and the shown word are set together, so SortString and the display agree.
    item->setText(1, DirectionWord(direction));
}

// Empty goes to ASC, ASC goes to DESC, and anything else goes back to none.
void TSortFrm::CycleDirection(int row) {
    const QString now = RowDirection(row);
    if (now.isEmpty())
        SetDirection(row, QStringLiteral("ASC"));
    else if (now == QLatin1String("ASC"))
        SetDirection(row, QStringLiteral("DESC"));
    else
        SetDirection(row, QString());
}

void TSortFrm::MoveRow(int from, int to) {
    // If either index is out of range, the rows, the current row and the buttons are left
    // unchanged.
    if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount())
        return;
    // The row is taken out and then inserted: with rows A, B, C, MoveRow(2, 0) gives C, A, B.
    if (from != to)
        sgFields1->insertTopLevelItem(to, sgFields1->takeTopLevelItem(from));
    // The moved row becomes current even when from equals to, and the buttons follow its new
    // place.
    sgFields1->setCurrentItem(sgFields1->topLevelItem(to));
    UpdateButtons();
}

void TSortFrm::MoveUp() {
    // With no current item this gives -1, which fails the check.
    const int row = sgFields1->indexOfTopLevelItem(sgFields1->currentItem());
    if (row > 0)
        MoveRow(row, row - 1);
}

void TSortFrm::MoveDown() {
    const int row = sgFields1->indexOfTopLevelItem(sgFields1->currentItem());
    if (row >= 0 && row + 1 < RowCount())
        MoveRow(row, row + 1);
}

// Up is enabled except on the first row and Down except on the last; both are off with no current
// row.
void TSortFrm::UpdateButtons() {
    const int row = sgFields1->indexOfTopLevelItem(sgFields1->currentItem());
    btnUp1->setEnabled(row > 0);
    btnDown1->setEnabled(row >= 0 && row + 1 < RowCount());
}
