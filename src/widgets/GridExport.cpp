#include "widgets/GridExport.h"

#include <xlsxwriter.h>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include "data/DataSet.h"
#include "data/FieldValue.h"
#include "widgets/CellText.h"

namespace {

QString HtmlEscaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool HasRows(const TDataSet* set) {
    return set && set->Active();
}

}  // namespace

QByteArray HtmlTableText(const TExportColumns& columns, const TDataSet* set) {
    QByteArray out;
    auto line = [&out](const QString& text) {
        out += text.toUtf8();
        out += "\r\n";
    };
    auto cell = [&line](const QString& text) {
        line(QLatin1String("<td nowrap>") + HtmlEscaped(text) + QLatin1String("&nbsp;</td>"));
    };
    for (const char* head : {"<html>", "<head>", "<meta charset=\"utf-8\">", "<title></title>",
                             "</head>", "<body>", "<table>", "<tr>"})
        line(QLatin1String(head));
    for (const TExportColumn& c : columns)
        cell(c.Title);
    line(QStringLiteral("</tr>"));
    if (HasRows(set)) {
        const int rows = set->RecordCount();
        for (int r = 0; r < rows; ++r) {
            line(QStringLiteral("<tr>"));
            for (const TExportColumn& c : columns)
                cell(CellText(*c.Field, r));
            line(QStringLiteral("</tr>"));
        }
    }
    for (const char* tail : {"</table>", "</body>", "</html>"})
        line(QLatin1String(tail));
    return out;
}

bool WriteHtmlTable(const QString& path, const TExportColumns& columns, const TDataSet* set,
                    QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(HtmlTableText(columns, set)) < 0 || !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

namespace {

// Excel's display format of a field: the field's number pattern, dates as the program shows
// them.
QByteArray NumberFormatOf(const TField& field, bool withTime) {
    if (field.Kind() == TFieldKind::DateTime)
        return withTime ? "yyyy-mm-dd hh:mm:ss" : "yyyy-mm-dd";
    if (field.Kind() == TFieldKind::Float && !field.DisplayFormat.isEmpty()) {
        QByteArray pattern = field.DisplayFormat.toLatin1();
        if (pattern.endsWith('.'))
            pattern.chop(1);
        return pattern;
    }
    return {};
}

lxw_datetime ExcelDateTime(const QDateTime& dt) {
    lxw_datetime x;
    x.year = dt.date().year();
    x.month = dt.date().month();
    x.day = dt.date().day();
    x.hour = dt.time().hour();
    x.min = dt.time().minute();
    x.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return x;
}

}  // namespace

bool WriteXlsxTable(const QString& path, const TExportColumns& columns, const TDataSet* set,
                    QString* error) {
    // Rows are written in order, so the workbook can stream them to its temporary files
    // instead of holding every cell in memory.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book) {
        if (error)
            *error = QStringLiteral("cannot create workbook");
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* titleFormat = workbook_add_format(book);
    format_set_bold(titleFormat);

    const int n = int(columns.size());
    QList<lxw_format*> formats(n, nullptr), timeFormats(n, nullptr);
    for (int c = 0; c < n; ++c) {
        const TField& field = *columns[c].Field;
        const QByteArray pattern = NumberFormatOf(field, false);
        if (!pattern.isEmpty()) {
            formats[c] = workbook_add_format(book);
            format_set_num_format(formats[c], pattern.constData());
        }
        if (field.Kind() == TFieldKind::DateTime) {
            timeFormats[c] = workbook_add_format(book);
            format_set_num_format(timeFormats[c], NumberFormatOf(field, true).constData());
        }
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].Title.toUtf8().constData(),
                               titleFormat);
    }

    if (HasRows(set)) {
        const int rows = qMin(set->RecordCount(), int(LXW_ROW_MAX) - 1);
        for (int r = 0; r < rows; ++r) {
            const lxw_row_t row = lxw_row_t(r + 1);
            for (int c = 0; c < n; ++c) {
                const TField& field = *columns[c].Field;
                const lxw_col_t col = lxw_col_t(c);
                if (field.IsNullAt(r))
                    continue;
                switch (field.Kind()) {
                    case TFieldKind::Integer:
                        worksheet_write_number(sheet, row, col, double(field.IntegerAt(r)),
                                               formats[c]);
                        break;
                    case TFieldKind::Float: {
                        double v = field.FloatAt(r);
                        worksheet_write_number(sheet, row, col, v, formats[c]);
                        break;
                    }
                    case TFieldKind::DateTime: {
                        const QDateTime dt = FieldValue::DateTimeOfStamp(field.StampAt(r));
                        lxw_datetime x = ExcelDateTime(dt);
                        const bool timed = dt.time() != QTime(0, 0);
                        worksheet_write_datetime(sheet, row, col, &x,
                                                 timed ? timeFormats[c] : formats[c]);
                        break;
                    }
                    case TFieldKind::Boolean:
                        worksheet_write_boolean(sheet, row, col, field.ValueAt(r).toBool(),
                                                nullptr);
                        break;
                    default:
                        worksheet_write_string(sheet, row, col,
                                               CellText(field, r).toUtf8().constData(), nullptr);
                }
            }
        }
    }
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}
