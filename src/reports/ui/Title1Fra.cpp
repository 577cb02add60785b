/*
 * Draws the title band of a report window. The constructor sets a white background, a fixed
 * height, a 32 by 32 picture and a larger bold label that takes the remaining width. The paint
 * handler draws a grey line across the bottom after the frame has painted itself. SetTitle and
 * Title only write and read the label's text.
 */
#include "reports/ui/Title1Fra.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

TTitle1Fra::TTitle1Fra(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Title1Fra"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without auto fill, the white Window colour in the palette would not be painted behind the
    // band.
    setAutoFillBackground(true);
    setFixedHeight(48);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 6);
    row->setSpacing(10);
    imgTitle1_ = new QLabel(this);
    imgTitle1_->setObjectName(QStringLiteral("imgTitle1"));
    const QPixmap picture(QStringLiteral(":/pictures/icon-report.png"));
    // If the resource cannot be loaded, the label stays empty, but the fixed size below still
    // keeps its 32 by 32 place, so the title does not shift.
    if (!picture.isNull())
        imgTitle1_->setPixmap(
            picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imgTitle1_->setFixedSize(32, 32);
    row->addWidget(imgTitle1_);

    lblTitle1_ = new QLabel(this);
    lblTitle1_->setObjectName(QStringLiteral("lblTitle1"));
    QFont bold = lblTitle1_->font();
    bold.setBold(true);
    // The title is five points larger than the label's default font.
    bold.setPointSize(bold.pointSize() + 5);
    lblTitle1_->setFont(bold);
    row->addWidget(lblTitle1_, 1);
}

void TTitle1Fra::SetTitle(const QString& title) {
    lblTitle1_->setText(title);
}

QString TTitle1Fra::Title() const {
    return lblTitle1_->text();
}

void TTitle1Fra::paintEvent(QPaintEvent* event) {
    // The base paints first, so the line lands on top of it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // height() - 1 is the last pixel row inside the band; with the fixed height of 48, the line is
    // drawn on row 47.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
