/*
 * Builds a document report window over the table-window base. A report chooser, the search, reset
 * and menu buttons, and the condition boxes sit above the single grid, which shows one view at a
 * time. Descendants add views with AddView and then call Start, which sets the tab chain, resets
 * the conditions, sets the period to the current month and selects a view. After that, the chooser
 * switches views through SelectView, 查询 runs the current view's Search, and the pop-up's bill and
 * print entries act on the current view's set. The handlers that index views_ by current_ first
 * check that it is not negative.
 */
#include "reports/ui/DocReportFrm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/DataSet.h"
#include "documents/ui/ConditionBoxes.h"
#include "documents/ui/PubFrm.h"
#include "reports/print/ProjRep.h"
#include "shell/ui/Application.h"
#include "shell/ui/WaitCursor.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

QPushButton* NewButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(true);  // Enter presses the button that has the focus
    return button;
}

// Only a bare Enter or Return counts, so Ctrl+Enter and similar keys stay with the grid.
bool IsEnter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           event->modifiers() == Qt::NoModifier;
}

}  // namespace

TDocReportFrm::TDocReportFrm(const QString& objectName, const QString& title, int kind,
                             int conditionsPerRow, QWidget* parent, TDatabase* database)
    : TTblFrm(parent, database), kind_(kind), database_(database) {
    setObjectName(objectName);
    setWindowTitle(title);
    SetTitle(title);

    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("pnlConditions1"));
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(8, 0, 8, 6);
    auto* top = new QHBoxLayout;
    cbReport1 = new TqzComboBox(band);
    cbReport1->setObjectName(QStringLiteral("cbReport1"));
    cbReport1->setMinimumContentsLength(8);
    auto* reportLabel = new QLabel(QStringLiteral("请选择一个报表"), band);
    reportLabel->setBuddy(cbReport1);
    btnSearch1 = NewButton(QStringLiteral("查询"), QStringLiteral("btnSearch1"), band);
    btnReset1 = NewButton(QStringLiteral("重置"), QStringLiteral("btnReset1"), band);
    btnMenu1 = NewButton(QStringLiteral("功能▼"), QStringLiteral("btnMenu1"), band);
    top->addWidget(reportLabel);
    top->addWidget(cbReport1);
    top->addSpacing(16);
    top->addWidget(btnSearch1);
    top->addWidget(btnReset1);
    top->addWidget(btnMenu1);
    top->addStretch(1);
    column->addLayout(top);
    boxes_ = new TConditionBoxes(conditionsPerRow, database, band);
    column->addWidget(boxes_);
    AddAboveGrid(band);

    TqzDBGrid* grid = Grid();
    grid->SetReadOnly(true);
    grid->SetMultiSelect(false);

    actOpenBill1 = new QAction(QStringLiteral("查看单据"), this);
    actOpenBill1->setObjectName(QStringLiteral("actOpenBill1"));
    actPrint1 = new QAction(QStringLiteral("打印..."), this);
    actPrint1->setObjectName(QStringLiteral("actPrint1"));
    // Like every other handler here, the entries run through RunCommand.
    connect(actOpenBill1, &QAction::triggered, this,
            [this] { RunCommand([this] { OpenBillClick(); }); });
    connect(actPrint1, &QAction::triggered, this, [this] { RunCommand([this] { PrintClick(); }); });
    // The entries work on rows: without any they are greyed.
    connect(grid->PopupMenuQz(), &QMenu::aboutToShow, this, [this] {
        const TDataSet* set = current_ >= 0 ? views_[current_].Set : nullptr;
        const bool open = set && set->Active();
        // Opening a bill needs a current row; printing accepts an open table with no rows.
        actOpenBill1->setEnabled(open && !set->IsEmpty());
        actPrint1->setEnabled(open);
    });

    connect(cbReport1, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index already shown is ignored, so a view is not reloaded for nothing.
        if (index >= 0 && index != current_)
            RunCommand([this, index] { SelectView(index); });
    });
    connect(btnSearch1, &QPushButton::clicked, this, [this] {
        RunCommand([this] {
            // The focus moves to the grid only when rows came back; a negative result means there
            // was no view.
            if (SearchClick() > 0)
                Grid()->setFocus();
        });
    });
    connect(btnReset1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { ResetClick(); }); });
    connect(btnMenu1, &QPushButton::clicked, this, [this] { Grid()->PopupButtonClick(btnMenu1); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (current_ >= 0 && views_[current_].OpensBills)
            RunCommand([this] { OpenBillClick(); });
    });
    connect(grid, &TqzDBGrid::KeyDown, this, [this](QKeyEvent* event) {
        // A bare Enter on a view that opens bills is accepted here, so the grid does not also
        // handle it; other keys are left to the grid.
        if (IsEnter(event) && current_ >= 0 && views_[current_].OpensBills) {
            event->accept();
            RunCommand([this] { OpenBillClick(); });
        }
    });
}

const QStringList& TDocReportFrm::SummarySums() {
    // Built once and shared by every caller.
    static const QStringList sums = {QStringLiteral("tQty"), QStringLiteral("tFund"),
                                     QStringLiteral("tCnt")};
    return sums;
}

void TDocReportFrm::showEvent(QShowEvent* event) {
    TTblFrm::showEvent(event);
    // Like the finders it opens on its first condition; Enter walks on to "查询".
    if (!event->spontaneous())
        if (QWidget* first = boxes_->FirstControl())
            first->setFocus();
}

void TDocReportFrm::AddView(TDocReportView view) {
    const QSignalBlocker quiet(cbReport1);  // Start selects the view
    cbReport1->addItem(view.Caption);
    views_ << std::move(view);
}

// Must follow the AddView calls. The tab chain runs: chooser, condition controls, 查询, 重置, the menu
// button, then the grid.
void TDocReportFrm::Start(int view, TqzDateTimePicker* begin, TqzDateTimePicker* end) {
    QWidget* prior = cbReport1;
    auto chain = [&](QWidget* w) {
        setTabOrder(prior, w);
        prior = w;
    };
    for (QWidget* control : boxes_->TabChain())
        chain(control);
    for (QWidget* w : {static_cast<QWidget*>(btnSearch1), static_cast<QWidget*>(btnReset1),
                       static_cast<QWidget*>(btnMenu1), static_cast<QWidget*>(Grid())})
        chain(w);
    ResetClick();
    const QDate today = QDate::currentDate();
    // The period covers the whole current month; for a 30-day month that is day 1 to day 30.
    begin->SetAsDate(QDate(today.year(), today.month(), 1));
    end->SetAsDate(QDate(today.year(), today.month(), today.daysInMonth()));
    // The view is selected after the reset, so it starts with default conditions and an empty
    // grid.
    SelectView(view);
}

void TDocReportFrm::SelectView(int index) {
    // An index outside the views is ignored, and the current view stays.
    if (index < 0 || index >= views_.size())
        return;
    current_ = index;
    {
        // Blocked so that the chooser's signal does not start SelectView again.
        const QSignalBlocker quiet(cbReport1);
        cbReport1->setCurrentIndex(index);
    }
    const TDocReportView& view = views_[index];
    // Rows of an earlier search may stem from other conditions: the view starts empty.
    view.Set->Close();
    TqzDBGrid* grid = Grid();
    grid->SetDataSet(view.Set);  // the view's own columns, none of the last view's
    grid->SetLayoutId(view.LayoutKey);
    for (const QString& field : view.FooterSums)
        grid->SetFooterSum(field);
    PlaceViewEntries();
    StatusLabel()->clear();
}

void TDocReportFrm::PlaceViewEntries() {
    TqzPopupMenu* popup = Grid()->PopupMenuQz();
    // Separators are deleted, because they were made for this menu; the entries are only taken out
    // of the menu, since they are added again below.
    for (QAction* entry : viewEntries_) {
        popup->removeAction(entry);
        if (entry->isSeparator())
            delete entry;
    }
    viewEntries_.clear();
    // A view that opens bills gets its own separator and the bill entry before the print entry.
    if (views_[current_].OpensBills)
        viewEntries_ << InsertSeparator(popup) << AddActionItem(popup, actOpenBill1);
    viewEntries_ << InsertSeparator(popup) << AddActionItem(popup, actPrint1);
}

void TDocReportFrm::ResetClick() {
    boxes_->Reset();
}

int TDocReportFrm::SearchClick() {
    if (current_ < 0)
        return -1;
    TWaitCursor wait;
    StatusLabel()->setText(QStringLiteral("正在查询..."));
    // Paint the window and the message before the statement holds the program.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const TDocReportView& view = views_[current_];
    const int rows = view.Search();
    QString status;
    // A negative count leaves the status text empty.
    if (rows >= 0)
        status = QStringLiteral("共 %1 行").arg(rows);
    // A capped list says so: its footer sums only the rows shown.
    if (view.RowCap > 0 && rows >= view.RowCap)
        status += QStringLiteral(", 最多列出 %1 行, 请缩小查询条件").arg(view.RowCap);
    StatusLabel()->setText(status);
    return rows;
}

bool TDocReportFrm::OpenBillClick() {
    if (current_ < 0 || !views_[current_].OpensBills)
        return false;
    TDataSet* set = views_[current_].Set;
    if (!set->Active() || set->IsEmpty())
        return false;
    // The current row's Id field names the bill; the result tells whether an editor opened.
    const qint64 id = set->FieldByName(QStringLiteral("Id"))->AsInteger();
    return TPubFrm::OpenBillEditor(kind_, this, id, database_) != nullptr;
}

bool TDocReportFrm::PrintClick() {
    // CheckDataReady on the grid decides whether there is anything to print.
    if (current_ < 0 || !Grid()->CheckDataReady())
        return false;
    const TDocReportView& view = views_[current_];
    // The view's set and its condition record are the two print sets; the print group comes from
    // the view.
    return TProjRep::Print({view.Set, view.Where}, view.PrintGroup);
}
