#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

// A print template: one page layout, its bands from top to bottom and the objects on each
// band. Stored as XML (see PrintTemplateXml.h) in report.Fr3File and in template files.
//
// Units: every length is in millimetres; an object's rectangle is relative to the top left
// corner of its band; a band's width is the page's printable width (width less the left and
// right margins). Font sizes are in points, line widths in millimetres.
//
// How the bands print (see PrintLayout.h):
//   ReportTitle   once, at the top of the first page
//   PageHeader    at the top of every page (below the report title on the first)
//   ColumnHeader  above the first data band of every page that has one
//   GroupHeader   before each group of rows of the next MasterData band; a group is a run of
//                 rows whose GroupExpression gives one value
//   MasterData    once per row of its data set ("d0", "d1" ...); once without a data set
//   DetailData    after each row of the MasterData band before it, once per row of its data
//                 set (rows whose DetailKey field equals the master row's MasterKey field when
//                 both are given, otherwise every row)
//   GroupFooter   after each group of the MasterData band before it
//   ReportSummary once, after the last data band
//   PageFooter    at the bottom of every page
// A band never splits across pages: one that does not fit on the rest of the page starts the
// next one.
//
// Texts hold expressions in square brackets (see PrintExpression.h): "单号: [d0.Code]".

enum class TBandKind {
    ReportTitle,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    MasterData,
    DetailData,
    GroupFooter,
    ReportSummary,
    PageFooter,
};

enum class TObjectKind { Text, Line, Rect, Picture, Barcode };
enum class THAlign { Left, Center, Right };
enum class TVAlign { Top, Center, Bottom };
enum class TBarcodeType { Code128, QrCode, Ean13, Code39 };

// Frame sides of a text or rectangle, or-ed together.
enum TFrameSide : int {
    FrameNone = 0,
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15
};

struct TPrintFont {
    QString Family;  // empty: the program's CJK font
    double PointSize = 9;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TPrintFont&) const = default;
};

// One object on a band. Which members matter depends on Kind:
//   Text     Text (with [expressions]), Font, HAlign, VAlign, WordWrap, Format, Frame, Fill
//   Line     from the rectangle's top left to its bottom right corner (a height of 0 draws a
//            horizontal line), LineWidth, Color
//   Rect     Frame (FrameAll for a plain rectangle), LineWidth, Color, Fill
//   Picture  Image (PNG or JPEG bytes), KeepAspect
//   Barcode  Text (the data, with [expressions]), Barcode, ShowText
struct TPrintObject {
    TObjectKind Kind = TObjectKind::Text;
    QString Name;  // unique within the template; the designer names new objects
    QRectF Rect;   // mm, relative to the band
    QString Text;
    TPrintFont Font;
    THAlign HAlign = THAlign::Left;
    TVAlign VAlign = TVAlign::Center;
    bool WordWrap = false;
    // Display format of the values of the text's expressions: a number pattern ("0.00",
    // "#,##0.00", "0.###") or a date pattern ("yyyy-MM-dd"); empty prints values as they are.
    QString Format;
    int Frame = FrameNone;
    double LineWidth = 0.2;     // mm, for the frame, a line and a rectangle
    QString Color = "#000000";  // text, line and frame colour, "#rrggbb"
    QString Fill;               // background colour, empty for none
    QByteArray Image;
    bool KeepAspect = true;
    TBarcodeType Barcode = TBarcodeType::Code128;
    bool ShowText = true;
    bool operator==(const TPrintObject&) const = default;
};

struct TPrintBand {
    TBandKind Kind = TBandKind::MasterData;
    QString Name;
    double Height = 8;  // mm
    QString DataSet;    // MasterData, DetailData: "d0", "d1" ...
    // GroupHeader: the expression whose value changes between groups ("[d0.ClassName]").
    QString GroupExpression;
    bool StartNewPage = false;  // GroupHeader: each group from a new page
    // DetailData: the key fields relating its rows to the master row (both empty: all rows).
    QString MasterKey;
    QString DetailKey;
    // ColumnHeader, MasterData, ReportSummary: besides its objects the band prints one column
    // per visible field of the first MasterData band's data set, side by side across the
    // printable width (captions, values, and the sums of the amount and quantity fields), so
    // one template prints any list.
    bool AutoColumns = false;
    std::vector<TPrintObject> Objects;
    bool operator==(const TPrintBand&) const = default;
};

struct TPrintPage {
    double Width = 210;  // mm, of the paper as it lies (landscape: the longer side)
    double Height = 297;
    double LeftMargin = 10;
    double TopMargin = 10;
    double RightMargin = 10;
    double BottomMargin = 10;
    double PrintableWidth() const { return Width - LeftMargin - RightMargin; }
    double PrintableHeight() const { return Height - TopMargin - BottomMargin; }
    bool Landscape() const { return Width > Height; }
    bool operator==(const TPrintPage&) const = default;
};

class TPrintTemplate {
public:
    static constexpr int FormatVersion = 1;  // written into every file; newer ones are refused

    QString Title;
    TPrintPage Page;
    std::vector<TPrintBand> Bands;  // in the designer's order, top to bottom

    bool IsEmpty() const { return Bands.empty(); }
    bool operator==(const TPrintTemplate&) const = default;

    // The first band of a kind, nullptr when there is none.
    const TPrintBand* FindBand(TBandKind kind) const;
    // The names of the data sets the bands iterate ("d0", "d1"), in order of first use.
    QStringList DataSetsUsed() const;
    // A name for a new object ("Text1", "Line3") that no object of the template has yet.
    QString NewObjectName(TObjectKind kind) const;
};

// The names written into the XML and shown by the designer.
QString BandKindName(TBandKind kind);      // "MasterData"
QString BandKindCaption(TBandKind kind);   // "主数据"
QString ObjectKindName(TObjectKind kind);  // "Text"
bool BandKindFromName(const QString& name, TBandKind* kind);
bool ObjectKindFromName(const QString& name, TObjectKind* kind);
