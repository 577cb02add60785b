#pragma once

#include <QColor>
#include <QLineEdit>
#include <QVariant>

// The program's edit box: typed values (AsDouble, AsInteger, AsDate, AsDateTime, AsVariant),
// key filtering by EditType, Enter moving to the next control (Shift+Enter to the previous
// one) and a coloured background while it has the focus. Alignment is QLineEdit's.
class TqzEdit : public QLineEdit {
    Q_OBJECT
public:
    enum TEditType { etFree, etNumber, etInteger };

    explicit TqzEdit(QWidget* parent = nullptr);

    QColor ColorOnEnter() const { return colorOnEnter_; }
    void SetColorOnEnter(const QColor& color) { colorOnEnter_ = color; }
    QColor ColorOnReadOnly() const { return colorOnReadOnly_; }
    void SetColorOnReadOnly(const QColor& color) { colorOnReadOnly_ = color; }
    // Whether Enter moves the focus; when off, Enter only emits returnPressed for the owner.
    bool TabOnEnter() const { return tabOnEnter_; }
    void SetTabOnEnter(bool on) { tabOnEnter_ = on; }
    // A box that takes its parent's colour keeps it while focused.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on) { parentColor_ = on; }
    TEditType EditType() const { return editType_; }
    void SetEditType(TEditType type);

    // Empty reads 0 (Null for dates); a text that is not a value throws EConvertError.
    double AsDouble() const;
    void SetAsDouble(double value);  // 0 empties the box
    int AsInteger() const;
    void SetAsInteger(int value);  // 0 empties the box
    QVariant AsDate() const;
    void SetAsDate(const QVariant& value);  // Null empties the box
    QVariant AsDateTime() const;
    void SetAsDateTime(const QVariant& value);
    // By EditType: a number, a whole number or the text; empty reads Null.
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant& value);

    // Whether typing the character into the current text is accepted (Backspace is '\b').
    bool AcceptsChar(QChar c) const;
    // Whether the text is one the box may hold after an edit by the user: digits with at
    // most one full stop for etNumber, digits for etInteger, anything for etFree.
    bool AcceptsText(const QString& text) const;
    // Pastes at the cursor (over the selection) when the box still holds an acceptable text
    // afterwards; blanks around a pasted number are dropped. False when refused.
    bool PasteText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PasteClipboard();

    QColor colorOnEnter_;
    QColor colorOnReadOnly_;
    bool tabOnEnter_ = true;
    bool parentColor_ = false;
    TEditType editType_ = etFree;
    bool coloured_ = false;
    QColor savedColor_;
};
