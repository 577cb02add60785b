/*
 * A white window frame that stacks, from top to bottom, a 100-pixel banner, a bold title, a data
 * grid on the given database, and a status strip holding a label and a progress bar that starts
 * hidden. The grid takes all the spare height. Callers add bands above the grid with AddAboveGrid,
 * set the title, and show or hide the progress bar. The frame maximizes itself whenever the
 * program shows it.
 */
#include "shell/ui/TblFrm.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "shell/ui/Pictures.h"
#include "widgets/ui/qzDBGrid.h"

TTblFrm::TTblFrm(QWidget* parent, TDatabase* database) : TWinFrm(parent) {
    // A white window colour with autofill makes any gaps between child widgets paint white.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // column_ is kept so that AddAboveGrid can insert bands later.
    auto* column = column_ = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // With zero spacing, the banner, title, grid and status strip sit flush against each other.
    column->setSpacing(0);
    banner1_ = new QLabel(this);
    banner1_->setObjectName(QStringLiteral("imgBanner1"));
    ShowPictureOrBand(banner1_, QStringLiteral("banner.png"), 100);
    column->addWidget(banner1_);

    lblTitle1_ = new QLabel(this);
    lblTitle1_->setObjectName(QStringLiteral("lblTitle1"));
    QFont bold = lblTitle1_->font();
    bold.setBold(true);
    // The title font is three points larger than the default.
    bold.setPointSize(bold.pointSize() + 3);
    lblTitle1_->setFont(bold);
    lblTitle1_->setContentsMargins(8, 4, 8, 4);
    column->addWidget(lblTitle1_);

    grid1_ = new TqzDBGrid(this, database);
    grid1_->setObjectName(QStringLiteral("DBGrid1"));
    grid1_->SetRowSelect(true);
    grid1_->setShowGrid(true);
    grid1_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid1_->verticalHeader()->setVisible(true);  // the row indicator
    // Stretch factor 1 gives the grid every pixel the other rows do not need.
    column->addWidget(grid1_, 1);

    auto* status = new QWidget(this);
    status->setObjectName(QStringLiteral("status1"));
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(6, 2, 6, 2);
    lblStatus1_ = new QLabel(status);
    lblStatus1_->setObjectName(QStringLiteral("lblStatus1"));
    statusRow->addWidget(lblStatus1_, 1);
    progress1_ = new QProgressBar(status);
    progress1_->setObjectName(QStringLiteral("progress1"));
    progress1_->setTextVisible(false);  // a smooth bar without a percentage
    progress1_->setFixedWidth(200);
    progress1_->hide();
    statusRow->addWidget(progress1_);
    column->addWidget(status);
}

void TTblFrm::AddAboveGrid(QWidget* band) {
    // A band is inserted at the grid's current position, so each new band lands directly above the
    // grid and below any bands added earlier: with the banner at 0, the title at 1 and the grid at
    // 2, the first band goes to 2 and the second to 3.
    column_->insertWidget(column_->indexOf(grid1_), band);
}

void TTblFrm::SetTitle(const QString& title) {
    lblTitle1_->setText(title);
}

void TTblFrm::ShowProgress(int position, int maximum) {
    // A maximum of 0 with position 0 turns the bar into a busy indicator.
    progress1_->setRange(0, maximum);
    progress1_->setValue(position);
    // The bar stays visible until HideProgress is called.
    progress1_->show();
}

void TTblFrm::HideProgress() {
    progress1_->hide();
}

void TTblFrm::showEvent(QShowEvent* event) {
    TWinFrm::showEvent(event);
    // Only a show requested by the program maximizes the frame; a spontaneous show coming from the
    // window system leaves the state alone. The maximized flag is added to the existing window
    // state flags rather than replacing them.
    if (!event->spontaneous())
        setWindowState(windowState() | Qt::WindowMaximized);
}
