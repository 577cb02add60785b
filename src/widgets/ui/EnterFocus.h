#pragma once

class QKeyEvent;
class QWidget;

// Enter moves the focus to the next control of the window and Shift+Enter to the previous
// one, in the tab order, as Tab and Shift+Tab do. The edit controls do this for themselves;
// the base windows do it for Enter that reaches them from any other control. Both call here.

// Whether the event is Enter (main or keypad) without modifiers other than Shift.
bool IsMoveOnEnterKey(const QKeyEvent* event);

// Moves the focus on from `from` (backwards when `forward` is false).
void FocusNextControl(QWidget* from, bool forward);

// When the event is Enter or Shift+Enter: moves the focus on from `from`, accepts the event
// and returns true. Otherwise returns false and leaves the event alone.
bool MoveFocusOnEnter(QWidget* from, QKeyEvent* event);
