#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "shell/ui/TblFrm.h"

class QAction;
class QPushButton;
class TConditionBoxes;
class TDataSet;
class TqzComboBox;
class TqzDateTimePicker;

// One view of a document report: the set it shows with the condition record the search fills,
// the key its grid layout is stored under, the template group that prints it, the columns the
// footer sums, and whether its rows are documents or lines one can open ("查看单据").
struct TDocReportView {
    QString Caption;
    TDataSet* Set = nullptr;
    TDataSet* Where = nullptr;
    int LayoutKey = 0;
    int PrintGroup = 0;
    QStringList FooterSums;
    bool OpensBills = false;
    int RowCap = 0;  // the most rows the search lists (0: no limit)
    // Runs the set's search with the window's conditions: the row count, or -1 when the
    // statement failed (its message has been shown).
    std::function<int()> Search;
};

// The stock-in, stock-out and transfer reports: conditions above the grid, a list of views
// ("请选择一个报表") that each show the documents matching the conditions their own way, and
// the grid's popup menu ending in the view's entries. The kinds differ in their conditions and
// their views only.
class TDocReportFrm : public TTblFrm {
    Q_OBJECT
public:
    int ViewCount() const { return int(views_.size()); }
    int ViewIndex() const { return current_; }
    const TDocReportView& View(int index) const { return views_[index]; }
    // Shows the view, empty until "查询": its set in the grid with the layout stored under its
    // key and its footer sums, and its own popup entries.
    void SelectView(int index);

    // "查询": the selected view's search with the conditions (busy cursor meanwhile); the row
    // count, or -1 when the statement failed.
    int SearchClick();
    // "重置": every condition empty, including both dates (no bound), no list item chosen.
    void ResetClick();
    // "查看单据": the current row's document in its editor; false when there is none.
    bool OpenBillClick();
    // "打印...": the view's print group with the rows as d0 and the conditions as d1.
    bool PrintClick();

    TConditionBoxes* Boxes() const { return boxes_; }
    // The per-ware summaries' footer: quantity, amount and line count.
    static const QStringList& SummarySums();
    // The document kind the views list (0 stock-in, 1 stock-out, 2 transfer).
    int Kind() const { return kind_; }

    TqzComboBox* cbReport1;
    QPushButton* btnSearch1;
    QPushButton* btnReset1;
    QPushButton* btnMenu1;  // "功能▼": the grid's popup menu
    QAction* actOpenBill1;  // the view's entries, in the popup while they apply
    QAction* actPrint1;

protected:
    // objectName names the window (and its help page); conditionsPerRow lays out the
    // conditions the subclass adds to Boxes() before it calls Start.
    TDocReportFrm(const QString& objectName, const QString& title, int kind, int conditionsPerRow,
                  QWidget* parent, TDatabase* database);

    void AddView(TDocReportView view);
    // After the conditions and the views: the tab order, the conditions empty but the period
    // (begin and end) on the current month, and the view.
    void Start(int view, TqzDateTimePicker* begin, TqzDateTimePicker* end);
    void showEvent(QShowEvent* event) override;

private:
    void PlaceViewEntries();

    int kind_;
    TDatabase* database_;
    TConditionBoxes* boxes_;
    QList<TDocReportView> views_;
    int current_ = -1;
    QList<QAction*> viewEntries_;  // the separators and entries SelectView put in the popup
};

// A view over a search set with a Where record and Search(conditions), searching with the
// conditions the function reads from the window.
template <class Set, class Conditions>
TDocReportView DocReportView(const QString& caption, Set* set, int layoutKey, int printGroup,
                             const QStringList& footerSums, bool opensBills,
                             Conditions conditions) {
    TDocReportView view;
    view.Caption = caption;
    view.Set = set;
    view.Where = set->Where;
    view.LayoutKey = layoutKey;
    view.PrintGroup = printGroup;
    view.FooterSums = footerSums;
    view.OpensBills = opensBills;
    view.Search = [set, conditions] { return set->Search(conditions()); };
    return view;
}

// Opens a new report window of the kind Frm on the view.
template <class Frm>
Frm* ShowDocReport(QWidget* parent, int view) {
    auto* frm = new Frm(parent);
    frm->SelectView(view);
    frm->show();
    frm->raise();
    frm->activateWindow();
    return frm;
}
