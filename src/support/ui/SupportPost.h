#pragma once

#include <QString>

// Posts `data` as the form field "Data" to the support endpoint under the hourglass, then
// tells the user how it went: `sentText` when the server took it, else its answer or the
// fixed failure text. True when the server took it.
bool PostToSupport(const QString& data, const QString& sentText);
