#pragma once

#include <QByteArray>
#include <QString>

// Byte-level work (lengths the program tests, cfg.ini scrambling, text exports) is done on
// the GBK bytes of a text, as the program's users count them.
QByteArray GbkBytes(const QString& text);
QString FromGbk(const QByteArray& bytes);
// Text a server sent: UTF-8, or the GBK of older installations when it is not valid UTF-8.
QString FromUtf8OrGbk(const QByteArray& bytes);
// Length of the text in GBK bytes (a Chinese character counts two).
int GbkLength(const QString& text);
// The characters of the text that GBK has no code for, each once, in order of appearance.
QString NonGbkCharacters(const QString& text);
