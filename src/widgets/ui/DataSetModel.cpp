/*
 * Serves a table view from a data set without copying its rows: SetDataSet and SetColumns decide
 * which set and which of its fields are shown, while data, flags and setData read and write the
 * set's cells only when the view asks. rows_ is the count last announced to the view and is
 * refreshed only inside a model reset. The set's DataChanged signal triggers a full reset and its
 * RowChanged signal repaints one row.
 */
#include "widgets/ui/DataSetModel.h"

#include "data/FieldValue.h"
#include "widgets/CellText.h"

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

// The old set's connections are dropped first so its signals cannot reach the model after the
// switch; the columns are cleared because their field indexes belong to the old set.
void TDataSetModel::SetDataSet(TDataSet* set) {
    beginResetModel();
    for (const QMetaObject::Connection& c : connections_)
        disconnect(c);
    connections_.clear();
    set_ = set;
    columns_.clear();
    if (set) {
        connections_ << connect(set, &TDataSet::DataChanged, this, &TDataSetModel::Reset);
        connections_ << connect(set, &TDataSet::RowChanged, this, &TDataSetModel::RowChanged);
        // When the set is destroyed the model detaches itself and shows zero rows.
        connections_ << connect(set, &QObject::destroyed, this, [this] { SetDataSet(nullptr); });
    }
    // An inactive set shows as empty even if it holds records.
    rows_ = set && set->Active() ? set->RecordCount() : 0;
    endResetModel();
}

void TDataSetModel::SetColumns(std::vector<Column> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = set_ && set_->Active() ? set_->RecordCount() : 0;
    endResetModel();
}

// Returns nullptr for a column outside the list or one whose field index is outside the set's
// range (such as the default -1), which data shows as an empty cell and setData refuses.
TField* TDataSetModel::FieldOf(int column) const {
    if (!set_ || column < 0 || column >= int(columns_.size()))
        return nullptr;
    const int f = columns_[size_t(column)].Field;
    return f >= 0 && f < set_->FieldCount() ? set_->Field(f) : nullptr;
}

void TDataSetModel::Reset() {
    beginResetModel();
    rows_ = set_ && set_->Active() ? set_->RecordCount() : 0;
    endResetModel();
}

// A row at or beyond the announced count is ignored, since the view does not know it; otherwise
// every column of that row is repainted.
void TDataSetModel::RowChanged(int viewRow) {
    if (viewRow < 0 || viewRow >= rows_ || columns_.empty())
        return;
    emit dataChanged(index(viewRow, 0), index(viewRow, int(columns_.size()) - 1));
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const TField* field = FieldOf(index.column());
    if (!field)
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return CellText(*field, index.row());
        case Qt::EditRole:
            // Text and memo fields are edited as their raw string; other kinds are edited as the
            // same text that is displayed.
            return field->Kind() == TFieldKind::Text || field->Kind() == TFieldKind::Memo
                       ? QVariant(field->StringAt(index.row()))
                       : CellText(*field, index.row());
        case Qt::TextAlignmentRole:
            if (field->Kind() == TFieldKind::Integer || field->Kind() == TFieldKind::Float)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            return background_ ? background_(index.row(), index.column()) : QVariant();
        default:
            return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= int(columns_.size()))
        return {};
    return columns_[size_t(section)].Caption;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_ && editable_(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    TField* field = FieldOf(index.column());
    if (!field)
        return false;
    // The set's cursor must stand on the edited row; if MoveTo cannot reach it, the edit is
    // refused.
    if (set_->RecNo() != index.row())
        set_->MoveTo(index.row());
    if (set_->RecNo() != index.row())
        return false;
    const QVariant old = field->Value();
    const QVariant typed = FieldValue::ToKind(value, field->Kind());
    // An unchanged value, or an empty entry into a null field, counts as success without writing,
    // so nothing is posted.
    if (typed == old || (value.toString().isEmpty() && field->IsNull()))
        return true;
    field->SetValue(typed);
    // Only an edit of an existing row is posted; a row being inserted is left open.
    if (set_->Editing() && !set_->Inserting())
        set_->Post();
    return true;
}
