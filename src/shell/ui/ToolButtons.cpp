/*
 * Builds one flat, text-only tool button, adds it to the given bar and returns it, connecting its
 * clicks to the command only when one is given.
 */
#include "shell/ui/ToolButtons.h"

#include <QBoxLayout>
#include <QToolButton>

#include "shell/ui/Application.h"

QToolButton* AddToolButton(QWidget* owner, QBoxLayout* bar, const QString& caption,
                           const char* objectName, const std::function<void()>& run) {
    auto* button = new QToolButton(owner);
    button->setText(caption);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    // An empty std::function leaves the button unconnected; the lambda holds its own copy of run,
    // so the caller's object need not outlive the button.
    if (run)
        QObject::connect(button, &QToolButton::clicked, owner, [run] { RunCommand(run); });
    bar->addWidget(button);
    return button;
}
