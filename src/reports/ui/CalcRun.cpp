/*
 * Guards a calculation that runs on the UI thread, and pumps events for it. The constructor pushes
 * the run onto a static chain and installs an application-wide event filter; the destructor
 * removes the filter and restores the outer run, so runs must end in the reverse order of
 * starting, as stack objects do. Progress and Pump let windows repaint. The filter drops user
 * input except on the stop button and in modal boxes the calculation opens, and it turns Esc and
 * window closes into stop requests that Progress turns into ECalcStopped.
 */
#include "reports/ui/CalcRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The innermost live run; each run keeps the value it replaced in outer_.
TCalcRun*& CurrentRun() {
    static TCalcRun* run = nullptr;
    return run;
}

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

TCalcRun::TCalcRun(QWidget* window, QWidget* stopButton)
    : window_(window), stopButton_(stopButton), outer_(CurrentRun()) {
    CurrentRun() = this;
    sinceEvents_.start();
    QCoreApplication::instance()->installEventFilter(this);
}

TCalcRun::~TCalcRun() {
    QCoreApplication::instance()->removeEventFilter(this);
    CurrentRun() = outer_;
}

TCalcRun* TCalcRun::Current() {
    return CurrentRun();
}

void TCalcRun::Progress() {
    // Event rounds are at least 50 ms apart, so with reports every 10 ms only about every fifth
    // call pumps. The stop flag is checked on every call.
    if (sinceEvents_.elapsed() >= 50)
        Pump();
    if (stopRequested_)
        throw ECalcStopped();
}

void TCalcRun::Pump() {
    // Events are handled for at most 20 ms, so the calculation resumes soon.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    sinceEvents_.restart();
}

bool TCalcRun::IsStopButton(QObject* watched) const {
    if (!stopButton_ || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    return widget == stopButton_ || stopButton_->isAncestorOf(widget);
}

bool TCalcRun::InOwnDialog(QObject* watched) const {
    if (!watched->isWidgetType())
        return false;
    QWidget* modal = QApplication::activeModalWidget();
    // A modal widget that is the report window, or that contains it, is not a box the calculation
    // opened.
    if (!modal || modal == window_ || (window_ && modal->isAncestorOf(window_)))
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    return widget == modal || modal->isAncestorOf(widget);
}

bool TCalcRun::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A message the calculation itself shows (a refused period, a failed statement) waits in
    // a modal box of its own: that box is answered and closed as usual.
    if (InOwnDialog(watched))
        return false;
    // A close of any window is held and counts as a stop. Only the report window's own close is
    // remembered, so it can be repeated afterwards.
    if (type == QEvent::Close && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        stopRequested_ = true;
        closeRequested_ = closeRequested_ || watched == window_;
        event->ignore();
        return true;
    }
    if (!IsUserInput(type))
        return false;
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        stopRequested_ = true;
        return true;
    }
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick;
    if (mouse && IsStopButton(watched))
        return false;
    return true;  // held: no other command may start meanwhile
}
