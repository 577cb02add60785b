#include "EditorFigures.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "BenchConnection.h"
#include "BenchTimer.h"
#include "data/AppSettings.h"
#include "data/Database.h"
#include "data/Operator.h"
#include "data/Prompt.h"
#include "documents/BillLineSet.h"
#include "documents/StockCheck.h"
#include "documents/TakeoutBill2.h"
#include "documents/ui/PubFrm.h"
#include "documents/ui/TakeoutBillFrm.h"
#include "masterdata/MasterRecords.h"
#include "masterdata/WareSet.h"
#include "masterdata/ui/RefComboBox.h"
#include "valuation/WareCalc.h"

namespace EditorFigures {

namespace {

constexpr int House = 1;
constexpr int SavedLines = 20;
constexpr double SavedQty = 1;

// Keeps every message the editor shows: nobody answers a box here, and a refusal has to end
// the run with its text rather than be taken for a figure.
class TRecordingPrompter : public TPrompter {
public:
    bool Ask(TPromptKind, const QString& text) override {
        texts_ << text.trimmed();
        return false;
    }
    TPromptAnswer Choose(const QString& text) override {
        texts_ << text.trimmed();
        return TPromptAnswer::No;
    }
    // Throws with the messages shown since the last call, if any.
    void ThrowIfShown(const char* during) {
        if (texts_.isEmpty())
            return;
        const QString text =
            QStringLiteral("%1: %2").arg(QLatin1String(during), texts_.join(QStringLiteral(" / ")));
        texts_.clear();
        throw std::runtime_error(text.toStdString());
    }

private:
    QStringList texts_;
};

// The offscreen platform warns of every window it shows that it cannot raise or size it as a
// desktop would: no news here, and it would bury the figures.
QtMessageHandler previousHandler = nullptr;
void DropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}

// Everything the window posted to itself (layout, showing, painting) is done.
void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// "出库登记": the editor on the newest stock-out, shown.
std::unique_ptr<TTakeoutBillFrm> OpenEditor() {
    TBillFrm* frm = TPubFrm::OpenBillEditor(TPubFrm::Takeout, nullptr, 0);
    Settle();
    return std::unique_ptr<TTakeoutBillFrm>(qobject_cast<TTakeoutBillFrm*>(frm));
}

RWare Ware(int id) {
    RWare ware;
    if (!TWareSet::FindWare(id, ware))
        throw std::runtime_error(QStringLiteral("no ware %1").arg(id).toStdString());
    return ware;
}

// A new document in the editor with its required header boxes chosen.
void StartDocument(TTakeoutBillFrm& frm) {
    frm.NewClick();
    frm.cmbType1->SelectId(1);
    frm.cmbSign1->SelectId(1);
    frm.cmbHouse1->SelectId(House);
    frm.cmbHandman1->SelectId(1);
}

// Twenty wares of middling use with enough stock in the warehouse for a line each: from the
// middle rank towards the busier wares, so the document is saved without a shortage.
QList<RWare> StockedMiddlingWares(const TGenOptions& options, TDatabase& db, int* firstRank,
                                  int* lastRank) {
    QList<RWare> wares;
    TWareCalc calc(&db);
    const int batch = 200;
    for (int top = options.Wares / 2; top >= 0 && wares.size() < SavedLines; top -= batch) {
        QList<int> ranks;
        QList<int> ids;
        for (int rank = top; rank > top - batch && rank >= 0; --rank) {
            ranks << rank;
            ids << WareOfRank(options, rank);
        }
        if (calc.OpenHouseWares(House, ids) < 0)
            throw std::runtime_error("the stock of the candidate wares could not be read");
        for (int i = 0; i < ids.size() && wares.size() < SavedLines; ++i) {
            if (calc.SumHouseWare(House, ids[i]).Qty < SavedQty)
                continue;
            wares << Ware(ids[i]);
            if (*lastRank < 0)
                *lastRank = ranks[i];
            *firstRank = ranks[i];
        }
    }
    if (wares.size() < SavedLines)
        throw std::runtime_error("fewer than 20 wares have stock in warehouse 1");
    return wares;
}

TTimings LinePrice(TTakeoutBillFrm& frm, const RWare& ware, int runs, double* price,
                   TRecordingPrompter& prompts) {
    StartDocument(frm);
    frm.SetPriceOption(TBillFrm::poStockPrice);
    prompts.ThrowIfShown("a new stock-out");
    TBillLineSet* lines = frm.LineSet();
    TTimings t;
    for (int run = 0; run < runs; ++run) {
        t.Time([&] {
            if (!frm.AddWareLine(ware))
                throw std::runtime_error("the line was not added");
            Settle();
        });
        *price = lines->PriceFld->AsFloat();
        frm.DeleteLineClick();
    }
    prompts.ThrowIfShown("adding a line");
    frm.ClearDocument();
    return t;
}

TTimings Save(TTakeoutBillFrm& frm, const QList<RWare>& wares, int runs,
              TRecordingPrompter& prompts) {
    // The reference price: building the lines is not timed, the save is.
    frm.SetPriceOption(TBillFrm::poOutPrice);
    TBillLineSet* lines = frm.LineSet();
    // The wares were chosen with stock enough: a shortage shown would time another path.
    bool shortage = false;
    struct TShortageWatch {
        explicit TShortageWatch(bool* shortage) {
            SetStockShortageHandler([shortage](QObject*, TuWareStockSet&, bool) {
                *shortage = true;
                return false;
            });
        }
        ~TShortageWatch() { SetStockShortageHandler({}); }
    } watch(&shortage);
    TTimings t;
    for (int run = 0; run < runs; ++run) {
        StartDocument(frm);
        for (const RWare& ware : wares) {
            frm.AddWareLine(ware);
            lines->Edit();
            lines->QtyFld->SetValue(SavedQty);
            lines->Post();
        }
        Settle();
        prompts.ThrowIfShown("the lines of the stock-out");
        bool saved = false;
        t.Time([&] {
            saved = frm.SaveClick();
            Settle();
        });
        prompts.ThrowIfShown("saving");
        if (shortage)
            throw std::runtime_error("the stock check found a ware short");
        if (!saved || frm.Current().Id <= 0)
            throw std::runtime_error("the stock-out was not saved");
        QString msg;
        if (!TTakeoutBill2::Remove(frm.Current(), msg))
            throw std::runtime_error(
                ("the saved stock-out could not be deleted: " + msg).toStdString());
        frm.ClearDocument();
    }
    return t;
}

}  // namespace

TFigures Measure(const QString& url, const TGenOptions& options, int runs) {
    TFigures f;
    TDatabase& db = AppDatabase();
    if (!BenchConnection::Connect(db, url, false, &f.Error))
        return f;
    previousHandler = qInstallMessageHandler(DropPlatformNotes);
    TRecordingPrompter prompts;
    TPrompter* const savedPrompter = CurrentPrompter();
    SetPrompter(&prompts);
    const TOperator savedOperator = AppOperator();
    AppOperator().Clear();
    AppOperator().LoginId = QStringLiteral("sa");
    const int savedControl = AppSettings().NegativeStockControl;
    AppSettings().NegativeStockControl = 1;
    try {
        OpenEditor();  // the first window pays for fonts and styles once
        prompts.ThrowIfShown("opening the editor");
        std::unique_ptr<TTakeoutBillFrm> frm;
        TTimings opening;
        for (int run = 0; run < std::max(1, runs); ++run) {
            frm.reset();  // the closing of the last one is not timed
            opening.Time([&] { frm = OpenEditor(); });
        }
        opening.Medians(&f.OpenMs, &f.OpenCpuMs);
        if (!frm || frm->Current().Id <= 0)
            throw std::runtime_error("the editor did not open the newest stock-out");
        prompts.ThrowIfShown("opening the editor");

        const RWare middling = Ware(WareOfRank(options, options.Wares / 2));
        // Each added line is a look-up: many of them make a steady median.
        LinePrice(*frm, middling, std::max(25, runs * 5), &f.LinePrice, prompts)
            .Medians(&f.LinePriceMs, &f.LinePriceCpuMs);

        const QList<RWare> wares = StockedMiddlingWares(options, db, &f.FirstRank, &f.LastRank);
        Save(*frm, wares, std::max(5, runs), prompts).Medians(&f.SaveMs, &f.SaveCpuMs);
    } catch (const std::exception& e) {
        f.Error = QString::fromLocal8Bit(e.what());
    }
    AppSettings().NegativeStockControl = savedControl;
    AppOperator() = savedOperator;
    SetPrompter(savedPrompter);
    qInstallMessageHandler(previousHandler);
    db.SetConnected(false);
    return f;
}

}  // namespace EditorFigures
