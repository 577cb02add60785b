#pragma once

#include <QString>

class QWidget;

// The white band at the top of the support windows: a bold title and a line under it.
QWidget* SupportHeader(const QString& title, const QString& subtitle, QWidget* parent);

// Moves a window that has just been shown so that its centre is that of `over`, or of the
// screen it is on when `over` is null.
void CentreWindow(QWidget* window, const QWidget* over);
