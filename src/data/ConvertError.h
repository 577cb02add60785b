#pragma once

#include <QString>
#include <stdexcept>

// A typed text that is not a value of the wanted kind ("\"abc\" 不是有效的整数."). It travels
// to the program's error display like any other error; the record being saved is not saved.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};
