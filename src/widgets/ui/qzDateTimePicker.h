#pragma once

#include <QDateTimeEdit>
#include <QVariant>

class QCheckBox;

// The program's date picker: a date (yyyy-mm-dd, with a calendar to drop down) that may carry
// a check box; unchecked, the picker stands for no date (Null). Enter moves to the next
// control (Shift+Enter to the previous one); the box is aqua while it has the focus.
class TqzDateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    // Shows the current date and time, without a check box; unchecked.
    explicit TqzDateTimePicker(QWidget* parent = nullptr);

    bool ShowCheckBox() const { return showCheckBox_; }
    void SetShowCheckBox(bool show);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    // Null while the check box shows and is unchecked; else the value, its date or its time.
    QVariant AsDateTime() const;
    QVariant AsDate() const;
    QVariant AsTime() const;
    // A value is shown (and checks the check box). Null to AsDateTime or AsDate: the current
    // date and time, unchecked; Null to AsTime: unchecked, or without a check box the
    // current date and time.
    void SetAsDateTime(const QVariant& value);
    void SetAsDate(const QVariant& value);
    void SetAsTime(const QVariant& value);

    // The current date and time, then Null.
    void ClearValue();
    // The first and the last day of the current month (the time of day stays).
    void FirstDayOfMonth();
    void LastDayOfMonth();

signals:
    void CheckedChanged(bool checked);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowValue(const QDateTime& value);
    void ShowCheckState();
    void PlaceCheckBox();

    QCheckBox* chkValue1_;
    bool showCheckBox_ = false;
    bool checked_ = false;
    bool settingValue_ = false;
};
