#pragma once

class QWidget;

// The window that a message box or dialog opened now belongs to (its parent, so that it
// shows in front of it): the active window, or, while none is active (just after another
// modal window closed, before the window manager activates the next), the shown window that
// was active last. Null when there is none.
QWidget* OwnerWindow();

// Starts following which window is active; called once the application object exists.
void FollowActiveWindow();
