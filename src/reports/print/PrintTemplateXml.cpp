/*
 * Converts a template to and from its XML form. Write emits the root with the format version, one
 * Page element, one Band element per band, and for each object an element named by its kind,
 * writing most style attributes only when they differ from a default-constructed object. TReader
 * reverses this, filling absent attributes with those same defaults, and stops at the first error
 * it raises on its QXmlStreamReader. Read turns that error's message and position into the
 * caller's text and replaces the caller's template only after the whole document has been read.
 */
#include "reports/print/PrintTemplateXml.h"

#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace PrintTemplateXml {

namespace {

const QString kRoot = QStringLiteral("LumoraReport");

// Shortest text that reads back as the same double, so 0.2 is written as "0.2"; QString::number
// always uses '.' whatever the locale, so files read the same everywhere.
QString Num(double v) {
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// These tables are indexed by the enum value and must keep the order of THAlign, TVAlign and
// TBarcodeType; Pick maps stored text back to that index.
const char* const kHAlign[] = {"left", "center", "right"};
const char* const kVAlign[] = {"top", "center", "bottom"};
const char* const kBarcode[] = {"code128", "qr", "ean13", "code39"};

// Letters come in the fixed order L, T, R, B: FrameAll gives "LTRB", FrameNone an empty string
// (and the attribute is then not written).
QString FrameText(int frame) {
    QString s;
    if (frame & FrameLeft)
        s += QLatin1Char('L');
    if (frame & FrameTop)
        s += QLatin1Char('T');
    if (frame & FrameRight)
        s += QLatin1Char('R');
    if (frame & FrameBottom)
        s += QLatin1Char('B');
    return s;
}

// Case-insensitive, unknown characters are skipped and repeats are harmless: "tb" and "TBt" both
// give FrameTop | FrameBottom, which is 10.
int FrameOf(const QString& s) {
    int frame = FrameNone;
    for (QChar c : s) {
        switch (c.toUpper().unicode()) {
            case 'L':
                frame |= FrameLeft;
                break;
            case 'T':
                frame |= FrameTop;
                break;
            case 'R':
                frame |= FrameRight;
                break;
            case 'B':
                frame |= FrameBottom;
                break;
            default:
                break;
        }
    }
    return frame;
}

void WriteObject(QXmlStreamWriter& w, const TPrintObject& o) {
    // The reference for omitted attributes: ReadObject starts from the same defaults, so leaving
    // an equal value out still reads back equal.
    static const TPrintObject def;
    w.writeStartElement(ObjectKindName(o.Kind));
    if (!o.Name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), o.Name);
    // The rectangle is written for every object, even when it is all zero.
    w.writeAttribute(QStringLiteral("x"), Num(o.Rect.x()));
    w.writeAttribute(QStringLiteral("y"), Num(o.Rect.y()));
    w.writeAttribute(QStringLiteral("w"), Num(o.Rect.width()));
    w.writeAttribute(QStringLiteral("h"), Num(o.Rect.height()));
    // Writes an attribute only when `differs`; the boolean flags are written only when they are
    // not their default, so the reader treats an absent flag as the default.
    auto put = [&](const char* name, const QString& value, bool differs) {
        if (differs)
            w.writeAttribute(QLatin1String(name), value);
    };
    const bool text = o.Kind == TObjectKind::Text;
    const bool barcode = o.Kind == TObjectKind::Barcode;
    // Font attributes belong to texts and barcodes only; frame, line width, colour and fill are
    // written for every kind.
    if (text || barcode) {
        put("font", o.Font.Family, o.Font.Family != def.Font.Family);
        put("size", Num(o.Font.PointSize), o.Font.PointSize != def.Font.PointSize);
        put("bold", QStringLiteral("1"), o.Font.Bold);
        put("italic", QStringLiteral("1"), o.Font.Italic);
        put("underline", QStringLiteral("1"), o.Font.Underline);
    }
    if (text) {
        put("align", QLatin1String(kHAlign[int(o.HAlign)]), o.HAlign != def.HAlign);
        put("valign", QLatin1String(kVAlign[int(o.VAlign)]), o.VAlign != def.VAlign);
        put("wrap", QStringLiteral("1"), o.WordWrap);
        put("format", o.Format, !o.Format.isEmpty());
    }
    put("frame", FrameText(o.Frame), o.Frame != FrameNone);
    put("lineWidth", Num(o.LineWidth), o.LineWidth != def.LineWidth);
    put("color", o.Color, o.Color != def.Color);
    put("fill", o.Fill, !o.Fill.isEmpty());
    if (o.Kind == TObjectKind::Picture)
        put("keepAspect", QStringLiteral("0"), !o.KeepAspect);
    if (barcode) {
        // The barcode type is written even at its default.
        w.writeAttribute(QStringLiteral("type"), QLatin1String(kBarcode[int(o.Barcode)]));
        put("showText", QStringLiteral("0"), !o.ShowText);
    }
    // A picture's bytes go in as base64 text; any other object holds its text, and an empty text
    // writes no content, which reads back as an empty string.
    if (o.Kind == TObjectKind::Picture)
        w.writeCharacters(QString::fromLatin1(o.Image.toBase64()));
    else if (!o.Text.isEmpty())
        w.writeCharacters(o.Text);
    w.writeEndElement();
}

// Exact, case-sensitive match; on false *index is left as it was.
template <size_t N>
bool Pick(const char* const (&names)[N], const QString& value, int* index) {
    for (size_t i = 0; i < N; ++i)
        if (value == QLatin1String(names[i])) {
            *index = int(i);
            return true;
        }
    return false;
}

// Reads the XML into a template; any fault raises the reader's error with a message.
class TReader {
public:
    explicit TReader(const QByteArray& bytes) : r_(bytes) {}

    // An XML fault met while looking for the root already carries its own message, which is kept
    // rather than replaced. The version must be an integer from 1 to FormatVersion.
    bool Read(TPrintTemplate* t) {
        if (!r_.readNextStartElement() || r_.name() != kRoot) {
            if (!r_.hasError())
                r_.raiseError(QStringLiteral("不是本程序的报表模板"));
            return false;
        }
        const QXmlStreamAttributes a = r_.attributes();
        bool ok = false;
        const int version = a.value(QStringLiteral("version")).toInt(&ok);
        if (!ok || version < 1) {
            r_.raiseError(QStringLiteral("模板没有有效的格式版本"));
            return false;
        }
        if (version > TPrintTemplate::FormatVersion) {
            r_.raiseError(QStringLiteral("模板格式版本%1比本程序认识的版本%2新,请升级程序")
                              .arg(version)
                              .arg(TPrintTemplate::FormatVersion));
            return false;
        }
        t->Title = a.value(QStringLiteral("title")).toString();
        // Bands are appended in document order, which keeps them top to bottom. A second Page
        // element overrides only the attributes it gives, because ReadPage uses the current values
        // as defaults.
        while (r_.readNextStartElement()) {
            if (r_.name() == QLatin1String("Page")) {
                ReadPage(&t->Page);
            } else if (r_.name() == QLatin1String("Band")) {
                TPrintBand band;
                if (!ReadBand(&band))
                    return false;
                t->Bands.push_back(std::move(band));
            } else {
                r_.raiseError(QStringLiteral("未知的元素 %1").arg(r_.name().toString()));
                return false;
            }
        }
        // ReadPage and ReadObject raise errors without returning false; once an error is set
        // readNextStartElement returns false, so this final check reports them.
        return !r_.hasError();
    }

    QString Error() const {
        return QStringLiteral("%1 (第%2行第%3列)")
            .arg(r_.errorString())
            .arg(r_.lineNumber())
            .arg(r_.columnNumber());
    }

private:
    // An absent or empty attribute gives `def`. A value that is not a number raises the error but
    // still returns `def`, so the caller goes on and the read fails afterwards.
    double Number(const QXmlStreamAttributes& a, const char* name, double def) {
        const QStringView v = a.value(QLatin1String(name));
        if (v.isEmpty())
            return def;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            r_.raiseError(QStringLiteral("属性 %1 的值 \"%2\" 不是数字")
                              .arg(QLatin1String(name), v.toString()));
        return ok ? d : def;
    }

    // The current values serve as defaults. For example, width 210 with left 10 and right 200
    // leaves a printable width of 0, which is refused. Child elements of Page are skipped.
    void ReadPage(TPrintPage* p) {
        const QXmlStreamAttributes a = r_.attributes();
        p->Width = Number(a, "width", p->Width);
        p->Height = Number(a, "height", p->Height);
        p->LeftMargin = Number(a, "left", p->LeftMargin);
        p->TopMargin = Number(a, "top", p->TopMargin);
        p->RightMargin = Number(a, "right", p->RightMargin);
        p->BottomMargin = Number(a, "bottom", p->BottomMargin);
        if (p->Width <= 0 || p->Height <= 0 || p->PrintableWidth() <= 0 ||
            p->PrintableHeight() <= 0)
            r_.raiseError(QStringLiteral("页面尺寸或边距无效"));
        r_.skipCurrentElement();
    }

    bool ReadBand(TPrintBand* b) {
        const QXmlStreamAttributes a = r_.attributes();
        const QString kind = a.value(QStringLiteral("kind")).toString();
        if (!BandKindFromName(kind, &b->Kind)) {
            r_.raiseError(QStringLiteral("未知的区域类型 \"%1\"").arg(kind));
            return false;
        }
        b->Name = a.value(QStringLiteral("name")).toString();
        // Height 0 is accepted; only a negative height is refused.
        b->Height = Number(a, "height", b->Height);
        b->DataSet = a.value(QStringLiteral("dataSet")).toString();
        b->GroupExpression = a.value(QStringLiteral("group")).toString();
        // Only "1" counts as set; any other value, "true" included, reads as false.
        b->StartNewPage = a.value(QStringLiteral("newPage")) == QLatin1String("1");
        b->MasterKey = a.value(QStringLiteral("masterKey")).toString();
        b->DetailKey = a.value(QStringLiteral("detailKey")).toString();
        b->AutoColumns = a.value(QStringLiteral("autoColumns")) == QLatin1String("1");
        if (b->Height < 0)
            r_.raiseError(QStringLiteral("区域高度无效"));
        // The loop stops at the first error, including one raised by Number above or by a previous
        // ReadObject.
        while (!r_.hasError() && r_.readNextStartElement()) {
            TPrintObject o;
            if (!ObjectKindFromName(r_.name().toString(), &o.Kind)) {
                r_.raiseError(QStringLiteral("未知的对象 %1").arg(r_.name().toString()));
                return false;
            }
            ReadObject(&o);
            b->Objects.push_back(std::move(o));
        }
        return !r_.hasError();
    }

    void ReadObject(TPrintObject* o) {
        const QXmlStreamAttributes a = r_.attributes();
        auto text = [&](const char* name) { return a.value(QLatin1String(name)).toString(); };
        // An absent or empty attribute gives the default; otherwise only "1" is true.
        auto flag = [&](const char* name, bool def) {
            const QStringView v = a.value(QLatin1String(name));
            return v.isEmpty() ? def : v == QLatin1String("1");
        };
        o->Name = text("name");
        o->Rect =
            QRectF(Number(a, "x", 0), Number(a, "y", 0), Number(a, "w", 0), Number(a, "h", 0));
        // Font family and colour are replaced only when their attribute is present, so an absent
        // one keeps the default, whereas an absent format or fill reads as empty.
        if (a.hasAttribute(QStringLiteral("font")))
            o->Font.Family = text("font");
        o->Font.PointSize = Number(a, "size", o->Font.PointSize);
        o->Font.Bold = flag("bold", false);
        o->Font.Italic = flag("italic", false);
        o->Font.Underline = flag("underline", false);
        int index = 0;
        if (a.hasAttribute(QStringLiteral("align"))) {
            if (!Pick(kHAlign, text("align"), &index))
                r_.raiseError(QStringLiteral("未知的对齐方式 \"%1\"").arg(text("align")));
            o->HAlign = THAlign(index);
        }
        if (a.hasAttribute(QStringLiteral("valign"))) {
            if (!Pick(kVAlign, text("valign"), &index))
                r_.raiseError(QStringLiteral("未知的对齐方式 \"%1\"").arg(text("valign")));
            o->VAlign = TVAlign(index);
        }
        o->WordWrap = flag("wrap", false);
        o->Format = text("format");
        o->Frame = FrameOf(text("frame"));
        o->LineWidth = Number(a, "lineWidth", o->LineWidth);
        if (a.hasAttribute(QStringLiteral("color")))
            o->Color = text("color");
        o->Fill = text("fill");
        o->KeepAspect = flag("keepAspect", true);
        if (a.hasAttribute(QStringLiteral("type"))) {
            if (!Pick(kBarcode, text("type"), &index))
                r_.raiseError(QStringLiteral("未知的条码类型 \"%1\"").arg(text("type")));
            o->Barcode = TBarcodeType(index);
        }
        o->ShowText = flag("showText", true);
        // Leaves the element's content unread after an error; the band loop then ends on hasError.
        if (r_.hasError())
            return;
        // Reading the text also consumes the object's end element, so the band loop's next
        // readNextStartElement finds the following object.
        const QString content = r_.readElementText();
        if (o->Kind == TObjectKind::Picture)
            o->Image = QByteArray::fromBase64(content.toLatin1());
        else
            o->Text = content;
    }

    QXmlStreamReader r_;
};

}  // namespace

// Page attributes and band heights are always written, even at their defaults; optional band
// attributes are written only when set.
QByteArray Write(const TPrintTemplate& t) {
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    w.writeAttribute(QStringLiteral("version"), QString::number(TPrintTemplate::FormatVersion));
    if (!t.Title.isEmpty())
        w.writeAttribute(QStringLiteral("title"), t.Title);
    w.writeStartElement(QStringLiteral("Page"));
    w.writeAttribute(QStringLiteral("width"), Num(t.Page.Width));
    w.writeAttribute(QStringLiteral("height"), Num(t.Page.Height));
    w.writeAttribute(QStringLiteral("left"), Num(t.Page.LeftMargin));
    w.writeAttribute(QStringLiteral("top"), Num(t.Page.TopMargin));
    w.writeAttribute(QStringLiteral("right"), Num(t.Page.RightMargin));
    w.writeAttribute(QStringLiteral("bottom"), Num(t.Page.BottomMargin));
    w.writeEndElement();
    for (const TPrintBand& b : t.Bands) {
        w.writeStartElement(QStringLiteral("Band"));
        w.writeAttribute(QStringLiteral("kind"), BandKindName(b.Kind));
        if (!b.Name.isEmpty())
            w.writeAttribute(QStringLiteral("name"), b.Name);
        w.writeAttribute(QStringLiteral("height"), Num(b.Height));
        if (!b.DataSet.isEmpty())
            w.writeAttribute(QStringLiteral("dataSet"), b.DataSet);
        if (!b.GroupExpression.isEmpty())
            w.writeAttribute(QStringLiteral("group"), b.GroupExpression);
        if (b.StartNewPage)
            w.writeAttribute(QStringLiteral("newPage"), QStringLiteral("1"));
        if (!b.MasterKey.isEmpty())
            w.writeAttribute(QStringLiteral("masterKey"), b.MasterKey);
        if (!b.DetailKey.isEmpty())
            w.writeAttribute(QStringLiteral("detailKey"), b.DetailKey);
        if (b.AutoColumns)
            w.writeAttribute(QStringLiteral("autoColumns"), QStringLiteral("1"));
        for (const TPrintObject& o : b.Objects)
            WriteObject(w, o);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

// Empty bytes give an empty template and true, leaving *error untouched. Parsing goes into a local
// template, so on failure *report keeps its old value; `error` may be null.
bool Read(const QByteArray& bytes, TPrintTemplate* report, QString* error) {
    if (bytes.isEmpty()) {
        *report = TPrintTemplate();
        return true;
    }
    TPrintTemplate t;
    TReader reader(bytes);
    if (!reader.Read(&t)) {
        if (error)
            *error = QStringLiteral("不是有效的报表模板: %1").arg(reader.Error());
        return false;
    }
    *report = std::move(t);
    return true;
}

// Checks only the name of the first element, not the version or the rest of the document, so Read
// can still refuse bytes that pass.
bool LooksLikeTemplate(const QByteArray& bytes) {
    QXmlStreamReader r(bytes);
    return r.readNextStartElement() && r.name() == kRoot;
}

}  // namespace PrintTemplateXml
