#pragma once

#include <QString>

// The standard message boxes. Core code asks through this interface; the program installs
// message boxes at start, tests install a recorder that answers from a script. A warning
// tells like information, under the warning sign.
enum class TPromptKind { Info, ConfirmDelete, Confirm, ConfirmOrCancel, Warning };

// The answer to a question that can also be withdrawn (Yes, No, Cancel).
enum class TPromptAnswer { Yes, No, Cancel };

class TPrompter {
public:
    virtual ~TPrompter() = default;
    // `text` is the message as the box shows it, framing included (see FramePromptText).
    // The answer is ignored for Info and Warning.
    virtual bool Ask(TPromptKind kind, const QString& text) = 0;
    // A question with Yes, No and Cancel. A prompter that offers no Cancel asks a yes-or-no
    // confirmation instead.
    virtual TPromptAnswer Choose(const QString& text) {
        return Ask(TPromptKind::Confirm, text) ? TPromptAnswer::Yes : TPromptAnswer::No;
    }
};

// Installs the prompter used from now on (not owned); nullptr restores the silent default,
// which answers every question with "no".
void SetPrompter(TPrompter* prompter);
TPrompter* CurrentPrompter();

// While it lives, the prompts of core code are not shown (answered "no"): for work whose
// failure the caller ignores, such as remembering a window's settings as it closes.
class TQuietPrompts {
public:
    TQuietPrompts() : saved_(CurrentPrompter()) { SetPrompter(nullptr); }
    ~TQuietPrompts() { SetPrompter(saved_); }
    TQuietPrompts(const TQuietPrompts&) = delete;
    TQuietPrompts& operator=(const TQuietPrompts&) = delete;

private:
    TPrompter* saved_;
};

// The message of each box with its margins: "\r\n" + text + "\t" for information and
// warnings, "\r您确定要删除 %s 吗?\t\t" for deletion, "\r" + text for confirmation.
QString FramePromptText(TPromptKind kind, const QString& text);

void ShowInfo(const QString& text);
void ShowWarning(const QString& text);
// Asks about deleting `what`, or "当前记录" when it is empty; true when OK was pressed.
bool ConfirmDelete(const QString& what = QString());
bool Confirm(const QString& text);
// Asks with Yes, No and Cancel (framed like a confirmation), as "save changes before closing?".
TPromptAnswer ConfirmOrCancel(const QString& text);
