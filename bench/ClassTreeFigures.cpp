/*
 * Builds synthetic ware-class records and times how long the class tree widget takes to load and
 * paint them offscreen.
 */
#include "ClassTreeFigures.h"

#include "BenchTimer.h"
#include "masterdata/ui/WareClassTree.h"

namespace ClassTreeFigures {

RWareCatas Classes(int count) {
    RWareCatas classes;
    auto add = [&](int prtId, const QString& prtCode, const QString& name) {
        RWareCata record;
        record.SlfId = int(classes.size()) + 1;
        record.Id = record.SlfId;
        record.PrtId = prtId;
        record.Code = prtCode + QStringLiteral("%1.").arg(record.SlfId);
        record.Name = name;
        classes << record;
        return record;
    };
    // Each top class adds up to 100 records (1 + 9 × 11). A count of 150 gives one full top class,
    // then a second top class with four full subclasses and a fifth holding four leaves. A count
    // of 0 gives no records.
    for (int top = 1; classes.size() < count; ++top) {
        const RWareCata t = add(0, QString(), QStringLiteral("大类%1").arg(top));
        for (int sub = 1; sub <= 9 && classes.size() < count; ++sub) {
            const RWareCata s = add(t.SlfId, t.Code, QStringLiteral("中类%1-%2").arg(top).arg(sub));
            for (int leaf = 1; leaf <= 10 && classes.size() < count; ++leaf)
                add(s.SlfId, s.Code, QStringLiteral("小类%1-%2-%3").arg(top).arg(sub).arg(leaf));
        }
    }
    return classes;
}

double LoadMs(int classes, int runs) {
    const RWareCatas records = Classes(classes);
    TWareClassTree tree;
    tree.resize(180, 600);
    tree.LoadTree(records);  // the first load sets up the icons and the style
    return MedianMs(runs, [&] {
        tree.LoadTree(records);
        // grab() renders the widget, so painting is part of each timed run.
        tree.grab();
    });
}

}  // namespace ClassTreeFigures
