#pragma once

#include <QPlainTextEdit>

// The program's memo: Enter starts a new line, Tab moves to the next control, and the box is
// aqua while it has the focus (yellow when read-only).
class TqzMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TqzMemo(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
