#pragma once

#include <QString>
#include <QStringList>

#include "data/Prompt.h"

class TDataSet;

// Lines for the terminal: the "\r\n" line breaks and the margins of the program's messages
// become plain lines.
void PrintOut(const QString& text);
void PrintErr(const QString& text);

// Prints 1 after the text on stderr, for `return Fail(...)`.
int Fail(const QString& text);

// A CSV field: quoted (with doubled quotes) when it holds a comma, a quote or a line break.
QString CsvField(const QString& text);
// A number for CSV with a full stop as decimal point and the decimals of a number pattern
// ("0.00"); never "-0".
QString CsvNumber(double value, const QString& format);

// The visible columns of a set as CSV lines: a header row of field names, then the rows of the
// set's view in order. Amount columns keep their display format's decimals, other numbers
// are written in full (without binary noise), dates as YYYY-MM-DD, and an empty value as an
// empty field.
QStringList CsvOfVisibleColumns(const TDataSet& set);

// Shows the core's message boxes on stderr. Nobody is there to answer a question, so every
// question is answered "no".
class TStderrPrompter : public TPrompter {
public:
    bool Ask(TPromptKind kind, const QString& text) override;
};
