/*
 * Builds a throwaway SQLite catalogue and times the ware list window over it. Measure connects to
 * a file in a temporary folder, and Fill creates the tables and writes the classes and then the
 * wares in one InTrans call. Measure then opens the window several times and keeps the open times,
 * and finally types the search text into one window a prefix at a time, painting the grid after
 * each. Any failure ends Measure early with its reason in TFigures::Error, and the figures not yet
 * measured keep their -1 defaults.
 */
#include "WareListFigures.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <vector>

#include "BenchConnection.h"
#include "BenchTimer.h"
#include "ClassTreeFigures.h"
#include "data/Database.h"
#include "data/DatabaseCreator.h"
#include "data/RowWriter.h"
#include "masterdata/WareSet.h"
#include "masterdata/ui/WareGrid.h"
#include "masterdata/ui/WareListFrm.h"
#include "widgets/ui/qzComboBox.h"

namespace WareListFigures {

namespace {

// Ware names take these words in turn by w modulo their count: ware 13 gets Words[1], ware 24 gets
// Words[0].
const char* const Words[] = {"贴片电阻", "电解电容", "陶瓷电容", "二极管", "三极管", "集成电路",
                             "连接器",   "继电器",   "保险丝",   "电感",   "晶振",   "开关"};

// The name a user narrows the list by, one character at a time.
const char* const Typed = "电解电容 123";

// Every class of the tree, and the wares spread over the classes of the third level, each
// tenth ware without a class.
bool Fill(TDatabase& db, int wares, int classes, QString* error) {
    // The tables must exist before any row is written; on failure error already holds the reason.
    if (!DatabaseCreator::Create(db, false, error))
        return false;
    const RWareCatas tree = ClassTreeFigures::Classes(classes);
    // Only classes whose code holds exactly three dots receive wares.
    std::vector<int> leaves;
    for (const RWareCata& c : tree)
        if (c.Code.count(QLatin1Char('.')) == 3)
            leaves.push_back(c.Id);
    return db.InTrans([&] {
        TRowWriter classRows(db, QStringLiteral("wareclass"),
                             {"Id", "Code", "Name", "Note", "SlfId", "PrtId"});
        for (const RWareCata& c : tree)
            classRows.Add({c.Id, c.Code, c.Name, QString(), c.SlfId, c.PrtId});
        // The class rows are flushed before any ware row is added.
        classRows.Flush();
        TRowWriter wareRows(
            db, QStringLiteral("ware"),
            {"Id", "ClassId", "Code", "Name", "PartNo", "Brand", "Package", "Barcode", "LookId",
             "Unit", "InPrice", "OutPrice", "Location", "Note", "CostId"});
        for (int w = 1; w <= wares; ++w) {
            // For w = 42: word Words[6], code HP000042, name suffix 42, part number suffix 42,
            // prices 43.5 and 44.5, location 2-42, class leaves[42 % leaves.size()].
            const QString word = QString::fromUtf8(Words[size_t(w) % std::size(Words)]);
            const QVariant cls =
                w % 10 == 0 ? QVariant() : QVariant(leaves[size_t(w) % leaves.size()]);
            wareRows.Add(
                {w, cls, QStringLiteral("HP%1").arg(w, 6, 10, QLatin1Char('0')),
                 QStringLiteral("%1 %2").arg(word).arg(w), QStringLiteral("型号%1").arg(w % 997),
                 QStringLiteral("东方"), QStringLiteral("盒装"), QStringLiteral("69%1").arg(w),
                 QStringLiteral("HP%1").arg(w), QStringLiteral("个"), 1.5 + w % 100, 2.5 + w % 100,
                 QStringLiteral("%1-%2").arg(w % 20).arg(w % 50), QString(), 1});
        }
        wareRows.Flush();
        return true;
    });
}

}  // namespace

TFigures Measure(int wares, int classes, int runs) {
    TFigures f;
    QTemporaryDir dir;
    // dir is declared before db, so db is destroyed first, while the database file's folder still
    // exists.
    TDatabase db(QStringLiteral("lumora_bench_warelist"));
    try {
        // Only connecting and filling are guarded against EDatabaseError; the window steps further
        // down are not.
        if (!BenchConnection::Connect(db, QStringLiteral("sqlite:") + dir.filePath("wares.db"),
                                      true, &f.Error) ||
            !Fill(db, wares, classes, &f.Error))
            return f;
    } catch (const EDatabaseError& e) {
        f.Error = e.Message();
        return f;
    }

    std::vector<double> opens;
    // A runs value below 1 counts as 1, and one extra open is made: runs = 5 opens six windows and
    // keeps five times.
    for (int run = 0; run < std::max(1, runs) + 1; ++run) {
        std::unique_ptr<TWareListFrm> frm;
        const double ms = TimeMs([&] { frm = std::make_unique<TWareListFrm>(nullptr, &db); });
        // Every open must show every ware, including each tenth one with no class; otherwise the
        // measurement ends with an error.
        if (frm->grdWare1->WareSet()->RecordCount() != wares) {
            f.Error = QStringLiteral("the ware list shows %1 of %2 wares")
                          .arg(frm->grdWare1->WareSet()->RecordCount())
                          .arg(wares);
            return f;
        }
        if (run > 0)  // the first run fills the caches of the file and of the style
            opens.push_back(ms);
    }
    f.OpenMs = Median(opens);

    // Each prefix of the typed name, as the value box hands it over, with the rows it leaves
    // painted; the whole word typed again on each run.
    TWareListFrm frm(nullptr, &db);
    // A fixed size gives grab a real area of rows to paint.
    frm.resize(800, 600);
    frm.cmbField1->setCurrentIndex(2);
    const QString typed = QString::fromUtf8(Typed);
    // One list of times per prefix length; the typed text is eight UTF-16 units, so eight lists,
    // each filled once per run.
    std::vector<std::vector<double>> byKey(size_t(typed.size()));
    for (int run = 0; run < std::max(1, runs); ++run) {
        // Clearing the search first makes each run start again from the full list.
        frm.SearchChanged(QString());
        for (qsizetype n = 1; n <= typed.size(); ++n)
            byKey[size_t(n - 1)].push_back(TimeMs([&] {
                frm.SearchChanged(typed.left(n));
                // grab makes the grid paint, so each time covers drawing the narrowed rows as well
                // as filtering them.
                frm.grdWare1->grab();
            }));
    }
    // Checks that the last filter, the whole typed text, matched at least one ware.
    if (frm.grdWare1->WareSet()->RecordCount() == 0) {
        f.Error = QStringLiteral("the typed name %1 left no ware").arg(typed);
        return f;
    }
    std::vector<double> medians;
    for (const auto& times : byKey)
        medians.push_back(Median(times));
    // The median of the per-prefix medians, so each prefix length weighs the same whatever the
    // number of runs.
    f.KeystrokeMs = Median(medians);
    f.WorstKeystrokeMs = *std::max_element(medians.begin(), medians.end());
    return f;
}

}  // namespace WareListFigures
