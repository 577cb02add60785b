/*
 * Tests the edit controls through what they show: the key filter and paste check of edit boxes by
 * edit type, conversion of box text to and from numbers and dates, Enter and Shift+Enter moving
 * focus, Delete on a combo box, focus background colours, and when a date picker reads as Null.
 * Each table test has an x_data slot that adds named rows and an x slot that QFETCHes one row and
 * drives a fresh control. The dialog tests share TControlsDlgFrm, whose Controls list is the focus
 * order they walk. ConvertMessage turns a thrown EConvertError into text, so a row can expect
 * either a value or an exact message.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "data/ConvertError.h"
#include "shell/ui/ADlgFrm.h"
#include "support/UiTestMain.h"
#include "widgets/ui/FocusColors.h"
#include "widgets/ui/qzComboBox.h"
#include "widgets/ui/qzDateTimePicker.h"
#include "widgets/ui/qzEdit.h"
#include "widgets/ui/qzMemo.h"

namespace {

// A dialog with one control of each kind, in tab order: edit, combo box, picker, plain spin
// box, number edit, memo.
class TControlsDlgFrm : public TADlgFrm {
public:
    // Every control is created on ClientArea in the order Controls() lists them; with no explicit
    // tab order set, Qt's focus chain follows creation order, which the Enter tests depend on.
    TControlsDlgFrm() {
        auto* column = new QVBoxLayout(ClientArea());
        edtName1 = new TqzEdit(ClientArea());
        cbKind1 = new TqzComboBox(ClientArea());
        cbKind1->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
        dtpDate1 = new TqzDateTimePicker(ClientArea());
        spnCount1 = new QSpinBox(ClientArea());
        edtPrice1 = new TqzEdit(ClientArea());
        // Only the price box is a number box; it is the one the Esc, keypad Enter and read-only
        // colour tests use.
        edtPrice1->SetEditType(TqzEdit::etNumber);
        memNote1 = new TqzMemo(ClientArea());
        // The layout takes the same order as Controls(), so on-screen order and focus order agree.
        for (QWidget* w : Controls())
            column->addWidget(w);
    }
    // The memo comes last because Enter in it adds a line instead of moving on, so the forward
    // walk ends there.
    QList<QWidget*> Controls() const {
        return {edtName1, cbKind1, dtpDate1, spnCount1, edtPrice1, memNote1};
    }
    TqzEdit* edtName1;
    TqzComboBox* cbKind1;
    TqzDateTimePicker* dtpDate1;
    QSpinBox* spnCount1;
    TqzEdit* edtPrice1;
    TqzMemo* memNote1;
};

// An empty result means the call threw no EConvertError; any other exception is not caught here
// and passes to the test framework.
QString ConvertMessage(const std::function<void()>& read) {
    try {
        read();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return QString();
}

}  // namespace

// QtTest runs each private slot in turn, running an x slot once per row its x_data slot adds.
class EditControlsTest : public QObject {
    Q_OBJECT
private slots:
    void keyFilter_data();
    void keyFilter();
    void editingKeysPass();
    void reading_data();
    void reading();
    void writing();
    void paste_data();
    void paste();
    void enterMovesAndShiftEnterGoesBack();
    void enterWithoutTabOnEnterIsLeftToTheOwner();
    void comboBoxDeleteAndNoCompletion();
    void focusColours();
    void pickerNullRules_data();
    void pickerNullRules();
    void pickerMonthDays();
};

// Columns are edit type, starting text, keys typed and expected text; setText leaves the cursor at
// the end, so the typed keys are appended.
void EditControlsTest::keyFilter_data() {
    QTest::addColumn<int>("editType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // Edit types go into the table as int and keyFilter casts them back with TqzEdit::TEditType.
    const int number = TqzEdit::etNumber;
    const int integer = TqzEdit::etInteger;
    const int free = TqzEdit::etFree;
    QTest::newRow("number: second full stop") << number << "12.5"
                                              << "."
                                              << "12.5";
    QTest::newRow("number: full stop in an empty box") << number << ""
                                                       << "."
                                                       << "";
    QTest::newRow("number: full stop after digits") << number << "12"
                                                    << "."
                                                    << "12.";
    // A lone 0 refuses a second 0 but takes a 5 ("05"), while a 0 after a full stop or another
    // digit passes, so only a repeated leading zero is refused.
    QTest::newRow("number: no second leading zero") << number << "0"
                                                    << "0"
                                                    << "0";
    QTest::newRow("number: digit after a zero") << number << "0"
                                                << "5"
                                                << "05";
    QTest::newRow("number: zero after a full stop") << number << "0.5"
                                                    << "0"
                                                    << "0.50";
    QTest::newRow("number: zero after another digit") << number << "10"
                                                      << "0"
                                                      << "100";
    // Minus, letter, blank and comma are each refused in a number box, so negative and grouped
    // numbers cannot be typed there.
    QTest::newRow("number: minus") << number << "5"
                                   << "-"
                                   << "5";
    QTest::newRow("number: letter") << number << "5"
                                    << "a"
                                    << "5";
    QTest::newRow("number: blank") << number << "5"
                                   << " "
                                   << "5";
    QTest::newRow("number: comma") << number << "5"
                                   << ","
                                   << "5";
    // The integer box has no leading-zero rule: 0 then 0 gives "00".
    QTest::newRow("integer: digits") << integer << "0"
                                     << "0"
                                     << "00";
    QTest::newRow("integer: full stop") << integer << "12"
                                        << "."
                                        << "12";
    QTest::newRow("integer: minus") << integer << "12"
                                    << "-"
                                    << "12";
    // keyClicks types "-", "." and "x" one by one, and the free box keeps all three.
    QTest::newRow("free: anything") << free << "a"
                                    << "-.x"
                                    << "a-.x";
}

void EditControlsTest::keyFilter() {
    QFETCH(int, editType);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    TqzEdit edit;
    edit.SetEditType(TqzEdit::TEditType(editType));
    edit.setText(text);
    edit.show();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), result);
}

// Keys that edit without typing a character pass in a number box, and Esc reaches the
// dialog.
void EditControlsTest::editingKeysPass() {
    TControlsDlgFrm dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    TqzEdit* edit = dialog.edtPrice1;
    edit->setFocus();
    edit->setText(QStringLiteral("12.5"));
    // Worked through: "12.5" loses its last character to Backspace, Home then Delete removes the 1
    // giving "2.", and Ctrl+Z restores "12.", so the number filter lets editing keys and the undo
    // shortcut through.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("12."));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("2."));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("12."));
    // Esc is not kept by the box; the dialog receives it, hides and ends Rejected.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void EditControlsTest::reading_data() {
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    // Rows that expect a message carry this invalid value, which reading never compares.
    const QVariant Null;
    // An empty box reads as 0.0 through AsDouble and 0 through AsInteger, but as Null through
    // AsDate and the number box's AsVariant.
    QTest::newRow("AsDouble of an empty box") << "double"
                                              << "" << QVariant(0.0) << "";
    QTest::newRow("AsDouble") << "double"
                              << "12.5" << QVariant(12.5) << "";
    QTest::newRow("AsDouble of a negative number") << "double"
                                                   << "-3" << QVariant(-3.0) << "";
    // Texts the key filter lets the user type.
    QTest::newRow("AsDouble with a last full stop") << "double"
                                                    << "12." << QVariant(12.0) << "";
    QTest::newRow("AsDouble with a first full stop") << "double"
                                                     << ".5" << QVariant(0.5) << "";
    QTest::newRow("AsDouble with leading zeros") << "double"
                                                 << "05" << QVariant(5.0) << "";
    QTest::newRow("AsDouble of letters") << "double"
                                         << "abc" << Null << "\"abc\" 不是有效的数字.";
    // A comma fails here as it does in the key filter and paste rows, so grouped digits are
    // refused everywhere.
    QTest::newRow("AsDouble of grouped digits") << "double"
                                                << "1,234" << Null << "\"1,234\" 不是有效的数字.";
    QTest::newRow("AsInteger of an empty box") << "integer"
                                               << "" << QVariant(0) << "";
    QTest::newRow("AsInteger") << "integer"
                               << "05" << QVariant(5) << "";
    QTest::newRow("AsInteger of letters") << "integer"
                                          << "abc" << Null << "\"abc\" 不是有效的整数.";
    QTest::newRow("AsInteger of a fraction") << "integer"
                                             << "1.5" << Null << "\"1.5\" 不是有效的整数.";
    // 3000000000 is above 2147483647, the largest 32-bit int, so AsInteger throws rather than
    // returning a wrapped value.
    QTest::newRow("AsInteger past 32 bits")
        << "integer"
        << "3000000000" << Null << "\"3000000000\" 不是有效的整数.";
    QTest::newRow("AsDate of an empty box") << "date"
                                            << "" << Null << "";
    QTest::newRow("AsDate") << "date"
                            << "2024-2-29" << QVariant(QDate(2024, 2, 29)) << "";
    // 2023 is not a leap year, so February 29 is refused, while "2024-2-29" passes even with its
    // one-digit month.
    QTest::newRow("AsDate of a day that does not exist")
        << "date"
        << "2023-02-29" << Null << "\"2023-02-29\" 不是有效的日期.";
    // AsDate refuses a text carrying a time, while AsDateTime accepts a bare date and reads it as
    // midnight.
    QTest::newRow("AsDate with a time")
        << "date"
        << "2024-01-05 10:30" << Null << "\"2024-01-05 10:30\" 不是有效的日期.";
    QTest::newRow("AsDateTime") << "datetime"
                                << "2024-01-05 10:30"
                                << QVariant(QDateTime(QDate(2024, 1, 5), QTime(10, 30))) << "";
    QTest::newRow("AsDateTime of a date")
        << "datetime"
        << "2024-01-05" << QVariant(QDateTime(QDate(2024, 1, 5), QTime(0, 0))) << "";
    QTest::newRow("AsDateTime of letters") << "datetime"
                                           << "now" << Null << "\"now\" 不是有效的日期.";
    // AsVariant follows the edit type: Null for an empty number box, a double for a number, an int
    // for an integer box, and the text unchanged for a free box.
    QTest::newRow("AsVariant of an empty number box") << "number"
                                                      << "" << Null << "";
    QTest::newRow("AsVariant of a number box") << "number"
                                               << "2.5" << QVariant(2.5) << "";
    QTest::newRow("AsVariant of an integer box") << "integer-variant"
                                                 << "7" << QVariant(7) << "";
    QTest::newRow("AsVariant of a bad integer box") << "integer-variant"
                                                    << "7x" << Null << "\"7x\" 不是有效的整数.";
    QTest::newRow("AsVariant of a free box") << "free"
                                             << "7x" << QVariant(QStringLiteral("7x")) << "";
}

void EditControlsTest::reading() {
    QFETCH(QString, read);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    TqzEdit edit;
    edit.setText(text);
    QVariant got;
    // The lambda fills got only when the read returns; when it throws, got stays invalid and
    // thrown holds the message.
    const QString thrown = ConvertMessage([&] {
        if (read == QLatin1String("double")) {
            got = edit.AsDouble();
        } else if (read == QLatin1String("integer")) {
            got = edit.AsInteger();
        } else if (read == QLatin1String("date")) {
            got = edit.AsDate();
        } else if (read == QLatin1String("datetime")) {
            got = edit.AsDateTime();
        } else {
            // The edit type is set only for AsVariant rows; the typed reads run on a box left as
            // constructed.
            edit.SetEditType(read == QLatin1String("number") ? TqzEdit::etNumber
                             : read == QLatin1String("free") ? TqzEdit::etFree
                                                             : TqzEdit::etInteger);
            got = edit.AsVariant();
        }
    });
    // The message is compared first, so a success row fails if anything was thrown and an error
    // row is judged by its text alone.
    QCOMPARE(thrown, message);
    if (message.isEmpty())
        QCOMPARE(got, value);
}

void EditControlsTest::writing() {
    TqzEdit edit;
    // SetAsDouble and SetAsInteger write zero as an empty box, whereas SetAsVariant on a number
    // box writes "0", so only the variant path tells a zero from Null.
    edit.SetAsDouble(0);
    QCOMPARE(edit.text(), QString());  // a zero price shows as an empty box
    edit.SetAsDouble(12.5);
    QCOMPARE(edit.text(), QStringLiteral("12.5"));
    // 1/3 is written with 15 significant digits, giving "0.333333333333333".
    edit.SetAsDouble(1.0 / 3);
    QCOMPARE(edit.text(), QStringLiteral("0.333333333333333"));
    edit.SetAsInteger(0);
    QCOMPARE(edit.text(), QString());
    edit.SetAsInteger(-42);
    QCOMPARE(edit.text(), QStringLiteral("-42"));
    // Dates are written as yyyy-MM-dd with zero-padded fields, and date-times add HH:mm:ss, as
    // "08:05:09" shows.
    edit.SetAsDate(QDate(2024, 3, 1));
    QCOMPARE(edit.text(), QStringLiteral("2024-03-01"));
    edit.SetAsDate(QVariant());
    QCOMPARE(edit.text(), QString());
    // Writing text SetAsDate cannot read throws the same message AsDate gives for it.
    QCOMPARE(ConvertMessage([&] { edit.SetAsDate(QStringLiteral("soon")); }),
             QStringLiteral("\"soon\" 不是有效的日期."));
    edit.SetAsDateTime(QDateTime(QDate(2024, 3, 1), QTime(8, 5, 9)));
    QCOMPARE(edit.text(), QStringLiteral("2024-03-01 08:05:09"));
    edit.SetEditType(TqzEdit::etNumber);
    edit.SetAsVariant(0.0);
    QCOMPARE(edit.text(), QStringLiteral("0"));  // unlike AsDouble, a zero shows
    edit.SetAsVariant(QVariant());
    QCOMPARE(edit.text(), QString());
    edit.SetEditType(TqzEdit::etInteger);
    edit.SetAsVariant(12);
    QCOMPARE(edit.text(), QStringLiteral("12"));
}

// Columns are edit type, starting text, cursor position, pasted text and expected result; a result
// equal to the starting text means the whole paste was refused.
void EditControlsTest::paste_data() {
    QTest::addColumn<int>("editType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    const int number = TqzEdit::etNumber;
    const int integer = TqzEdit::etInteger;
    QTest::newRow("number into an empty box") << number << "" << 0 << "12.50"
                                              << "12.50";
    // Leading blanks and the line end are dropped before the check, so " 12.5\n" goes in as
    // "12.5".
    QTest::newRow("blanks and line end dropped") << number << "" << 0 << " 12.5\n"
                                                 << "12.5";
    // "23" goes in at position 1 of "1.5": "1" + "23" + ".5" gives "123.5".
    QTest::newRow("digits into a number") << number << "1.5" << 1 << "23"
                                          << "123.5";
    // At position 3, "2.5" would make "1.52.5" with two full stops, so nothing is inserted.
    QTest::newRow("second full stop refused") << number << "1.5" << 3 << "2.5"
                                              << "1.5";
    // One bad character refuses the whole paste; the digits "12" are not kept either.
    QTest::newRow("letters refused") << number << "7" << 1 << "12abc"
                                     << "7";
    QTest::newRow("negative refused") << number << "" << 0 << "-3"
                                      << "";
    QTest::newRow("grouped digits refused") << number << "" << 0 << "1,234.5"
                                            << "";
    QTest::newRow("integer digits") << integer << "1" << 1 << "20"
                                    << "120";
    QTest::newRow("integer fraction refused") << integer << "1" << 1 << "2.5"
                                              << "1";
    // The free box keeps the blank, so " b-" after "a" gives "a b-".
    QTest::newRow("free takes anything") << int(TqzEdit::etFree) << "a" << 1 << " b-"
                                         << "a b-";
}

// Ctrl+V and the context menu's paste go through the same check; a drop or the middle
// button is refused by the box's validator when the result is not a number.
void EditControlsTest::paste() {
    QFETCH(int, editType);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    TqzEdit edit;
    edit.SetEditType(TqzEdit::TEditType(editType));
    edit.setText(text);
    edit.setCursorPosition(cursor);
    // PasteText returns whether the text changed, so the expected return is true exactly when the
    // row's result differs from its starting text.
    QCOMPARE(edit.PasteText(pasted), result != text);
    QCOMPARE(edit.text(), result);

    // Text and cursor are reset because the direct PasteText call already changed them; the row is
    // then run again through Ctrl+V and the real clipboard.
    edit.setText(text);
    edit.show();
    edit.setFocus();
    edit.setCursorPosition(cursor);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), result);
    // Over a selection: the selected part is replaced.
    if (editType == TqzEdit::etNumber && text == QLatin1String("1.5")) {
        // This runs for both rows that start from "1.5"; with all three characters selected, "2.5"
        // replaces them, so the full stop being replaced does not count as a second one.
        edit.setText(text);
        edit.setSelection(0, 3);
        QVERIFY(edit.PasteText(QStringLiteral("2.5")));
        QCOMPARE(edit.text(), QStringLiteral("2.5"));
    }
}

void EditControlsTest::enterMovesAndShiftEnterGoesBack() {
    TControlsDlgFrm dialog;
    const QList<QWidget*> controls = dialog.Controls();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.edtName1->setFocus();
    // Each Return goes to whatever holds focus now, so a control that fails to pass focus on is
    // named in the message by its index and class.
    for (int i = 1; i < controls.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(controls[i]->hasFocus(),
                 qPrintable(QString::number(i) + QLatin1Char(' ') +
                            QApplication::focusWidget()->metaObject()->className()));
    }
    // The memo keeps Enter for its lines.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Enter in the memo leaves focus there and adds a line, so its text becomes "\n".
    QVERIFY(dialog.memNote1->hasFocus());
    QCOMPARE(dialog.memNote1->toPlainText(), QStringLiteral("\n"));
    // Shift+Enter goes back from each control before the memo.
    for (int i = controls.size() - 2; i > 0; --i) {
        // The backward walk starts at the price box, index size minus 2, and stops after the combo
        // box sends focus back to the name box.
        controls[i]->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY2(controls[i - 1]->hasFocus(),
                 qPrintable(QString::number(i) + QLatin1Char(' ') +
                            QApplication::focusWidget()->metaObject()->className()));
    }
    dialog.edtPrice1->setFocus();
    // Keypad Enter carries KeypadModifier yet moves focus like Return, from the price box to the
    // memo, and the still-visible dialog shows no default button fired.
    QTest::keyClick(dialog.edtPrice1, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(dialog.memNote1->hasFocus());
    QVERIFY(dialog.isVisible());  // Enter never pressed a button
}

void EditControlsTest::enterWithoutTabOnEnterIsLeftToTheOwner() {
    TControlsDlgFrm dialog;
    // With tab-on-Enter off, Enter leaves focus on the box and returnPressed fires once, so
    // whatever connects to that signal handles Enter.
    dialog.edtName1->SetTabOnEnter(false);
    QSignalSpy returns(dialog.edtName1, &QLineEdit::returnPressed);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.edtName1->setFocus();
    QTest::keyClick(dialog.edtName1, Qt::Key_Return);
    QVERIFY(dialog.edtName1->hasFocus());
    QCOMPARE(returns.size(), 1);
}

void EditControlsTest::comboBoxDeleteAndNoCompletion() {
    TqzComboBox list;
    list.addItems({QStringLiteral("仓库一"), QStringLiteral("仓库二")});
    list.setCurrentIndex(1);
    QSignalSpy changes(&list, &QComboBox::currentIndexChanged);
    list.show();
    list.setFocus();
    // Delete on a non-editable combo box clears the choice to -1 and currentIndexChanged fires
    // once.
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(list.currentIndex(), -1);
    QCOMPARE(changes.size(), 1);

    TqzComboBox editable;
    editable.setEditable(true);
    editable.addItems({QStringLiteral("apple"), QStringLiteral("apricot")});
    editable.setCurrentIndex(1);
    editable.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editable));
    // With no completer, typing "ap" is not completed to either item, and Delete then acts on the
    // text at the cursor instead of clearing the choice, leaving both items in place.
    QVERIFY(!editable.lineEdit()->completer());
    editable.lineEdit()->clear();
    QTest::keyClicks(editable.lineEdit(), QStringLiteral("ap"));
    QCOMPARE(editable.currentText(), QStringLiteral("ap"));  // nothing completed
    QTest::keyClick(editable.lineEdit(), Qt::Key_Delete);
    QCOMPARE(editable.currentText(), QStringLiteral("ap"));  // Delete edits the text
    QCOMPARE(editable.count(), 2);
}

void EditControlsTest::focusColours() {
    TControlsDlgFrm dialog;
    // The price box is made read-only before showing so it takes the yellow focus colour later.
    dialog.edtPrice1->setReadOnly(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const auto base = [](QWidget* w) { return w->palette().color(QPalette::Base); };
    // plain is read before any control has focus; it is the colour the name box must get back when
    // it loses focus.
    const QColor plain = base(dialog.edtPrice1);
    dialog.edtName1->setFocus();
    // A focused editable control takes Aqua, as the combo box, memo and picker do below.
    QCOMPARE(base(dialog.edtName1), FocusColors::Aqua);
    dialog.edtPrice1->setFocus();
    QCOMPARE(base(dialog.edtName1), plain);  // the remembered colour comes back
    QCOMPARE(base(dialog.edtPrice1), FocusColors::Yellow);
    dialog.cbKind1->setFocus();
    QCOMPARE(base(dialog.cbKind1), FocusColors::Aqua);
    dialog.memNote1->setFocus();
    // Unlike the name box, which gets back its remembered colour, the combo box and memo go to
    // White on losing focus.
    QCOMPARE(base(dialog.cbKind1), FocusColors::White);
    QCOMPARE(base(dialog.memNote1), FocusColors::Aqua);
    dialog.dtpDate1->setFocus();
    QCOMPARE(base(dialog.dtpDate1), FocusColors::Aqua);
    QCOMPARE(base(dialog.memNote1), FocusColors::White);
}

// Columns: whether the picker has a check box, what is written after the 2020-05-17 09:30 value,
// whether every read is Null, and whether the shown date is today.
void EditControlsTest::pickerNullRules_data() {
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<QString>("write");  // what is written; "" reads the new picker
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<bool>("showsNow");  // the picker shows the current date
    QTest::newRow("new picker with a check box") << true << "" << true << true;
    QTest::newRow("new picker without") << false << "" << false << true;
    QTest::newRow("date with a check box") << true << "date" << false << false;
    // With a check box a Null date makes the value Null and shows today; without one the value
    // stays non-null, yet the shown date still becomes today.
    QTest::newRow("Null date with a check box") << true << "null date" << true << true;
    QTest::newRow("Null date without") << false << "null date" << false << true;
    // A Null time with a check box makes the value Null yet leaves 2020-05-17 on screen, so
    // showsNow is false.
    QTest::newRow("Null time with a check box") << true << "null time" << true << false;
    QTest::newRow("Null time without") << false << "null time" << false << true;
    QTest::newRow("clear with a check box") << true << "clear" << true << true;
    QTest::newRow("clear without") << false << "clear" << false << true;
    // Unchecking and then clicking the child check box named chkValue1 brings back a value, and
    // the earlier date and time read again.
    QTest::newRow("ticked by hand") << true << "tick" << false << false;
}

void EditControlsTest::pickerNullRules() {
    QFETCH(bool, checkBox);
    QFETCH(QString, write);
    QFETCH(bool, isNull);
    QFETCH(bool, showsNow);
    TqzDateTimePicker picker;
    picker.SetShowCheckBox(checkBox);
    const QDateTime value(QDate(2020, 5, 17), QTime(9, 30));
    // An empty write reads the picker as built; every other row first writes value and checks it
    // reads back whole.
    if (write != QLatin1String("")) {
        picker.SetAsDateTime(value);
        QCOMPARE(picker.AsDateTime(), QVariant(value));
    }
    if (write == QLatin1String("null date"))
        picker.SetAsDate(QVariant());
    else if (write == QLatin1String("null time"))
        picker.SetAsTime(QVariant());
    else if (write == QLatin1String("clear"))
        picker.ClearValue();
    else if (write == QLatin1String("tick")) {
        picker.SetChecked(false);
        picker.findChild<QCheckBox*>(QStringLiteral("chkValue1"))->click();
    }
    // AsDateTime, AsDate and AsTime must agree on Null in every row.
    QCOMPARE(picker.AsDateTime().isNull(), isNull);
    QCOMPARE(picker.AsDate().isNull(), isNull);
    QCOMPARE(picker.AsTime().isNull(), isNull);
    if (!isNull && !showsNow) {
        QCOMPARE(picker.AsDate(), QVariant(value.date()));
        QCOMPARE(picker.AsTime(), QVariant(value.time()));
    }
    // The shown date is compared with today whether or not the value is Null, so a Null picker's
    // display is checked too.
    QCOMPARE(picker.date() == QDate::currentDate(), showsNow);
}

void EditControlsTest::pickerMonthDays() {
    TqzDateTimePicker picker;
    picker.SetShowCheckBox(true);
    const QDate today = QDate::currentDate();
    // With no value written, both calls work from today's month; daysInMonth gives its last day,
    // for example 29 in February 2024.
    picker.FirstDayOfMonth();
    QCOMPARE(picker.AsDate(), QVariant(QDate(today.year(), today.month(), 1)));
    picker.LastDayOfMonth();
    QCOMPARE(picker.AsDate(), QVariant(QDate(today.year(), today.month(), today.daysInMonth())));
    // Typing a date into an unchecked picker means there is a date.
    picker.ClearValue();
    QVERIFY(picker.AsDate().isNull());
    picker.show();
    picker.setFocus();
    // Up in the year section both gives the cleared picker a value again and moves it one year on;
    // reading today plus one year shows the cleared picker still displayed today.
    picker.setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClick(&picker, Qt::Key_Up);
    QCOMPARE(picker.AsDate(), QVariant(today.addYears(1)));
}

LUMORA_UI_TEST_MAIN(EditControlsTest)
#include "ui_editcontrols.moc"
