#include <QHash>
#include <QSqlQuery>
#include <cstdio>
#include <memory>

#include "AdminCommand.h"
#include "AdminConnection.h"
#include "AdminOutput.h"
#include "data/Abort.h"
#include "data/Database.h"
#include "data/LoadAppSettings.h"
#include "masterdata/WareSet.h"
#include "reports/DeptDetailSet.h"
#include "reports/HouseDetailSet.h"
#include "reports/HouseTotalSet.h"
#include "reports/WareDetailSetH.h"
#include "reports/WareStockSet.h"
#include "reports/WareTotalSet.h"
#include "reports/WclassTotalSet.h"

namespace {

// The options each report takes; a value in `required` must be given.
struct TReportKind {
    QString Name;
    QStringList Required;
    QStringList Optional;  // value options and flags
};

const QList<TReportKind>& ReportKinds() {
    static const QList<TReportKind> kinds = {
        {QStringLiteral("house-total"), {"from", "to"}, {}},
        {QStringLiteral("wclass-total"), {"from", "to"}, {"house"}},
        {QStringLiteral("ware-total"), {"from", "to"}, {"house", "class"}},
        {QStringLiteral("house-detail"), {"from", "to"}, {"house"}},
        {QStringLiteral("dept-detail"), {"from", "to", "dept"}, {}},
        {QStringLiteral("ware-detail"), {"from", "to", "ware"}, {"house"}},
        {QStringLiteral("ware-stock"), {"date"}, {"house", "class", "hide-zero", "warning"}},
        {QStringLiteral("ware-stock-all"), {"date"}, {"class", "hide-zero", "warning"}},
    };
    return kinds;
}

// The name of the row with that id in a table of ids and names; false (with the reason on
// stderr) when there is none.
bool NameOf(TDatabase& db, const QString& table, const QString& what, int id, QString* name) {
    QSqlQuery q = db.NewQuery();
    db.RunQuery(q, QStringLiteral("select Name from %1 where Id=:Id").arg(table),
                {DBParam(QStringLiteral("Id"), id)}, {}, true);
    if (!q.next()) {
        PrintErr(QStringLiteral("no %1 with the id %2").arg(what).arg(id));
        return false;
    }
    *name = q.value(0).toString();
    return true;
}

void WriteCsv(const TDataSet& set) {
    for (const QString& line : CsvOfVisibleColumns(set)) {
        std::fputs(line.toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

// The checked values of a report's options.
struct TReportOptions {
    QDate From, To, Date;
    bool HasHouse = false;
    int House = 0, Dept = 0, Ware = 0;
    QString Class;
    bool HideZero = false, Warning = false;
};

// The exit status of a ware ledger written with lines left out.
const int ExitCapped = 3;

// Runs the report of `kind`; null (the reason on stderr) when it fails. *cappedAt gets the
// cap of a ware ledger that left lines out (0 when none were).
std::unique_ptr<TDataSet> Report(TDatabase& db, const QString& kind, const TReportOptions& o,
                                 int* cappedAt) {
    QString houseName;
    if (o.HasHouse &&
        !NameOf(db, QStringLiteral("warehouse"), QStringLiteral("warehouse"), o.House, &houseName))
        return nullptr;
    RPeriodWhere period;
    period.BeginDate = o.From;
    period.EndDate = o.To;
    period.HouseId = o.House;
    period.HouseName = houseName;
    period.HouseId2 = o.House;
    period.HouseName2 = houseName;
    period.WclassId = o.Class;

    // The ware ledger lists at most this many stock-in and stock-out lines each (0: all).
    *cappedAt = 0;
    // The calculator of the report, filled; null when a statement failed.
    auto filled = [](auto set, auto&& calculate) -> std::unique_ptr<TDataSet> {
        if (!calculate(*set))
            return nullptr;
        return set;
    };
    auto byPeriod = [&period](auto& set) { return set.Calculate(period); };
    std::unique_ptr<TDataSet> set;
    if (kind == QLatin1String("house-total")) {
        set = filled(std::make_unique<THouseTotalSet>(&db), byPeriod);
    } else if (kind == QLatin1String("wclass-total")) {
        std::unique_ptr<TWclassTotalBase> s;
        if (o.HasHouse)
            s = std::make_unique<TWclassTotalSetH>(&db);
        else
            s = std::make_unique<TWclassTotalSet>(&db);
        set = filled(std::move(s), byPeriod);
    } else if (kind == QLatin1String("ware-total")) {
        std::unique_ptr<TWareTotalBase> s;
        if (o.HasHouse)
            s = std::make_unique<TWareTotalSetH>(&db);
        else
            s = std::make_unique<TWareTotalSet>(&db);
        set = filled(std::move(s), byPeriod);
    } else if (kind == QLatin1String("house-detail")) {
        set = filled(std::make_unique<THouseDetailSet>(&db), [&](THouseDetailSet& s) {
            return s.Calculate(o.From, o.To, o.HasHouse ? o.House : -1, houseName);
        });
    } else if (kind == QLatin1String("dept-detail")) {
        QString deptName;
        if (!NameOf(db, QStringLiteral("department"), QStringLiteral("department"), o.Dept,
                    &deptName))
            return nullptr;
        set = filled(std::make_unique<TDeptDetailSet>(&db), [&](TDeptDetailSet& s) {
            return s.Calculate(o.Dept, deptName, o.From, o.To);
        });
    } else if (kind == QLatin1String("ware-detail")) {
        RWare record;
        if (!TWareSet::FindWare(o.Ware, record, db)) {
            Fail(QStringLiteral("no ware with the id %1").arg(o.Ware));
            return nullptr;
        }
        set = filled(std::make_unique<TWareDetailSetH>(&db), [&](TWareDetailSetH& s) {
            const bool done =
                s.Calculate(o.HasHouse ? o.House : -1, houseName, record, o.From, o.To);
            if (s.Capped())
                *cappedAt = s.LineCap;
            return done;
        });
    } else {
        RWareStockWhere stock;
        stock.EndDate = o.Date;
        stock.HouseId = o.HasHouse ? o.House : 0;
        stock.HouseName = houseName;
        stock.ClassId = period.WclassId;
        stock.HideZero = o.HideZero;
        stock.Warning = o.Warning;
        std::unique_ptr<TWareStockBase> s;
        if (kind == QLatin1String("ware-stock"))
            s = std::make_unique<TWareStockSetH>(&db);
        else
            s = std::make_unique<TWareStockSetAll>(&db);
        set = filled(std::move(s), [&stock](TWareStockBase& b) { return b.Calculate(stock); });
    }
    return set;
}

// Says that a ware ledger left lines out.
void WarnCapped(int cappedAt) {
    PrintErr(QStringLiteral("warning: the period holds more than %1 stock-in or stock-out "
                            "lines of the ware; only the first %1 of each are listed, so the "
                            "running figures after the first line left out are incomplete")
                 .arg(cappedAt));
}

const TReportKind* FindKind(const QString& kind) {
    for (const TReportKind& k : ReportKinds())
        if (k.Name == kind)
            return &k;
    return nullptr;
}

// Checks the report's options on the command line (besides the command's own, `others`).
bool ReadOptions(const TAdminArgs& args, const QString& kind, const QStringList& others,
                 TReportOptions* out) {
    const TReportKind* found = FindKind(kind);
    if (!found) {
        QStringList names;
        for (const TReportKind& k : ReportKinds())
            names << k.Name;
        Fail(QStringLiteral("report: unknown report %1; one of %2")
                 .arg(kind, names.join(QStringLiteral(", "))));
        return false;
    }
    for (const QString& o : found->Required)
        if (!args.Options.contains(o)) {
            Fail(QStringLiteral("report %1: option --%2 is required").arg(kind, o));
            return false;
        }
    QStringList given = args.Options.keys();
    given += QStringList(args.Flags.cbegin(), args.Flags.cend());
    for (const QString& o : given)
        if (!found->Required.contains(o) && !found->Optional.contains(o) && !others.contains(o)) {
            Fail(QStringLiteral("report %1 does not take --%2").arg(kind, o));
            return false;
        }
    TReportOptions& o = *out;
    if (!args.DateOption(QStringLiteral("from"), &o.From) ||
        !args.DateOption(QStringLiteral("to"), &o.To) ||
        !args.DateOption(QStringLiteral("date"), &o.Date) ||
        !args.IntOption(QStringLiteral("house"), &o.House) ||
        !args.IntOption(QStringLiteral("dept"), &o.Dept) ||
        !args.IntOption(QStringLiteral("ware"), &o.Ware))
        return false;
    if (o.From.isValid() && o.To.isValid() && o.From > o.To) {
        Fail(QStringLiteral("report %1: --from %2 is after --to %3")
                 .arg(kind, o.From.toString(Qt::ISODate), o.To.toString(Qt::ISODate)));
        return false;
    }
    o.HasHouse = args.Options.contains(QStringLiteral("house"));
    o.Class = args.Options.value(QStringLiteral("class"));
    o.HideZero = args.Flags.contains(QStringLiteral("hide-zero"));
    o.Warning = args.Flags.contains(QStringLiteral("warning"));
    return true;
}

}  // namespace

bool CheckAdminReportOptions(const TAdminArgs& args, const QString& kind,
                             const QStringList& others) {
    TReportOptions o;
    return ReadOptions(args, kind, others, &o);
}

std::unique_ptr<TDataSet> AdminReport(TDatabase& db, const TAdminArgs& args, const QString& kind,
                                      const QStringList& others) {
    TReportOptions o;
    if (!ReadOptions(args, kind, others, &o))
        return nullptr;
    int cappedAt = 0;
    std::unique_ptr<TDataSet> set = Report(db, kind, o, &cappedAt);
    if (set && cappedAt > 0)
        WarnCapped(cappedAt);
    return set;
}

QString ReportSummary() {
    // What each option's value looks like; flags take none.
    const QHash<QString, QString> values = {{QStringLiteral("from"), QStringLiteral("D")},
                                            {QStringLiteral("to"), QStringLiteral("D")},
                                            {QStringLiteral("date"), QStringLiteral("D")},
                                            {QStringLiteral("house"), QStringLiteral("ID")},
                                            {QStringLiteral("dept"), QStringLiteral("ID")},
                                            {QStringLiteral("ware"), QStringLiteral("ID")},
                                            {QStringLiteral("class"), QStringLiteral("CODE")}};
    auto option = [&values](const QString& name) {
        return values.contains(name) ? QStringLiteral("--%1 %2").arg(name, values.value(name))
                                     : QStringLiteral("--") + name;
    };
    QString text = QStringLiteral(
        "write a report's visible columns as CSV (UTF-8): a header row of field names,\nthen "
        "the rows in the report's order. NAME and its options (D is YYYY-MM-DD):");
    for (const TReportKind& k : ReportKinds()) {
        QStringList options;
        for (const QString& o : k.Required)
            options << option(o);
        for (const QString& o : k.Optional)
            options << QLatin1Char('[') + option(o) + QLatin1Char(']');
        text += QStringLiteral("\n  %1 %2")
                    .arg(k.Name.leftJustified(15), options.join(QLatin1Char(' ')));
    }
    return text + QStringLiteral(
                      "\nWithout --house the figures cover all warehouses together. --class "
                      "takes a class\ncode (its sub-classes included), sys-classed or sys-nulled. "
                      "A ware ledger lists at most\nthe first 500 stock-in and 500 stock-out "
                      "lines; when it left lines out it warns on\nstderr and exits with 3.");
}

int RunReport(const TAdminArgs& args) {
    const QString kind = args.Positional.value(1);
    TReportOptions o;
    if (!ReadOptions(args, kind, {}, &o))
        return 1;
    TDatabase& db = AppDatabase();
    if (!ConnectWorkingDatabase(db, args.Positional.value(0)))
        return 1;
    try {
        LoadAppSettings();
        int cappedAt = 0;
        const std::unique_ptr<TDataSet> set = Report(db, kind, o, &cappedAt);
        if (!set)
            return 1;
        WriteCsv(*set);
        if (cappedAt > 0) {
            WarnCapped(cappedAt);
            return ExitCapped;
        }
        return 0;
    } catch (const EDatabaseError& e) {
        return Fail(e.Message());
    } catch (const EAbort&) {
        return 1;
    }
}
