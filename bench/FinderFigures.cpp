#include "FinderFigures.h"

#include <exception>

#include "BenchTimer.h"
#include "documents/ui/StockBillBoxes.h"
#include "documents/ui/TakeoutFinderFrm.h"
#include "widgets/ui/qzDateTimePicker.h"

namespace FinderFigures {

TFigures Measure(TDatabase& db, const TGenOptions& options, int runs) {
    TFigures f;
    try {
        TTakeoutFinderFrm finder(nullptr, &db);
        const QDate last = options.FirstDate.addDays(options.Days - 1);
        finder.StockBoxes->dtpBegin1->SetAsDate(QDate(last.year(), last.month(), 1));
        finder.StockBoxes->dtpEnd1->SetAsDate(last);
        f.Rows = finder.SearchClick();
        if (f.Rows < 0) {
            f.Error = QStringLiteral("the search failed");
            return f;
        }
        f.SearchMs = MedianMs(runs, [&] { finder.SearchClick(); });
    } catch (const std::exception& e) {
        f.Error = QString::fromLocal8Bit(e.what());
    }
    return f;
}

}  // namespace FinderFigures
