/*
 * Colours a plain-text editor's background while it holds the focus, yellow if read-only and aqua
 * otherwise, and makes Tab move the focus instead of typing a tab.
 */
#include "widgets/ui/qzMemo.h"

#include <QFocusEvent>

#include "widgets/ui/FocusColors.h"

TqzMemo::TqzMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

void TqzMemo::focusInEvent(QFocusEvent* event) {
    // Focus passing to or from a popup leaves the colour as it was.
    if (event->reason() != Qt::PopupFocusReason)
        FocusColors::SetBackground(this, isReadOnly() ? FocusColors::Yellow : FocusColors::Aqua);
    QPlainTextEdit::focusInEvent(event);
}

void TqzMemo::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason)
        FocusColors::SetBackground(this, FocusColors::White);
    QPlainTextEdit::focusOutEvent(event);
}
