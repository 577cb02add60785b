/*
 * Routes every standard message box through one replaceable prompter, framing each text before it
 * is asked. Until a prompter is installed, the silent default answers every question with no.
 * Because the installed pointer is never null, the calls below use it without checking.
 */
#include "data/Prompt.h"

namespace {

class SilentPrompter : public TPrompter {
public:
    bool Ask(TPromptKind, const QString&) override { return false; }
};

SilentPrompter silentPrompter;
TPrompter* prompter = &silentPrompter;

}  // namespace

void SetPrompter(TPrompter* p) {
    // A null argument falls back to the silent prompter, which keeps the pointer non-null.
    prompter = p ? p : &silentPrompter;
}

TPrompter* CurrentPrompter() {
    return prompter;
}

QString FramePromptText(TPromptKind kind, const QString& text) {
    switch (kind) {
        case TPromptKind::Info:
        case TPromptKind::Warning:
            // Example: "Saved" becomes "\r\nSaved\t".
            return QStringLiteral("\r\n") + text + QLatin1Char('\t');
        case TPromptKind::ConfirmDelete:
            return QStringLiteral("\r您确定要删除 %1 吗?\t\t")
                .arg(text.isEmpty() ? QStringLiteral("当前记录") : text);
        case TPromptKind::Confirm:
        case TPromptKind::ConfirmOrCancel:
            return QStringLiteral("\r") + text;
    }
    // Reached only for a value outside the enumerators.
    return text;
}

void ShowInfo(const QString& text) {
    prompter->Ask(TPromptKind::Info, FramePromptText(TPromptKind::Info, text));
}

void ShowWarning(const QString& text) {
    prompter->Ask(TPromptKind::Warning, FramePromptText(TPromptKind::Warning, text));
}

bool ConfirmDelete(const QString& what) {
    return prompter->Ask(TPromptKind::ConfirmDelete,
                         FramePromptText(TPromptKind::ConfirmDelete, what));
}

bool Confirm(const QString& text) {
    return prompter->Ask(TPromptKind::Confirm, FramePromptText(TPromptKind::Confirm, text));
}

TPromptAnswer ConfirmOrCancel(const QString& text) {
    // A prompter that does not override Choose turns this into a yes-or-no Confirm question.
    return prompter->Choose(FramePromptText(TPromptKind::ConfirmOrCancel, text));
}
