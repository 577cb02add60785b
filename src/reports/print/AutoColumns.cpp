/*
 * Generates the columns of the bands marked AutoColumns from the fields of the master data set.
 * Weight gives each field a share of the printable width. ExpandAutoColumns finds the first
 * MasterData band and its data set, collects the printable fields and works out one font size for
 * all of them. It then appends one framed text per field to every AutoColumns band: captions in a
 * column header, sums or a label in a report summary, and field references in any other band.
 */
#include "reports/print/AutoColumns.h"

#include "data/DataSet.h"

namespace {

// A positive DisplayWidth wins, clamped to 4..40. Otherwise the share comes from the kind, and
// text fields use their Size clamped to 4..24, or 12 when no size is set.
double Weight(const TField& f) {
    if (f.DisplayWidth > 0)
        return qBound(4, f.DisplayWidth, 40);
    switch (f.Kind()) {
        case TFieldKind::Float:
            return 10;
        case TFieldKind::Integer:
            return 7;
        case TFieldKind::DateTime:
            return 10;
        case TFieldKind::Boolean:
            return 4;
        default:
            return f.Size > 0 ? qBound(4, f.Size, 24) : 12;
    }
}

// Only Float fields are summed, and not those whose name contains "Price" in any letter case.
bool Summed(const TField& f) {
    return f.Kind() == TFieldKind::Float &&
           !f.FieldName().contains(QLatin1String("Price"), Qt::CaseInsensitive);
}

}  // namespace

void ExpandAutoColumns(TPrintTemplate& report, const TPrintData& data) {
    const TPrintBand* master = nullptr;
    for (const TPrintBand& b : report.Bands)
        if (b.Kind == TBandKind::MasterData) {
            master = &b;
            break;
        }
    if (!master)
        return;
    TDataSet* set = nullptr;
    // The search does not stop at a match, so when several sets match the band's name regardless
    // of case, the last one is used.
    for (const auto& s : data.Sets)
        if (s.first.compare(master->DataSet, Qt::CaseInsensitive) == 0)
            set = s.second;
    if (!set)
        return;
    const QString setName = master->DataSet;
    std::vector<const TField*> fields;
    double total = 0;
    for (int i = 0; i < set->FieldCount(); ++i) {
        const TField* f = set->Field(i);
        // Hidden fields and Binary and Memo fields get no column.
        if (!f->Visible || f->Kind() == TFieldKind::Binary || f->Kind() == TFieldKind::Memo)
            continue;
        fields.push_back(f);
        total += Weight(*f);
    }
    if (fields.empty())
        return;
    const double width = report.Page.PrintableWidth();
    // About 1.8 mm a character at 9 points; narrower columns get a smaller font.
    const double points = qBound(6.0, 9.0 * width / (total * 1.8), 9.0);
    for (TPrintBand& band : report.Bands) {
        if (!band.AutoColumns)
            continue;
        double x = 0;
        bool first = true;
        for (const TField* f : fields) {
            // Each share is proportional to its weight, so the columns together span exactly the
            // printable width.
            const double w = width * Weight(*f) / total;
            TPrintObject o;
            o.Name = report.NewObjectName(TObjectKind::Text);
            o.Rect = QRectF(x, 0, w, band.Height);
            o.Font.PointSize = points;
            o.Frame = FrameAll;
            o.LineWidth = 0.15;
            const bool number = f->Kind() == TFieldKind::Float || f->Kind() == TFieldKind::Integer;
            switch (band.Kind) {
                case TBandKind::ColumnHeader:
                    // A "[" in a label is doubled so that the printed text shows it literally
                    // instead of reading an expression; "|" becomes a space.
                    o.Text = QString(f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel)
                                 .replace(QLatin1Char('|'), QLatin1Char(' '))
                                 .replace(QLatin1Char('['), QLatin1String("[["));
                    o.HAlign = THAlign::Center;
                    o.WordWrap = true;
                    o.Font.Bold = true;
                    o.Fill = QStringLiteral("#eeeeee");
                    break;
                case TBandKind::ReportSummary:
                    // Summed fields get a SUM over the set. Only a non-summed field in the very
                    // first column gets the "合计" label, and every other summary cell stays framed
                    // but empty.
                    if (Summed(*f)) {
                        o.Text = QStringLiteral("[SUM(<%1.%2>)]").arg(setName, f->FieldName());
                        o.Format = f->DisplayFormat;
                        o.HAlign = THAlign::Right;
                    } else if (first) {
                        o.Text = QStringLiteral("合计");
                    }
                    o.Font.Bold = true;
                    break;
                default:
                    // MasterData and any other AutoColumns band print the field's value, with
                    // numbers aligned right.
                    o.Text = QStringLiteral("[%1.%2]").arg(setName, f->FieldName());
                    o.HAlign = number ? THAlign::Right : THAlign::Left;
                    break;
            }
            band.Objects.push_back(o);
            x += w;
            first = false;
        }
    }
}
