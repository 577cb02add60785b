#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "reports/print/PrintExpression.h"
#include "reports/print/PrintTemplate.h"

class TDataSet;

// The data of one print job: the handed data sets by name ("d0", "d1" ...) and the variables
// (name, value). The sets are not owned and must outlive the job.
struct TPrintData {
    QList<QPair<QString, TDataSet*>> Sets;
    QList<QPair<QString, QString>> Variables;
};

// One band as placed on a page.
struct TPlacedBand {
    int Band = -1;        // index into the template's bands
    double Y = 0;         // mm from the top edge of the paper
    int Row = -1;         // MasterData/DetailData: the row of its data set
    int MasterRow = -1;   // DetailData: the row of its master; group bands: a row of the group
    int ScopeFirst = -1;  // group bands: the first and last row of the master set in the group
    int ScopeLast = -1;
    int LineNo = 0;   // data bands: the row's number within its band, from 1
    int Master = -1;  // DetailData and group bands: the index of their MasterData band
};

struct TLaidPage {
    std::vector<TPlacedBand> Bands;
};

// Where every band of a template prints, page by page. Band heights are fixed, so the pages
// are found by adding heights, without drawing anything; a band that does not fit on the rest
// of a page moves whole to the next, below that page's page header and (when a data band
// follows) its column header, and the page footer stands at the bottom of every page. A group
// header keeps its first row with it.
//
// A long job can be laid out a piece at a time (TLayoutStart::FirstPage, then Continue): the
// pages finished so far can be drawn meanwhile, but [TotalPages#] reads the pages laid out so
// far until the job is complete. Printing and files need a complete layout.
enum class TLayoutStart { Whole, FirstPage };

class TPrintLayout {
public:
    TPrintLayout(const TPrintTemplate& report, const TPrintData& data,
                 TLayoutStart start = TLayoutStart::Whole);
    ~TPrintLayout();

    // Whether every page is laid out.
    bool Complete() const { return !builder_; }
    // Lays out further pages for about `ms` milliseconds; true when the job is complete.
    bool Continue(int ms);
    // Lays out until `pages` pages are finished or the job is complete.
    void LayOutPages(int pages);
    // Lays out the rest of the job.
    void Finish();

    // The template as printed: the given one with its generated columns (AutoColumns).
    const TPrintTemplate& Template() const { return report_; }
    const TPrintData& Data() const { return data_; }
    // The pages finished so far: every page once Complete().
    int PageCount() const;
    const TLaidPage& Page(int index) const { return pages_[size_t(index)]; }

    // The compiled text of an object (compiled on first use and kept).
    const TPrintText& Text(int band, int object) const;
    // What the expressions of a placed band read: rows, aggregates, page numbers, variables.
    std::unique_ptr<TPrintContext> Context(int page, const TPlacedBand& placed) const;

    // The index of a set among the data, -1 when none.
    int SetIndex(QStringView name) const;
    // The rows of a detail set that belong to a row of its master (every row when the band
    // has no keys).
    const std::vector<int>& DetailRows(int detailBand, int masterRow) const;

private:
    friend class TBandContext;
    class TBuilder;
    bool Run(const std::function<bool()>& enough);

    TPrintTemplate report_;  // with its generated columns
    TPrintData data_;
    std::vector<TLaidPage> pages_;
    std::unique_ptr<TBuilder> builder_;  // while the job is not completely laid out
    mutable std::vector<std::vector<std::unique_ptr<TPrintText>>> texts_;
    // For each DetailData band: the rows of its set by the key value.
    mutable QHash<int, QHash<QString, std::vector<int>>> detailIndex_;
    mutable std::vector<int> allRowsScratch_;
};
