/*
 * Maps band and object kinds to and from their stored names and designer captions, and answers
 * lookups over a template's bands and objects by plain linear scans.
 */
#include "reports/print/PrintTemplate.h"

#include <QSet>

namespace {

struct TBandNames {
    TBandKind kind;
    const char* name;
    const char* caption;
};

// Each kind has one entry, and every lookup scans the table in order; a kind left out here would
// get an empty name and caption and could not be read back from XML.
const TBandNames kBandNames[] = {
    {TBandKind::ReportTitle, "ReportTitle", "报表标题"},
    {TBandKind::PageHeader, "PageHeader", "页眉"},
    {TBandKind::ColumnHeader, "ColumnHeader", "列标题"},
    {TBandKind::GroupHeader, "GroupHeader", "分组头"},
    {TBandKind::MasterData, "MasterData", "主数据"},
    {TBandKind::DetailData, "DetailData", "明细数据"},
    {TBandKind::GroupFooter, "GroupFooter", "分组尾"},
    {TBandKind::ReportSummary, "ReportSummary", "报表合计"},
    {TBandKind::PageFooter, "PageFooter", "页脚"},
};

// Indexed by the enum value, so the order must match TObjectKind (Text is 0, Barcode is 4);
// ObjectKindFromName turns the index back into the kind.
const char* const kObjectNames[] = {"Text", "Line", "Rect", "Picture", "Barcode"};

}  // namespace

const TPrintBand* TPrintTemplate::FindBand(TBandKind kind) const {
    for (const TPrintBand& b : Bands)
        if (b.Kind == kind)
            return &b;
    return nullptr;
}

QStringList TPrintTemplate::DataSetsUsed() const {
    QStringList names;
    for (const TPrintBand& b : Bands)
        if (!b.DataSet.isEmpty() && !names.contains(b.DataSet))
            names << b.DataSet;
    return names;
}

QString TPrintTemplate::NewObjectName(TObjectKind kind) const {
    QSet<QString> used;
    for (const TPrintBand& b : Bands)
        for (const TPrintObject& o : b.Objects)
            used.insert(o.Name);
    const QString base = ObjectKindName(kind);
    // Counts up from 1 and takes the first free number, so gaps are reused: with Text1 and Text3
    // in use, a new text gets Text2. Names of every kind count as used, and the loop always ends
    // because the set is finite.
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!used.contains(name))
            return name;
    }
}

QString BandKindName(TBandKind kind) {
    for (const TBandNames& n : kBandNames)
        if (n.kind == kind)
            return QString::fromLatin1(n.name);
    return {};
}

QString BandKindCaption(TBandKind kind) {
    for (const TBandNames& n : kBandNames)
        if (n.kind == kind)
            return QString::fromUtf8(n.caption);
    return {};
}

QString ObjectKindName(TObjectKind kind) {
    // The kind must be one of TObjectKind's five values, since it indexes the table directly.
    return QString::fromLatin1(kObjectNames[int(kind)]);
}

// The match is case-sensitive; on false *kind keeps whatever it held.
bool BandKindFromName(const QString& name, TBandKind* kind) {
    for (const TBandNames& n : kBandNames)
        if (name == QLatin1String(n.name)) {
            *kind = n.kind;
            return true;
        }
    return false;
}

bool ObjectKindFromName(const QString& name, TObjectKind* kind) {
    for (int i = 0; i < int(std::size(kObjectNames)); ++i)
        if (name == QLatin1String(kObjectNames[i])) {
            *kind = TObjectKind(i);
            return true;
        }
    return false;
}
