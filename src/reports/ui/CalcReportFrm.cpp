/*
 * Builds the shared window of the calculator reports and runs their calculations. The constructor
 * lays out the title, the condition panel, a stacked grid area whose first page is the running
 * panel, and the status row. Descendants then add conditions, grids through AddGrid and pop-up
 * entries through AddMenuEntry, in either order, because each side copies entries into the menus
 * that already exist. Query hands DoQuery to RunCommand, and the descendant's DoQuery calls
 * RunCalculation, which sets run_ for the length of the run. Running(), DataReady() and
 * UpdateMenuEntries read that state to grey entries, refuse double-clicks and turn Esc and closing
 * into a stop request.
 */
#include "reports/ui/CalcReportFrm.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "data/ClientDataSet.h"
#include "data/Database.h"
#include "masterdata/ui/RefComboBox.h"
#include "reports/print/ProjRep.h"
#include "reports/ui/CalcRun.h"
#include "reports/ui/Title1Fra.h"
#include "shell/ui/Application.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzPopupMenu.h"

// One grid and what printing it needs: the set it shows, the optional condition record that goes
// in as the second print set, and the print group.
struct TCalcReportFrm::TGridPart {
    TqzDBGrid* Grid;
    TDataSet* Set;
    TDataSet* Where;
    int PrintGroup;
};

// An entry of the window's pop-up, kept so that grids added later receive it too. NeedsData
// decides whether UpdateMenuEntries greys the entry while no data is ready.
struct TCalcReportFrm::TMenuEntryPart {
    QAction* Action;  // nullptr for a separator
    bool NeedsData;
};

// db_ falls back to the application database when none is given, so conditions and grids always
// have one.
TCalcReportFrm::TCalcReportFrm(QWidget* parent, const QString& objectName, const QString& title,
                               TDatabase* database)
    : TaFrm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      db_(database ? database : &AppDatabase()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("报表"));
    setGeometry(20, 20, 760, 560);
    // The geometry set just above is the size the window returns to when it leaves the maximised
    // state.
    setWindowState(Qt::WindowMaximized);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Title1Fra = new TTitle1Fra(this);
    Title1Fra->SetTitle(title);
    column->addWidget(Title1Fra);

    pnlCondition1 = new QWidget(this);
    pnlCondition1->setObjectName(QStringLiteral("pnlCondition1"));
    auto* conditionRow = new QHBoxLayout(pnlCondition1);
    conditionRow->setContentsMargins(8, 6, 8, 6);
    conditionGrid_ = new QGridLayout;
    conditionGrid_->setHorizontalSpacing(6);
    conditionGrid_->setVerticalSpacing(4);
    conditionRow->addLayout(conditionGrid_);
    conditionRow->addStretch(1);
    auto* buttons = new QVBoxLayout;
    btnQuery1 = new QPushButton(QStringLiteral("查询"), pnlCondition1);
    btnQuery1->setObjectName(QStringLiteral("btnQuery1"));
    btnMenu1 = new QPushButton(QStringLiteral("操作▼"), pnlCondition1);
    btnMenu1->setObjectName(QStringLiteral("btnMenu1"));
    btnMenu1->setAutoDefault(false);
    buttons->addWidget(btnQuery1);
    buttons->addWidget(btnMenu1);
    buttons->addStretch(1);
    conditionRow->addLayout(buttons);
    column->addWidget(pnlCondition1);

    pnlGrids1 = new QStackedWidget(this);
    pnlGrids1->setObjectName(QStringLiteral("pnlGrids1"));
    // In front of the grids while a calculation runs: a table being filled is never painted.
    pnlRunning1_ = new QWidget(pnlGrids1);
    pnlRunning1_->setObjectName(QStringLiteral("pnlRunning1"));
    // Added before any grid, so it is the stacked widget's first page and stays in front until
    // AddGrid brings the first grid forward.
    pnlGrids1->addWidget(pnlRunning1_);
    column->addWidget(pnlGrids1, 1);

    pnlStatus1 = new QWidget(this);
    pnlStatus1->setObjectName(QStringLiteral("pnlStatus1"));
    auto* statusRow = new QHBoxLayout(pnlStatus1);
    statusRow->setContentsMargins(8, 2, 8, 2);
    lblTime1 = new QLabel(pnlStatus1);
    lblTime1->setObjectName(QStringLiteral("lblTime1"));
    lblTime1->hide();
    statusRow->addWidget(lblTime1);
    statusRow->addStretch(1);
    btnStop1 = new QPushButton(QStringLiteral("停止"), pnlStatus1);
    btnStop1->setObjectName(QStringLiteral("btnStop1"));
    btnStop1->setAutoDefault(false);
    btnStop1->setFocusPolicy(Qt::NoFocus);
    btnStop1->setCursor(Qt::ArrowCursor);  // the window shows the busy cursor meanwhile
    btnStop1->hide();
    statusRow->addWidget(btnStop1);
    pbProgress1 = new QProgressBar(pnlStatus1);
    pbProgress1->setObjectName(QStringLiteral("pbProgress1"));
    pbProgress1->setTextVisible(false);
    pbProgress1->setFixedWidth(240);
    pbProgress1->hide();
    statusRow->addWidget(pbProgress1);
    // Reserves the stop button's height, so the status row keeps its size when the button appears
    // during a run.
    pnlStatus1->setMinimumHeight(btnStop1->sizeHint().height() + 4);
    column->addWidget(pnlStatus1);

    connect(btnQuery1, &QPushButton::clicked, this, [this] { Query(); });
    // With no grid added, CurrentGrid is null because the running panel is in front, and the
    // button does nothing. Otherwise the entries are enabled or greyed for the current data before
    // the grid's menu opens under the button.
    connect(btnMenu1, &QPushButton::clicked, this, [this] {
        if (TqzDBGrid* grid = CurrentGrid()) {
            UpdateMenuEntries();
            grid->PopupButtonClick(btnMenu1);
        }
    });
    connect(btnStop1, &QPushButton::clicked, this, [this] { Stop(); });
    setTabOrder(btnQuery1, btnMenu1);
}

TCalcReportFrm::~TCalcReportFrm() {
    // The grids go before the sets they show only when Qt deletes the children; the descendants'
    // sets are children of the window too, so the grids are let go of their sets first.
    for (TGridPart* part : grids_)
        part->Grid->SetDataSet(nullptr);
    // The parts and entries are plain structs owned by these lists; their grids and actions belong
    // to the window as Qt children.
    qDeleteAll(grids_);
    qDeleteAll(entries_);
}

void TCalcReportFrm::SetTitle(const QString& title) {
    Title1Fra->SetTitle(title);
}

// ---- conditions ----

void TCalcReportFrm::AddCondition(const QString& caption, QWidget* control, int columnSpan) {
    // The caption's label takes a column of its own, so a captioned control uses columnSpan + 1
    // columns. For example, two captioned controls with span 1 fill columns 0 to 3.
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, pnlCondition1);
        label->setBuddy(control);
        conditionGrid_->addWidget(label, conditionRow_, conditionColumn_++,
                                  Qt::AlignRight | Qt::AlignVCenter);
    }
    control->setParent(pnlCondition1);
    conditionGrid_->addWidget(control, conditionRow_, conditionColumn_, 1, columnSpan);
    conditionColumn_ += columnSpan;
    // The first condition chains from itself, which changes nothing; each later one follows the
    // previous one. Every call moves 查询 and the menu button back to the end of the chain.
    setTabOrder(lastCondition_ ? lastCondition_ : control, control);
    setTabOrder(control, btnQuery1);
    setTabOrder(btnQuery1, btnMenu1);
    lastCondition_ = control;
}

// Only the grid position advances; lastCondition_ is kept, so the tab order runs on across rows.
void TCalcReportFrm::NewConditionRow() {
    ++conditionRow_;
    conditionColumn_ = 0;
}

TqzDateTimePicker* TCalcReportFrm::AddDateCondition(const QString& caption,
                                                    const QString& objectName) {
    auto* picker = new TqzDateTimePicker(pnlCondition1);
    picker->setObjectName(objectName);
    AddCondition(caption, picker);
    return picker;
}

void TCalcReportFrm::AddPeriodConditions(TqzDateTimePicker*& begin, TqzDateTimePicker*& end) {
    begin = AddDateCondition(QStringLiteral("日期从"), QStringLiteral("dtpBegin1"));
    // The two pickers span one month, from its first to its last day.
    begin->FirstDayOfMonth();
    end = AddDateCondition(QStringLiteral("至"), QStringLiteral("dtpEnd1"));
    end->LastDayOfMonth();
}

TRefComboBox* TCalcReportFrm::AddHouseCondition(const QString& caption) {
    auto* box = new TRefComboBox(pnlCondition1, db_);
    box->setObjectName(QStringLiteral("cbHouse1"));
    box->FillHouses(true);
    box->setMinimumContentsLength(12);
    AddCondition(caption, box);
    return box;
}

// ---- grids ----

TqzDBGrid* TCalcReportFrm::AddGrid(const QString& objectName, TDataSet* set, TDataSet* where,
                                   int layoutKey, int printGroup, const QStringList& footerSums) {
    auto* grid = new TqzDBGrid(pnlGrids1, db_);
    grid->setObjectName(objectName);
    set->Close();  // nothing to show, print or drill into before a calculation
    grid->SetDataSet(set);
    grid->SetReadOnly(true);
    grid->SetRowSelect(true);
    grid->SetLayoutId(layoutKey);
    for (const QString& field : footerSums)
        grid->SetFooterSum(field);
    pnlGrids1->addWidget(grid);
    // The grid becomes a page of the stacked widget, and its part is recorded so that PartOf can
    // find it by pointer.
    grids_ << new TGridPart{grid, set, where, printGroup};

    QMenu* popup = grid->PopupMenuQz();
    // Entries added before this grid are copied in their order, with one separator between the
    // grid's own items and the window's. A null action stands for a separator.
    if (!entries_.isEmpty())
        InsertSeparator(popup);
    for (const TMenuEntryPart* entry : entries_) {
        if (entry->Action)
            popup->addAction(entry->Action);
        else
            InsertSeparator(popup);
    }
    // Every grid's pop-up refreshes the shared actions when it opens. DataReady looks at the grid
    // in front, which is the one whose menu can open.
    connect(popup, &QMenu::aboutToShow, this, [this] { UpdateMenuEntries(); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid](const QModelIndex&) {
        const TGridPart* part = PartOf(grid);
        // A double-click acts only when a command is set, no run is going, and the clicked grid's
        // table is open with rows.
        if (doubleClick_ && !Running() && part && part->Set->Active() && !part->Set->IsEmpty())
            RunCommand(doubleClick_);
    });
    // Only the first grid comes to front by itself; later grids stay behind until ShowGrid is
    // called.
    if (grids_.size() == 1)
        ShowGrid(grid);
    return grid;
}

void TCalcReportFrm::ShowGrid(TqzDBGrid* grid) {
    pnlGrids1->setCurrentWidget(grid);
    UpdateMenuEntries();
}

TqzDBGrid* TCalcReportFrm::CurrentGrid() const {
    // qobject_cast yields null while the running panel is in front, so during a run, or with no
    // grids, callers see no current grid.
    return qobject_cast<TqzDBGrid*>(pnlGrids1->currentWidget());
}

QList<TqzDBGrid*> TCalcReportFrm::Grids() const {
    QList<TqzDBGrid*> grids;
    for (const TGridPart* part : grids_)
        grids << part->Grid;
    return grids;
}

// False when no grid is in front, when its table is closed, or while a calculation runs.
bool TCalcReportFrm::DataReady() const {
    const TGridPart* part = PartOf(CurrentGrid());
    return part && part->Set->Active() && !Running();
}

void TCalcReportFrm::CloseTables() {
    for (const TGridPart* part : grids_)
        part->Set->Close();
    // Closed tables make DataReady false, so the entries that need data are greyed at once.
    UpdateMenuEntries();
}

const TCalcReportFrm::TGridPart* TCalcReportFrm::PartOf(const TqzDBGrid* grid) const {
    for (const TGridPart* part : grids_)
        if (part->Grid == grid)
            return part;
    return nullptr;
}

// ---- pop-up entries ----

void TCalcReportFrm::AddMenuEntry(const QString& caption, const QString& objectName,
                                  std::function<void()> command, bool needsData) {
    // The action is owned by the window and shared by every grid's menu. A trigger that arrives
    // during a run is dropped.
    auto* action = new QAction(caption, this);
    action->setObjectName(objectName);
    connect(action, &QAction::triggered, this, [this, command] {
        if (!Running())
            RunCommand(command);
    });
    // The separator before the window's entries goes into each existing menu only with the first
    // entry; grids added later get it in AddGrid.
    const bool first = entries_.isEmpty();
    entries_ << new TMenuEntryPart{action, needsData};
    for (const TGridPart* part : grids_) {
        if (first)
            InsertSeparator(part->Grid->PopupMenuQz());
        part->Grid->PopupMenuQz()->addAction(action);
    }
    UpdateMenuEntries();
}

void TCalcReportFrm::AddMenuSeparator() {
    // A null action records the separator, so AddGrid can repeat it for grids added later.
    entries_ << new TMenuEntryPart{nullptr, false};
    for (const TGridPart* part : grids_)
        InsertSeparator(part->Grid->PopupMenuQz());
}

void TCalcReportFrm::SetDoubleClick(std::function<void()> command) {
    doubleClick_ = std::move(command);
}

// Entries that do not need data are never touched here and keep their enabled state.
void TCalcReportFrm::UpdateMenuEntries() {
    const bool ready = DataReady();
    for (const TMenuEntryPart* entry : entries_)
        if (entry->Action && entry->NeedsData)
            entry->Action->setEnabled(ready);
}

// ---- running ----

void TCalcReportFrm::Query() {
    if (Running())
        return;
    lblTime1->clear();
    // The time label is emptied before the run, so a stopped or refused query shows no stale time.
    RunCommand([this] { DoQuery(); });
}

bool TCalcReportFrm::RunCalculation(TQzClientDataSet& set, const std::function<bool()>& calculate) {
    // Uses the client data set's own progress event, so callers need not pass it.
    return RunCalculation(set, set.OnProgress, calculate);
}

bool TCalcReportFrm::RunCalculation(TDataSet& set, TCalcProgressEvent& onProgress,
                                    const std::function<bool()>& calculate) {
    // Refused while a run is going: one calculation per window.
    if (Running())
        return false;
    // The run lives on this stack frame. run_ points at it only until cleanUp, so Running() is
    // true exactly from here to the end of cleanUp.
    TCalcRun run(this, btnStop1);
    run_ = &run;
    // The page in front is remembered, so cleanUp brings the same grid back after the running
    // panel.
    QWidget* front = pnlGrids1->currentWidget();
    pnlGrids1->setCurrentWidget(pnlRunning1_);
    btnQuery1->setEnabled(false);
    btnStop1->show();
    setCursor(Qt::BusyCursor);
    // The bar shows busy until the calculator reports its first figures.
    pbProgress1->setRange(0, 0);
    pbProgress1->show();
    // Both hooks refer to the local run. cleanUp clears them before the run goes out of scope, so
    // neither is called once the run is gone.
    db_->SetStatementTick([&run] { return run.StatementTick(); });
    // Each progress report moves the bar, then run.Progress pumps events when they are due and
    // throws ECalcStopped once a stop was asked for.
    onProgress = [this, &run](int total, int position) {
        ShowCalcProgress(total, position);
        run.Progress();
    };
    bool finished = false;
    // Runs on every way out, normal or thrown, and undoes the set-up: hooks, set, bar, buttons,
    // page, cursor and run_.
    auto cleanUp = [&] {
        onProgress = nullptr;
        db_->SetStatementTick(nullptr);
        if (!finished)
            set.Close();  // the grid empty, nothing half shown or from the previous conditions
        pbProgress1->reset();
        pbProgress1->hide();
        btnStop1->hide();
        pnlGrids1->setCurrentWidget(front);
        btnQuery1->setEnabled(true);
        unsetCursor();
        run_ = nullptr;
        UpdateMenuEntries();
        // A close asked for during the run was held by the run's event filter. It is posted again
        // now that Running() is false, so closeEvent lets it through.
        if (run.CloseRequested())
            QTimer::singleShot(0, this, &QWidget::close);
    };
    try {
        if (!set.Active())
            set.Open();
        run.Pump();  // the bar and the stop button show before the work starts
        // A false result means the calculator refused. cleanUp then closes the set, as it does
        // after a stop.
        finished = calculate();
    } catch (const EAbort&) {
        // Stopped (in a progress report or inside a statement), or abandoned by a refusal.
        cleanUp();
        // A stop returns false with no message; any other EAbort, such as a refusal, goes on to
        // the caller.
        if (run.StopRequested())
            return false;
        throw;
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    return finished;
}

void TCalcReportFrm::Stop() {
    // Only flags the run; the calculation ends at the next Progress call that sees the flag.
    if (run_)
        run_->RequestStop();
}

void TCalcReportFrm::ShowLostTime(double seconds) {
    lblTime1->setText(QString::asprintf("用时 %f 秒", seconds));
    lblTime1->show();
}

void TCalcReportFrm::ShowCalcProgress(int total, int position) {
    // Equal counts, such as 100 of 100 or 0 of 0, hide the bar. 30 of 100 sets the maximum to 100
    // and the value to 30, which replaces the busy range 0..0 set at the start of the run.
    if (total != position) {
        pbProgress1->setMaximum(total);
        pbProgress1->setValue(position);
        pbProgress1->show();
    } else {
        pbProgress1->reset();
        pbProgress1->hide();
    }
}

void TCalcReportFrm::PrintReport() {
    const TGridPart* part = PartOf(CurrentGrid());
    // Nothing is printed without an open table in front or while a run is going. The condition
    // record is added as a second set only when the grid has one.
    if (!part || !DataReady())
        return;
    QList<TDataSet*> sets{part->Set};
    if (part->Where)
        sets << part->Where;
    TProjRep::Print(sets, part->PrintGroup);
}

void TCalcReportFrm::keyPressEvent(QKeyEvent* event) {
    // Esc during a run asks it to stop and does not reach the base window.
    if (event->key() == Qt::Key_Escape && Running()) {
        Stop();
        return;
    }
    TaFrm::keyPressEvent(event);
}

void TCalcReportFrm::closeEvent(QCloseEvent* event) {
    if (Running()) {
        Stop();  // the window closes once the calculation has unwound
        event->ignore();
        return;
    }
    TaFrm::closeEvent(event);
}
