/*
 * Reads and evaluates the bracketed expressions of print texts. TPrintText splits a text into
 * literal parts and "[...]" parts when it is constructed, and TParser compiles each expression
 * once into a tree of TNode; a reading failure is kept as text. Print and Value evaluate the trees
 * against a TPrintContext, which supplies data set rows, variables, the date and the page and line
 * numbers. Failures are thrown as TExprError and become "错误: ..." text in the printed cell, so
 * printing goes on. FormatValue and FormatNumber turn results into text, using a printed field's
 * display format when the text gives none.
 */
#include "reports/print/PrintExpression.h"

#include <QDateTime>
#include <cmath>
#include <stdexcept>

#include "data/DataSet.h"
#include "data/NumberFormats.h"
#include "data/qzLib.h"

namespace {

// A failure while reading or evaluating an expression; its text is printed in the cell.
struct TExprError {
    QString Message;
};

// Marked noreturn so callers need no value after the call.
[[noreturn]] void Fail(const QString& message) {
    throw TExprError{message};
}

// Bool counts as a number, so true adds as 1; text is never a number here, even when it holds
// digits.
bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

// Null and blank text give 0, and other text is trimmed and parsed: " 12.5 " gives 12.5, while
// "abc" fails the expression.
double ToNumber(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (IsNumber(v))
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok) {
        if (v.toString().trimmed().isEmpty())
            return 0;
        Fail(QStringLiteral("\"%1\" 不是数字").arg(v.toString()));
    }
    return d;
}

// Text is true whenever it is non-empty, so "0" is true; null converts to empty text and is false.
bool Truthy(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (IsNumber(v))
        return v.toDouble() != 0;
    return !v.toString().isEmpty();
}

// Whole values below 1e15 print as integers. Other values print with 10 decimals and their
// trailing zeros dropped, so 3.0 gives "3" and 0.1 + 0.2 gives "0.3".
QString PlainNumber(double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    QString s = QString::number(d, 'f', 10);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

}  // namespace

// A node of a compiled expression.
struct TPrintText::TNode {
    enum Kind {
        Const,
        Field,
        Variable,
        UField,
        Page,
        TotalPages,
        Line,
        Date,
        Time,
        Neg,
        Binary,
        Call
    };
    Kind kind = Const;
    QVariant value;     // Const
    QString set, name;  // Field: set and field; Variable/UField: the name; Call: function
    QString op;         // Binary
    std::vector<std::unique_ptr<TNode>> args;
    // A field's set and field as last found (the sets of a print job do not change).
    mutable TDataSet* cachedSet = nullptr;
    mutable TField* cachedField = nullptr;
    mutable int cachedIndex = -1;

    // Looks up the set's index on every call but looks up the field only when the set or its index
    // differs from the cached one. It fails on an unknown set or field and returns the index for
    // the context's row lookup.
    int ResolveField(TPrintContext& c) const {
        const int index = c.SetIndex(set);
        if (index < 0)
            Fail(QStringLiteral("没有数据集 %1").arg(set));
        TDataSet* ds = c.Set(index);
        if (ds != cachedSet || index != cachedIndex) {
            cachedField = ds->FindField(name);
            if (!cachedField)
                Fail(QStringLiteral("数据集 %1 没有字段 %2").arg(set, name));
            cachedSet = ds;
            cachedIndex = index;
        }
        return index;
    }

    // The first field this expression reads (the data set an aggregate runs over).
    const TNode* FirstField() const {
        if (kind == Field)
            return this;
        for (const auto& a : args)
            if (const TNode* f = a->FirstField())
                return f;
        return nullptr;
    }

    QVariant Eval(TPrintContext& c) const;
    QVariant Aggregate(TPrintContext& c) const;
};

QVariant TPrintText::TNode::Eval(TPrintContext& c) const {
    switch (kind) {
        case Const:
            return value;
        case Field: {
            const int index = ResolveField(c);
            const int row = c.Row(index);
            // A row outside the set, for example in an empty set, reads as null.
            if (row < 0 || row >= cachedSet->RecordCount())
                return QVariant();
            return cachedField->ValueAt(row);
        }
        case Variable:
        case UField: {
            QString v;
            if (c.Variable(name, &v))
                return v;
            // A "u." reference that the context does not know prints its own field name; a plain
            // variable that is not known fails.
            if (kind == UField)
                return name;
            Fail(QStringLiteral("未知的变量 %1").arg(name));
        }
        case Page:
            return c.PageNo();
        case TotalPages:
            return c.TotalPages();
        case Line:
            return c.LineNo();
        case Date:
            return c.Today();
        case Time:
            return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        case Neg:
            return -ToNumber(args[0]->Eval(c));
        case Binary: {
            const QVariant a = args[0]->Eval(c);
            const QVariant b = args[1]->Eval(c);
            const QChar o = op[0];
            // Adds when both sides are numbers or null and joins the formatted texts otherwise: 1
            // + 'a' gives "1a", and two texts holding digits are joined, not added.
            if (op == QLatin1String("+")) {
                if ((IsNumber(a) || a.isNull()) && (IsNumber(b) || b.isNull()))
                    return ToNumber(a) + ToNumber(b);
                return FormatValue(a, {}) + FormatValue(b, {});
            }
            if (o == QLatin1Char('-'))
                return ToNumber(a) - ToNumber(b);
            if (o == QLatin1Char('*'))
                return ToNumber(a) * ToNumber(b);
            if (o == QLatin1Char('/')) {
                const double d = ToNumber(b);
                if (d == 0)
                    Fail(QStringLiteral("除数为零"));
                return ToNumber(a) / d;
            }
            int cmp;
            // Numbers and nulls compare by value; anything else compares as formatted text, where
            // "10" sorts before "9".
            if ((IsNumber(a) || a.isNull()) && (IsNumber(b) || b.isNull())) {
                const double x = ToNumber(a), y = ToNumber(b);
                cmp = x < y ? -1 : x > y ? 1 : 0;
            } else {
                cmp = FormatValue(a, {}).compare(FormatValue(b, {}));
            }
            if (op == QLatin1String("="))
                return cmp == 0;
            if (op == QLatin1String("<>"))
                return cmp != 0;
            if (op == QLatin1String("<"))
                return cmp < 0;
            if (op == QLatin1String(">"))
                return cmp > 0;
            if (op == QLatin1String("<="))
                return cmp <= 0;
            // The parser builds only six comparison operators, so the remaining case is ">=".
            return cmp >= 0;
        }
        case Call: {
            // Function names match regardless of letter case.
            const QString f = name.toUpper();
            if (f == QLatin1String("SUM") || f == QLatin1String("COUNT") ||
                f == QLatin1String("AVG") || f == QLatin1String("MIN") || f == QLatin1String("MAX"))
                return Aggregate(c);
            if (f == QLatin1String("AMOUNTINWORDS")) {
                const double d = ToNumber(args[0]->Eval(c));
                // A negative amount is written as "负" followed by the words for its absolute
                // value.
                if (d < 0)
                    return QStringLiteral("负") + AmountInWords(-d);
                if (d >= 1e13)
                    Fail(QStringLiteral("金额太大,无法写成大写"));
                return AmountInWords(d);
            }
            if (f == QLatin1String("FORMATFLOAT"))
                return FormatNumber(ToNumber(args[1]->Eval(c)), args[0]->Eval(c).toString());
            if (f == QLatin1String("FORMATDATETIME"))
                return FormatValue(args[1]->Eval(c), args[0]->Eval(c).toString());
            if (f == QLatin1String("IIF"))
                return Truthy(args[0]->Eval(c)) ? args[1]->Eval(c) : args[2]->Eval(c);
            Fail(QStringLiteral("未知的函数 %1").arg(name));
        }
    }
    return {};
}

// Visits each row that ForEachAggregateRow gives for the first field's set and folds the values
// into the sum, count, minimum and maximum. Example: rows of 3, 5 and 4 give SUM 12, COUNT 3, AVG
// 4, MIN 3 and MAX 5. With no rows every result is 0.
QVariant TPrintText::TNode::Aggregate(TPrintContext& c) const {
    const QString f = name.toUpper();
    const TNode* field = args[0]->FirstField();
    if (!field)
        Fail(QStringLiteral("%1 的参数要有数据集的字段,如 %1(<d1.Fund>)").arg(name));
    const int index = field->ResolveField(c);
    const int saved = c.Row(index);
    // A bare field reads its float column straight from the cached field that ResolveField just
    // set; any other argument moves the set's current row and evaluates the whole tree.
    const bool direct = args[0].get() == field;  // a bare field: read it without evaluating
    double sum = 0, low = 0, high = 0;
    int count = 0;
    try {
        c.ForEachAggregateRow(index, [&](int row) {
            double v;
            if (direct) {
                v = field->cachedField->FloatAt(row);
            } else {
                c.SetRow(index, row);
                v = ToNumber(args[0]->Eval(c));
            }
            low = count == 0 ? v : qMin(low, v);
            high = count == 0 ? v : qMax(high, v);
            sum += v;
            ++count;
        });
    } catch (...) {
        c.SetRow(index, saved);
        throw;
    }
    c.SetRow(index, saved);
    if (f == QLatin1String("COUNT"))
        return count;
    if (f == QLatin1String("AVG"))
        return count ? sum / count : 0.0;
    if (f == QLatin1String("MIN"))
        return low;
    if (f == QLatin1String("MAX"))
        return high;
    return sum;
}

namespace {

using TNode = TPrintText::TNode;
using TNodePtr = std::unique_ptr<TNode>;

TNodePtr MakeNode(TNode::Kind kind) {
    auto n = std::make_unique<TNode>();
    n->kind = kind;
    return n;
}

// Recursive descent over the text of one expression.
class TParser {
public:
    explicit TParser(QStringView text) : s_(text) {}

    // The whole text must be consumed, otherwise the unread rest is reported.
    TNodePtr ParseAll() {
        TNodePtr n = Comparison();
        Skip();
        if (p_ < s_.size())
            Fail(QStringLiteral("无法识别 \"%1\"").arg(s_.mid(p_).toString()));
        return n;
    }

private:
    void Skip() {
        while (p_ < s_.size() && s_[p_].isSpace())
            ++p_;
    }
    bool Peek(QLatin1String t) {
        Skip();
        return s_.mid(p_).startsWith(t);
    }
    bool Take(QLatin1String t) {
        if (!Peek(t))
            return false;
        p_ += t.size();
        return true;
    }
    static TNodePtr Binary(const QString& op, TNodePtr a, TNodePtr b) {
        TNodePtr n = MakeNode(TNode::Binary);
        n->op = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    TNodePtr Comparison() {
        TNodePtr left = Sum();
        // Two-character operators are tried first so that "<>" is not read as "<" followed by ">".
        static const char* const ops[] = {"<>", "<=", ">=", "=", "<", ">"};
        for (const char* op : ops)
            if (Take(QLatin1String(op)))
                return Binary(QLatin1String(op), std::move(left), Sum());
        return left;
    }
    TNodePtr Sum() {
        TNodePtr left = Product();
        // Left-associative: 10 - 3 - 2 reads as (10 - 3) - 2 = 5.
        for (;;) {
            if (Take(QLatin1String("+")))
                left = Binary(QStringLiteral("+"), std::move(left), Product());
            else if (Take(QLatin1String("-")))
                left = Binary(QStringLiteral("-"), std::move(left), Product());
            else
                return left;
        }
    }
    TNodePtr Product() {
        TNodePtr left = Unary();
        for (;;) {
            if (Take(QLatin1String("*")))
                left = Binary(QStringLiteral("*"), std::move(left), Unary());
            else if (Take(QLatin1String("/")))
                left = Binary(QStringLiteral("/"), std::move(left), Unary());
            else
                return left;
        }
    }
    // Unary minus binds tighter than * and /: -2*3 reads as (−2) × 3.
    TNodePtr Unary() {
        if (Take(QLatin1String("-"))) {
            TNodePtr n = MakeNode(TNode::Neg);
            n->args.push_back(Unary());
            return n;
        }
        return Primary();
    }
    static bool NameChar(QChar c) {
        // "#" counts as a name character so that Page#, TotalPages# and Line# read as single
        // names.
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
    }
    QString Name() {
        Skip();
        const qsizetype start = p_;
        // Dots are allowed inside names so that "d0.Code" reads as one reference.
        while (p_ < s_.size() && (NameChar(s_[p_]) || s_[p_] == QLatin1Char('.')))
            ++p_;
        return s_.mid(start, p_ - start).toString();
    }

    TNodePtr Reference(const QString& name) {
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        // The text before the first dot is the set and the rest is the field; the set "u", in any
        // letter case, makes a variable lookup with a fallback. A name that starts with a dot
        // falls through to the builtins and variables.
        if (dot > 0) {
            const QString set = name.left(dot), field = name.mid(dot + 1);
            if (field.isEmpty())
                Fail(QStringLiteral("\"%1\" 缺少字段名").arg(name));
            TNodePtr n =
                MakeNode(set.compare(QLatin1String("u"), Qt::CaseInsensitive) == 0 ? TNode::UField
                                                                                   : TNode::Field);
            n->set = set;
            n->name = field;
            return n;
        }
        static const struct {
            const char* name;
            TNode::Kind kind;
        } builtins[] = {{"Page#", TNode::Page},
                        {"TotalPages#", TNode::TotalPages},
                        {"Line#", TNode::Line},
                        {"Date", TNode::Date},
                        {"Time", TNode::Time}};
        for (const auto& b : builtins)
            if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
                return MakeNode(b.kind);
        TNodePtr n = MakeNode(TNode::Variable);
        n->name = name;
        return n;
    }

    TNodePtr Primary() {
        Skip();
        if (p_ >= s_.size())
            Fail(QStringLiteral("表达式不完整"));
        const QChar c = s_[p_];
        if (c == QLatin1Char('(')) {
            ++p_;
            TNodePtr n = Comparison();
            if (!Take(QLatin1String(")")))
                Fail(QStringLiteral("缺少 \")\""));
            return n;
        }
        // A "<" only opens a reference where an operand is expected, so after an operand it still
        // reads as a comparison.
        if (c == QLatin1Char('<')) {  // <d0.Field>
            ++p_;
            const QString name = Name();
            if (name.isEmpty() || !Take(QLatin1String(">")))
                Fail(QStringLiteral("字段引用要写成 <d0.字段名>"));
            return Reference(name);
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            ++p_;
            for (;;) {
                if (p_ >= s_.size())
                    Fail(QStringLiteral("文字缺少结束的引号"));
                if (s_[p_] == c) {
                    // A doubled quote inside a literal stands for one quote: 'it''s' gives it's.
                    if (p_ + 1 < s_.size() && s_[p_ + 1] == c) {
                        text += c;
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    break;
                }
                text += s_[p_++];
            }
            TNodePtr n = MakeNode(TNode::Const);
            n->value = text;
            return n;
        }
        // Only digits and dots are read, so there are no signs or exponents, and "1.2.3" fails to
        // parse.
        if (c.isDigit() || c == QLatin1Char('.')) {
            const qsizetype start = p_;
            while (p_ < s_.size() && (s_[p_].isDigit() || s_[p_] == QLatin1Char('.')))
                ++p_;
            bool ok = false;
            const double d = s_.mid(start, p_ - start).toDouble(&ok);
            if (!ok)
                Fail(QStringLiteral("\"%1\" 不是数字").arg(s_.mid(start, p_ - start).toString()));
            TNodePtr n = MakeNode(TNode::Const);
            n->value = d;
            return n;
        }
        const QString name = Name();
        if (name.isEmpty())
            Fail(QStringLiteral("无法识别 \"%1\"").arg(s_.mid(p_).toString()));
        // A name without "(" is a reference, so d0.Code and Date work without angle brackets.
        if (!Take(QLatin1String("(")))
            return Reference(name);
        TNodePtr n = MakeNode(TNode::Call);
        n->name = name;
        if (!Take(QLatin1String(")"))) {
            do
                n->args.push_back(Comparison());
            while (Take(QLatin1String(",")));
            if (!Take(QLatin1String(")")))
                Fail(QStringLiteral("缺少 \")\""));
        }
        static const struct {
            const char* name;
            int args;
        } functions[] = {
            {"SUM", 1}, {"COUNT", 1},         {"AVG", 1},         {"MIN", 1},
            {"MAX", 1}, {"AmountInWords", 1}, {"FormatFloat", 2}, {"FormatDateTime", 2},
            {"IIF", 3}};
        // Names and argument counts are checked while reading, so evaluation can index args
        // without checking them.
        for (const auto& f : functions)
            if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) {
                if (int(n->args.size()) != f.args)
                    Fail(QStringLiteral("函数 %1 要 %2 个参数").arg(name).arg(f.args));
                return n;
            }
        Fail(QStringLiteral("未知的函数 %1").arg(name));
    }

    // Only a view of the text: the text must outlive the parser, which holds for the temporary
    // parsers used here.
    QStringView s_;
    qsizetype p_ = 0;
};

QString ErrorText(const QString& message) {
    return QStringLiteral("错误: ") + message;
}

}  // namespace

// A piece of a text: literal text, or an expression (or the error that reading it gave).
struct TPrintText::TPart {
    // A part with neither a node nor an error is literal text; an error means reading the
    // expression failed.
    QString text;  // the literal, or the expression's source
    TNodePtr node;
    QString error;
};

// "[[" gives a literal "[", a "]" inside quotes does not close an expression, and a "[" that is
// never closed leaves the rest as literal text. Example: "a [[b] [x]" gives the literal "a [b] "
// and then the expression x.
TPrintText::TPrintText(const QString& text, const QString& format) : format_(format) {
    QString literal;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('[')) {
            literal += c;
            continue;
        }
        if (i + 1 < n && text[i + 1] == QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // The closing bracket outside quotes.
        qsizetype j = i + 1;
        QChar quote;
        for (; j < n; ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == QLatin1Char('\'') || d == QLatin1Char('"')) {
                quote = d;
            } else if (d == QLatin1Char(']')) {
                break;
            }
        }
        if (j >= n) {
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty())
            parts_.push_back(TPart{literal, nullptr, {}});
        literal.clear();
        TPart part{text.mid(i + 1, j - i - 1), nullptr, {}};
        try {
            // A reading failure is stored and printed in place of the part each time the text
            // prints.
            part.node = TParser(part.text).ParseAll();
        } catch (const TExprError& e) {
            part.error = ErrorText(e.Message);
        }
        parts_.push_back(std::move(part));
        // Continues after the closing bracket.
        i = j;
    }
    if (!literal.isEmpty())
        parts_.push_back(TPart{literal, nullptr, {}});
}

TPrintText::~TPrintText() = default;
TPrintText::TPrintText(TPrintText&&) noexcept = default;
TPrintText& TPrintText::operator=(TPrintText&&) noexcept = default;

bool TPrintText::IsPlain() const {
    for (const TPart& p : parts_)
        if (p.node || !p.error.isEmpty())
            return false;
    return true;
}

namespace {

// The value of one part with the format it prints with: the text's, else a printed field's.
QVariant PartValue(const TPrintText::TPart& p, TPrintContext& c, const QString& format,
                   QString* usedFormat) {
    QVariant v = p.node->Eval(c);
    *usedFormat = format;
    if (format.isEmpty() && p.node->kind == TNode::Field && p.node->cachedField)
        *usedFormat = p.node->cachedField->DisplayFormat;
    return v;
}

}  // namespace

// Errors are caught per part, so one failing expression leaves the other parts of the text intact.
QString TPrintText::Print(TPrintContext& c) const {
    QString out;
    for (const TPart& p : parts_) {
        if (!p.error.isEmpty()) {
            out += p.error;
        } else if (!p.node) {
            out += p.text;
        } else {
            try {
                QString format;
                const QVariant v = PartValue(p, c, format_, &format);
                out += FormatValue(v, format);
            } catch (const TExprError& e) {
                out += ErrorText(e.Message);
            } catch (const std::exception& e) {
                out += ErrorText(QString::fromLocal8Bit(e.what()));
            }
        }
    }
    return out;
}

QVariant TPrintText::Value(TPrintContext& c) const {
    // A text that is exactly one expression gives numbers as doubles, Bool excluded, and other
    // values as formatted text. Any failure falls back to Print, which yields the error text.
    if (parts_.size() == 1 && parts_[0].node) {
        try {
            QString format;
            const QVariant v = PartValue(parts_[0], c, format_, &format);
            if (IsNumber(v) && v.typeId() != QMetaType::Bool)
                return v.toDouble();
            return FormatValue(v, format);
        } catch (...) {
        }
    }
    return Print(c);
}

// The first run of "#0,." characters in the pattern is the number body; the text before and after
// it is kept. Zeros and hashes after the point give the decimals, and as many trailing zeros as
// there are hashes are dropped. Examples: "0.####" turns 2.5 into "2.5", "0.00##" turns 3 into
// "3.00", and "#,##0.00" turns 1234.5 into "1,234.50".
QString FormatNumber(double value, const QString& pattern) {
    static const QString numberChars = QStringLiteral("#0,.");
    qsizetype start = 0;
    while (start < pattern.size() && !numberChars.contains(pattern[start]))
        ++start;
    qsizetype end = start;
    while (end < pattern.size() && numberChars.contains(pattern[end]))
        ++end;
    if (start == end)
        return PlainNumber(value);
    const QString body = pattern.mid(start, end - start);
    const qsizetype dot = body.indexOf(QLatin1Char('.'));
    int required = 0, optional = 0;
    if (dot >= 0)
        for (QChar c : body.mid(dot + 1)) {
            if (c == QLatin1Char('0'))
                ++required;
            else if (c == QLatin1Char('#'))
                ++optional;
        }
    const int decimals = required + optional;
    const double rounded = RoundWith(value, NumberFormatOf(decimals));
    QString digits = QString::number(std::fabs(rounded), 'f', decimals);
    if (optional > 0) {
        int drop = 0;
        while (drop < optional && digits.endsWith(QLatin1Char('0'))) {
            digits.chop(1);
            ++drop;
        }
        if (digits.endsWith(QLatin1Char('.')))
            digits.chop(1);
    }
    if (body.left(dot < 0 ? body.size() : dot).contains(QLatin1Char(','))) {
        const qsizetype point = digits.indexOf(QLatin1Char('.'));
        // Separators are inserted every three digits leftwards from the integer part's end:
        // "1234567.00" becomes "1,234,567.00". The digits hold the absolute value, so a sign never
        // counts.
        for (qsizetype i = (point < 0 ? digits.size() : point) - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(','));
    }
    // The sign follows the rounded value, so −0.001 formatted with "0.00" prints as "0.00" without
    // a minus, and the minus goes after any prefix text.
    const bool negative = rounded < 0;
    return pattern.left(start) + (negative ? QStringLiteral("-") : QString()) + digits +
           pattern.mid(end);
}

// Null prints empty and Bool as 是 or 否. Dates default to yyyy-MM-dd, and a date-time at midnight
// prints as its date only. Numbers print plainly or by the pattern, and anything else prints as
// text.
QString FormatValue(const QVariant& value, const QString& format) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
        case QMetaType::QDate:
            return value.toDate().toString(format.isEmpty() ? QStringLiteral("yyyy-MM-dd")
                                                            : format);
        case QMetaType::QDateTime: {
            const QDateTime t = value.toDateTime();
            if (!format.isEmpty())
                return t.toString(format);
            return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("yyyy-MM-dd"))
                                           : t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        }
        default:
            break;
    }
    if (IsNumber(value))
        return format.isEmpty() ? PlainNumber(value.toDouble())
                                : FormatNumber(value.toDouble(), format);
    return value.toString();
}

// The whole string is one expression without surrounding brackets. On failure the result is null
// and the message goes to error when it is given.
QVariant EvaluateExpression(const QString& expression, TPrintContext& context, QString* error) {
    try {
        return TParser(expression).ParseAll()->Eval(context);
    } catch (const TExprError& e) {
        if (error)
            *error = e.Message;
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
    }
    return {};
}
