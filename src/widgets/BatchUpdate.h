#pragma once

#include <QList>
#include <QString>
#include <functional>

class TDataSet;

// The grid's batch update: sets one field of the chosen rows to a typed text. The rows are
// given by their view positions when the update starts; each is made current, set, posted
// and handed to `afterRow` (the grid's BatchProc), even when posting moves rows of a sorted
// set. Controls are frozen meanwhile and the row that was current is current again at the end.
// A text that does not convert to the field's kind throws EConvertError with the field's
// message before any row is changed; an unknown field throws std::runtime_error. Returns the
// number of rows changed.
int BatchUpdate(TDataSet& dataSet, const QList<int>& viewRows, const QString& fieldName,
                const QString& text, const std::function<void()>& afterRow);
