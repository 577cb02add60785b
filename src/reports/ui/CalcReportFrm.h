#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/DataSet.h"
#include "shell/ui/aFrm.h"

class QAction;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;
class TCalcRun;
class TDatabase;
class TQzClientDataSet;
class TRefComboBox;
class TTitle1Fra;
class TqzDateTimePicker;
class TqzDBGrid;

// The base of the calculator report windows: under the title band a condition panel (filled
// by the descendant, with "查询" and the menu button at its right), one or two read-only grids
// (one in front at a time), and a status panel with the time label, the "停止" button and the
// progress bar, both shown only while a calculation runs. Non-modal, stays on top, shown
// maximised, freed when closed; the caption is "报表".
//
// "查询" calls Query(), which runs the descendant's calculation through RunCalculation: the
// window repaints and the bar moves while it runs, Esc or "停止" stops it, and a stopped or
// failed calculation leaves the grid empty (its table closed) with the bar hidden; an error
// then goes on to the error report.
class TCalcReportFrm : public TaFrm {
    Q_OBJECT
public:
    // objectName: the window's name (its help topic is the name without "Frm").
    TCalcReportFrm(QWidget* parent, const QString& objectName, const QString& title,
                   TDatabase* database = nullptr);
    ~TCalcReportFrm() override;

    TTitle1Fra* Title1Fra;
    QWidget* pnlCondition1;
    QPushButton* btnQuery1;  // "查询"
    QPushButton* btnMenu1;   // "操作▼": the pop-up menu of the grid in front
    QStackedWidget* pnlGrids1;
    QWidget* pnlStatus1;
    QLabel* lblTime1;  // "用时 %f 秒", in the windows that show it
    QPushButton* btnStop1;
    QProgressBar* pbProgress1;

    TDatabase* Database() const { return db_; }
    void SetTitle(const QString& title);

    // ---- conditions ----
    // Adds a captioned control to the condition panel, right of the last one in its row (an
    // empty caption adds the control alone); the tab order follows the order of adding and
    // ends with "查询" and the menu button.
    void AddCondition(const QString& caption, QWidget* control, int columnSpan = 1);
    // Following conditions start a new row.
    void NewConditionRow();
    // A date picker added as a condition.
    TqzDateTimePicker* AddDateCondition(const QString& caption, const QString& objectName);
    // The period: "日期从" dtpBegin1 and "至" dtpEnd1, showing the current month.
    void AddPeriodConditions(TqzDateTimePicker*& begin, TqzDateTimePicker*& end);
    // The warehouse list cbHouse1: the warehouses in id order, then "(全部)" (id -1); the
    // first warehouse is chosen.
    TRefComboBox* AddHouseCondition(const QString& caption = QStringLiteral("仓库"));

    // ---- grids ----
    // A read-only grid over the calculator's table: layout kept under layoutKey, footer sums
    // of the named fields, printed with printGroup and the condition record `where` as "d1".
    // The first grid added is the one in front. The calculator's table is closed until a
    // calculation fills it.
    TqzDBGrid* AddGrid(const QString& objectName, TDataSet* set, TDataSet* where, int layoutKey,
                       int printGroup, const QStringList& footerSums = {});
    // Brings the grid to front and points the menu button at its pop-up menu.
    void ShowGrid(TqzDBGrid* grid);
    TqzDBGrid* CurrentGrid() const;
    QList<TqzDBGrid*> Grids() const;
    // The table of the grid in front is open: the calculation behind it finished.
    bool DataReady() const;
    // Closes every grid's table (conditions changed so that no result stands): the grids
    // empty, printing and drill-down disabled until the next calculation.
    void CloseTables();

    // ---- the window's pop-up entries, after the grid's own and a separator ----
    // Appended to the pop-up menu of every grid added so far. The command runs through the
    // command boundary; an entry that needs data is enabled only while DataReady().
    void AddMenuEntry(const QString& caption, const QString& objectName,
                      std::function<void()> command, bool needsData = true);
    void AddMenuSeparator();
    // Double-click on a row of a grid runs the command (only while the grid has rows).
    void SetDoubleClick(std::function<void()> command);

    // ---- running ----
    // "查询": clears the time label and runs DoQuery through the command boundary.
    void Query();
    // Runs calculate (the calculator's Calculate) for the set: shows the bar, feeds it from
    // the calculator's progress event, lets the window repaint and be stopped meanwhile. True
    // when the calculation finished; false when it was refused (its message shown) or
    // stopped, the set then closed (the grid empty). An error is rethrown after the same
    // cleaning.
    bool RunCalculation(TDataSet& set, TCalcProgressEvent& onProgress,
                        const std::function<bool()>& calculate);
    bool RunCalculation(TQzClientDataSet& set, const std::function<bool()>& calculate);
    bool Running() const { return run_ != nullptr; }
    // Asks the running calculation to stop (Esc and "停止" do this).
    void Stop();
    // Shows "用时 %f 秒" for the seconds.
    void ShowLostTime(double seconds);

    // The calculator's progress: while total differs from position the bar's maximum is
    // total and its position position; when they are equal the bar is reset and hidden.
    void ShowCalcProgress(int total, int position);

    // "打印": the print entry with the front grid's table as "d0", its condition record as
    // "d1", and its print group.
    void PrintReport();

protected:
    // Runs the window's calculation for the conditions shown (through RunCalculation).
    virtual void DoQuery() = 0;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct TGridPart;
    struct TMenuEntryPart;
    const TGridPart* PartOf(const TqzDBGrid* grid) const;
    void UpdateMenuEntries();

    TDatabase* db_;
    QWidget* pnlRunning1_;
    QGridLayout* conditionGrid_;
    int conditionRow_ = 0;
    int conditionColumn_ = 0;
    QWidget* lastCondition_ = nullptr;
    QList<TGridPart*> grids_;
    QList<TMenuEntryPart*> entries_;
    std::function<void()> doubleClick_;
    TCalcRun* run_ = nullptr;
};
