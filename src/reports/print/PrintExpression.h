#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TField;

// What the expressions of a print job read: the handed data sets ("d0", "d1" ...), the
// current row of each, the variables, the page numbers and the rows an aggregate adds up.
class TPrintContext {
public:
    virtual ~TPrintContext() = default;
    // The index of a data set by its name (case-insensitive), -1 when there is none.
    virtual int SetIndex(QStringView name) const = 0;
    virtual TDataSet* Set(int index) const = 0;
    // The view row of the set that expressions read now.
    virtual int Row(int index) const = 0;
    virtual void SetRow(int index, int row) = 0;
    // The rows of a set that SUM, COUNT, AVG, MIN and MAX add up where the expression prints
    // (a group, a page, the whole report): calls visit for each.
    virtual void ForEachAggregateRow(int index, const std::function<void(int row)>& visit) = 0;
    // A variable ("u_Company"); false when there is no such variable.
    virtual bool Variable(QStringView name, QString* value) const = 0;
    virtual int PageNo() const = 0;
    virtual int TotalPages() const = 0;
    virtual int LineNo() const = 0;  // the printing row's number within its band, from 1
    virtual QDate Today() const { return QDate::currentDate(); }
};

// One text of a template with its [expressions] compiled once and printed many times.
//
// Inside the brackets:
//   d0.Field, <d0.Field>   a field of a handed data set in its current row
//   u_Company, u.u_Company a variable; "u." with a name that is not a variable gives the name
//   Page#, TotalPages#, Line#, Date, Time
//   123, 1.5, 'text', "text", + - * / (+ joins texts), = <> < > <= >=, parentheses
//   SUM(x), COUNT(x), AVG(x), MIN(x), MAX(x)   over the rows of x's data set where it prints
//   AmountInWords(x)       the amount in Chinese capital numerals (壹佰元整)
//   FormatFloat('#,##0.00', x), FormatDateTime('yyyy-MM-dd', x), IIF(c, a, b)
// "[[" prints "[" and an opening bracket without its closing one prints as it is. A value is
// printed with the text's display format (see FormatValue); an expression that cannot be read
// or evaluated prints "错误: " and the reason in its place.
class TPrintText {
public:
    explicit TPrintText(const QString& text = QString(), const QString& format = QString());
    ~TPrintText();
    TPrintText(TPrintText&&) noexcept;
    TPrintText& operator=(TPrintText&&) noexcept;

    QString Print(TPrintContext& context) const;
    // True when the text holds no expression (it prints as it is).
    bool IsPlain() const;
    // The value of a text that is one expression and nothing else when it is a number (for
    // the spreadsheet of the printed rows, which keeps numbers as numbers); otherwise the
    // printed text.
    QVariant Value(TPrintContext& context) const;

    struct TNode;
    struct TPart;

private:
    std::vector<TPart> parts_;
    QString format_;
};

// A value as printed with a display format: numbers by a pattern ("0.00", "#,##0.00",
// "0.###", with literal text before or after), dates by a Qt date pattern ("yyyy-MM-dd");
// without a format whole numbers print plainly, other numbers with up to 10 decimals, dates
// as yyyy-MM-dd (with the time when it is not midnight).
QString FormatValue(const QVariant& value, const QString& format);
QString FormatNumber(double value, const QString& pattern);

// Evaluates one expression (the inside of the brackets); *error gets the reason of a failure.
QVariant EvaluateExpression(const QString& expression, TPrintContext& context, QString* error);
