#include "widgets/ui/EnterFocus.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// QWidget::focusNextPrevChild is protected. The window is asked, not the control: a control may
// take it for moving inside itself (a date box between its day, month and year).
struct TFocusChain : QWidget {
    static void Move(QWidget* from, bool forward) {
        (from->*(&TFocusChain::focusNextPrevChild))(forward);
    }
};

}  // namespace

bool IsMoveOnEnterKey(const QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return enter && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
}

void FocusNextControl(QWidget* from, bool forward) {
    if (from)
        TFocusChain::Move(from->window(), forward);
}

bool MoveFocusOnEnter(QWidget* from, QKeyEvent* event) {
    if (!IsMoveOnEnterKey(event))
        return false;
    FocusNextControl(from, !(event->modifiers() & Qt::ShiftModifier));
    event->accept();
    return true;
}
