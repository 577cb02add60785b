#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// Opens a file with the desktop's program for its type (xdg-open) without waiting for it.
// QDesktopServices only says whether the opener started; here `failed` runs (later, on the
// UI thread, while `context` lives) when the opener cannot start or reports that no program
// opened the file, so the caller can say where the file is.
void OpenWithDesktop(const QString& path, QObject* context, std::function<void()> failed);

// The opener program and its leading arguments ("xdg-open"); tests put a stand-in.
void SetDesktopOpener(const QString& program, const QStringList& arguments = {});
