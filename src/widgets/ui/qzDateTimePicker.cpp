/*
 * Wraps a date-time editor with an optional check box that marks whether the picker holds a value
 * at all. The check state lives in checked_; the As* readers return Null while the box shows and
 * is unchecked. The SetAs* writers go through ShowValue, which raises settingValue_ so the
 * dateTimeChanged handler does not tick the box for values the program sets. ShowCheckState keeps
 * the box and the text colour in step with checked_, and PlaceCheckBox puts the box over the left
 * text margin that SetShowCheckBox reserves.
 */
#include "widgets/ui/qzDateTimePicker.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QResizeEvent>

#include "data/RegionalFormats.h"
#include "widgets/ui/EnterFocus.h"
#include "widgets/ui/FocusColors.h"

namespace {

// An invalid variant and a typed Null both count as no value.
bool IsNullValue(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

}  // namespace

TqzDateTimePicker::TqzDateTimePicker(QWidget* parent)
    : QDateTimeEdit(QDateTime::currentDateTime(), parent) {
    setDisplayFormat(RegionalFormats::ShortDateFormat);
    setCalendarPopup(true);
    chkValue1_ = new QCheckBox(this);
    chkValue1_->setObjectName(QStringLiteral("chkValue1"));
    // The box never takes the focus, so keys stay with the editor, where keyPressEvent lets Space
    // toggle it.
    chkValue1_->setFocusPolicy(Qt::NoFocus);
    chkValue1_->setCursor(Qt::ArrowCursor);
    chkValue1_->hide();
    // SetChecked returns at once when the state is unchanged, so ShowCheckState setting the box
    // again cannot loop back here.
    connect(chkValue1_, &QCheckBox::toggled, this, &TqzDateTimePicker::SetChecked);
    // Changing the date by hand means there is a date.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // settingValue_ is raised only inside ShowValue, so only a change made by the user ticks
        // the box.
        if (!settingValue_ && showCheckBox_)
            SetChecked(true);
    });
}

void TqzDateTimePicker::SetShowCheckBox(bool show) {
    showCheckBox_ = show;
    chkValue1_->setVisible(show);
    // The left text margin is the box's width plus 2 pixels, so the date text starts to the right
    // of the box.
    lineEdit()->setTextMargins(show ? chkValue1_->sizeHint().width() + 2 : 0, 0, 0, 0);
    PlaceCheckBox();
    ShowCheckState();
}

void TqzDateTimePicker::SetChecked(bool checked) {
    // Returning early on no change keeps CheckedChanged from being emitted twice for the same
    // state.
    if (checked_ == checked)
        return;
    checked_ = checked;
    ShowCheckState();
    emit CheckedChanged(checked);
}

void TqzDateTimePicker::ShowCheckState() {
    // Blocks toggled while the box is set, so this change does not call back into SetChecked.
    const QSignalBlocker blocker(chkValue1_);
    chkValue1_->setChecked(checked_);
    // An unchecked date is shown greyed, as no value.
    QPalette palette = lineEdit()->palette();
    // Greyed only while the box shows; without a box the text always takes the active colour.
    const bool greyed = showCheckBox_ && !checked_;
    palette.setColor(
        QPalette::Text,
        this->palette().color(greyed ? QPalette::Disabled : QPalette::Active, QPalette::Text));
    lineEdit()->setPalette(palette);
}

QVariant TqzDateTimePicker::AsDateTime() const {
    if (showCheckBox_ && !checked_)
        return QVariant();
    return dateTime();
}

QVariant TqzDateTimePicker::AsDate() const {
    if (showCheckBox_ && !checked_)
        return QVariant();
    return date();
}

QVariant TqzDateTimePicker::AsTime() const {
    if (showCheckBox_ && !checked_)
        return QVariant();
    return time();
}

void TqzDateTimePicker::ShowValue(const QDateTime& value) {
    // The flag brackets setDateTime so the dateTimeChanged handler can tell a program-set value
    // from the user's.
    settingValue_ = true;
    setDateTime(value);
    settingValue_ = false;
}

void TqzDateTimePicker::SetAsDateTime(const QVariant& value) {
    // Null goes to SetAsDate, which shows the current moment and unchecks when the box shows.
    if (IsNullValue(value)) {
        SetAsDate(value);
        return;
    }
    ShowValue(value.toDateTime());
    SetChecked(true);
}

void TqzDateTimePicker::SetAsDate(const QVariant& value) {
    if (IsNullValue(value)) {
        // The editor shows now rather than an old value behind an unchecked box; without a box
        // checked_ is left as it was.
        ShowValue(QDateTime::currentDateTime());
        if (showCheckBox_)
            SetChecked(false);
        return;
    }
    // Keeps the shown time of day and replaces only the date.
    ShowValue(QDateTime(value.toDate(), time()));
    SetChecked(true);
}

void TqzDateTimePicker::SetAsTime(const QVariant& value) {
    if (IsNullValue(value)) {
        // With a box, the shown date and time stay and only the check goes; without one the value
        // becomes now.
        if (showCheckBox_)
            SetChecked(false);
        else
            ShowValue(QDateTime::currentDateTime());
        return;
    }
    // Keeps the shown date and replaces only the time.
    ShowValue(QDateTime(date(), value.toTime()));
    SetChecked(true);
}

void TqzDateTimePicker::ClearValue() {
    SetAsDate(QVariant());
}

void TqzDateTimePicker::FirstDayOfMonth() {
    const QDate today = QDate::currentDate();
    // On 2026-02-17 this gives 2026-02-01; SetAsDate keeps the time of day and checks the box.
    SetAsDate(QDate(today.year(), today.month(), 1));
}

void TqzDateTimePicker::LastDayOfMonth() {
    const QDate today = QDate::currentDate();
    // daysInMonth gives 28 or 29 for February, so 2026-02-17 gives 2026-02-28.
    SetAsDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

void TqzDateTimePicker::keyPressEvent(QKeyEvent* event) {
    // Enter is handled first, so it moves the focus even while the box shows.
    if (MoveFocusOnEnter(this, event))
        return;
    // Space ticks or clears the check box, as a click on it does.
    if (showCheckBox_ && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        SetChecked(!checked_);
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

void TqzDateTimePicker::focusInEvent(QFocusEvent* event) {
    // Focus lost to or coming back from a popup, such as the calendar, leaves the colour as it
    // was.
    if (event->reason() != Qt::PopupFocusReason)
        FocusColors::SetBackground(this, FocusColors::Aqua);
    QDateTimeEdit::focusInEvent(event);
}

void TqzDateTimePicker::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason)
        FocusColors::SetBackground(this, FocusColors::White);
    QDateTimeEdit::focusOutEvent(event);
}

void TqzDateTimePicker::resizeEvent(QResizeEvent* event) {
    // The base resize runs first so height() is already the new height when the box is centred.
    QDateTimeEdit::resizeEvent(event);
    PlaceCheckBox();
}

void TqzDateTimePicker::PlaceCheckBox() {
    const QSize hint = chkValue1_->sizeHint();
    // Centred vertically, 4 pixels from the left: a 24-pixel-high picker and a 16-pixel-high box
    // give y = 4.
    chkValue1_->setGeometry(4, (height() - hint.height()) / 2, hint.width(), hint.height());
}
