#include "reports/ui/CalcRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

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
    if (sinceEvents_.elapsed() >= 50)
        Pump();
    if (stopRequested_)
        throw ECalcStopped();
}

bool TCalcRun::StatementTick() {
    if (sinceEvents_.elapsed() >= 50) {
        inStatement_ = true;
        Pump();
        inStatement_ = false;
    }
    return stopRequested_;
}

void TCalcRun::Pump() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceEvents_.restart();
}

bool TCalcRun::IsStopButton(QObject* watched) const {
    if (!stopButton_ || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    return widget == stopButton_ || stopButton_->isAncestorOf(widget);
}

bool TCalcRun::IsInOpenDialog(QObject* watched) const {
    // A dialog opened during the run (a message of the calculation) is the user's to answer:
    // Qt keeps input away from every other window while it shows.
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    return widget == modal || modal->isAncestorOf(widget);
}

bool TCalcRun::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (IsInOpenDialog(watched))
        return false;
    // A timer held back fires again at its next interval, after the statement.
    if (inStatement_ && type == QEvent::Timer)
        return true;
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
