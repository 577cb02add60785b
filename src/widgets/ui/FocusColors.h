#pragma once

#include <QColor>

class QWidget;

// The colours of the focused input control: aqua while it may be edited, yellow while it is
// read-only, white when it has no focus.
namespace FocusColors {

inline const QColor Aqua{0, 255, 255};
inline const QColor Yellow{255, 255, 0};
inline const QColor White{255, 255, 255};

// The background of a box (its Base role) and, for a button-like box, its Button role.
QColor Background(const QWidget* box);
void SetBackground(QWidget* box, const QColor& color, bool buttonToo = false);

}  // namespace FocusColors
