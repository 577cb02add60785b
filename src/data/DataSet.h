#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// The logical column kinds of the schema; every field of a set has one.
enum class TFieldKind { Integer, Float, DateTime, Boolean, Text, Memo, Binary };

class TDataSet;
class TColumnStore;
class TFilterProgram;

// A declared field of a set: name, kind, caption, visibility, size and display width, and
// typed access to its value in the current row. A database Null reads as 0 or empty text.
class TField {
public:
    TField(TDataSet* owner, int index, const QString& name, TFieldKind kind);

    TDataSet* DataSet() const { return owner_; }
    int Index() const { return index_; }
    const QString& FieldName() const { return name_; }
    TFieldKind Kind() const { return kind_; }
    // A calculated field is not read from query results; the set's calculation handler fills
    // it (see TDataSet::SetOnCalcFields).
    bool Calculated() const { return calculated_; }

    QString DisplayLabel;  // caption shown by grids ("组|列" for a two-level caption)
    bool Visible = true;
    int Size = 0;           // text size; 0 = default
    int DisplayWidth = 0;   // column width in a grid, in pixels; 0 = by kind and size
    QString DisplayFormat;  // number format for display ("0.00" for amounts); empty = plain
    bool ReadOnly = false;  // grids do not let the user change it
    // For a field whose text is looked up from another set by a key of this one (a ware's
    // name by WareId): the names of the key fields ("WareId", several joined by ";"). Title
    // sorting in a grid sorts such a column by its key.
    QString KeyFields;

    // Value in the current row (an empty set reads as Null).
    bool IsNull() const;
    QVariant Value() const;
    qint64 AsInteger() const;
    double AsFloat() const;
    QString AsString() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const;
    QByteArray AsBytes() const;

    // Writes into the current row (in-memory only; nothing reaches the database).
    void SetValue(const QVariant& value);
    void SetNull() { SetValue(QVariant()); }

    // Value at a row position of the current view (0-based, after sort and filter), for
    // loops that must not move the current row.
    QVariant ValueAt(int viewRow) const;
    double FloatAt(int viewRow) const;
    qint64 IntegerAt(int viewRow) const;
    QString StringAt(int viewRow) const;
    bool IsNullAt(int viewRow) const;
    qint64 StampAt(int viewRow) const;  // a date-time field (FieldValue::StampOf); 0 for Null

private:
    friend class TDataSet;
    TDataSet* owner_;
    int index_;
    QString name_;
    TFieldKind kind_;
    bool calculated_ = false;
};

using TCalcProgressEvent = std::function<void(int total, int current)>;
using TProgressEvent = std::function<void(int percent)>;

// An in-memory table with declared fields, a current row, a client-side sort and filter.
// Rows are kept column by column in typed arrays (texts interned per column), so a million
// ledger rows take tens of bytes each, not a map per row.
class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    // Fields. Names are matched without regard to case.
    // A second field of the same name (without regard to case) throws std::invalid_argument.
    TField* CreateField(TFieldKind kind, const QString& name, bool visible = true,
                        const QString& caption = QString());
    // A field filled by the calculation handler, not by query results (amount in words, a
    // name looked up from another set).
    TField* CreateCalcField(TFieldKind kind, const QString& name, bool visible = true,
                            const QString& caption = QString());
    // Called for each row after rows are loaded (EndLoad) and for a row when it is posted; it
    // reads the row's fields and writes the calculated ones, which does not start an edit.
    void SetOnCalcFields(std::function<void(TDataSet&)> handler);
    // Called by Post while the row is still being edited, before it is stored: the handler may
    // write the row's fields (a document's line rules fill in prices and amounts). An error it
    // throws leaves the row in its edit.
    void SetBeforePost(std::function<void(TDataSet&)> handler) { beforePost_ = std::move(handler); }
    int FieldCount() const { return int(fields_.size()); }
    TField* Field(int index) const { return fields_[size_t(index)].get(); }
    TField* FindField(const QString& name) const;
    TField* FindField(QStringView name) const;
    // Like FindField; throws std::runtime_error naming the field when there is none.
    TField* FieldByName(const QString& name) const;
    // Removes every field (and every row); used before loading a result with no
    // declared fields.
    void ClearFields();

    // Open state. Open() makes an empty table of the fields; Close() drops the rows and keeps
    // the fields.
    bool Active() const { return active_; }
    void Open();
    void Close();

    // Rows of the current view (after the filter) and the current row.
    int RecordCount() const;
    int RecNo() const { return current_; }  // 0-based view position, -1 when empty
    bool IsEmpty() const { return RecordCount() == 0; }
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveTo(int viewRow);
    // Moves to the first row whose field equals the value; false (position kept) when none.
    bool Locate(const QString& fieldName, const QVariant& value);

    // A row's identity: unlike its view position it survives a new sort or filter and the
    // move of a posted row to its sorted place. Deleting rows, emptying, reopening or
    // reloading the set makes every bookmark taken before stale.
    struct TBookmark {
        int raw = -1;
        quint64 generation = 0;
    };
    TBookmark BookmarkAt(int viewRow) const;
    TBookmark Bookmark() const { return BookmarkAt(current_); }
    // Makes the bookmarked row current; false (position kept) when the bookmark is stale or
    // its row is not in the view (filtered out).
    bool GotoBookmark(const TBookmark& bookmark);

    // Editing in memory. Append adds a blank row at the end and makes it current; Post and
    // Cancel end the edit (Cancel of an appended row removes it). Delete removes the current
    // row. Writing a field of a row outside an Append/Edit starts an Edit implicitly.
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void EmptyTable();  // removes every row, keeps the fields and the open state
    bool Editing() const { return editing_; }
    bool Inserting() const { return inserting_; }
    // When the current row is being edited or inserted, asks bound editors to write their
    // pending text into it (ApplyEditsRequested); the row is not posted.
    void ApplyEdits();

    // Client-side sort: field names separated by ";" or ",", each optionally followed by
    // " desc" or " asc" (as in "Code desc;Name" or "Code ASC,Name DESC "). Empty text restores
    // the load order. The sort is stable; Nulls come first in ascending order; texts sort by
    // Chinese collation. An unknown field throws std::invalid_argument.
    void SetSort(const QString& sortText);
    QString Sort() const { return sortText_; }

    // Client-side filter in the condition language built by the condition records:
    // comparisons (= <> < > <= >=), like with % and _ (and * as %), is [not] null,
    // and/or/not, parentheses; texts in single quotes with '' for a quote. A bad filter throws
    // std::invalid_argument with the reason.
    void SetFilter(const QString& filterText);
    QString Filter() const { return filterText_; }
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

    // Keeps the rows of a load grouped by the value of an integer field in memory (in load
    // order within a group), so a filter on one value of it reads rows that lie together. What
    // a sorted view shows does not change; an unsorted view shows the grouped order.
    void SetRowGrouping(const TField* field);

    // Bound controls (grids) are told about changes unless disabled; calls nest.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disabled_ > 0; }

    // Sum of a field over every row of the view; the current row stays where it was.
    double SumField(const TField* field) const;

    // Raw access for the grid adapter and fast loops: value of field at a view row.
    QVariant ValueAt(int viewRow, int fieldIndex) const;
    bool IsNullAt(int viewRow, int fieldIndex) const;

    // Bulk loading: appends one row from values in field order (missing values are Null),
    // without notifying controls; call EndLoad() after the last row.
    void AppendRow(const QVariant* values, int count);
    void EndLoad();

    // Bytes held by the rows (for the memory benchmarks).
    qint64 RowBytes() const;

signals:
    void DataChanged();  // rows were added, removed, resorted or refiltered
    void RowChanged(int viewRow);
    void CurrentChanged(int viewRow);
    void ApplyEditsRequested();

protected:
    // Called after a field of the current row was written by SetValue.
    virtual void FieldChanged(TField*) {}
    // Changes the kind of a field, converting the values it holds (for result columns whose
    // type the driver could only guess from the first row).
    void ConvertField(TField* field, TFieldKind kind);
    // Bulk loading of typed cells: n rows of Nulls appended as AppendRow appends (finish with
    // EndLoad; the raw index of the first is returned), and the rows to write their cells into
    // (column = field index). Rows of a load not written after all are dropped from the end
    // again before EndLoad.
    int AppendBlankRows(int n);
    void DropLoadedRows(int n);
    TColumnStore& Rows() { return *store_; }

private:
    friend class TField;
    struct SortKey {
        int column;
        bool descending;
    };
    int RawRow(int viewRow) const;
    int CurrentRaw() const;
    void RebuildView();
    // Whether a filter with "integer field = value" terms takes its rows from the store's
    // index: always for a large set; for a small one from its second such filter on the same
    // rows (a calculator looking up key after key), where scanning every time would add up to
    // keys x rows, while a single filter of a small set is cheaper scanned than indexed.
    bool KeyIndexPays(int rows);
    void SortView();
    // Sorts every row once and keeps each row's place (rank_), so that the view of any
    // filter is put in order by comparing two numbers. Returns the rows in order.
    std::vector<int> RankRows();
    std::vector<SortKey> ParseSort(const QString& sortText) const;
    bool RowPasses(int raw) const;
    void PlaceEditedRow();
    void CheckBrowse();
    void SetCurrent(int viewRow);
    void Changed();
    void RowUpdated();
    void RunCalc(int raw);
    void RemoveRaw(int viewRow);
    // Raw row numbers stop naming the rows they named (rows removed, reordered or reloaded).
    void RenumberRows() { ++rowsGeneration_; }
    TField* AddFieldObject(TFieldKind kind, const QString& name, bool visible,
                           const QString& caption, bool calculated);
    void WriteField(TField* field, const QVariant& value);
    void StoreValue(int col, int raw, const QVariant& value);

    std::vector<std::unique_ptr<TField>> fields_;
    std::unique_ptr<TColumnStore> store_;
    std::vector<int> view_;  // raw row indexes in view order
    bool active_ = false;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool editing_ = false;
    bool inserting_ = false;
    QString sortText_;
    QString filterText_;
    bool filtered_ = false;
    int disabled_ = 0;
    bool changedWhileDisabled_ = false;
    std::shared_ptr<TFilterProgram> filterProgram_;
    std::vector<SortKey> sortKeys_;
    std::vector<quint32> rank_;               // by raw row: its place in the order of sortKeys_
    quint64 rankVersion_ = ~quint64(0);       // the rows' version rank_ was made for
    std::vector<QVariant> editBackup_;        // the row's values when the edit began
    int appendedFrom_ = -1;                   // current row before Append, for Cancel
    int loadRaw_ = -1;                        // row being calculated
    int loadFrom_ = -1;                       // first row appended by AppendRow since EndLoad
    int groupColumn_ = -1;                    // see SetRowGrouping
    quint64 rowsGeneration_ = 0;              // changes when raw row numbers are reused
    quint64 keyFilterVersion_ = ~quint64(0);  // the rows' version keyFilters_ counts for
    int keyFilters_ = 0;                      // key filters of those rows (KeyIndexPays)
    std::function<void(TDataSet&)> onCalc_;
    std::function<void(TDataSet&)> beforePost_;
};

// Holds a set's bound controls off for the length of a scope (DisableControls, then
// EnableControls at its end), also when an error or an abandoned calculation leaves it.
class TControlsHeld {
public:
    explicit TControlsHeld(TDataSet& set) : set_(set) { set_.DisableControls(); }
    ~TControlsHeld() { set_.EnableControls(); }
    TControlsHeld(const TControlsHeld&) = delete;
    TControlsHeld& operator=(const TControlsHeld&) = delete;

private:
    TDataSet& set_;
};
