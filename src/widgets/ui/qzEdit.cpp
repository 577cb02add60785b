/*
 * Adds typed reading and writing, input filtering and a focus colour to a line edit. For etNumber
 * and etInteger, SetEditType installs a validator that runs AcceptsText on every edit.
 * keyPressEvent also filters single typed characters through AcceptsChar and routes the paste
 * shortcut through PasteText; the context menu's paste entry is rerouted the same way. Values pass
 * to and from text through the TypedText and FieldValue helpers. focusInEvent saves the background
 * and colours it, focusOutEvent puts the saved colour back, and coloured_ keeps the two in step.
 */
#include "widgets/ui/qzEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QValidator>

#include "data/ConvertError.h"
#include "data/FieldValue.h"
#include "data/TypedText.h"
#include "widgets/ui/EnterFocus.h"
#include "widgets/ui/FocusColors.h"

namespace {

// Refuses every edit that would leave a text the box does not accept, whichever way it came
// (typing, pasting, dropping, the middle button). Texts set by the program are not checked.
class TEditTypeValidator : public QValidator {
public:
    // Parented to the edit, so the edit owns the validator and deletes it.
    explicit TEditTypeValidator(TqzEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& text, int&) const override {
        // The cursor position is not used: the whole resulting text decides.
        return edit_->AcceptsText(text) ? Acceptable : Invalid;
    }

private:
    TqzEdit* edit_;
};

// ASCII 0 to 9 only; QChar::isDigit would also take the decimal digits of other scripts.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

[[noreturn]] void FailValue(const char* pattern, const QVariant& value) {
    // Throws rather than returns, so no value is needed after a failing branch; %1 takes the
    // value's text.
    throw EConvertError(QString::fromUtf8(pattern).arg(value.toString()));
}

}  // namespace

TqzEdit::TqzEdit(QWidget* parent)
    : QLineEdit(parent), colorOnEnter_(FocusColors::Aqua), colorOnReadOnly_(FocusColors::Yellow) {}

void TqzEdit::SetEditType(TEditType type) {
    editType_ = type;
    // The old validator is deleted before any new one is set, so switching types never stacks
    // validators; etFree leaves none and takes any text.
    delete validator();
    if (type != etFree)
        setValidator(new TEditTypeValidator(this));
}

// ---- values ----

double TqzEdit::AsDouble() const {
    return TypedText::ToDouble(text());
}

void TqzEdit::SetAsDouble(double value) {
    setText(TypedText::DoubleText(value));
}

int TqzEdit::AsInteger() const {
    return TypedText::ToInteger(text());
}

void TqzEdit::SetAsInteger(int value) {
    setText(TypedText::IntegerText(value));
}

QVariant TqzEdit::AsDate() const {
    return TypedText::ToDate(text());
}

void TqzEdit::SetAsDate(const QVariant& value) {
    setText(TypedText::DateText(value));
}

QVariant TqzEdit::AsDateTime() const {
    return TypedText::ToDateTime(text());
}

void TqzEdit::SetAsDateTime(const QVariant& value) {
    setText(TypedText::DateTimeText(value));
}

QVariant TqzEdit::AsVariant() const {
    // Empty reads Null for every type, before any number conversion runs.
    if (text().isEmpty())
        return QVariant();
    switch (editType_) {
        case etNumber:
            // A text that is not a number makes AsDouble throw EConvertError.
            return AsDouble();
        case etInteger:
            return AsInteger();
        default:
            return text();
    }
}

void TqzEdit::SetAsVariant(const QVariant& value) {
    // Null clears the box for every edit type.
    if (!value.isValid() || value.isNull()) {
        clear();
        return;
    }
    bool ok = true;
    switch (editType_) {
        case etNumber: {
            const double number = value.toDouble(&ok);
            if (!ok)
                FailValue("\"%1\" 不是有效的数字.", value);
            setText(FieldValue::FloatText(number));
            return;
        }
        case etInteger: {
            // Read as a 64-bit integer, so a value such as 3000000000 is written as it stands
            // rather than overflowing an int.
            const qlonglong number = value.toLongLong(&ok);
            if (!ok)
                FailValue("\"%1\" 不是有效的整数.", value);
            setText(QString::number(number));
            return;
        }
        default:
            // etFree takes the variant's text form.
            setText(value.toString());
    }
}

// ---- keys ----

bool TqzEdit::AcceptsChar(QChar c) const {
    // Backspace passes for every type so the user can always delete.
    if (editType_ == etFree || c == QLatin1Char('\b'))
        return true;
    const QString current = text();
    // etInteger takes digits only: no sign and no stop.
    if (editType_ == etInteger)
        return IsDigit(c);
    if (c == QLatin1Char('.'))
        return !current.isEmpty() && !current.contains(QLatin1Char('.'));
    if (c == QLatin1Char('0'))  // no second leading zero
        return current.contains(QLatin1Char('.')) || !current.startsWith(QLatin1Char('0'));
    return IsDigit(c);
}

bool TqzEdit::AcceptsText(const QString& text) const {
    if (editType_ == etFree)
        return true;
    // Counts stops; any other non-digit refuses the text at once, and for etInteger a stop is such
    // a non-digit. Example: "1.2.3" has two stops and is refused, "12." passes.
    int stops = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.') && editType_ == etNumber)
            ++stops;
        else if (!IsDigit(c))
            return false;
    }
    return stops <= 1;
}

bool TqzEdit::PasteText(const QString& pasted) {
    if (isReadOnly())
        return false;
    // Only free text keeps its blanks; a pasted " 42 " becomes "42" in a number box.
    const QString piece = editType_ == etFree ? pasted : pasted.trimmed();
    // The text the box would hold is built first, over the selection or at the cursor, so the
    // whole result is checked before anything changes.
    QString result = text();
    if (hasSelectedText())
        result.replace(selectionStart(), selectedText().size(), piece);
    else
        result.insert(cursorPosition(), piece);
    if (!AcceptsText(result))
        return false;
    // insert replaces the selection as the trial above did.
    insert(piece);
    return true;
}

void TqzEdit::PasteClipboard() {
    if (!PasteText(QApplication::clipboard()->text()))
        QApplication::beep();
}

void TqzEdit::keyPressEvent(QKeyEvent* event) {
    // With TabOnEnter off, Enter falls through to the branch below.
    if (tabOnEnter_ && MoveFocusOnEnter(this, event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);  // returnPressed for the owner
        // Accepting after the base handler keeps Enter from passing on to the parent window.
        event->accept();
        return;
    }
    if (editType_ != etFree) {
        // The paste shortcut goes through PasteText, so blanks are trimmed and a refused result
        // beeps.
        if (event->matches(QKeySequence::Paste)) {
            PasteClipboard();
            event->accept();
            return;
        }
        // Typed characters are filtered; editing keys (Backspace, Delete, the arrows, the
        // shortcuts for copy, cut and undo) and keys meant for the window (Esc) pass.
        const QString typed = event->text();
        const bool shortcut =
            event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Only a printable first character typed without Ctrl, Alt or Meta is checked; accepting
        // the event swallows a refused character.
        if (!shortcut && !typed.isEmpty() && typed[0].isPrint() && !AcceptsChar(typed[0])) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TqzEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (editType_ != etFree) {
        for (QAction* action : menu->actions()) {
            // Only the paste entry is rerouted; every other entry keeps its standard behaviour.
            if (action->objectName() != QLatin1String("edit-paste"))
                continue;
            // The standard connection is cut first; otherwise both the line edit's own paste and
            // PasteClipboard would run.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &TqzEdit::PasteClipboard);
        }
    }
    // popup does not block, and WA_DeleteOnClose frees the menu once it closes.
    menu->popup(event->globalPos());
}

// ---- colours ----

void TqzEdit::focusInEvent(QFocusEvent* event) {
    // A box with parentColor_ keeps its parent's colour; coloured_ stops a second focus-in from
    // saving the focus colour as the one to restore.
    if (!coloured_ && !parentColor_) {
        savedColor_ = FocusColors::Background(this);
        // The colour is chosen at focus-in: colorOnReadOnly_ for a read-only box, colorOnEnter_
        // otherwise.
        FocusColors::SetBackground(this, isReadOnly() ? colorOnReadOnly_ : colorOnEnter_);
        coloured_ = true;
    }
    QLineEdit::focusInEvent(event);
}

void TqzEdit::focusOutEvent(QFocusEvent* event) {
    // A context menu or a completer takes the focus for a moment: the box stays coloured.
    if (coloured_ && event->reason() != Qt::PopupFocusReason) {
        // Puts back what focusInEvent saved, and clearing coloured_ lets the next focus-in save
        // again.
        FocusColors::SetBackground(this, savedColor_);
        coloured_ = false;
    }
    QLineEdit::focusOutEvent(event);
}
