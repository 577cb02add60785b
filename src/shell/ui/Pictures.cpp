/*
 * Loads bundled pictures from ":/pictures/" after RegisterResources, drawing a substitute when a
 * picture is missing. ShowPictureOrBand fits a banner into a label of fixed height, DesktopIcon
 * chooses one of four pictures by tag, and OperatorIcon returns the operator picture with no
 * substitute.
 */
#include "shell/ui/Pictures.h"

#include <QBrush>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "data/Resources.h"

void ShowPictureOrBand(QLabel* label, const QString& name, int height) {
    RegisterResources();
    const QPixmap picture(QStringLiteral(":/pictures/") + name);
    label->setFixedHeight(height);
    if (!picture.isNull()) {
        label->setPixmap(picture);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A banner wider than the window is cut at its right end instead of widening the
        // window; a window wider than the banner continues its last column.
        label->setMinimumWidth(1);
        QPalette band = label->palette();
        // The background brush is a one-pixel-wide copy of the picture's rightmost column, tiled
        // across the label, so the area past the picture's right edge continues it.
        band.setBrush(QPalette::Window,
                      QBrush(picture.copy(picture.width() - 1, 0, 1, picture.height())));
        label->setPalette(band);
        label->setAutoFillBackground(true);
        return;
    }
    // With no picture, the label is filled with a solid colour band.
    label->setAutoFillBackground(true);
    QPalette band = label->palette();
    band.setColor(QPalette::Window, QColor(0x2b, 0x57, 0x9a));
    label->setPalette(band);
}

QIcon DesktopIcon(int tag) {
    static const char* const names[] = {"icon-other.png", "icon-data.png", "icon-business.png",
                                        "icon-report.png"};
    static const QColor colours[] = {QColor(0x70, 0x70, 0x70), QColor(0x2b, 0x7a, 0x3d),
                                     QColor(0x2b, 0x57, 0x9a), QColor(0xa0, 0x5a, 0x1c)};
    // names and colours are matched by position; a tag outside 0 to 3, such as 7, falls back to
    // entry 0.
    const int index = tag >= 0 && tag <= 3 ? tag : 0;
    RegisterResources();
    QPixmap picture(QStringLiteral(":/pictures/") + QLatin1String(names[index]));
    if (picture.isNull()) {
        // The substitute is a 48x48 transparent square with a 40-pixel rounded square inset by 4
        // pixels on each side.
        picture = QPixmap(48, 48);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colours[index]);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRect(4, 4, 40, 40), 8, 8);
    }
    return QIcon(picture);
}

QIcon OperatorIcon() {
    RegisterResources();
    // Unlike DesktopIcon, no substitute is drawn here.
    return QIcon(QStringLiteral(":/pictures/icon-operator.png"));
}
