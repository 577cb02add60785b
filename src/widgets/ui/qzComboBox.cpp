/*
 * Implements the combo box declared in the header. Each override handles its own case and
 * otherwise hands the event to QComboBox. The completer is removed at every point where one may
 * have been attached: child polish, show and focus in.
 */
#include "widgets/ui/qzComboBox.h"

#include <QCompleter>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "widgets/ui/EnterFocus.h"
#include "widgets/ui/FocusColors.h"

TqzComboBox::TqzComboBox(QWidget* parent) : QComboBox(parent) {
    setInsertPolicy(QComboBox::NoInsert);
}

void TqzComboBox::DropCompleter() {
    if (lineEdit() && lineEdit()->completer())
        lineEdit()->setCompleter(nullptr);
}

bool TqzComboBox::event(QEvent* event) {
    // An editable box gets its line edit, with a completer, when made editable: drop it
    // before the user types.
    if (event->type() == QEvent::ChildPolished || event->type() == QEvent::Show)
        DropCompleter();
    return QComboBox::event(event);
}

void TqzComboBox::keyPressEvent(QKeyEvent* event) {
    if (MoveFocusOnEnter(this, event))
        return;
    // Delete on a drop-down list sets index -1, so no item is chosen. An editable box keeps Delete
    // for its text.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && !isEditable()) {
        setCurrentIndex(-1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TqzComboBox::focusInEvent(QFocusEvent* event) {
    DropCompleter();
    // Focus that moves to or returns from the box's own popup list counts as staying in the box,
    // so the colour is left unchanged.
    if (event->reason() != Qt::PopupFocusReason)
        FocusColors::SetBackground(this, FocusColors::Aqua, true);
    QComboBox::focusInEvent(event);
}

void TqzComboBox::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason)
        FocusColors::SetBackground(this, FocusColors::White, true);
    QComboBox::focusOutEvent(event);
}
