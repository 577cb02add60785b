/*
 * Builds the white title band shared by the support dialogs, and centres a dialog over a widget or
 * over its screen.
 */
#include "support/ui/SupportHeader.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

QWidget* SupportHeader(const QString& title, const QString& subtitle, QWidget* parent) {
    auto* band = new QFrame(parent);
    band->setObjectName(QStringLiteral("header1"));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    band->setPalette(palette);
    band->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(16, 8, 16, 8);
    auto* caption = new QLabel(title, band);
    caption->setObjectName(QStringLiteral("lblTitle1"));
    QFont bold = caption->font();
    bold.setBold(true);
    // The title is bold and three points larger than the label's default font.
    bold.setPointSize(bold.pointSize() + 3);
    caption->setFont(bold);
    column->addWidget(caption);
    auto* line = new QLabel(subtitle, band);
    line->setObjectName(QStringLiteral("lblSubtitle1"));
    line->setWordWrap(true);
    line->setContentsMargins(16, 0, 0, 0);
    column->addWidget(line);
    return band;
}

void CentreWindow(QWidget* window, const QWidget* over) {
    QRect area;
    if (over && over->isVisible())
        area = over->frameGeometry();
    else if (const QScreen* screen = window->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        window->move(area.center() - window->rect().center());
}
