/*
 * Tracks the recently active top-level windows, so that OwnerWindow can pick a parent for a new
 * dialog. An application-wide event filter, installed once by FollowActiveWindow, records every
 * window that receives WindowActivate. The record is a newest-first list of at most eight weak
 * pointers. OwnerWindow prefers the window that is active now, and otherwise falls back to the
 * newest recorded window that still exists and is visible.
 */
#include "shell/ui/OwnerWindow.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

constexpr int Remembered = 8;

// The windows that were active, the latest first.
QList<QPointer<QWidget>>& ActiveHistory() {
    static QList<QPointer<QWidget>> history;
    return history;
}

void Remember(QWidget* window) {
    QList<QPointer<QWidget>>& history = ActiveHistory();
    // Drops destroyed windows and any earlier entry for this window, so each window appears only
    // once, at the front.
    history.removeIf([window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
    history.prepend(window);
    // Trims the list from the old end down to Remembered entries.
    while (history.size() > Remembered)
        history.removeLast();
}

// Sees every window that becomes active, whichever way (window manager or program).
class TActiveWindowFollower : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                Remember(widget);
        }
        // Returning false lets every event go on to its target.
        return false;
    }
};

}  // namespace

void FollowActiveWindow() {
    static QPointer<TActiveWindowFollower> follower;
    // A second call does nothing, and so does a call made before the application object exists.
    if (follower || !qApp)
        return;
    follower = new TActiveWindowFollower(qApp);
    qApp->installEventFilter(follower);
    // Seeds the history with a window that was already active before the filter was installed.
    if (QWidget* active = QApplication::activeWindow())
        Remember(active);
}

QWidget* OwnerWindow() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (const QPointer<QWidget>& w : ActiveHistory())
        if (w && w->isVisible())
            return w;
    return nullptr;
}
