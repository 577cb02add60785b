/*
 * Reads and sets a widget's background through its palette: the Base role fills input boxes, and
 * the Button role is set too on request.
 */
#include "widgets/ui/FocusColors.h"

#include <QPalette>
#include <QWidget>

namespace FocusColors {

QColor Background(const QWidget* box) {
    return box->palette().color(QPalette::Base);
}

void SetBackground(QWidget* box, const QColor& color, bool buttonToo) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, color);
    if (buttonToo)
        palette.setColor(QPalette::Button, color);
    // The palette is copied, changed and set back, so every other role of the box keeps its value.
    box->setPalette(palette);
}

}  // namespace FocusColors
