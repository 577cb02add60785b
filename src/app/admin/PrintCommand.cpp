#include <QSqlQuery>

#include "AdminCommand.h"
#include "AdminConnection.h"
#include "AdminOutput.h"
#include "data/Abort.h"
#include "data/DataSet.h"
#include "data/Database.h"
#include "data/LoadAppSettings.h"
#include "documents/BillPrintSets.h"
#include "reports/print/ProjRep.h"
#include "reports/print/RepSet.h"
#include "reports/print/render/PrintExports.h"

namespace {

const QStringList kPrintOptions = {QStringLiteral("group"), QStringLiteral("template"),
                                   QStringLiteral("report"), QStringLiteral("pdf")};

// The template to print with: the given one, which must belong to the group, or the group's
// first by title. 0 (the reason on stderr) when there is none.
qint64 ChooseTemplate(TDatabase& db, const TAdminArgs& args, int group) {
    if (args.Options.contains(QStringLiteral("template"))) {
        int id = 0;
        if (!args.IntOption(QStringLiteral("template"), &id))
            return 0;
        QSqlQuery q = db.NewQuery();
        db.RunQuery(q, QStringLiteral("select GrpId from report where Id=:Id"),
                    {DBParam(QStringLiteral("Id"), id)}, {}, true);
        if (!q.next()) {
            Fail(QStringLiteral("print: no template with the id %1").arg(id));
            return 0;
        }
        if (q.value(0).toInt() != group) {
            Fail(QStringLiteral("print: template %1 belongs to group %2, not %3")
                     .arg(id)
                     .arg(q.value(0).toInt())
                     .arg(group));
            return 0;
        }
        return id;
    }
    TRepSet set(&db);
    if (set.Open(group) <= 0) {
        Fail(QStringLiteral("print: group %1 has no template").arg(group));
        return 0;
    }
    return set.IdField->IntegerAt(0);
}

}  // namespace

int RunPrint(const TAdminArgs& args) {
    int group = 0;
    if (!args.IntOption(QStringLiteral("group"), &group))
        return 1;
    const bool byId = args.Options.contains(QStringLiteral("id"));
    const QString report = args.Options.value(QStringLiteral("report"));
    if (byId == !report.isEmpty())
        return Fail(QStringLiteral("print: give either --id DOCUMENT_ID or --report NAME"));
    if (byId && !IsBillPrintGroup(group))
        return Fail(QStringLiteral("print: --id prints documents: group 4, 5, 13 or 15"));
    int id = 0;
    if (byId) {
        if (!args.IntOption(QStringLiteral("id"), &id))
            return 1;
        for (const QString& o : args.Options.keys())
            if (o != QLatin1String("id") && !kPrintOptions.contains(o))
                return Fail(QStringLiteral("print --id does not take --%1").arg(o));
    } else if (!CheckAdminReportOptions(args, report, kPrintOptions)) {
        return 1;
    }
    TDatabase& db = AppDatabase();
    if (!ConnectAdminDatabase(db, args.Positional.value(0)))
        return 1;
    try {
        LoadAppSettings();
        const qint64 templateId = ChooseTemplate(db, args, group);
        if (templateId == 0)
            return 1;
        TProjRep rep(&db);
        TBillPrintSets bill;
        std::unique_ptr<TDataSet> result;
        if (byId) {
            QString error;
            if (!OpenBillPrintSets(db, group, id, &bill, &error))
                return Fail(QStringLiteral("print: ") + error);
            rep.AddDataSet(QStringLiteral("d0"), bill.Head.get());
            rep.AddDataSet(QStringLiteral("d1"), bill.Lines.get());
        } else {
            result = AdminReport(db, args, report, kPrintOptions);
            if (!result)
                return 1;
            rep.AddDataSet(QStringLiteral("d0"), result.get());
        }
        if (!rep.Load(templateId))
            return Fail(QStringLiteral("print: ") + rep.LastError());
        const TPrintLayout layout = rep.Layout();
        QString error;
        if (!PrintExports::Pdf(layout, args.Options.value(QStringLiteral("pdf")), &error))
            return Fail(QStringLiteral("print: ") + error);
        return 0;
    } catch (const EDatabaseError& e) {
        return Fail(e.Message());
    } catch (const EAbort&) {
        return 1;
    }
}
