#include "widgets/BatchUpdate.h"

#include <vector>

#include "data/DataSet.h"
#include "data/TypedText.h"

namespace {

// Freezes the set's controls and lifts its filter, so a changed row stays current for the
// batch procedure even when it no longer passes the filter; brings the filter and the
// remembered row back at the end, also when an error leaves.
class TFrozenAt {
public:
    explicit TFrozenAt(TDataSet& ds) : ds_(ds), current_(ds.Bookmark()), filtered_(ds.Filtered()) {
        ds_.DisableControls();
        if (filtered_)
            ds_.SetFiltered(false);
    }
    ~TFrozenAt() {
        if (ds_.Editing())
            ds_.Cancel();  // a row left half written by a failed step keeps its old values
        if (filtered_)
            ds_.SetFiltered(true);
        ds_.GotoBookmark(current_);
        ds_.EnableControls();
    }
    TFrozenAt(const TFrozenAt&) = delete;
    TFrozenAt& operator=(const TFrozenAt&) = delete;

private:
    TDataSet& ds_;
    TDataSet::TBookmark current_;
    bool filtered_;
};

}  // namespace

int BatchUpdate(TDataSet& dataSet, const QList<int>& viewRows, const QString& fieldName,
                const QString& text, const std::function<void()>& afterRow) {
    TField* field = dataSet.FieldByName(fieldName);
    const QVariant value = TypedText::ToFieldValue(text, field->Kind());
    std::vector<TDataSet::TBookmark> rows;
    rows.reserve(size_t(viewRows.size()));
    for (int viewRow : viewRows)
        if (viewRow >= 0 && viewRow < dataSet.RecordCount())
            rows.push_back(dataSet.BookmarkAt(viewRow));

    TFrozenAt frozen(dataSet);
    int changed = 0;
    for (const TDataSet::TBookmark& row : rows) {
        if (!dataSet.GotoBookmark(row))
            continue;  // the batch procedure removed it
        dataSet.Edit();
        field->SetValue(value);
        dataSet.Post();
        ++changed;
        if (afterRow)
            afterRow();
    }
    return changed;
}
