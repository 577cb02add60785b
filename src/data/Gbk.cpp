/*
 * Converts text to and from GBK bytes with Qt's string encoder and decoder, decodes server text as
 * UTF-8 first, and lists the characters GBK cannot encode.
 */
#include "data/Gbk.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

QByteArray GbkBytes(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

QString FromGbk(const QByteArray& bytes) {
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

QString FromUtf8OrGbk(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // One invalid UTF-8 sequence anywhere in the buffer sends all of the bytes through GBK.
    return utf8.hasError() ? FromGbk(bytes) : text;
}

int GbkLength(const QString& text) {
    return int(GbkBytes(text).size());
}

QString NonGbkCharacters(const QString& text) {
    QString missing;
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        // A new encoder for each character keeps one failure from marking the characters after it.
        QStringEncoder encoder("GBK");
        const QByteArray bytes = encoder.encode(one);
        if (encoder.hasError() && !missing.contains(one))
            missing += one;
    }
    return missing;
}
