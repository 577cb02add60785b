/*
 * Shows the wares a save would leave with negative stock and lets the person decide whether the
 * save goes on. The constructor lays out a title, the read-only shortage grid and a hint label,
 * and adds a print item and a functions button. SetDataSet then binds a stock set, loads the
 * grid's stored layout and widens the grid to its columns. SetMayGoOn switches between the go-on
 * and refused modes. Execute runs those steps on a dialog made on the stack, and
 * InstallStockShortageDialog registers Execute as the handler the stock check calls.
 */
#include "documents/ui/StockNotEnoughDlgFrm.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "documents/StockCheck.h"
#include "reports/print/ProjRep.h"
#include "shell/ui/Application.h"
#include "shell/ui/OwnerWindow.h"
#include "valuation/uWareStockSet.h"
#include "widgets/CellText.h"
#include "widgets/ui/qzDBGrid.h"
#include "widgets/ui/qzPopupMenu.h"

namespace {

// The shortage list: by default each column as wide as its title and the rows shown, so the
// stock column fits beside the ware's texts without scrolling; a stored layout goes over it.
class TStockGrid : public TqzDBGrid {
public:
    using TqzDBGrid::TqzDBGrid;

protected:
    // Narrows each default column to what its title and its first rows need: the title's width
    // plus 28 pixels, raised by any sampled cell's text plus 10. A column is never made wider than
    // its default; e.g. a title of 40 gives 68 and a cell of 90 gives 100, so a default of 120
    // becomes 100 while a default of 80 stays 80.
    void ArrangeDefaultColumns(std::vector<TGridColumn>& columns) override {
        constexpr int CellPadding = 10;
        constexpr int MarkerRoom = 2 * 14;
        constexpr int MostRowsSampled = 50;
        const QFontMetrics cells = fontMetrics();
        const QFontMetrics titles = horizontalHeader()->fontMetrics();
        // At most 50 rows are measured, so a long list costs no more than that; an empty set
        // leaves just the title width.
        const int rows = qMin(DataSet()->RecordCount(), MostRowsSampled);
        for (TGridColumn& c : columns) {
            int width = titles.horizontalAdvance(c.Caption) + MarkerRoom;
            for (int r = 0; r < rows; ++r)
                width =
                    qMax(width, cells.horizontalAdvance(CellText(*DataSet()->Field(c.Field), r)) +
                                    CellPadding);
            c.Width = qMin(c.Width, width);
        }
    }
};

// The program's main window, the top-level window named main1Frm; else the window in front.
QWidget* MainWindow() {
    // Hidden windows with that name are skipped; with none visible, the owner window stands in.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("main1Frm") && w->isVisible())
            return w;
    return OwnerWindow();
}

}  // namespace

TStockNotEnoughDlgFrm::TStockNotEnoughDlgFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("StockNotEnoughDlgFrm"));
    setWindowTitle(QStringLiteral("提示"));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(8, 8, 8, 4);
    lblTitle1 = new QLabel(QStringLiteral("操作将产生以下负库存："), ClientArea());
    lblTitle1->setObjectName(QStringLiteral("lblTitle1"));
    column->addWidget(lblTitle1);
    grdStock1 = new TStockGrid(ClientArea());
    grdStock1->setObjectName(QStringLiteral("grdStock1"));
    grdStock1->Tag = StockNotEnoughGridNumber;
    grdStock1->SetReadOnly(true);
    grdStock1->SetRowSelect(true);
    grdStock1->setMinimumSize(600, 220);
    column->addWidget(grdStock1, 1);
    lblHint1 = new QLabel(ClientArea());
    lblHint1->setObjectName(QStringLiteral("lblHint1"));
    column->addWidget(lblHint1);

    // "打印" heads the grid's popup menu, above a separator.
    QMenu* popup = grdStock1->PopupMenuQz();
    InsertSeparator(popup, 0);
    AddMenuItem(
        popup, QStringLiteral("打印"), this, [this] { RunCommand([this] { PrintClick(); }); }, true)
        ->setObjectName(QStringLiteral("mnuPrint1"));

    // autoDefault is off so the button never becomes the dialog's default and Enter does not drop
    // its menu.
    btnFunctions1 = new QPushButton(QStringLiteral("功能 ▼"), Band());
    btnFunctions1->setObjectName(QStringLiteral("btnFunctions1"));
    btnFunctions1->setAutoDefault(false);
    BandLayout()->insertWidget(0, btnFunctions1);
    connect(btnFunctions1, &QPushButton::clicked, this, &TStockNotEnoughDlgFrm::FunctionsClick);
    // Must come after lblHint1 exists, since it writes the hint; the dialog starts in go-on mode.
    SetMayGoOn(true);
}

void TStockNotEnoughDlgFrm::SetDataSet(TuWareStockSet* set) {
    set_ = set;
    if (set && set->Active())
        set->First();
    grdStock1->SetDataSet(set);
    grdStock1->SetLayoutId(StockNotEnoughGridNumber);
    // Wide enough for every column, as far as the screen allows.
    int columns = 0;
    for (int c = 0; c < grdStock1->ColumnCount(); ++c)
        if (grdStock1->Column(c).Visible)
            columns += grdStock1->Column(c).Width;
    // Adds the row header, a vertical scroll bar, both frame edges and 4 pixels; e.g. columns of
    // 400, a header of 30, a bar of 17 and a frame of 1 give 453, which the 600 floor below raises
    // to 600.
    int width = columns + grdStock1->verticalHeader()->sizeHint().width() +
                grdStock1->verticalScrollBar()->sizeHint().width() + 2 * grdStock1->frameWidth() +
                4;
    if (const QScreen* s = screen())
        width = qMin(width, s->availableGeometry().width() - 80);
    grdStock1->setMinimumWidth(qMax(600, width));
}

void TStockNotEnoughDlgFrm::SetMayGoOn(bool mayGoOn) {
    mayGoOn_ = mayGoOn;
    // Without go-on only 确定 remains, and Execute then returns false whatever is pressed.
    CancelButton()->setVisible(mayGoOn);
    lblHint1->setText(mayGoOn ? QStringLiteral("按“确定”仍然保存单据, 按“取消”不保存.")
                              : QStringLiteral("不允许负库存, 单据没有保存."));
}

void TStockNotEnoughDlgFrm::PrintClick() {
    if (set_)
        TProjRep::Print({set_}, StockNotEnoughPrintGroup);
}

void TStockNotEnoughDlgFrm::FunctionsClick() {
    grdStock1->PopupButtonClick(btnFunctions1);
}

void TStockNotEnoughDlgFrm::showEvent(QShowEvent* event) {
    TADlgFrm::showEvent(event);
    // Shows that come from the window system, such as a restore, keep where the dialog was; only
    // the program's own show centres it.
    if (event->spontaneous())
        return;
    // Over the main window's middle rather than near the mouse.
    if (QWidget* main = MainWindow(); main && main != this)
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), main->frameGeometry())
                 .topLeft());
    grdStock1->setFocus();
}

bool TStockNotEnoughDlgFrm::Execute(TuWareStockSet& set, bool mayGoOn, QWidget* parent) {
    TStockNotEnoughDlgFrm frm(parent ? parent : OwnerWindow());
    frm.SetDataSet(&set);
    frm.SetMayGoOn(mayGoOn);
    // Accepting gives true only in go-on mode, so a refused save stays refused.
    return frm.exec() == QDialog::Accepted && mayGoOn;
}

void InstallStockShortageDialog() {
    SetStockShortageHandler([](QObject* owner, TuWareStockSet& set, bool mayGoOn) {
        // A null or non-widget owner gives no parent, and Execute then falls back to the owner
        // window.
        QWidget* parent = qobject_cast<QWidget*>(owner);
        return TStockNotEnoughDlgFrm::Execute(set, mayGoOn, parent ? parent->window() : nullptr);
    });
}
