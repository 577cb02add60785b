#pragma once

#include <QComboBox>

// The program's combo box: Enter moves to the next control (Shift+Enter to the previous one),
// Delete clears the choice of a drop-down list, typed text is not completed from the items,
// and the box is aqua while it has the focus.
class TqzComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TqzComboBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DropCompleter();
};
