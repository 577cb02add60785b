/*
 * Lays out a print template's bands onto pages and gives each placed band the context its
 * expressions read. TBuilder walks the bands in template order: report titles and the page header
 * first, then each MasterData band row by row with its group headers, detail rows and group
 * footers, then the report summaries and the last page footer. It can pause after any data row and
 * go on in a later Run call. TPrintLayout keeps the laid pages, a per-object compiled TPrintText
 * built on first use and a per-detail-band index of rows by key, and TBandContext reads all of
 * these to answer rows, pages and aggregate scopes.
 */
#include "reports/print/PrintLayout.h"

#include <QElapsedTimer>

#include "data/DataSet.h"
#include "reports/print/AutoColumns.h"

namespace {

// The band kinds of a master run; only these make Place put the column header above them, once per
// page.
bool IsDataChain(TBandKind k) {
    return k == TBandKind::GroupHeader || k == TBandKind::MasterData ||
           k == TBandKind::DetailData || k == TBandKind::GroupFooter;
}

// An empty text when the field is missing or the row is -1, so a master band without a set looks
// up the empty key.
QString KeyText(const TField* field, int row) {
    return field && row >= 0 ? field->StringAt(row) : QString();
}

}  // namespace

// The context of one placed band.
class TBandContext : public TPrintContext {
public:
    // Each set starts at its own current record clamped into range (RecNo 7 with 5 records gives
    // row 4), or -1 when empty. Then the band's set moves to the placed row and its master's set
    // to the master row, so a detail band reads both.
    TBandContext(const TPrintLayout& layout, int page, const TPlacedBand& placed)
        : layout_(layout), page_(page), placed_(placed) {
        const auto& sets = layout.data_.Sets;
        rows_.resize(size_t(sets.size()));
        for (int i = 0; i < sets.size(); ++i) {
            const TDataSet* ds = sets[i].second;
            const int n = ds ? ds->RecordCount() : 0;
            rows_[size_t(i)] = n == 0 ? -1 : qBound(0, ds->RecNo(), n - 1);
        }
        const auto& bands = layout.report_.Bands;
        const TPrintBand& band = bands[size_t(placed.Band)];
        if (placed.Row >= 0)
            SetRow(layout.SetIndex(band.DataSet), placed.Row);
        if (placed.Master >= 0 && placed.MasterRow >= 0)
            SetRow(layout.SetIndex(bands[size_t(placed.Master)].DataSet), placed.MasterRow);
    }

    int SetIndex(QStringView name) const override { return layout_.SetIndex(name); }
    TDataSet* Set(int index) const override { return layout_.data_.Sets[index].second; }
    int Row(int index) const override { return rows_[size_t(index)]; }
    // A -1 index, from a set name the job does not hand over, is ignored.
    void SetRow(int index, int row) override {
        if (index >= 0)
            rows_[size_t(index)] = row;
    }

    // Picks the rows by where the band prints: page bands add up the rows of that set placed on
    // this page, group bands the rows of their group, everything else the whole set.
    void ForEachAggregateRow(int index, const std::function<void(int)>& visit) override {
        const auto& bands = layout_.report_.Bands;
        const TBandKind kind = bands[size_t(placed_.Band)].Kind;
        if (kind == TBandKind::PageHeader || kind == TBandKind::PageFooter ||
            kind == TBandKind::ColumnHeader) {
            // Each placed band on the page whose band reads the asked set and carries a row
            // contributes that row.
            for (const TPlacedBand& p : layout_.Page(page_).Bands)
                if (p.Row >= 0 && layout_.SetIndex(bands[size_t(p.Band)].DataSet) == index)
                    visit(p.Row);
            return;
        }
        if ((kind == TBandKind::GroupHeader || kind == TBandKind::GroupFooter) &&
            placed_.Master >= 0) {
            const int masterSet = layout_.SetIndex(bands[size_t(placed_.Master)].DataSet);
            // For the master's own set the group's scope is ScopeFirst..ScopeLast, the master rows
            // the header or footer covers.
            if (index == masterSet) {
                for (int r = placed_.ScopeFirst; r <= placed_.ScopeLast; ++r)
                    visit(r);
                return;
            }
            // A set read by a detail band of this master (before the next MasterData) adds the
            // detail rows of every master row in scope; only the first such detail band counts.
            for (size_t d = size_t(placed_.Master) + 1; d < bands.size(); ++d) {
                if (bands[d].Kind == TBandKind::MasterData)
                    break;
                if (bands[d].Kind != TBandKind::DetailData ||
                    layout_.SetIndex(bands[d].DataSet) != index)
                    continue;
                for (int r = placed_.ScopeFirst; r <= placed_.ScopeLast; ++r)
                    for (int dr : layout_.DetailRows(int(d), r))
                        visit(dr);
                return;
            }
        }
        // Report titles, summaries, data bands and sets outside the group add up every row of the
        // set; a null set visits none.
        const int n = Set(index) ? Set(index)->RecordCount() : 0;
        for (int r = 0; r < n; ++r)
            visit(r);
    }

    // The first variable whose name matches without regard to case wins.
    bool Variable(QStringView name, QString* value) const override {
        for (const auto& v : layout_.data_.Variables)
            if (QStringView(v.first).compare(name, Qt::CaseInsensitive) == 0) {
                *value = v.second;
                return true;
            }
        return false;
    }
    // page_ counts from 0, so the first page prints 1.
    int PageNo() const override { return page_ + 1; }
    int TotalPages() const override { return layout_.PageCount(); }
    int LineNo() const override { return placed_.LineNo; }

private:
    const TPrintLayout& layout_;
    int page_;
    TPlacedBand placed_;
    std::vector<int> rows_;
};

// Places the bands page by page. It can stop after any row of a data band and go on later, so
// the first pages of a long job can be shown while the rest is laid out.
class TPrintLayout::TBuilder {
public:
    // Keeps the first page header, page footer and column header and every MasterData band in
    // template order. bottom_ is the lowest y a band may reach, e.g. 297 height, 10 margin and a
    // 15 footer give 272.
    explicit TBuilder(TPrintLayout& layout)
        : l_(layout), t_(layout.report_), bands_(layout.report_.Bands) {
        for (size_t i = 0; i < bands_.size(); ++i) {
            const TBandKind k = bands_[i].Kind;
            if (k == TBandKind::PageFooter && footer_ < 0)
                footer_ = int(i);
            if (k == TBandKind::PageHeader && header_ < 0)
                header_ = int(i);
            if (k == TBandKind::ColumnHeader && columns_ < 0)
                columns_ = int(i);
            if (k == TBandKind::MasterData)
                masters_.push_back(int(i));
        }
        bottom_ = t_.Page.Height - t_.Page.BottomMargin -
                  (footer_ >= 0 ? bands_[size_t(footer_)].Height : 0);
    }

    // Places bands until `enough` says so (asked after each row of a data band) or the job is
    // laid out; true when it is.
    bool Run(const std::function<bool()>& enough) {
        // Only on the first call: opens page one, places every ReportTitle at the top without a
        // fit check, then the page header below them.
        if (!started_) {
            started_ = true;
            StartPage();
            for (size_t i = 0; i < bands_.size(); ++i)
                if (bands_[i].Kind == TBandKind::ReportTitle)
                    PlaceAt(TPlacedBand{int(i)});
            if (header_ >= 0 && !headerPlaced_)
                PlaceHeader();
        }
        // master_ and run_ survive between calls, so a later Run resumes at run_->Next.
        while (master_ < masters_.size()) {
            if (!run_) {
                run_ = std::make_unique<TMasterRun>();
                // A master whose named set is not handed over or has no rows is skipped.
                if (!StartMaster(masters_[master_], *run_)) {
                    run_.reset();
                    ++master_;
                    continue;
                }
            }
            while (run_->Next < run_->Rows) {
                PlaceRow(*run_);
                // Asked after the whole row, with its details and footers, so a pause never splits
                // a row; false means not finished.
                if (enough())
                    return false;
            }
            run_.reset();
            ++master_;
        }
        // Summaries go through Place and may break to a new page; EndPage then adds the last
        // footer.
        for (size_t i = 0; i < bands_.size(); ++i)
            if (bands_[i].Kind == TBandKind::ReportSummary)
                Place(TPlacedBand{int(i)});
        EndPage();
        return true;
    }

private:
    // One MasterData band as it runs through its rows, with its group and detail bands.
    struct TMasterRun {
        // Set is -1 when the master names no set; Rows is then 1 so the band prints once.
        int Band = -1;
        std::vector<int> Headers;  // outermost first
        std::vector<int> Footers;  // innermost first
        std::vector<int> Details;
        int Set = -1;
        int Rows = 0;
        int Next = 0;  // the next row to place
        // Counts master rows placed for LineNo and is never reset between groups.
        int Line = 0;
        std::vector<std::unique_ptr<TPrintText>> GroupTexts;
        // Group values per level and row, worked out when first needed.
        std::vector<std::vector<QString>> Values;
        // Known[lv][r] marks Values[lv][r] as computed, since an empty string is a valid group
        // value.
        std::vector<std::vector<char>> Known;
        std::vector<int> GroupFirst, GroupLast;  // the current group of each level
    };

    TLaidPage& Current() { return l_.pages_.back(); }

    // The flags reset so the column header precedes the page's first data band; the header is
    // placed here only from page two, as the first page's comes after the titles in Run.
    void StartPage() {
        l_.pages_.emplace_back();
        y_ = t_.Page.TopMargin;
        content_ = false;
        columnsPlaced_ = false;
        headerPlaced_ = false;
        if (l_.pages_.size() > 1 && header_ >= 0)
            PlaceHeader();
    }
    void PlaceHeader() {
        headerPlaced_ = true;
        PlaceAt(TPlacedBand{header_});
    }
    // The footer is pinned at bottom_ rather than at y_ and does not move y_.
    void EndPage() {
        if (footer_ >= 0) {
            TPlacedBand f{footer_};
            f.Y = bottom_;
            Current().Bands.push_back(f);
        }
    }
    void NewPage() {
        EndPage();
        StartPage();
    }
    // Stacks the band at y_ without any fit check.
    void PlaceAt(TPlacedBand p) {
        p.Y = y_;
        y_ += bands_[size_t(p.Band)].Height;
        Current().Bands.push_back(p);
    }

    // Places a band where it fits whole, with `keep` mm of what follows it, starting a new
    // page when it does not (unless the page holds nothing but its headers yet).
    void Place(const TPlacedBand& p, double keep = 0) {
        const TPrintBand& band = bands_[size_t(p.Band)];
        const bool data = IsDataChain(band.Kind);
        // The column header's height counts when it must still go above this data band.
        auto need = [&] {
            return band.Height + keep +
                   (data && columns_ >= 0 && !columnsPlaced_ ? bands_[size_t(columns_)].Height : 0);
        };
        // With no content yet the band stays even if it is too tall, so an oversized band cannot
        // loop on new pages. E.g. y_ 260, height 8, keep 6, bottom 272: 274 > 272 starts a page.
        if (content_ && y_ + need() > bottom_ + 1e-9)
            NewPage();
        if (data && columns_ >= 0 && !columnsPlaced_) {
            columnsPlaced_ = true;
            PlaceAt(TPlacedBand{columns_});
        }
        PlaceAt(p);
        content_ = true;
    }

    // Finds the bands that go with master band m; false when it prints nothing.
    bool StartMaster(int m, TMasterRun& run) {
        const TPrintBand& master = bands_[size_t(m)];
        run.Band = m;
        // Group headers are the GroupHeader bands right before the master, inserted at the front
        // so the outermost comes first.
        for (int i = m - 1; i >= 0 && bands_[size_t(i)].Kind == TBandKind::GroupHeader; --i)
            run.Headers.insert(run.Headers.begin(), i);
        // Details and footers are every DetailData and GroupFooter after the master up to the next
        // MasterData or GroupHeader; other kinds are passed over.
        for (size_t i = size_t(m) + 1; i < bands_.size(); ++i) {
            const TBandKind k = bands_[i].Kind;
            if (k == TBandKind::DetailData)
                run.Details.push_back(int(i));
            else if (k == TBandKind::GroupFooter)
                run.Footers.push_back(int(i));
            else if (k == TBandKind::MasterData || k == TBandKind::GroupHeader)
                break;
        }
        // An empty set name runs the band once with no set.
        run.Set = master.DataSet.isEmpty() ? -1 : l_.SetIndex(master.DataSet);
        if (!master.DataSet.isEmpty() && run.Set < 0)
            return false;  // a set the job does not hand over: the band prints nothing
        TDataSet* ds = run.Set >= 0 ? l_.data_.Sets[run.Set].second : nullptr;
        run.Rows = run.Set >= 0 ? (ds ? ds->RecordCount() : 0) : 1;
        const size_t levels = run.Headers.size();
        for (int h : run.Headers)
            run.GroupTexts.push_back(
                std::make_unique<TPrintText>(bands_[size_t(h)].GroupExpression));
        // The caches hold one slot per level and row.
        run.Values.assign(levels, std::vector<QString>(size_t(run.Rows)));
        run.Known.assign(levels, std::vector<char>(size_t(run.Rows), 0));
        run.GroupFirst.assign(levels, 0);
        run.GroupLast.assign(levels, -1);
        return run.Rows > 0;
    }

    // Prints the level's group expression in a page-0 context with the master set at row r, and
    // caches it so the look-ahead in PlaceRow computes each value once.
    const QString& Value(TMasterRun& run, int lv, int r) {
        QString& v = run.Values[size_t(lv)][size_t(r)];
        char& known = run.Known[size_t(lv)][size_t(r)];
        if (!known) {
            TPlacedBand probe{run.Band};
            probe.Row = run.Set >= 0 ? r : -1;
            auto c = l_.Context(0, probe);
            v = run.GroupTexts[size_t(lv)]->Print(*c);
            known = 1;
        }
        return v;
    }

    // Whether row r starts a new group at level lv (any level up to it changes).
    bool Starts(TMasterRun& run, int r, int lv) {
        // A change in any outer level also starts the inner ones: rows (A,1),(B,1) start a level-1
        // group at row 1 because level 0 changed.
        if (r == 0)
            return true;
        for (int k = 0; k <= lv; ++k)
            if (Value(run, k, r) != Value(run, k, r - 1))
                return true;
        return false;
    }

    // Places the next row of the master band: the headers of the groups it starts, the row,
    // its detail rows and the footers of the groups it ends.
    void PlaceRow(TMasterRun& run) {
        // Next moves first, so a paused Run never places this row twice.
        const int r = run.Next++;
        const int m = run.Band;
        const TPrintBand& master = bands_[size_t(m)];
        const int row = run.Set >= 0 ? r : -1;
        const int levels = int(run.Headers.size());
        for (int lv = 0; lv < levels; ++lv) {
            if (!Starts(run, r, lv))
                continue;
            // The group runs up to the next row that starts a group at this level.
            int last = r;
            // The group's last row is found before its header is placed, so the header's
            // aggregates cover the whole group.
            while (last + 1 < run.Rows && !Starts(run, last + 1, lv))
                ++last;
            run.GroupFirst[size_t(lv)] = r;
            run.GroupLast[size_t(lv)] = last;
            const TPrintBand& h = bands_[size_t(run.Headers[size_t(lv)])];
            // Only when the page has content, so no blank page is left.
            if (h.StartNewPage && content_)
                NewPage();
            TPlacedBand p{run.Headers[size_t(lv)]};
            p.Master = m;
            p.MasterRow = row;
            p.ScopeFirst = r;
            p.ScopeLast = last;
            // keep is the master's height, so a header is not left at the page bottom without its
            // first row.
            Place(p, master.Height);
        }
        TPlacedBand p{m};
        p.Row = row;
        p.LineNo = ++run.Line;
        Place(p);
        for (int d : run.Details) {
            // Detail line numbers restart with each master row.
            int detailLine = 0;
            for (int dr : l_.DetailRows(d, row)) {
                TPlacedBand dp{d};
                dp.Row = dr;
                dp.Master = m;
                dp.MasterRow = row;
                dp.LineNo = ++detailLine;
                Place(dp);
            }
        }
        // Footers of the groups that end with this row, innermost first.
        for (size_t f = 0; f < run.Footers.size(); ++f) {
            // Footer f closes level levels-1-f; footers beyond the headers (lv < 0) close at the
            // run's last row with scope from row 0. E.g. 2 headers, 3 footers: f0 level 1, f1
            // level 0, f2 the whole run.
            const int lv = levels - 1 - int(f);
            const bool ends = lv < 0 ? r == run.Rows - 1 : run.GroupLast[size_t(lv)] == r;
            if (!ends)
                continue;
            TPlacedBand fp{run.Footers[f]};
            fp.Master = m;
            fp.MasterRow = row;
            fp.ScopeFirst = lv < 0 ? 0 : run.GroupFirst[size_t(lv)];
            fp.ScopeLast = r;
            Place(fp);
        }
    }

    TPrintLayout& l_;
    const TPrintTemplate& t_;
    const std::vector<TPrintBand>& bands_;
    int header_ = -1, footer_ = -1, columns_ = -1;
    std::vector<int> masters_;
    size_t master_ = 0;                // the master band running, an index into masters_
    std::unique_ptr<TMasterRun> run_;  // its run
    // y_ is the next free position on the current page, in the template's page units.
    double y_ = 0, bottom_ = 0;
    // content_ turns true once Place puts a band on the page; headers placed by PlaceAt alone
    // leave it false.
    bool started_ = false, content_ = false, columnsPlaced_ = false, headerPlaced_ = false;
};

// ExpandAutoColumns runs before texts_ is sized and the builder collects the bands, so both see
// the bands as it leaves them.
TPrintLayout::TPrintLayout(const TPrintTemplate& report, const TPrintData& data, TLayoutStart start)
    : report_(report), data_(data) {
    ExpandAutoColumns(report_, data_);
    texts_.resize(report_.Bands.size());
    builder_ = std::make_unique<TBuilder>(*this);
    if (start == TLayoutStart::Whole)
        Finish();
    else
        LayOutPages(1);
}

int TPrintLayout::PageCount() const {
    // The page being filled counts once it is finished.
    return int(pages_.size()) - (builder_ && !pages_.empty() ? 1 : 0);
}

// The timer is only read every 64 rows, so a pass can run past ms; true when the job is fully laid
// out.
bool TPrintLayout::Continue(int ms) {
    QElapsedTimer timer;
    timer.start();
    int rows = 0;
    return Run([&] { return ++rows % 64 == 0 && timer.elapsed() >= ms; });
}

// Stops after the first row once at least `pages` pages are finished.
void TPrintLayout::LayOutPages(int pages) {
    Run([&] { return PageCount() >= pages; });
}

void TPrintLayout::Finish() {
    Run([] { return false; });
}

// Dropping the finished builder also makes PageCount count the last page; later calls do nothing
// and return true.
bool TPrintLayout::Run(const std::function<bool()>& enough) {
    if (builder_ && builder_->Run(enough))
        builder_.reset();
    return !builder_;
}

TPrintLayout::~TPrintLayout() = default;

// A band's list is sized on first use, and each object's text is compiled once on its first
// request.
const TPrintText& TPrintLayout::Text(int band, int object) const {
    auto& texts = texts_[size_t(band)];
    const auto& objects = report_.Bands[size_t(band)].Objects;
    if (texts.empty())
        texts.resize(objects.size());
    auto& t = texts[size_t(object)];
    if (!t) {
        const TPrintObject& o = objects[size_t(object)];
        t = std::make_unique<TPrintText>(o.Text, o.Format);
    }
    return *t;
}

std::unique_ptr<TPrintContext> TPrintLayout::Context(int page, const TPlacedBand& placed) const {
    return std::make_unique<TBandContext>(*this, page, placed);
}

// A name handed over with a null set gives -1 like an unknown name; the first match wins.
int TPrintLayout::SetIndex(QStringView name) const {
    for (int i = 0; i < data_.Sets.size(); ++i)
        if (QStringView(data_.Sets[i].first).compare(name, Qt::CaseInsensitive) == 0)
            return data_.Sets[i].second ? i : -1;
    return -1;
}

// Builds the index once per detail band: without both keys, all rows under one fixed key; with
// keys, rows grouped by detail key text, e.g. OrderId 7, 7, 9 gives "7" → [0, 1] and "9" → [2].
const std::vector<int>& TPrintLayout::DetailRows(int detailBand, int masterRow) const {
    const TPrintBand& band = report_.Bands[size_t(detailBand)];
    auto& index = detailIndex_[detailBand];
    const int set = SetIndex(band.DataSet);
    TDataSet* ds = set >= 0 ? data_.Sets[set].second : nullptr;
    const bool keyed = !band.MasterKey.isEmpty() && !band.DetailKey.isEmpty();
    static const QString all = QStringLiteral("\x01all");
    if (index.isEmpty()) {
        index.insert(all, {});
        if (ds) {
            const TField* key = keyed ? ds->FindField(band.DetailKey) : nullptr;
            for (int r = 0; r < ds->RecordCount(); ++r) {
                if (!keyed)
                    index[all].push_back(r);
                else if (key)
                    index[KeyText(key, r)].push_back(r);
            }
        }
    }
    if (!keyed)
        return index[all];
    // The master's key in its row.
    for (int m = detailBand - 1; m >= 0; --m) {
        if (report_.Bands[size_t(m)].Kind != TBandKind::MasterData)
            continue;
        const int ms = SetIndex(report_.Bands[size_t(m)].DataSet);
        // SetIndex returns -1 for null sets, so a found index has a data set to search.
        const TField* key = ms >= 0 ? data_.Sets[ms].second->FindField(band.MasterKey) : nullptr;
        const auto it = index.constFind(KeyText(key, masterRow));
        if (key && it != index.constEnd())
            return *it;
        break;
    }
    // A missing key field or no matching key gives an empty list.
    allRowsScratch_.clear();
    return allRowsScratch_;
}
