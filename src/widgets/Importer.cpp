/*
 * Imports the rows of a spreadsheet into a table through a data set the user can review.
 * TImportSource turns a sheet into titled columns and data rows. TImporter owns the set and adds
 * row-number, problem and refused fields to it; Convert appends one record per non-blank sheet row
 * through the column mappings. StoreAll then checks the records and, inside a locked transaction,
 * writes them with new keys and marks the refused rows. Fixed columns must be added before
 * StoreAll, and Clear empties the set for another run.
 */
#include "widgets/Importer.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <cmath>
#include <numeric>
#include <vector>

#include "data/ConvertError.h"
#include "data/DataSet.h"
#include "data/Database.h"
#include "data/RowWriter.h"
#include "data/TypedText.h"

namespace {

QString CellText(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double: {
            const double d = v.toDouble();
            // Integral doubles below 1e15 print without a fraction, so 42.0 gives 42; all others
            // use 15 significant digits, so 0.1 gives 0.1 and 1e20 gives 1e+20.
            if (std::fabs(d) < 1e15 && d == std::trunc(d))
                return QString::number(qint64(d));
            return QString::number(d, 'g', 15);
        }
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        default:
            return v.toString();
    }
}

}  // namespace

TImportSource TImportSource::FromSheet(const TSheetRows& sheet) {
    TImportSource source;
    if (sheet.isEmpty())
        return source;
    int width = 0;
    // The width is that of the longest row, so every cell of any row has a column.
    for (const TSheetRow& row : sheet)
        width = std::max(width, int(row.Cells.size()));
    const QVariantList& titles = sheet.first().Cells;
    for (int c = 0; c < width; ++c) {
        const QString title = c < titles.size() ? CellText(titles[c]).trimmed() : QString();
        // A missing or blank title is named by its position: titles Name, empty, Qty with a
        // four-cell row give Name, F2, Qty, F4.
        source.Columns << (title.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : title);
    }
    // The first row supplies the titles and is not imported.
    source.Rows = sheet.mid(1);
    return source;
}

QString TImportSource::Text(const QVariant& cell) {
    return CellText(cell);
}

// A row with no cells, or with only Null and whitespace cells, is blank.
bool TImportSource::IsBlank(const TSheetRow& row) const {
    for (const QVariant& cell : row.Cells)
        if (!cell.isNull() && !CellText(cell).trimmed().isEmpty())
            return false;
    return true;
}

QString TImportSource::ColumnLetter(int column) {
    QString letters;
    // This is bijective base 26: 0 gives A and 25 gives Z. For 27, n = 28 yields B, then n = 1
    // yields A, giving AB.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString TImportProblem::Text() const {
    const QString where = QStringLiteral("第%1行").arg(SheetRow);
    return Field.isEmpty() ? QStringLiteral("%1: %2").arg(where, Reason)
                           : QStringLiteral("%1 %2: %3").arg(where, Field, Reason);
}

TImporter::TImporter(TDataSet* set, const QString& table, const QStringList& targets,
                     const QString& example, int grid, int right)
    : table_(table), set_(set), example_(example), grid_(grid), right_(right) {
    // Targets are looked up by field name, and their order here is the order of the stored
    // columns.
    for (const QString& name : targets)
        targets_ << set_->FieldByName(name);
    SheetRowFld = set_->CreateField(TFieldKind::Integer, QStringLiteral("SheetRow"), true,
                                    QStringLiteral("行号"));
    ProblemFld = set_->CreateField(TFieldKind::Text, QStringLiteral("ImportProblem"), true,
                                   QStringLiteral("不能导入的原因"));
    ProblemFld->DisplayWidth = 280;
    ProblemFld->ReadOnly = true;
    SheetRowFld->DisplayWidth = 45;
    SheetRowFld->ReadOnly = true;
    // Holds 1 for rows that Mark refused and 0 for the others.
    refusedFld_ = set_->CreateField(TFieldKind::Integer, QStringLiteral("ImportRefused"), false);
    set_->Open();
}

TImporter::~TImporter() {
    // The importer owns the set it was given.
    delete set_;
}

void TImporter::AddFixedColumn(const QString& column, const QVariant& value) {
    // Names and values are kept in two parallel lists; each value is written to every stored row
    // after the target columns.
    fixedColumns_ << column;
    fixedValues_ << value;
}

void TImporter::Clear() {
    // Reopening drops every converted row, and the marks go with them, so the next StoreAll need
    // not clear them.
    marked_ = false;
    set_->Close();
    set_->Open();
}

void TImporter::AssignValue(TField* target, const QVariant& value) {
    // A non-Null cell becomes its sheet text, trimmed, so a whitespace-only cell gives Null.
    const QString text = value.isNull() ? QString() : CellText(value).trimmed();
    switch (target->Kind()) {
        case TFieldKind::Text:
        case TFieldKind::Memo:
            target->SetValue(text.isEmpty() ? QVariant() : QVariant(text));
            return;
        case TFieldKind::Float:
            // A number cell keeps its double; any other cell is parsed from its text.
            if (value.typeId() == QMetaType::Double)
                target->SetValue(value);
            else
                target->SetValue(text.isEmpty() ? QVariant() : QVariant(TypedText::ToDouble(text)));
            return;
        case TFieldKind::Integer:
            // An integral double inside the int range is stored directly, so 3.0 gives 3. Values
            // such as 3.5 or 3e9 are parsed from their texts 3.5 and 3000000000 instead.
            if (value.typeId() == QMetaType::Double &&
                value.toDouble() == std::trunc(value.toDouble()) &&
                std::fabs(value.toDouble()) < 2147483648.0)
                target->SetValue(int(value.toDouble()));
            else
                target->SetValue(text.isEmpty() ? QVariant()
                                                : QVariant(TypedText::ToInteger(text)));
            return;
        default:
            target->SetValue(text.isEmpty() ? QVariant()
                                            : TypedText::ToFieldValue(text, target->Kind()));
    }
}

TImportMappings TImporter::PreMap(const QStringList& columns) const {
    TImportMappings mappings;
    // A target maps to the source column whose title equals its display label, or -1 when none
    // does; Convert skips such mappings.
    for (TField* f : targets_)
        mappings << TImportMapping{f, int(columns.indexOf(f->DisplayLabel))};
    return mappings;
}

bool TImporter::Convert(const TImportSource& source, const TImportMappings& mappings,
                        QString* error, const std::function<void(int)>& progress) {
    const int columns = int(source.Columns.size());
    for (int i = 0; i < source.Rows.size(); ++i) {
        const TSheetRow& row = source.Rows[i];
        // Blank rows are counted too, so the progress ends at the number of data rows.
        if (progress)
            progress(i + 1);
        if (source.IsBlank(row))
            continue;
        set_->Append();
        SheetRowFld->SetValue(row.Number);
        for (const TImportMapping& m : mappings) {
            // Unmapped targets and out-of-range columns leave the field unset; a row shorter than
            // the mapped column gives Null.
            if (!m.Target || m.Column < 0 || m.Column >= columns)
                continue;
            const QVariant cell = m.Column < row.Cells.size() ? row.Cells[m.Column] : QVariant();
            try {
                AssignValue(m.Target, cell);
            } catch (const EConvertError& e) {
                // Only the record being appended is cancelled; records posted for earlier rows
                // stay in the set.
                set_->Cancel();
                if (error)
                    *error = QStringLiteral("第%1行 %2列(%3): %4")
                                 .arg(row.Number)
                                 .arg(TImportSource::ColumnLetter(m.Column),
                                      source.Columns[m.Column], e.Message());
                return false;
            }
        }
        set_->Post();
    }
    return true;
}

// A Null text is stored as an empty string; a Null of any other kind stays Null.
QVariant TImporter::NullValue(const TField* field) const {
    if (field->Kind() == TFieldKind::Text || field->Kind() == TFieldKind::Memo)
        return QStringLiteral("");
    return QVariant();
}

// Finds no problems here. StoreAll calls it inside the transaction after the lock, passing the
// problems found so far.
void TImporter::CheckRows(TDatabase&, TImportProblems&) {}

bool TImporter::StoreAll(TDatabase& db, TImportProblems* problems) {
    TImportProblems found;
    // Edits from the review are applied and an open record is posted, so the checks read what the
    // user sees.
    set_->ApplyEdits();
    if (set_->Editing())
        set_->Post();
    const int rows = set_->RecordCount();
    for (int r = 0; r < rows; ++r) {
        const int sheetRow = int(SheetRowFld->IntegerAt(r));
        for (TField* f : targets_) {
            if (f->Kind() != TFieldKind::Text && f->Kind() != TFieldKind::Memo)
                continue;
            const QString text = f->StringAt(r);
            // A field named Name may not be blank. Any text longer than its positive Size is
            // refused: for example, 12 characters with a Size of 10.
            if (f->FieldName().compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 &&
                text.trimmed().isEmpty())
                found << TImportProblem{sheetRow, f->DisplayLabel, QStringLiteral("必须填写")};
            else if (f->Size > 0 && text.size() > f->Size)
                found << TImportProblem{
                    sheetRow, f->DisplayLabel,
                    QStringLiteral("长%1个字符,最多%2个字符").arg(text.size()).arg(f->Size)};
        }
    }
    // This list must follow the order of the values below: Id, each target, then the fixed
    // columns.
    QStringList columns{QStringLiteral("Id")};
    for (TField* f : targets_)
        columns << QLatin1Char('[') + f->FieldName() + QLatin1Char(']');  // Note, Describe
    columns << fixedColumns_;
    const bool stored = db.InTrans([&] {
        // Other writers of the table wait from here, so the checks and the new keys see every
        // row another workstation is saving.
        db.LockTables({table_});
        CheckRows(db, found);
        // Any problem, whether found above or by CheckRows, ends the transaction before any row is
        // written.
        if (!found.isEmpty())
            return false;
        // New keys follow the sheet's order whatever order the review shows.
        std::vector<int> order(size_t(rows), 0);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return SheetRowFld->IntegerAt(a) < SheetRowFld->IntegerAt(b);
        });
        // Keys are consecutive from NewKey: if NewKey gives 100 and the sheet rows are 2, 3 and 5,
        // they get 100, 101 and 102.
        qint64 id = db.NewKey(table_);
        TRowWriter writer(db, table_, columns);
        QVariantList values;
        for (int r : order) {
            values.clear();
            values << id++;
            for (TField* f : targets_)
                values << (f->IsNullAt(r) ? NullValue(f) : f->ValueAt(r));
            values << fixedValues_;
            writer.Add(values);
        }
        writer.Flush();
        return true;
    });
    std::stable_sort(
        found.begin(), found.end(),
        [](const TImportProblem& a, const TImportProblem& b) { return a.SheetRow < b.SheetRow; });
    // Mark also runs with no problems when rows were marked before, so old marks are cleared.
    if (!found.isEmpty() || marked_)
        Mark(found);
    marked_ = !found.isEmpty();
    if (problems)
        *problems = found;
    return stored;
}

void TImporter::Mark(const TImportProblems& problems) {
    QHash<int, QStringList> byRow;
    for (const TImportProblem& p : problems)
        byRow[p.SheetRow] << (p.Field.isEmpty() ? p.Reason
                                                : p.Field + QStringLiteral(": ") + p.Reason);
    // Writing a row may move it in a sorted view: visit the rows by bookmark.
    QList<TDataSet::TBookmark> rows;
    for (int r = 0; r < set_->RecordCount(); ++r)
        rows << set_->BookmarkAt(r);
    const TDataSet::TBookmark here = set_->Bookmark();
    set_->DisableControls();
    for (const TDataSet::TBookmark& row : rows) {
        if (!set_->GotoBookmark(row))
            continue;
        // All reasons of one sheet row are joined with "; "; a row with none gets Null and a
        // refused value of 0.
        const QString text = byRow.value(int(SheetRowFld->AsInteger())).join(QStringLiteral("; "));
        ProblemFld->SetValue(text.isEmpty() ? QVariant() : QVariant(text));
        refusedFld_->SetValue(text.isEmpty() ? 0 : 1);
        set_->Post();
    }
    // The row the user was on is restored before controls are told of changes again.
    set_->GotoBookmark(here);
    set_->EnableControls();
}
