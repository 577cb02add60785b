#pragma once

#include <QVariant>
#include <functional>

// What a check run inside the saving transaction, after the document was written, decides.
// A check that needs a person never waits for one inside the transaction (on a shared server
// the document tables would stay locked for every workstation while the person reads): it
// hands back what to show or ask, and the save does that after rolling back.
class TAfterWriteVerdict {
public:
    // A plain yes or no; implicit so that a check may answer with a bool.
    TAfterWriteVerdict(bool pass = true) : pass_(pass) {}

    // Refused; tell() shows the person why once nothing is locked any more.
    static TAfterWriteVerdict Refuse(std::function<void()> tell);
    // The person decides: ask() runs with no transaction open, and true writes the document
    // again. That run's check commits without asking when it finds the same subject (what the
    // person agreed to), and asks again when the subject changed meanwhile.
    static TAfterWriteVerdict Ask(const QVariant& subject, std::function<bool()> ask);

    bool Passes() const { return pass_; }
    bool IsQuestion() const { return bool(ask_); }
    // Whether this verdict asks about exactly what the person already agreed to.
    bool AgreedBefore(const QVariant& agreed) const {
        return IsQuestion() && agreed.isValid() && agreed == subject_;
    }
    const QVariant& Subject() const { return subject_; }
    // Shows the refusal's reason, if it has one.
    void Tell() const {
        if (tell_)
            tell_();
    }
    // Asks the question; false when there is none.
    bool AskPerson() const { return ask_ && ask_(); }

private:
    bool pass_ = true;
    QVariant subject_;
    std::function<void()> tell_;
    std::function<bool()> ask_;
};

inline TAfterWriteVerdict TAfterWriteVerdict::Refuse(std::function<void()> tell) {
    TAfterWriteVerdict v(false);
    v.tell_ = std::move(tell);
    return v;
}

inline TAfterWriteVerdict TAfterWriteVerdict::Ask(const QVariant& subject,
                                                  std::function<bool()> ask) {
    TAfterWriteVerdict v(false);
    v.subject_ = subject;
    v.ask_ = std::move(ask);
    return v;
}
