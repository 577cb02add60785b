#include "AdminCommand.h"
#include "AdminConnection.h"
#include "AdminOutput.h"
#include "data/Abort.h"
#include "data/DataSet.h"
#include "data/Database.h"
#include "data/LoadAppSettings.h"
#include "widgets/DataExport.h"

namespace {

const QStringList kExportOptions = {QStringLiteral("report"), QStringLiteral("format"),
                                    QStringLiteral("encoding")};

}  // namespace

int RunExport(const TAdminArgs& args) {
    TExportFormat format;
    const QString formatName = args.Options.value(QStringLiteral("format"));
    if (!ExportFormatByName(formatName, &format))
        return Fail(QStringLiteral("export: unknown format %1; one of csv, txt, html, xls, xlsx")
                        .arg(formatName));
    TTextEncoding encoding = TTextEncoding::Gbk;
    const QString encodingName =
        args.Options.value(QStringLiteral("encoding"), QStringLiteral("gbk")).toLower();
    if (encodingName == QLatin1String("utf8") || encodingName == QLatin1String("utf-8"))
        encoding = TTextEncoding::Utf8;
    else if (encodingName != QLatin1String("gbk"))
        return Fail(QStringLiteral("export: unknown encoding %1; gbk or utf8").arg(encodingName));
    const QString report = args.Options.value(QStringLiteral("report"));
    if (!CheckAdminReportOptions(args, report, kExportOptions))
        return 1;
    TDatabase& db = AppDatabase();
    if (!ConnectWorkingDatabase(db, args.Positional.value(0)))
        return 1;
    try {
        LoadAppSettings();
        const std::unique_ptr<TDataSet> set = AdminReport(db, args, report, kExportOptions);
        if (!set)
            return 1;
        // The columns the report shows, in field order, titled as the program shows them.
        QList<int> shown;
        for (int i = 0; i < set->FieldCount(); ++i)
            if (set->Field(i)->Visible)
                shown << i;
        QString error;
        bool lossy = false;
        if (!ExportDataSet(*set, ExportColumnsOf(*set, shown), format, encoding,
                           args.Positional.value(1), &error, &lossy))
            return Fail(
                QStringLiteral("export: cannot write %1: %2").arg(args.Positional.value(1), error));
        if (lossy)
            PrintErr(
                QStringLiteral("warning: some characters have no GBK code and were written "
                               "as a substitute; --encoding utf8 keeps them"));
        return 0;
    } catch (const EDatabaseError& e) {
        return Fail(e.Message());
    } catch (const EAbort&) {
        return 1;
    }
}
