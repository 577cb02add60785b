/*
 * Builds a one-row grid of twelve float columns with a sum under the last one, shows it, scrolls
 * sideways to the far end, and passes once the footer has been painted again.
 */
#include <QEvent>
#include <QScrollBar>
#include <QtTest/QTest>

#include "data/DataSet.h"
#include "support/UiTestMain.h"
#include "widgets/ui/GridFooter.h"
#include "widgets/ui/qzDBGrid.h"

namespace {

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returning false passes the event on to the footer, so counting never changes what it
        // draws.
        return false;
    }
};

}  // namespace

// The footer's sums stand under their columns: scrolling the columns sideways repaints it, so
// a sum never stays where its column was before.
class GridFooterScrollTest : public QObject {
    Q_OBJECT
private slots:
    void scrollingRepaintsTheFooter();
};

void GridFooterScrollTest::scrollingRepaintsTheFooter() {
    TDataSet set;
    for (int f = 0; f < 12; ++f)
        set.CreateField(TFieldKind::Float, QStringLiteral("F%1").arg(f), true,
                        QStringLiteral("列%1").arg(f));
    set.Open();
    QVariant values[12];
    for (int f = 0; f < 12; ++f)
        values[f] = f + 1.0;
    set.AppendRow(values, 12);
    set.EndLoad();

    TDatabase db(QStringLiteral("t_gridfooterscroll"));
    TqzDBGrid grid(nullptr, &db);
    grid.SetDataSet(&set);
    grid.SetFooterSum(QStringLiteral("F11"));
    // Narrow enough that twelve columns overflow, giving the horizontal scroll bar a nonzero
    // maximum to move to.
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto* footer = grid.findChild<TGridFooter*>();
    QVERIFY(footer && footer->isVisible());
    PaintCounter counter;
    footer->installEventFilter(&counter);
    QTest::qWait(20);
    // Paints from showing the window arrive during the wait, so resetting here counts only paints
    // caused by scrolling.
    counter.Paints = 0;

    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    // The repaint is queued rather than done inside setValue, so this polls while processing
    // events until its timeout.
    QTRY_VERIFY(counter.Paints > 0);
}

LUMORA_UI_TEST_MAIN(GridFooterScrollTest)
#include "ui_gridfooterscroll.moc"
