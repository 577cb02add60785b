// lumora-bench: times the stock figures on generated databases of several sizes, each beside
// the bare scan of the document lines, and prints one "name: value" line per figure.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QMap>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

#include "BenchConnection.h"
#include "BenchDatabases.h"
#include "BenchTimer.h"
#include "ClassTreeFigures.h"
#include "EditorFigures.h"
#include "ExportFigures.h"
#include "FinderFigures.h"
#include "GridFigures.h"
#include "ImportFigures.h"
#include "MaintenanceFigures.h"
#include "PrintFigures.h"
#include "ReportFigures.h"
#include "ReportWindowFigures.h"
#include "StockFigures.h"
#include "WareListFigures.h"
#include "data/Database.h"
#include "data/NumberFormats.h"

namespace {

void Out(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Err(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

QString Num(double v, int decimals = 2) {
    return QString::number(v, 'f', decimals);
}

// The date of the timed carry-over: the first two of the three generated years.
const QDate CarryDate(2024, 12, 31);

// Quantities are counted in whole units, prices and amounts in cents.
void UseNumberFormats() {
    SetNumberFormats(0, 2);
}

const int kPrintLines = 10000;

// --child print: the printing figures in this process alone, printed as key: value.
int RunPrintChild() {
    UseNumberFormats();
    const PrintFigures::TFigures f = PrintFigures::Measure(kPrintLines);
    if (!f.Error.isEmpty()) {
        Err(f.Error);
        return 1;
    }
    Out(QStringLiteral("lines_per_s: %1").arg(f.LinesPerSecond, 0, 'f', 1));
    Out(QStringLiteral("cpu_lines_per_s: %1").arg(f.CpuLinesPerSecond, 0, 'f', 1));
    Out(QStringLiteral("peak_mib: %1").arg(f.PeakMiB, 0, 'f', 1));
    Out(QStringLiteral("first_page_ms: %1").arg(f.FirstPageMs, 0, 'f', 1));
    Out(QStringLiteral("pages: %1").arg(f.Pages));
    return 0;
}

// The printing figures from a child process; name -> value, empty when it failed.
QMap<QString, double> PrintInChild() {
    QMap<QString, QString> texts;
    QMap<QString, double> values;
    if (RunBenchChild({QStringLiteral("--child"), QStringLiteral("print")}, &texts))
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            values.insert(it.key(), it.value().toDouble());
    return values;
}

// --child KIND --db URL: one memory figure in this process alone, printed as key: value.
int RunChild(const QString& kind, const QString& url) {
    if (kind == QLatin1String("print"))
        return RunPrintChild();
    UseNumberFormats();
    TDatabase db(QStringLiteral("lumora_bench_child"));
    QString error;
    if (!BenchConnection::Connect(db, url, false, &error)) {
        Err(error);
        return 1;
    }
    StockFigures::TMemoryFigures f;
    try {
        f = kind == QLatin1String("ledger") ? StockFigures::LedgerAll(db)
                                            : StockFigures::CarryOver(db, CarryDate);
    } catch (const std::exception& e) {
        f.Error = QString::fromLocal8Bit(e.what());
    }
    if (!f.Error.isEmpty()) {
        Err(f.Error);
        return 1;
    }
    Out(QStringLiteral("ms: %1").arg(f.Ms, 0, 'f', 3));
    Out(QStringLiteral("rows: %1").arg(f.Rows));
    Out(QStringLiteral("rss_before_kib: %1").arg(f.RssBeforeKiB));
    Out(QStringLiteral("peak_kib: %1").arg(f.PeakKiB));
    return 0;
}

StockFigures::TMemoryFigures InChild(const QString& kind, const QString& url) {
    StockFigures::TMemoryFigures f;
    QMap<QString, QString> values;
    if (!RunBenchChild({QStringLiteral("--child"), kind, QStringLiteral("--db"), url}, &values)) {
        f.Error = QStringLiteral("the %1 run failed").arg(kind);
        return f;
    }
    f.Ms = values.value(QStringLiteral("ms")).toDouble();
    f.Rows = values.value(QStringLiteral("rows")).toLongLong();
    f.RssBeforeKiB = values.value(QStringLiteral("rss_before_kib")).toLongLong();
    f.PeakKiB = values.value(QStringLiteral("peak_kib")).toLongLong();
    return f;
}

// The raw figures of one back end and size; -1 where a figure could not be had.
struct TSizeFigures {
    double Scan = -1, Pair = -1, MiddlingPair = -1, All = -1, House = -1, Check = -1, Literal = -1,
           MiddlingCheck = -1, LedgerOnServer = -1, StockAll = -1, StockAllPast = -1, Save = -1;
    bool CheckMatches = false;
    FinderFigures::TFigures Finder;
    EditorFigures::TFigures Editor;
    StockFigures::TMemoryFigures Ledger, Carry;
    ReportFigures::TFigures Reports;
    MaintenanceFigures::TFigures Maintenance;
};

// Which figures a run measures on each database.
enum class TScope {
    All,
    Stock,   // the stock look-ups and the engine's save alone
    Editor,  // the document editor and finder alone
};

// The finder and the stock-out editor.
void MeasureEditor(TDatabase& db, const TGenOptions& options, const QString& url, int runs,
                   TSizeFigures& s,
                   const std::function<void(const QString&, const QString&)>& raw) {
    s.Finder = FinderFigures::Measure(db, options, runs);
    raw(QStringLiteral("finder_search_ms"), s.Finder.Error.isEmpty()
                                                ? Num(s.Finder.SearchMs)
                                                : QStringLiteral("n/a (%1)").arg(s.Finder.Error));
    raw(QStringLiteral("finder_search_cpu_ms"), Num(s.Finder.SearchCpuMs));
    raw(QStringLiteral("finder_search_rows"), QString::number(s.Finder.Rows));
    s.Editor = EditorFigures::Measure(url, options, runs);
    const EditorFigures::TFigures& e = s.Editor;
    if (!e.Error.isEmpty()) {
        raw(QStringLiteral("editor_open_ms"), QStringLiteral("n/a (%1)").arg(e.Error));
        return;
    }
    raw(QStringLiteral("editor_open_ms"), Num(e.OpenMs));
    raw(QStringLiteral("editor_open_cpu_ms"), Num(e.OpenCpuMs));
    raw(QStringLiteral("line_price_ms"), Num(e.LinePriceMs, 3));
    raw(QStringLiteral("line_price_cpu_ms"), Num(e.LinePriceCpuMs, 3));
    raw(QStringLiteral("line_price"), Num(e.LinePrice));
    raw(QStringLiteral("save_20_lines_ms"), Num(e.SaveMs));
    raw(QStringLiteral("save_20_lines_cpu_ms"), Num(e.SaveCpuMs));
    raw(QStringLiteral("save_20_lines_ranks"),
        QStringLiteral("%1-%2").arg(e.FirstRank).arg(e.LastRank));
}

TSizeFigures Measure(const QString& backend, const TGenOptions& options, const QString& url,
                     TBenchDatabases& databases, int runs, TScope scope) {
    const qint64 size = options.Lines;
    TSizeFigures s;
    const QString prefix = QStringLiteral("%1_%2_").arg(backend).arg(size);
    auto raw = [&](const QString& name, const QString& value) {
        Out(prefix + name + ": " + value);
    };
    {
        TDatabase db(QStringLiteral("lumora_bench"));
        QString error;
        if (!BenchConnection::Connect(db, url, false, &error)) {
            Err(error);
            return s;
        }
        if (scope == TScope::Editor) {
            MeasureEditor(db, options, url, runs, s, raw);
            return s;
        }
        qint64 scanRows = 0;
        s.Scan = StockFigures::ScanMs(db, runs, &scanRows);
        raw(QStringLiteral("scan_ms"), Num(s.Scan));
        // The busiest ware and one of middling use, the same wares at every size, in
        // warehouse 1. A look-up is short: many of them make a steady median.
        const StockFigures::TPair pair{1, WareOfRank(options, 0)};
        const StockFigures::TPair middling{1, WareOfRank(options, options.Wares / 2)};
        s.Pair = StockFigures::BalancePairMs(db, pair, std::max(25, runs * 5));
        raw(QStringLiteral("balance_pair_ms"), Num(s.Pair, 3));
        // The same look-up under the name the running-balance targets use.
        raw(QStringLiteral("balance_pair_busiest_ms"), Num(s.Pair, 3));
        s.MiddlingPair = StockFigures::BalancePairMs(db, middling, std::max(25, runs * 5));
        raw(QStringLiteral("balance_pair_middling_ms"), Num(s.MiddlingPair, 3));
        s.All = StockFigures::BalanceAllMs(db, runs);
        raw(QStringLiteral("balance_all_ms"), Num(s.All));
        s.House = StockFigures::BalanceHouseMs(db, pair.House, runs);
        raw(QStringLiteral("balance_house_ms"), Num(s.House));
        s.StockAll = StockFigures::StockAllMs(db, QDate(), runs);
        raw(QStringLiteral("stock_all_ms"), Num(s.StockAll));
        // A year before the last business date of the generated documents.
        const QDate lastDate = options.FirstDate.addDays(options.Days - 1);
        s.StockAllPast = StockFigures::StockAllMs(db, lastDate.addYears(-1), runs);
        raw(QStringLiteral("stock_all_past_ms"), Num(s.StockAllPast));
        // The same two from the documents alone, as the earlier builds read them.
        raw(QStringLiteral("stock_all_documents_ms"),
            Num(StockFigures::StockAllMs(db, QDate(), runs, true)));
        raw(QStringLiteral("stock_all_past_documents_ms"),
            Num(StockFigures::StockAllMs(db, lastDate.addYears(-1), runs, true)));
        // A document of the warehouse's 20 busiest wares, and one of 20 wares of middling use.
        const StockFigures::TCheckFigures check = StockFigures::StockCheck(
            db, pair.House, StockFigures::BusiestWares(db, pair.House, 20), runs);
        s.Check = check.CheckMs;
        s.Literal = check.LiteralMs;
        s.CheckMatches = check.Matches;
        raw(QStringLiteral("stock_check_ms"), Num(s.Check, 3));
        raw(QStringLiteral("stock_check_busiest_ms"), Num(s.Check, 3));
        raw(QStringLiteral("stock_check_literal_ms"), Num(s.Literal));
        raw(QStringLiteral("stock_check_short_wares"), QString::number(check.Negatives));
        raw(QStringLiteral("stock_check_equals_literal"),
            check.Matches ? QStringLiteral("yes") : QStringLiteral("NO: ") + check.Mismatch);
        QList<int> middlingWares;
        for (int k = 0; k < 20; ++k)
            middlingWares << WareOfRank(options, options.Wares / 2 + k);
        const StockFigures::TCheckFigures middlingCheck =
            StockFigures::StockCheck(db, pair.House, middlingWares, std::max(5, runs));
        s.MiddlingCheck = middlingCheck.CheckMs;
        raw(QStringLiteral("stock_check_middling_ms"), Num(s.MiddlingCheck, 3));
        raw(QStringLiteral("stock_check_middling_equals_literal"),
            middlingCheck.Matches ? QStringLiteral("yes")
                                  : QStringLiteral("NO: ") + middlingCheck.Mismatch);
        s.Save = StockFigures::SaveMs(
            db, pair.House, StockFigures::BusiestWares(db, pair.House, 20), std::max(5, runs));
        raw(QStringLiteral("stock_in_save_20_lines_ms"), Num(s.Save, 3));
        if (scope == TScope::Stock)
            return s;
        s.LedgerOnServer = StockFigures::LedgerOnServerMs(db, runs);
        raw(QStringLiteral("ledger_on_server_ms"), Num(s.LedgerOnServer));
        s.Reports = ReportFigures::Measure(db, options, runs, raw);
        ReportWindowFigures::Measure(db, options, runs, raw);
        MeasureEditor(db, options, url, runs, s, raw);
    }
    s.Ledger = InChild(QStringLiteral("ledger"), url);
    if (s.Ledger.Error.isEmpty()) {
        raw(QStringLiteral("ledger_all_ms"), Num(s.Ledger.Ms));
        raw(QStringLiteral("ledger_rows"), QString::number(s.Ledger.Rows));
    } else {
        raw(QStringLiteral("ledger_all_ms"), QStringLiteral("n/a (%1)").arg(s.Ledger.Error));
    }
    QString error;
    const QString copy = databases.Copy(url, &error);
    if (copy.isEmpty()) {
        s.Carry.Error = error;
    } else {
        s.Carry = InChild(QStringLiteral("carry"), copy);
        databases.Remove(copy);
    }
    if (s.Carry.Error.isEmpty()) {
        raw(QStringLiteral("carry_over_ms"), Num(s.Carry.Ms));
        raw(QStringLiteral("carry_over_rows"), QString::number(s.Carry.Rows));
    } else {
        raw(QStringLiteral("carry_over_ms"), QStringLiteral("n/a (%1)").arg(s.Carry.Error));
    }
    s.Maintenance = MaintenanceFigures::Measure(url, databases, std::min(runs, 3));
    if (s.Maintenance.Error.isEmpty()) {
        raw(QStringLiteral("backup_ms"), Num(s.Maintenance.BackupMs));
        raw(QStringLiteral("restore_ms"), Num(s.Maintenance.RestoreMs));
        if (s.Maintenance.CopyMs >= 0)
            raw(QStringLiteral("file_copy_ms"), Num(s.Maintenance.CopyMs));
    } else {
        raw(QStringLiteral("backup_ms"), QStringLiteral("n/a (%1)").arg(s.Maintenance.Error));
    }
    return s;
}

// --report-windows-only: the report windows beside their calculators on each database.
int RunReportWindowFigures(const QString& backend, const TGenOptions& options,
                           TBenchDatabases& databases, int runs) {
    QString error;
    const QString url = databases.Get(backend, options, &error);
    TDatabase db(QStringLiteral("lumora_bench"));
    if (url.isEmpty() || !BenchConnection::Connect(db, url, false, &error)) {
        Err(error);
        return 1;
    }
    const QString prefix = QStringLiteral("%1_%2_").arg(backend).arg(options.Lines);
    return ReportWindowFigures::Measure(
        db, options, runs,
        [&](const QString& name, const QString& value) { Out(prefix + name + ": " + value); });
}

// "value (target: ok|MISS)" for a figure that should stay at or below its limit.
QString Judged(double value, double limit, int decimals = 2) {
    if (value < 0)
        return QStringLiteral("n/a");
    return QStringLiteral("%1 (target <= %2: %3)")
        .arg(Num(value, decimals), Num(limit, 1),
             value <= limit ? QStringLiteral("ok") : QStringLiteral("MISS"));
}

double Ratio(double a, double b) {
    return a < 0 || b <= 0 ? -1 : a / b;
}

void Summarise(const QString& backend, const QMap<qint64, TSizeFigures>& bySize) {
    if (bySize.isEmpty())
        return;
    // Growth is measured against 10k lines, or the smallest size run.
    const qint64 base = bySize.contains(10000) ? 10000 : bySize.firstKey();
    const qint64 top = bySize.lastKey();
    const TSizeFigures& b = bySize[base];
    const TSizeFigures& t = bySize[top];
    Out(QStringLiteral("backend: %1 (growth %2 -> %3 lines, vs_scan at %3)")
            .arg(backend)
            .arg(base)
            .arg(top));
    // Growth needs two sizes.
    auto growth = [&](double top, double base) {
        return bySize.size() > 1 ? Ratio(top, base) : -1;
    };
    Out(QStringLiteral("balance_pair_growth: ") + Judged(growth(t.Pair, b.Pair), 2));
    Out(QStringLiteral("stock_all_ms: ") + Judged(t.StockAll, 100));
    // It reads one row per warehouse and ware with stock, which grow with the documents.
    Out(QStringLiteral("stock_all_growth: ") + (growth(t.StockAll, b.StockAll) < 0
                                                    ? QStringLiteral("n/a")
                                                    : Num(growth(t.StockAll, b.StockAll))));
    Out(QStringLiteral("balance_pair_busiest_ms: ") + Judged(t.Pair, 5, 3));
    Out(QStringLiteral("stock_check_busiest_ms: ") + Judged(t.Check, 5, 3));
    Out(QStringLiteral("balance_pair_middling_growth: ") +
        Judged(growth(t.MiddlingPair, b.MiddlingPair), 2));
    Out(QStringLiteral("balance_all_vs_scan: ") + Judged(Ratio(t.All, t.Scan), 1.5));
    Out(QStringLiteral("balance_house_vs_scan: ") + Judged(Ratio(t.House, t.Scan), 1.5));
    Out(QStringLiteral("stock_check_growth: ") + Judged(growth(t.Check, b.Check), 2));
    Out(QStringLiteral("stock_check_middling_growth: ") +
        Judged(growth(t.MiddlingCheck, b.MiddlingCheck), 2));
    const double vsLiteral = Ratio(t.Literal, t.Check);
    Out(QStringLiteral("stock_check_vs_literal: %1%2")
            .arg(vsLiteral < 0 ? QStringLiteral("n/a") : Num(vsLiteral, 1))
            .arg(t.CheckMatches ? QStringLiteral(" (same result)")
                                : QStringLiteral(" (RESULTS DIFFER)")));
    Out(QStringLiteral("ledger_all_vs_scan: ") +
        (t.Ledger.Error.isEmpty() ? Judged(Ratio(t.Ledger.Ms, t.Scan), 2) : QStringLiteral("n/a")));
    // The database's own time for the ledger rows, for comparison: the floor of any reading.
    Out(QStringLiteral("ledger_on_server_vs_scan: %1")
            .arg(Ratio(t.LedgerOnServer, t.Scan) < 0 ? QStringLiteral("n/a")
                                                     : Num(Ratio(t.LedgerOnServer, t.Scan))));
    const double bytesPerRow =
        t.Ledger.Error.isEmpty() && t.Ledger.Rows > 0
            ? double(t.Ledger.PeakKiB - t.Ledger.RssBeforeKiB) * 1024 / t.Ledger.Rows
            : -1;
    Out(QStringLiteral("ledger_bytes_per_row: ") + Judged(bytesPerRow, 200, 0));
    Out(QStringLiteral("carry_over_vs_scan: ") +
        (t.Carry.Error.isEmpty() ? Judged(Ratio(t.Carry.Ms, t.Scan), 5) : QStringLiteral("n/a")));
    for (const auto& j : ReportFigures::Judgements(t.Scan, b.Reports, t.Reports, bySize.size() > 1))
        Out(j.Name + QStringLiteral(": ") +
            (j.Limit > 0   ? Judged(j.Value, j.Limit)
             : j.Value < 0 ? QStringLiteral("n/a")
                           : Num(j.Value)));
    const MaintenanceFigures::TFigures& m = t.Maintenance;
    if (backend == QLatin1String("postgres")) {
        Out(QStringLiteral("pg_backup_s: ") +
            (m.BackupMs < 0 ? QStringLiteral("n/a") : Num(m.BackupMs / 1000)));
        Out(QStringLiteral("pg_restore_s: ") +
            (m.RestoreMs < 0 ? QStringLiteral("n/a") : Num(m.RestoreMs / 1000)));
    } else {
        Out(QStringLiteral("backup_vs_copy: ") + Judged(Ratio(m.BackupMs, m.CopyMs), 3));
        Out(QStringLiteral("restore_vs_copy: ") + Judged(Ratio(m.RestoreMs, m.CopyMs), 3));
    }
    Out(QStringLiteral("carry_over_peak_mib: ") + (t.Carry.Error.isEmpty()
                                                       ? Judged(t.Carry.PeakKiB / 1024.0, 1024, 0)
                                                       : QStringLiteral("n/a")));
}

// The editor and finder figures at the largest size, and the save's growth from 10k lines.
void SummariseEditor(const QString& backend, const QMap<qint64, TSizeFigures>& bySize) {
    if (bySize.isEmpty())
        return;
    const qint64 top = bySize.lastKey();
    const TSizeFigures& t = bySize[top];
    const bool hasBase = bySize.contains(10000) && top != 10000;
    const EditorFigures::TFigures base = hasBase ? bySize[10000].Editor : EditorFigures::TFigures();
    auto value = [](double v, int decimals = 2) {
        return v < 0 ? QStringLiteral("n/a") : Num(v, decimals);
    };
    // The processor time beside the wall-clock time: on a busy machine the steadier one.
    auto withCpu = [&](double wall, double cpu, int decimals = 2) {
        return value(wall, decimals) + QStringLiteral(" (processor %1)").arg(value(cpu, decimals));
    };
    const EditorFigures::TFigures& e = t.Editor;
    Out(QStringLiteral("editor: %1 at %2 lines").arg(backend).arg(top));
    Out(QStringLiteral("editor_open_ms: ") + withCpu(e.OpenMs, e.OpenCpuMs));
    Out(QStringLiteral("line_price_ms: ") + withCpu(e.LinePriceMs, e.LinePriceCpuMs, 3));
    Out(QStringLiteral("save_20_lines_ms: ") + withCpu(e.SaveMs, e.SaveCpuMs));
    Out(QStringLiteral("save_20_lines_10k_ms: ") + withCpu(base.SaveMs, base.SaveCpuMs));
    Out(QStringLiteral("save_20_lines_growth: ") + Judged(Ratio(e.SaveMs, base.SaveMs), 2) +
        QStringLiteral(" (processor %1)").arg(value(Ratio(e.SaveCpuMs, base.SaveCpuMs))));
    Out(QStringLiteral("finder_search_ms: ") + withCpu(t.Finder.SearchMs, t.Finder.SearchCpuMs) +
        QStringLiteral(", %1 documents").arg(t.Finder.Rows));
}

// The data grid over a set of `rows` rows, judged against its targets.
int RunGridFigures(int rows, int runs) {
    auto raw = [rows](const QString& name, const QString& value) {
        Out(QStringLiteral("grid_%1_").arg(rows) + name + ": " + value);
    };
    const GridFigures::TFigures f = GridFigures::Measure(rows, runs, raw);
    if (!f.Error.isEmpty()) {
        Err(f.Error);
        return 1;
    }
    Out(QStringLiteral("grid: %1 rows x 10 columns, offscreen").arg(rows));
    Out(QStringLiteral("grid_open_ms: ") + Judged(f.OpenMs, 50));
    Out(QStringLiteral("grid_sort_vs_set: ") + Judged(Ratio(f.SortMs, f.SetSortMs), 1.2));
    Out(QStringLiteral("grid_scroll_page_ms: ") + Judged(f.PageMs, 5, 3));
    Out(QStringLiteral("grid_paint_page_ms: ") + Num(f.PaintMs, 3));
    Out(QStringLiteral("grid_bytes_per_row: ") + Judged(f.BytesPerRow, 0, 1));
    Out(QStringLiteral("grid_footer_sum_ms: ") + Num(f.FooterSumMs));
    Out(QStringLiteral("class_tree_load_ms: ") + Num(ClassTreeFigures::LoadMs(2000, runs)) +
        QStringLiteral(" (2000 classes in three levels, tree built and painted)"));
    const WareListFigures::TFigures w = WareListFigures::Measure(50000, 2000, runs);
    if (!w.Error.isEmpty()) {
        Err(w.Error);
        return 1;
    }
    Out(QStringLiteral("ware_list_open_ms: ") + Num(w.OpenMs) +
        QStringLiteral(" (50000 wares in 2000 classes: wares read, tree built, grid attached)"));
    Out(QStringLiteral("ware_filter_keystroke_ms: ") + Judged(w.KeystrokeMs, 30) +
        QStringLiteral(" (slowest keystroke %1)").arg(Num(w.WorstKeystrokeMs)));
    return 0;
}

// The export of a set of `rows` rows to CSV and to a workbook, each in a process of its own.
int RunExportFigures(int rows) {
    int failures = 0;
    Out(QStringLiteral("export: %1 rows x 10 columns, every column, GBK text").arg(rows));
    for (const QString& format : {QStringLiteral("csv"), QStringLiteral("xlsx")}) {
        const ExportFigures::TFigures f = ExportFigures::InChild(format, rows);
        if (!f.Error.isEmpty() || f.Ms <= 0) {
            Err(f.Error);
            ++failures;
            continue;
        }
        Out(QStringLiteral("export_rows_per_s_%1: %2 (%3 ms, %4 MiB file)")
                .arg(format, Num(f.Rows / (f.Ms / 1000), 0), Num(f.Ms, 0),
                     Num(f.FileBytes / 1048576.0, 1)));
        Out(QStringLiteral("export_peak_mib_%1: %2 (the set alone %3, the export adds %4)")
                .arg(format, Num(f.PeakKiB / 1024.0, 0), Num(f.SetKiB / 1024.0, 0),
                     Num((f.PeakKiB - f.SetKiB) / 1024.0, 0)));
    }
    return failures;
}

}  // namespace

// 50,000 wares from a workbook through the import's StoreAll, beside a bare insert of them.
int RunImportFigures(const QString& backend, TBenchDatabases& databases) {
    const ImportFigures::TFigures f = ImportFigures::Measure(backend, databases, 50000);
    if (!f.Error.isEmpty()) {
        Err(QStringLiteral("import %1: %2").arg(backend, f.Error));
        return 1;
    }
    const double perSecond = f.Rows / ((f.ReadMs + f.ConvertMs + f.StoreMs) / 1000.0);
    Out(QStringLiteral("import (%1, %2 wares from .xlsx: read %3 ms, convert %4 ms, store %5 ms, "
                       "bare insert %6 ms)")
            .arg(backend)
            .arg(f.Rows)
            .arg(Num(f.ReadMs, 0), Num(f.ConvertMs, 0), Num(f.StoreMs, 0), Num(f.InsertMs, 0)));
    Out(QStringLiteral("import_wares_per_s: %1 (target >= 10000: %2)")
            .arg(Num(perSecond, 0),
                 perSecond >= 10000 ? QStringLiteral("ok") : QStringLiteral("MISS")));
    Out(QStringLiteral("import_cpu_wares_per_s: %1 (processor time of this process only)")
            .arg(Num(f.Rows / (f.CpuMs / 1000.0), 0)));
    Out(QStringLiteral("import_vs_insert: ") + Judged(Ratio(f.StoreMs, f.InsertMs), 3));
    return 0;
}

int main(int argc, char* argv[]) {
    // The printing child draws text and the grid figures paint the grid: graphical
    // applications, off screen. The other children need no graphics.
    const bool isChild = argc > 1 && qstrcmp(argv[1], "--child") == 0;
    const bool printChild = isChild && argc > 2 && qstrcmp(argv[2], "print") == 0;
    if (printChild || (!isChild && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application;
    if (printChild)
        application = std::make_unique<QGuiApplication>(argc, argv);
    else if (isChild)
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("lumora-bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the stock figures on generated databases (cached by size) beside the bare scan "
        "of the document lines."));
    parser.addHelpOption();
    const TGenOptions defaults;
    QCommandLineOption sizes(QStringLiteral("sizes"),
                             QStringLiteral("Document lines, e.g. 10000,100000."),
                             QStringLiteral("N,..."), QStringLiteral("10000,100000"));
    QCommandLineOption backends(QStringLiteral("backends"),
                                QStringLiteral("sqlite and/or postgres."),
                                QStringLiteral("NAME,..."), QStringLiteral("sqlite"));
    QCommandLineOption pgUrl(QStringLiteral("pg-url"),
                             QStringLiteral("A PostgreSQL server to make databases on "
                                            "(postgresql://USER@HOST:PORT/postgres)."),
                             QStringLiteral("URL"));
    QCommandLineOption cache(QStringLiteral("cache"),
                             QStringLiteral("Folder of the generated SQLite files."),
                             QStringLiteral("DIR"));
    QCommandLineOption runs(QStringLiteral("runs"),
                            QStringLiteral("Runs of each short figure (median)."),
                            QStringLiteral("N"), QStringLiteral("5"));
    QCommandLineOption wares(QStringLiteral("wares"),
                             QStringLiteral("Wares of a generated database."), QStringLiteral("N"),
                             QString::number(defaults.Wares));
    QCommandLineOption houses(QStringLiteral("houses"),
                              QStringLiteral("Warehouses of a generated database."),
                              QStringLiteral("N"), QString::number(defaults.Houses));
    QCommandLineOption child(QStringLiteral("child"), QStringLiteral("(internal) ledger or carry."),
                             QStringLiteral("KIND"));
    QCommandLineOption childDb(QStringLiteral("db"), QStringLiteral("(internal) the database."),
                               QStringLiteral("URL"));
    QCommandLineOption gridRows(QStringLiteral("grid-rows"),
                                QStringLiteral("Rows of the set under the timed grid (0: none)."),
                                QStringLiteral("N"), QStringLiteral("1000000"));
    QCommandLineOption gridOnly(QStringLiteral("grid-only"),
                                QStringLiteral("Only the grid figures, no databases."));
    QCommandLineOption importOnly(QStringLiteral("import-only"),
                                  QStringLiteral("Only the import figures, on each back end."));
    parser.addOptions(
        {sizes, backends, pgUrl, cache, runs, wares, houses, child, childDb, gridRows, gridOnly});
    parser.addOption(importOnly);
    QCommandLineOption exportRows(QStringLiteral("export-rows"),
                                  QStringLiteral("Rows of the exported set (0: none)."),
                                  QStringLiteral("N"), QStringLiteral("1000000"));
    QCommandLineOption exportOnly(QStringLiteral("export-only"),
                                  QStringLiteral("Only the export figures, no databases."));
    parser.addOptions({exportRows, exportOnly});
    QCommandLineOption stockOnly(
        QStringLiteral("stock-only"),
        QStringLiteral("Only the stock look-ups and the save on each database: no reports, "
                       "ledger, carry-over, maintenance, import or printing."));
    parser.addOption(stockOnly);
    QCommandLineOption reportWindowsOnly(
        QStringLiteral("report-windows-only"),
        QStringLiteral("Only the report windows beside their calculators, on each database."));
    parser.addOption(reportWindowsOnly);
    QCommandLineOption editorOnly(
        QStringLiteral("editor-only"),
        QStringLiteral("Only the stock-out editor and finder figures on each database."));
    parser.addOption(editorOnly);
    parser.process(app);

    const int exportRowCount = parser.value(exportRows).toInt();
    if (parser.isSet(child) && parser.value(child).startsWith(QLatin1String("export-")))
        return ExportFigures::RunChild(parser.value(child).mid(7), exportRowCount);
    if (parser.isSet(child))
        return RunChild(parser.value(child), parser.value(childDb));
    if (parser.isSet(exportOnly))
        return exportRowCount > 0 ? RunExportFigures(exportRowCount) : 0;

    UseNumberFormats();
    const QString cacheDir = parser.isSet(cache)
                                 ? parser.value(cache)
                                 : QDir(QCoreApplication::applicationDirPath())
                                       .absoluteFilePath(QStringLiteral("../bench-cache"));
    TBenchDatabases databases(QDir::cleanPath(cacheDir), parser.value(pgUrl));
    QList<qint64> sizeList;
    for (const QString& s : parser.value(sizes).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        sizeList << s.toLongLong(&ok);
        if (!ok || sizeList.last() < 1) {
            Err(QStringLiteral("--sizes takes numbers of lines: %1").arg(s));
            return 2;
        }
    }
    const int runCount = std::max(1, parser.value(runs).toInt());
    int failures = 0;
    const int gridRowCount = parser.value(gridRows).toInt();
    if (parser.isSet(gridOnly))
        return gridRowCount > 0 ? RunGridFigures(gridRowCount, runCount) : 0;
    if (parser.isSet(importOnly)) {
        for (const QString& backend :
             parser.value(backends).split(QLatin1Char(','), Qt::SkipEmptyParts))
            failures += RunImportFigures(backend, databases);
        return failures ? 1 : 0;
    }
    if (parser.isSet(reportWindowsOnly)) {
        for (const QString& backend :
             parser.value(backends).split(QLatin1Char(','), Qt::SkipEmptyParts))
            for (qint64 size : sizeList) {
                TGenOptions options;
                options.Lines = size;
                options.Wares = parser.value(wares).toInt();
                options.Houses = parser.value(houses).toInt();
                failures += RunReportWindowFigures(backend, options, databases, runCount);
            }
        return failures ? 1 : 0;
    }
    const TScope scope = parser.isSet(editorOnly)  ? TScope::Editor
                         : parser.isSet(stockOnly) ? TScope::Stock
                                                   : TScope::All;
    // --backends "" (or none) times the printing alone.
    for (const QString& backend :
         parser.value(backends).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QMap<qint64, TSizeFigures> bySize;
        for (qint64 size : sizeList) {
            TGenOptions options;
            options.Lines = size;
            options.Wares = parser.value(wares).toInt();
            options.Houses = parser.value(houses).toInt();
            QString error;
            const QString url = databases.Get(backend, options, &error);
            if (url.isEmpty()) {
                Err(error);
                ++failures;
                continue;
            }
            try {
                bySize[size] = Measure(backend, options, url, databases, runCount, scope);
                if (scope == TScope::Editor && !bySize[size].Editor.Error.isEmpty())
                    ++failures;
            } catch (const std::exception& e) {
                Err(QStringLiteral("%1 %2: %3")
                        .arg(backend)
                        .arg(size)
                        .arg(QString::fromLocal8Bit(e.what())));
                ++failures;
            }
        }
        if (scope != TScope::Editor)
            Summarise(backend, bySize);
        if (scope != TScope::Stock)
            SummariseEditor(backend, bySize);
        if (scope == TScope::All)
            failures += RunImportFigures(backend, databases);
    }
    if (scope != TScope::All)
        return failures ? 1 : 0;
    const QMap<QString, double> print = PrintInChild();
    if (print.isEmpty()) {
        Err(QStringLiteral("the print run failed"));
        ++failures;
    } else {
        Out(QStringLiteral("print (%1 lines of the stock list, %2 pages, to PDF)")
                .arg(kPrintLines)
                .arg(print.value(QStringLiteral("pages"))));
        const double perSecond = print.value(QStringLiteral("lines_per_s"));
        Out(QStringLiteral("print_lines_per_s: %1 (target >= 5000.0: %2)")
                .arg(Num(perSecond, 0),
                     perSecond >= 5000 ? QStringLiteral("ok") : QStringLiteral("MISS")));
        Out(QStringLiteral("print_cpu_lines_per_s: %1 (processor time only)")
                .arg(Num(print.value(QStringLiteral("cpu_lines_per_s")), 0)));
        Out(QStringLiteral("print_peak_mib: ") +
            Judged(print.value(QStringLiteral("peak_mib")), 300, 0));
        Out(QStringLiteral("preview_first_page_ms: ") +
            Judged(print.value(QStringLiteral("first_page_ms")), 300, 0));
    }
    if (gridRowCount > 0)
        failures += RunGridFigures(gridRowCount, runCount);
    if (exportRowCount > 0)
        failures += RunExportFigures(exportRowCount);
    return failures ? 1 : 0;
}
