#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include "data/Abort.h"

class QWidget;

// Thrown out of a calculation's progress callback when the user stopped it; the calculator
// unwinds (its table is emptied) and the window ends the run without a message.
class ECalcStopped : public EAbort {
public:
    const char* what() const noexcept override { return "calculation stopped"; }
};

// Keeps the program alive while a calculation runs on the UI thread: each Progress call lets
// the windows repaint (at most every 50 ms) and throws ECalcStopped once a stop was asked
// for. While it lives, user input goes nowhere but to the stop button: a click there or Esc
// asks to stop, and closing a window asks to stop too (the window to close is remembered), so
// nothing can start a second command or delete the window under the running calculation.
class TCalcRun : public QObject {
    Q_OBJECT
public:
    TCalcRun(QWidget* window, QWidget* stopButton);
    ~TCalcRun() override;
    TCalcRun(const TCalcRun&) = delete;
    TCalcRun& operator=(const TCalcRun&) = delete;

    // Called by the calculator's progress callback: handles pending events when the last
    // round is 50 ms old, then throws ECalcStopped if a stop was asked for.
    void Progress();
    // Handles pending events now (a stop asked for meanwhile waits for the next Progress).
    void Pump();
    void RequestStop() { stopRequested_ = true; }
    bool StopRequested() const { return stopRequested_; }
    // The window itself was asked to close during the run.
    bool CloseRequested() const { return closeRequested_; }

    // The run in progress, if any (one at a time: input is held meanwhile).
    static TCalcRun* Current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsStopButton(QObject* watched) const;
    // The object is (in) a modal dialog opened while the calculation runs.
    bool InOwnDialog(QObject* watched) const;

    QPointer<QWidget> window_;
    QPointer<QWidget> stopButton_;
    QElapsedTimer sinceEvents_;
    TCalcRun* outer_;
    bool stopRequested_ = false;
    bool closeRequested_ = false;
};
