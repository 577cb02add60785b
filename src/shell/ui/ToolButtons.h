#pragma once

#include <QString>
#include <functional>

class QBoxLayout;
class QToolButton;
class QWidget;

// Adds a text button to a window's tool bar. It takes no focus, so the keys stay with the list,
// and runs its command through RunCommand, so a refused right or an error reaches the user the
// one way. Without a command the caller connects the button itself (a drop-down, "退出").
QToolButton* AddToolButton(QWidget* owner, QBoxLayout* bar, const QString& caption,
                           const char* objectName, const std::function<void()>& run = {});
