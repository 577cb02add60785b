/*
 * Shows the program's prompts in a QMessageBox parented on OwnerWindow. Prepare sets the caption,
 * icon, buttons, default button and the program's own button captions from the prompt kind. It
 * returns the code of the button that means yes. Ask compares exec's result with that code. Choose
 * maps the three-button box to Yes, No or Cancel.
 */
#include "shell/ui/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "shell/AppIdentity.h"
#include "shell/ui/OwnerWindow.h"

int TMessageBoxPrompter::Prepare(QMessageBox& box, TPromptKind kind, const QString& text) {
    // Above the stay-on-top tool windows too: a question the main window asks (an open
    // editor's "save?" while the program closes) would otherwise wait behind an editor.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton yes = QMessageBox::Ok;
    // Information, and any kind not listed here, keep the information icon and a single OK, whose
    // code is also the yes answer.
    if (kind == TPromptKind::Warning) {
        icon = QMessageBox::Warning;
    } else if (kind == TPromptKind::ConfirmDelete) {
        icon = QMessageBox::Warning;
        // For a delete confirmation, OK counts as yes, so Ask returns true only when OK is
        // pressed.
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
    } else if (kind == TPromptKind::Confirm) {
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        yes = QMessageBox::Yes;
    } else if (kind == TPromptKind::ConfirmOrCancel) {
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        yes = QMessageBox::Yes;
    }
    QString shown = text;
    // CRLF is replaced first so it becomes one break, not two. Any lone CR left over is converted
    // afterwards.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setWindowTitle(AppTitle);
    box.setIcon(icon);
    box.setText(shown);
    // Plain text, so angle brackets and ampersands in the message show as typed.
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(buttons);
    box.setDefaultButton(yes);
    // The program's own words, whether or not Qt's translations are installed.
    const struct {
        QMessageBox::StandardButton Button;
        const char* Text;
    } words[] = {{QMessageBox::Ok, "确定"},
                 {QMessageBox::Cancel, "取消"},
                 {QMessageBox::Yes, "是(&Y)"},
                 {QMessageBox::No, "否(&N)"}};
    for (const auto& word : words) {
        // button returns null for buttons this box lacks, so only the buttons present are
        // relabelled.
        if (QAbstractButton* button = box.button(word.Button))
            button->setText(QString::fromUtf8(word.Text));
    }
    return yes;
}

TMessageBoxPrompter::TMessageBoxPrompter() {
    FollowActiveWindow();
}

bool TMessageBoxPrompter::Ask(TPromptKind kind, const QString& text) {
    QMessageBox box(OwnerWindow());
    const int yes = Prepare(box, kind, text);
    // Escape, the close button, or any button other than yes returns a different code, so Ask
    // reads it as no.
    return box.exec() == yes;
}

TPromptAnswer TMessageBoxPrompter::Choose(const QString& text) {
    QMessageBox box(OwnerWindow());
    Prepare(box, TPromptKind::ConfirmOrCancel, text);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return TPromptAnswer::Yes;
        case QMessageBox::No:
            return TPromptAnswer::No;
        default:  // Cancel, Escape or the close button
            return TPromptAnswer::Cancel;
    }
}
