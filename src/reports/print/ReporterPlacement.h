#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the print dialog opens: its left edge at the mouse x less half its width and its top
// at the mouse y less a quarter of its height; when it would not fit on the screen there, the
// centre of the screen. Then a negative coordinate becomes 10, and a dialog that would run past
// the right or bottom edge is pulled back to touch it.
QPoint ReporterDialogPos(const QPoint& cursor, const QSize& size, const QRect& screen);
