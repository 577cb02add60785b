/*
 * Builds a dialog for finding a document: condition boxes and four buttons above a read-only list
 * grid. The constructor lays these out and wires the buttons, Ctrl+Enter, and Enter or a double
 * click in the grid. Each command runs through RunCommand. A subclass adds its conditions and then
 * calls Start with its query set, which binds the grid, chains the tab order, resets the boxes and
 * lists the InitialCount newest documents. After the dialog closes, StepPrior and StepNext move
 * the cursor of that same set. On each shown event that is not spontaneous, showEvent focuses the
 * first condition and centres the window.
 */
#include "documents/ui/BillFinderFrm.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/QuerySet.h"
#include "documents/ui/ConditionBoxes.h"
#include "shell/ui/Application.h"
#include "shell/ui/WaitCursor.h"
#include "shell/ui/main1Frm.h"
#include "widgets/ui/DataSetModel.h"
#include "widgets/ui/qzDBGrid.h"

namespace {

constexpr int ConditionsPerRow = 3;

QPushButton* NewButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(true);  // Enter presses the button that has the focus
    return button;
}

// The main window the finder centres on; the editor's own window when there is none.
QWidget* CentreOf(QWidget* owner) {
    // The first visible Tmain1Frm among the top-level windows wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Tmain1Frm*>(w) && w->isVisible())
            return w;
    // With no owner the result is nullptr, and showEvent then leaves the position alone.
    return owner ? owner->window() : nullptr;
}

}  // namespace

TBillFinderFrm::TBillFinderFrm(const QString& objectName, int gridNumber, QWidget* editor,
                               TDatabase* database)
    : TaFrm(editor), gridNumber_(gridNumber), database_(database) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("打开"));
    resize(1080, 580);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    boxes_ = new TConditionBoxes(ConditionsPerRow, database, this);
    top->addWidget(boxes_, 1, Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    btnSearch1 = NewButton(QStringLiteral("查询"), QStringLiteral("btnSearch1"), this);
    btnReset1 = NewButton(QStringLiteral("重置"), QStringLiteral("btnReset1"), this);
    btnOpen1 = NewButton(QStringLiteral("打开"), QStringLiteral("btnOpen1"), this);
    btnCancel1 = NewButton(QStringLiteral("取消"), QStringLiteral("btnCancel1"), this);
    for (QPushButton* b : {btnSearch1, btnReset1, btnOpen1, btnCancel1})
        buttons->addWidget(b);
    buttons->addStretch(1);
    top->addSpacing(12);
    top->addLayout(buttons);
    column->addLayout(top);

    grdBill1 = new TqzDBGrid(this, database);
    grdBill1->setObjectName(QStringLiteral("grdBill1"));
    // The grid's Tag holds the same gridNumber that Start later uses as its layout Id.
    grdBill1->Tag = gridNumber;
    column->addWidget(grdBill1, 1);

    connect(btnSearch1, &QPushButton::clicked, this, [this] {
        RunCommand([this] {
            // Focus moves to the list only when rows came back. A result of 0 or -1 leaves focus
            // where it was.
            if (SearchClick() > 0)
                grdBill1->setFocus();
        });
    });
    // Ctrl+Enter searches from any condition, without walking past the rest.
    auto* search = new QAction(this);
    search->setObjectName(QStringLiteral("actSearch1"));
    search->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // WindowShortcut makes the keys work wherever the focus is within this window.
    search->setShortcutContext(Qt::WindowShortcut);
    // Triggering clicks the button, so the keys follow the same path as a mouse click, including
    // RunCommand.
    connect(search, &QAction::triggered, btnSearch1, &QPushButton::click);
    addAction(search);
    btnSearch1->setToolTip(QStringLiteral("查询 (Ctrl+Enter)"));
    connect(btnReset1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { ResetClick(); }); });
    connect(btnOpen1, &QPushButton::clicked, this, [this] { RunCommand([this] { OpenClick(); }); });
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdBill1, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand([this] { OpenClick(); }); });
    connect(grdBill1, &TqzDBGrid::KeyDown, this, [this](QKeyEvent* event) {
        // Only an unmodified Enter opens the document, so Ctrl+Enter still reaches the search
        // action.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            event->accept();  // the window must not see it
            RunCommand([this] { OpenClick(); });
        }
    });
}

const QString TBillFinderFrm::HelpPage = QStringLiteral("BillFinder");

void TBillFinderFrm::ShowHelp(const QString& topic) {
    TaFrm::ShowHelp(topic.isEmpty() ? HelpPage : topic);
}

// Call this after the conditions are added, because the tab chain is read from the boxes here.
void TBillFinderFrm::Start(TQuerySet* set) {
    set_ = set;
    grdBill1->SetDataSet(set);
    grdBill1->SetLayoutId(gridNumber_);
    grdBill1->SetReadOnly(true);
    grdBill1->SetRowSelect(true);
    grdBill1->SetMultiSelect(false);

    // Tab and Enter walk the conditions in their order, then the buttons, then the list.
    QWidget* prior = nullptr;
    // Each widget is linked after the one before it. The first widget only starts the chain.
    auto chain = [&](QWidget* w) {
        if (prior)
            setTabOrder(prior, w);
        prior = w;
    };
    for (QWidget* control : boxes_->TabChain())
        chain(control);
    // The order after the conditions is: search, reset, list, open, cancel.
    for (QWidget* w : {static_cast<QWidget*>(btnSearch1), static_cast<QWidget*>(btnReset1),
                       static_cast<QWidget*>(grdBill1), static_cast<QWidget*>(btnOpen1),
                       static_cast<QWidget*>(btnCancel1)})
        chain(w);

    ResetClick();
    // Lists at most InitialCount documents.
    Search(InitialCount);
}

void TBillFinderFrm::ResetClick() {
    boxes_->Reset();
}

int TBillFinderFrm::SearchClick() {
    TWaitCursor wait;  // every document of a kind may be many
    // A topRecord of 0 means no row limit.
    return Search(0);
}

bool TBillFinderFrm::OpenClick() {
    // Returns false when the list is not open, is empty, or has no pick handler. The Id comes from
    // the current row's Id column.
    if (!set_ || !set_->Active() || set_->IsEmpty() || !onPick_)
        return false;
    // When the handler refuses, the dialog stays open.
    if (!onPick_(int(set_->FieldByName(QStringLiteral("Id"))->AsInteger())))
        return false;
    done(QDialog::Accepted);
    return true;
}

bool TBillFinderFrm::StepPrior(int& id) {
    return Step(-1, id);
}

bool TBillFinderFrm::StepNext(int& id) {
    return Step(1, id);
}

// Prior and Next move the cursor of the same set the grid shows, so the grid follows. The Id is
// then read from whichever row is current.
bool TBillFinderFrm::Step(int direction, int& id) {
    if (!set_ || !set_->Active() || set_->IsEmpty())
        return false;
    if (direction < 0)
        set_->Prior();
    else
        set_->Next();
    id = int(set_->FieldByName(QStringLiteral("Id"))->AsInteger());
    return true;
}

void TBillFinderFrm::showEvent(QShowEvent* event) {
    TaFrm::showEvent(event);
    // A spontaneous show comes from the window system, for example a restore, and keeps the
    // current focus and position.
    if (event->spontaneous())
        return;
    // Like the program's dialogs it opens on its first control.
    if (QWidget* first = boxes_->FirstControl())
        first->setFocus();
    if (QWidget* centre = CentreOf(parentWidget())) {
        // The whole frame, including the title bar, is centred on the centre window's frame.
        QRect frame = frameGeometry();
        frame.moveCenter(centre->frameGeometry().center());
        move(frame.topLeft());
    }
}
