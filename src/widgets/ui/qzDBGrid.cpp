/*
 * A data-aware table view over a TDataSet. TDataSetModel supplies the cells, and columns_ holds
 * the grid's own column list: field index, caption, width, visibility, read-only flag, sort marker
 * and footer sum. SyncColumns pushes that list into the model and header. SetDataSet rebuilds the
 * default columns, and a saved layout (LoadLayout, ApplyLayout) then overrides widths, visibility
 * and order. The current cell and the set's record follow each other both ways; followingSet_
 * stops the echo, and syncing_ stops header signals raised by the grid's own changes from writing
 * back into columns_.
 */
#include "widgets/ui/qzDBGrid.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHash>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "data/Abort.h"
#include "data/ConvertError.h"
#include "data/Database.h"
#include "data/FieldValue.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "data/QuerySet.h"
#include "widgets/BatchUpdate.h"
#include "widgets/CellText.h"
#include "widgets/GridExport.h"
#include "widgets/ui/DataExporterFrm.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/DesktopOpen.h"
#include "widgets/ui/GridDialogs.h"
#include "widgets/ui/GridFooter.h"
#include "widgets/ui/GridHeader.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// Right numbers passed to AppOperator().CheckRight before exporting, saving a layout and picking
// columns.
constexpr int RightExport = 10004;
constexpr int RightSaveLayout = 10006;
constexpr int RightPickColumns = 10008;

// Runs a command of a menu item or action so that a refused right (EAbort) ends here.
void Guarded(const std::function<void()>& command) {
    // Only EAbort is swallowed; any other exception leaves Guarded. Whatever the command did
    // before throwing stays done.
    try {
        command();
    } catch (const EAbort&) {
    }
}

// A data field is not calculated and has no KeyFields. The sort, filter and batch-update dialogs
// offer only such fields.
bool IsDataField(const TField& f) {
    return !f.Calculated() && f.KeyFields.isEmpty();
}

}  // namespace

TqzDBGrid::TqzDBGrid(QWidget* parent, TDatabase* database)
    : QTableView(parent), database_(database) {
    // The model, header, footer and popup all take the grid as Qt parent, which is why the
    // destructor is defaulted.
    model_ = new TDataSetModel(this);
    header_ = new TGridHeader(this);
    setHorizontalHeader(header_);
    setModel(model_);
    header_->setSectionsMovable(true);
    header_->setMinimumSectionSize(8);
    // The header asks for each column's marker while painting. Direction is the column's
    // SortMarker (1 ascending, 2 descending). Order is the column's rank by SortSeq among marked
    // columns, set only when two or more are marked. Example: marked columns with SortSeq 3 and 7
    // get orders 1 and 2.
    header_->SetMarkerSource([this](int logical) {
        TGridHeader::Marker m;
        if (logical < 0 || logical >= ColumnCount())
            return m;
        m.Direction = columns_[size_t(logical)].SortMarker;
        int marked = 0, before = 0;
        for (const TGridColumn& c : columns_)
            if (c.SortMarker != 0) {
                ++marked;
                if (c.SortSeq <= columns_[size_t(logical)].SortSeq)
                    ++before;
            }
        if (m.Direction != 0 && marked > 1)
            m.Order = before;
        return m;
    });
    // Title clicks run under Guarded like the menu actions, so an EAbort raised while sorting ends
    // here.
    connect(header_, &QHeaderView::sectionClicked, this,
            [this](int logical) { Guarded([&] { TitleClick(logical); }); });
    connect(header_, &QHeaderView::sectionMoved, this, &TqzDBGrid::SectionMoved);
    connect(header_, &QHeaderView::sectionResized, this, &TqzDBGrid::SectionResized);

    // Construction settings: flat, title 20 and rows 16 pixels high (or what the font needs),
    // cell and rectangle selections, no whole-column selection.
    setFrameShape(QFrame::StyledPanel);
    // Example: a font 19 px high gives rows of 21 px; a font 12 px high gives the 16 px floor.
    const int rowHeight = qMax(16, fontMetrics().height() + 2);
    header_->SetSingleHeight(20);
    // Rows have one fixed height, which updateGeometries relies on when it reserves the footer row
    // and counts rows per page.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->hide();
    setWordWrap(false);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // No click or key opens an editor here. The model decides per column whether a cell is
    // editable, through CanEdit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    model_->SetEditable([this](int column) { return CanEdit(column); });
    // A reset drops the view's current index. The current cell is therefore put back on the set's
    // record, and the sums are repainted.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        UpdateFooter();
        if (set_ && set_->RecNo() >= 0)
            SetCurrentFromSet(set_->RecNo());
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, &TqzDBGrid::UpdateFooter);

    footer_ = new TGridFooter(header_, this);
    footer_->SetTextSource([this](int logical) { return FooterText(logical); });
    // Hidden until some column sums, which happens through SetFooterSum or a synced column with
    // FooterSum set.
    footer_->hide();
    // The footer's cells stand under their columns wherever the columns are scrolled to.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TqzDBGrid::UpdateFooter);

    // The popup must exist before BuildActions, which adds the actions to it.
    popup_ = new TqzPopupMenu(this);
    BuildActions();
}

TqzDBGrid::~TqzDBGrid() = default;

TDatabase& TqzDBGrid::Db() const {
    // With no database given to the constructor, the application's database is used.
    return database_ ? *database_ : AppDatabase();
}

void TqzDBGrid::BuildActions() {
    // Each action runs its member function under Guarded, so a refused right (EAbort) from
    // CheckRight ends inside the action.
    auto make = [this](const QString& caption, const char* name, void (TqzDBGrid::*run)()) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
                [this, run] { Guarded([&] { (this->*run)(); }); });
        return action;
    };
    ActionExport = make(QStringLiteral("导出"), "ActionExport", &TqzDBGrid::ExportClick);
    ActionExport2Excel =
        make(QStringLiteral("导出到Excel文档"), "ActionExport2Excel", &TqzDBGrid::SaveToExcelClick);
    ActionExport2Html = make(QStringLiteral("导出到Html网页文件"), "ActionExport2Html",
                             &TqzDBGrid::SaveToHtmlClick);
    ActionColVisible =
        make(QStringLiteral("列选择"), "ActionColVisible", &TqzDBGrid::PickColumnsClick);
    ActionTableStyleSave =
        make(QStringLiteral("保存表格样式"), "ActionTableStyleSave", &TqzDBGrid::SaveLayoutClick);
    ActionSort = make(QStringLiteral("排序"), "ActionSort", &TqzDBGrid::SortClick);

    AddActionItem(popup_, ActionSort);
    InsertSeparator(popup_);
    AddActionItem(popup_, ActionColVisible);
    AddActionItem(popup_, ActionTableStyleSave);
    InsertSeparator(popup_);
    AddActionItem(popup_, ActionExport2Excel);
    AddActionItem(popup_, ActionExport2Html);
}

// ---- the set and the columns ----

void TqzDBGrid::SetDataSet(TDataSet* set) {
    // Only the previous set's CurrentChanged connection is dropped, so the grid follows one set at
    // a time.
    if (currentConnection_)
        disconnect(currentConnection_);
    set_ = set;
    model_->SetDataSet(set);
    if (set)
        currentConnection_ =
            connect(set, &TDataSet::CurrentChanged, this, &TqzDBGrid::SetCurrentFromSet);
    // Rebuilding the columns drops any applied layout, sort markers, read-only marks and footer
    // sums. A layout is applied again through SetLayoutId or ApplyLayout after the set is given.
    BuildDefaultColumns();
}

void TqzDBGrid::SetLayoutId(int id) {
    layoutId_ = id;
    LoadLayout(id);
}

// A new column is as wide as its field asks, and at least as wide as its title with room for
// the sort marker and as the usual texts of its kind and size (a text size counts bytes: a
// Chinese character is two and about two digits wide) or of the first rows shown, at the
// grid's font. Only the widest guesses are capped; a saved layout's widths replace all this.
int TqzDBGrid::DefaultWidth(const TField& field, int fieldIndex, const QString& caption) const {
    constexpr int CellPadding = 8;
    constexpr int MarkerRoom = 2 * 14;  // a centred title clear of the marker on its right
    constexpr int MostRowsSampled = 50;
    constexpr int WidestGuess = 320;
    const QFontMetrics cells = fontMetrics();
    // The unit width is the wider of '0' and half the advance of the measured character, rounded
    // up. Example: '0' 7 px and the character 13 px give (13+1)/2 = 7, so the unit is 7.
    const int digit = qMax(cells.horizontalAdvance(QLatin1Char('0')),
                           (cells.horizontalAdvance(QChar(0x6C49)) + 1) / 2);
    int chars = 10;
    switch (field.Kind()) {
        case TFieldKind::Integer:
            chars = 8;
            break;
        case TFieldKind::Float:
            chars = 12;
            break;
        case TFieldKind::DateTime:
            chars = 11;
            break;
        case TFieldKind::Boolean:
            chars = 5;
            break;
        case TFieldKind::Text:
            // A text size is clamped to 6..20 units; a size of 0 or less gets 16.
            chars = field.Size > 0 ? qBound(6, field.Size, 20) : 16;
            break;
        default:
            chars = 20;
    }
    // Example with a unit of 7: an Integer field gives 8*7+8 = 64 px, and a Text field of size 50
    // gives 20*7+8 = 148 px before the title and sample are considered.
    int width = chars * digit + CellPadding;

    QString group, title;
    // Only the title part that SplitCaption separates from the caption is measured.
    TGridHeader::SplitCaption(caption, &group, &title);
    width = qMax(width, header_->fontMetrics().horizontalAdvance(title) + MarkerRoom);

    // Up to the first 50 records are measured at the grid's font. With no open set, only the kind,
    // size and title count.
    if (set_ && set_->Active()) {
        const int rows = qMin(set_->RecordCount(), MostRowsSampled);
        for (int r = 0; r < rows; ++r)
            width = qMax(width, cells.horizontalAdvance(CellText(*set_->Field(fieldIndex), r)) +
                                    CellPadding);
    }
    // The guess is capped at 320 px, but a field's DisplayWidth wins even above that.
    return qMax(field.DisplayWidth, qMin(width, WidestGuess));
}

void TqzDBGrid::BuildDefaultColumns() {
    columns_.clear();
    // New columns sum nothing: the footer row goes until a column sums again.
    if (footer_ && !footer_->isHidden()) {
        footer_->hide();
        const QMargins m = viewportMargins();
        // The bottom margin that updateGeometries reserved for the footer is returned to the rows.
        setViewportMargins(m.left(), m.top(), m.right(), 0);
    }
    if (set_) {
        for (int i = 0; i < set_->FieldCount(); ++i) {
            const TField* f = set_->Field(i);
            // Fields that are not Visible get no column, so a column's position and its field
            // index can differ; c.Field keeps the field index.
            if (!f->Visible)
                continue;
            TGridColumn c;
            c.FieldName = f->FieldName();
            c.Field = i;
            c.Caption = f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel;
            c.Width = DefaultWidth(*f, i, c.Caption);
            // A title is clickable for sorting unless the field is calculated and has no
            // KeyFields.
            c.TitleButton = !f->Calculated() || !f->KeyFields.isEmpty();
            columns_.push_back(c);
        }
        ArrangeDefaultColumns(columns_);
    }
    SyncColumns();
}

void TqzDBGrid::SyncColumns() {
    // While syncing_ is set, SectionMoved and SectionResized ignore the header signals this method
    // causes.
    syncing_ = true;
    std::vector<TDataSetModel::Column> modelColumns;
    modelColumns.reserve(columns_.size());
    for (const TGridColumn& c : columns_)
        modelColumns.push_back({c.Field, c.Caption});
    model_->SetColumns(std::move(modelColumns));
    // The header's own order stays the model's: moving a column reorders the model.
    for (int i = 0; i < header_->count(); ++i) {
        if (header_->visualIndex(i) != i)
            header_->moveSection(header_->visualIndex(i), i);
    }
    bool anyFooter = false;
    for (int i = 0; i < ColumnCount(); ++i) {
        const TGridColumn& c = columns_[size_t(i)];
        header_->resizeSection(i, c.Width);
        header_->setSectionHidden(i, !c.Visible);
        anyFooter = anyFooter || c.FooterSum;
    }
    header_->updateGeometry();
    footer_->setVisible(anyFooter);
    syncing_ = false;
    // syncing_ is cleared first because updateGeometries places and sizes the footer only after
    // the columns are final.
    updateGeometries();
    UpdateFooter();
}

void TqzDBGrid::SetColumnVisible(int index, bool visible) {
    if (index < 0 || index >= ColumnCount())
        return;
    columns_[size_t(index)].Visible = visible;
    syncing_ = true;
    header_->setSectionHidden(index, !visible);
    // The stored width is applied again whenever a column is shown.
    if (visible)
        header_->resizeSection(index, columns_[size_t(index)].Width);
    syncing_ = false;
}

void TqzDBGrid::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= ColumnCount())
        return;
    columns_[size_t(index)].Width = width;
    syncing_ = true;
    header_->resizeSection(index, width);
    syncing_ = false;
}

// The column is erased and then inserted at its new place. Example: moving 0 to 2 in [A,B,C,D]
// gives [B,C,A,D]. Out-of-range or equal indexes change nothing.
void TqzDBGrid::MoveColumn(int from, int to) {
    if (from < 0 || from >= ColumnCount() || to < 0 || to >= ColumnCount() || from == to)
        return;
    TGridColumn c = columns_[size_t(from)];
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, c);
    SyncColumns();
}

void TqzDBGrid::SectionMoved(int, int oldVisual, int newVisual) {
    if (syncing_)
        return;
    // The user dragged a title: the column moves in the grid's own order.
    QMetaObject::invokeMethod(
        this, [this, oldVisual, newVisual] { MoveColumn(oldVisual, newVisual); },
        Qt::QueuedConnection);
}

void TqzDBGrid::SectionResized(int logical, int, int newSize) {
    // A width the user drags is kept in columns_, so LayoutText saves it. A size of 0 leaves the
    // stored width unchanged.
    if (syncing_ || logical < 0 || logical >= ColumnCount() || newSize <= 0)
        return;
    columns_[size_t(logical)].Width = newSize;
    footer_->update();
}

int TqzDBGrid::FindColumn(const QString& fieldName) const {
    // Names compare case-insensitively and the search runs from the last column, so with duplicate
    // names the last column is found. Returns -1 when no column matches.
    for (int i = ColumnCount() - 1; i >= 0; --i)
        if (columns_[size_t(i)].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TqzDBGrid::SetColumnReadOnly(const QString& fieldName, bool readOnly) {
    const int i = FindColumn(fieldName);
    if (i < 0)
        return false;
    columns_[size_t(i)].ReadOnly = readOnly;
    viewport()->update();
    return true;
}

bool TqzDBGrid::CanEdit(int column) const {
    // Editable only when the grid, the column and the field are all writable and the field is not
    // calculated. A column whose field index is out of the set's range counts as not editable.
    if (readOnly_ || column < 0 || column >= ColumnCount() || !set_)
        return false;
    const TGridColumn& c = columns_[size_t(column)];
    const TField* f = c.Field >= 0 && c.Field < set_->FieldCount() ? set_->Field(c.Field) : nullptr;
    return f && !c.ReadOnly && !f->ReadOnly && !f->Calculated();
}

void TqzDBGrid::SetReadOnly(bool on) {
    readOnly_ = on;
}

// ---- layouts ----

void TqzDBGrid::LoadLayout(int key) {
    TRecordSet rs(&Db());
    QString text;
    // The layout text is F06 of the syscols row whose F02 is the key. With no row the text stays
    // empty, and ApplyLayout then leaves the default columns.
    if (rs.OpenSql(QStringLiteral("select F06 from syscols where F02=:KeyId"),
                   {DBParam(QStringLiteral("KeyId"), key)}) > 0)
        text = rs.Field(0)->AsString();
    ApplyLayout(text);
}

void TqzDBGrid::ApplyLayout(const QString& text) {
    // Starts from the default columns, so anything the layout text does not name keeps its
    // default.
    BuildDefaultColumns();
    if (text.isEmpty())
        return;
    QStringList names, values;
    // Lines end in LF or CRLF. A line without '=' is taken as a name with an empty value, and
    // names match case-insensitively.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        names << (eq < 0 ? line : line.left(eq));
        values << (eq < 0 ? QString() : line.mid(eq + 1));
    }
    auto valueOf = [&](const QString& name, QString* value) {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
                *value = values[i];
                return true;
            }
        return false;
    };
    // What was applied before a value that cannot be read stays.
    bool stopped = false;
    for (TGridColumn& c : columns_) {
        QString value;
        if (!valueOf(c.FieldName, &value))
            continue;
        // A column is visible when its value contains "True" (case-sensitive). Both words are then
        // removed ignoring case, and the rest must be an integer width. Example: "True85" gives
        // visible, 85. A value of "False" alone has no number, so the column is hidden and reading
        // stops.
        c.Visible = value.contains(QLatin1String("True"));
        QString width = value;
        width.remove(QLatin1String("True"), Qt::CaseInsensitive);
        width.remove(QLatin1String("False"), Qt::CaseInsensitive);
        bool ok = false;
        const int w = width.trimmed().toInt(&ok);
        if (!ok) {
            stopped = true;
            break;
        }
        c.Width = w;
    }
    if (!stopped) {
        // Each column goes to its line's place among the lines of the grid's columns, from the
        // last line to the first; lines of fields that are gone or hidden do not count, so a
        // field dropped from the set does not shift the others.
        QStringList placed;
        // Example: lines B, X, A where X is not a column, and columns [A,B,C], give placed [B,A].
        // A then moves to 1, giving [B,A,C], and B stays at 0.
        for (const QString& name : names)
            if (FindColumn(name) >= 0)
                placed << name;
        for (int line = int(placed.size()) - 1; line >= 0; --line) {
            const int from = FindColumn(placed[line]);
            if (line >= ColumnCount())
                break;
            TGridColumn c = columns_[size_t(from)];
            columns_.erase(columns_.begin() + from);
            columns_.insert(columns_.begin() + line, c);
        }
    }
    SyncColumns();
}

// Writes one line per column in grid order, such as "Qty=True64", each ending in CRLF; ApplyLayout
// reads the same form back.
QString TqzDBGrid::LayoutText() const {
    QString text;
    for (const TGridColumn& c : columns_)
        text += c.FieldName + QLatin1Char('=') +
                (c.Visible ? QLatin1String("True") : QLatin1String("False")) +
                QString::number(c.Width) + QLatin1String("\r\n");
    return text;
}

bool TqzDBGrid::SaveLayout(int key, QString* error) {
    // Counts the syscols rows for the key. Exactly one row is updated; with none, or with several,
    // a new row is inserted. Success means exactly one row was written.
    try {
        QSqlQuery query = Db().NewQuery();
        Db().RunQuery(query, QStringLiteral("select 1 from syscols where F02=:Id"),
                      {DBParam(QStringLiteral("Id"), key)}, {}, true);
        int found = 0;
        while (query.next())
            ++found;
        // The select's result is released before the update or insert runs on the same database.
        query.finish();
        int affected;
        if (found == 1)
            affected =
                Db().ExecSql(QStringLiteral("update syscols set F06=:Value where F02=:KeyId"),
                             {DBParam(QStringLiteral("Value"), LayoutText()),
                              DBParam(QStringLiteral("KeyId"), key)});
        else
            affected = Db().ExecSql(
                QStringLiteral("insert into syscols (F02,F06) values (:Id, :S)"),
                {DBParam(QStringLiteral("Id"), key), DBParam(QStringLiteral("S"), LayoutText())});
        if (affected != 1 && error)
            *error = QStringLiteral("没有写入任何记录.");
        return affected == 1;
    } catch (const EDatabaseError& e) {
        if (error)
            *error = e.Message();
        return false;
    }
}

void TqzDBGrid::SaveLayoutClick() {
    // A refused right throws EAbort, which the action's Guarded catches before anything is saved.
    // The layout is saved under the key KeyOf() returns.
    AppOperator().CheckRight(RightSaveLayout);
    QString error;
    if (SaveLayout(KeyOf(), &error))
        ShowInfo(QStringLiteral("列样式保存成功."));
    else
        ShowInfo(QStringLiteral("列样式保存失败:\r\n") + error);
}

// ---- footer ----

void TqzDBGrid::SetFooterSum(const QString& fieldName) {
    // The footer is shown even when no column matches the name. A later BuildDefaultColumns drops
    // the mark and hides the footer again.
    const int i = FindColumn(fieldName);
    if (i < 0)
        return;
    columns_[size_t(i)].FooterSum = true;
    footer_->show();
    updateGeometries();
    UpdateFooter();
}

double TqzDBGrid::FooterSum(int column) const {
    if (!set_ || column < 0 || column >= ColumnCount() || !columns_[size_t(column)].FooterSum)
        return 0;
    // Returns 0 for a column that does not sum. Otherwise the set totals the column's field.
    return set_->SumField(set_->Field(columns_[size_t(column)].Field));
}

QString TqzDBGrid::FooterText(int column) const {
    if (!set_ || !set_->Active() || column < 0 || column >= ColumnCount() ||
        !columns_[size_t(column)].FooterSum)
        return QString();
    // The sum is formatted like a cell of the same field. A closed set shows empty text.
    return CellText(*set_->Field(columns_[size_t(column)].Field), QVariant(FooterSum(column)));
}

void TqzDBGrid::UpdateFooter() {
    if (footer_->isVisible())
        footer_->update();
}

void TqzDBGrid::updateGeometries() {
    QTableView::updateGeometries();
    // placingFooter_ keeps the calls below from re-entering this method while the margins change.
    if (!footer_ || !footer_->isVisibleTo(this) || placingFooter_)
        return;
    // The table's own geometry leaves no room below the rows: the footer takes a row's height
    // from the viewport, and the scroll range is made for the smaller viewport.
    placingFooter_ = true;
    const int rowHeight = verticalHeader()->defaultSectionSize();
    const int footerHeight = rowHeight + 4;
    const QMargins m = viewportMargins();
    setViewportMargins(m.left(), m.top(), m.right(), footerHeight);
    const QRect vp = viewport()->geometry();
    footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), footerHeight);
    if (verticalScrollMode() == ScrollPerItem && rowHeight > 0) {
        // Example: a 160 px viewport with 16 px rows fits 10 rows. With 25 rows the scroll range
        // is 0..15 and the page step is 10.
        const int fit = qMax(1, vp.height() / rowHeight);
        verticalScrollBar()->setRange(0, qMax(0, model_->rowCount() - fit));
        verticalScrollBar()->setPageStep(fit);
    }
    placingFooter_ = false;
}

// ---- checks and the popup ----

bool TqzDBGrid::CheckDataReady() {
    // Shows a message and returns false when there is no set or the set is closed; every caller
    // then returns at once.
    if (!set_) {
        ShowInfo(QStringLiteral("系统错误: 没有为DBGrid.DataSource指定DataSet对象,请与作者联系!"));
        return false;
    }
    if (!set_->Active()) {
        ShowInfo(QStringLiteral("系统提示: 请先打开数据再操作!"));
        return false;
    }
    return true;
}

void TqzDBGrid::PopupButtonClick(QWidget* control) {
    if (!control)
        return;
    // The menu opens under the bottom-left corner of the given control.
    popup_->popup(control->mapToGlobal(control->rect().bottomLeft()));
}

void TqzDBGrid::contextMenuEvent(QContextMenuEvent* event) {
    popup_->popup(event->globalPos());
}

// ---- sorting ----

void TqzDBGrid::TitleClick(int column) {
    // Each click cycles the marker none → ascending → descending → none. Reaching ascending takes
    // the next sequence number, so columns sort in the order they were first clicked. Example:
    // clicking Qty once and then Price once sorts by "Qty, Price".
    if (column < 0 || column >= ColumnCount() || !columns_[size_t(column)].TitleButton)
        return;
    TGridColumn& c = columns_[size_t(column)];
    c.SortMarker = (c.SortMarker + 1) % 3;
    if (c.SortMarker == 1)
        c.SortSeq = ++sortSeq_;
    header_->viewport()->update();
    if (set_ && set_->Active())
        set_->SetSort(MarkerSortText());
}

QString TqzDBGrid::MarkerSortText() const {
    std::vector<const TGridColumn*> marked;
    for (const TGridColumn& c : columns_)
        if (c.SortMarker != 0)
            marked.push_back(&c);
    std::stable_sort(marked.begin(), marked.end(), [](const TGridColumn* a, const TGridColumn* b) {
        return a->SortSeq < b->SortSeq;
    });
    QString text;
    for (const TGridColumn* c : marked) {
        const TField* f = set_ ? set_->Field(c->Field) : nullptr;
        // A field with KeyFields sorts by those fields instead of its own name.
        text += f && !f->KeyFields.isEmpty() ? f->KeyFields : c->FieldName;
        text += c->SortMarker == 2 ? QLatin1String(" DESC , ") : QLatin1String(", ");
    }
    // Removes the last two characters of the built text. With no marked column the text stays
    // empty.
    text.chop(2);
    return text;
}

void TqzDBGrid::SortClick() {
    if (!CheckDataReady())
        return;
    RFieldChoices fields;
    for (int i = 0; i < set_->FieldCount(); ++i) {
        const TField* f = set_->Field(i);
        // Binary and memo fields are not offered. The dialog starts from the set's current sort.
        if (IsDataField(*f) && f->Kind() != TFieldKind::Binary && f->Kind() != TFieldKind::Memo)
            fields.append({f->FieldName(), f->DisplayLabel});
    }
    QString sortText = set_->Sort();
    if (!ExecuteSortDialog(this, fields, &sortText))
        return;
    set_->SetSort(sortText);
    // The title markers stood for the sort that has just been replaced.
    for (TGridColumn& c : columns_)
        c.SortMarker = 0;
    header_->viewport()->update();
}

// ---- the dialogs ----

void TqzDBGrid::PickColumnsClick() {
    AppOperator().CheckRight(RightPickColumns);
    RColItems items;
    // Items are listed in column order, so items[i] maps back to column i when the choices are
    // applied.
    for (int i = 0; i < ColumnCount(); ++i)
        items.append({i, columns_[size_t(i)].Caption, columns_[size_t(i)].Visible});
    if (!ExecuteColumnChoice(this, &items))
        return;
    for (int i = 0; i < items.size() && i < ColumnCount(); ++i)
        SetColumnVisible(i, items[i].Visible);
}

void TqzDBGrid::FilterClick() {
    if (!CheckDataReady())
        return;
    RFieldChoices fields;
    // Only text fields of columns shown in the grid are offered. An accepted filter is switched on
    // at once.
    for (const TGridColumn& c : columns_) {
        const TField* f = set_->Field(c.Field);
        if (c.Visible && f->Visible && IsDataField(*f) && f->Kind() == TFieldKind::Text)
            fields.append({f->FieldName(), f->DisplayLabel});
    }
    QString filter = set_->Filter();
    if (!ExecuteFilterDialog(this, fields, &filter))
        return;
    set_->SetFilter(filter);
    set_->SetFiltered(true);
}

void TqzDBGrid::ExportClick() {
    AppOperator().CheckRight(RightExport);
    if (set_ && set_->Active())
        ExecuteDataExporter(this, set_);
}

QList<int> TqzDBGrid::SelectedRows() const {
    QList<int> rows;
    if (!selectionModel())
        return rows;
    std::vector<bool> seen;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) {
            if (size_t(r) >= seen.size())
                seen.resize(size_t(r) + 1, false);
            if (!seen[size_t(r)]) {
                seen[size_t(r)] = true;
            }
        }
    for (size_t r = 0; r < seen.size(); ++r)
        if (seen[r])
            rows << int(r);
    return rows;
}

void TqzDBGrid::SetRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    SelectCurrentWhenSingle();
}

void TqzDBGrid::SetMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
    SelectCurrentWhenSingle();
}

// A single selection shows the current row, also when the mode is set after the set.
void TqzDBGrid::SelectCurrentWhenSingle() {
    const QModelIndex cur = currentIndex();
    if (selectionMode() != SingleSelection || !cur.isValid())
        return;
    selectionModel()->select(
        cur, QItemSelectionModel::ClearAndSelect |
                 (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows
                                                    : QItemSelectionModel::NoUpdate));
}

void TqzDBGrid::BatchUpdateClick() {
    if (!set_) {
        ShowInfo(QStringLiteral("没有指定数据集DataSet, 操作被取消."));
        return;
    }
    if (!BatchProc) {
        ShowInfo(QStringLiteral("没有指定更新过程BatchProc, 操作被取消."));
        return;
    }
    RFieldChoices items;
    // Visible, writable data fields of the grid's columns are offered under their column captions.
    for (int i = 0; i < ColumnCount(); ++i) {
        const TField* f = set_->Field(columns_[size_t(i)].Field);
        if (f->Visible && IsDataField(*f) && !f->ReadOnly)
            items.append({f->FieldName(), columns_[size_t(i)].Caption});
    }
    QString fieldName, value;
    if (!ExecuteBatchUpdateDialog(this, items, &fieldName, &value))
        return;
    QString error;
    if (!BatchUpdate(fieldName, value, &error))
        ShowInfo(error);
}

bool TqzDBGrid::BatchUpdate(const QString& fieldName, const QString& value, QString* error) {
    // Returns false with no message when the set is missing or closed, or lacks the field.
    // Otherwise the selected rows, field, value and BatchProc go to ::BatchUpdate, and an
    // EConvertError there becomes the message.
    if (!set_ || !set_->Active() || !set_->FindField(fieldName))
        return false;
    try {
        ::BatchUpdate(*set_, SelectedRows(), fieldName, value, BatchProc);
    } catch (const EConvertError& e) {
        if (error)
            *error = e.Message();
        return false;
    }
    return true;
}

// ---- exports ----

TExportColumns TqzDBGrid::ShownColumns() const {
    TExportColumns shown;
    if (!set_)
        return shown;
    // Visible columns in grid order, with their captions. Both the Excel and the HTML export write
    // these.
    for (const TGridColumn& c : columns_)
        if (c.Visible)
            shown.append({c.Caption, set_->Field(c.Field)});
    return shown;
}

bool TqzDBGrid::ExportToExcel(const QString& path, QString* error) {
    return WriteXlsxTable(path, ShownColumns(), set_, error);
}

bool TqzDBGrid::ExportToHtml(const QString& path, QString* error) {
    return WriteHtmlTable(path, ShownColumns(), set_, error);
}

void TqzDBGrid::SaveToExcelClick() {
    AppOperator().CheckRight(RightExport);
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/lumora-XXXXXX.xlsx"));
    // Auto-removal is off so the file outlives the QTemporaryFile and can still be opened
    // afterwards. It is closed before writing so the exporter can open it by path.
    file.setAutoRemove(false);
    QString error;
    if (!file.open()) {
        ShowInfo(QStringLiteral("Excel 没有正确安装!"));
        return;
    }
    const QString path = file.fileName();
    file.close();
    if (!ExportToExcel(path, &error)) {
        // A failed export removes the file it left behind.
        QFile::remove(path);
        ShowInfo(QStringLiteral("Excel 没有正确安装!"));
        return;
    }
    // If no program opens the file, the user is told where it was saved.
    OpenWithDesktop(path, this, [path] {
        ShowInfo(QStringLiteral("没有找到能打开Excel文档的程序,文件已保存在:\r\n") +
                 QDir::toNativeSeparators(path));
    });
}

void TqzDBGrid::SaveToHtmlClick() {
    AppOperator().CheckRight(RightExport);
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("网页文件(*.htm *.html)"));
    dialog.setDefaultSuffix(QStringLiteral("html"));
    // Not the working folder: for an installed program that is a system folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.setDirectory(QDir(documents).exists() ? documents : QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    QString error;
    if (!ExportToHtml(path, &error)) {
        ShowInfo(
            QStringLiteral("无法写入文件 %1:\r\n%2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    if (Confirm(QStringLiteral("\r\n导出成功,是否现在就打开?    ")))
        OpenWithDesktop(path, this, [path] {
            ShowInfo(QStringLiteral("没有找到能打开网页文件的程序,文件已保存在:\r\n") +
                     QDir::toNativeSeparators(path));
        });
}

// ---- keys and the current row ----

int TqzDBGrid::NextShownColumn(int from, int step, int floor) const {
    // Steps from 'from' by 'step' and returns the first visible column at or above 'floor'. When
    // there is none it returns 'from', so Left and Right stop at the edge. With from -1 and step 1
    // it gives the first visible column, or -1 when none is visible.
    for (int c = from + step; c >= floor && c < ColumnCount(); c += step)
        if (columns_[size_t(c)].Visible)
            return c;
    return from;
}

void TqzDBGrid::SetCurrentCell(int row, int column) {
    if (row < 0 || row >= model_->rowCount() || column < 0 || column >= ColumnCount())
        return;
    setCurrentIndex(model_->index(row, column));
}

void TqzDBGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex cur = currentIndex();
    // With no current cell, the arrow keys act from row 0 and the first shown column.
    const int row = cur.isValid() ? cur.row() : 0;
    const int col = cur.isValid() ? cur.column() : NextShownColumn(-1, 1);
    bool handled = true;
    switch (event->key()) {
        case Qt::Key_Left:
            // Never reaches the first column this way.
            SetCurrentCell(row, NextShownColumn(col, -1, 1));
            break;
        case Qt::Key_Right:
            SetCurrentCell(row, NextShownColumn(col, 1));
            break;
        case Qt::Key_Up:
            SetCurrentCell(qMax(0, row - 1), col);
            break;
        case Qt::Key_Down:
            // Down stops at the last row. With no rows the target is -1, which SetCurrentCell
            // ignores.
            SetCurrentCell(qMin(model_->rowCount() - 1, row + 1), col);
            break;
        default:
            handled = false;
    }
    if (!handled) {
        // Page and Home/End keys stay: a list of many rows is not read one row at a time.
        switch (event->key()) {
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Space:
                QTableView::keyPressEvent(event);
                break;
            default:
                // Other keys are ignored, so they pass on to the parent widget.
                event->ignore();
        }
    } else {
        event->accept();
    }
    // KeyDown is emitted for every key, handled or not, after the grid has acted on it.
    emit KeyDown(event);
}

void TqzDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (followingSet_ || !set_ || !current.isValid())
        return;
    // The view row is used as the record number. followingSet_ stops the set's CurrentChanged from
    // moving the cell back while the set moves.
    if (set_->RecNo() != current.row()) {
        followingSet_ = true;
        set_->MoveTo(current.row());
        followingSet_ = false;
    }
}

void TqzDBGrid::SetCurrentFromSet(int viewRow) {
    // Runs when the set's record changes. It moves the current cell to that row, keeping the
    // current column, or taking the first shown column (or 0) when there is no current cell.
    if (followingSet_ || viewRow < 0 || viewRow >= model_->rowCount())
        return;
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && cur.row() == viewRow)
        return;
    int col = cur.isValid() ? cur.column() : NextShownColumn(-1, 1);
    if (col < 0)
        col = 0;
    followingSet_ = true;
    if (ColumnCount() > 0)
        // A single selection follows the row; rows marked in a multiple selection stay marked.
        selectionModel()->setCurrentIndex(
            model_->index(viewRow, col),
            selectionMode() == SingleSelection
                ? QItemSelectionModel::ClearAndSelect |
                      (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows
                                                         : QItemSelectionModel::NoUpdate)
                : QItemSelectionModel::NoUpdate);
    followingSet_ = false;
}
