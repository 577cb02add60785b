/*
 * Opens a link by its kind. Web links go to the default browser. An executable file that is not a
 * folder starts detached, with its parameters split into arguments. Anything else goes to the
 * desktop opener, which shows the native path when no program can open it.
 */
#include "shell/ui/LinkRunner.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "data/Prompt.h"
#include "shell/DesktopPrograms.h"
#include "shell/ToolLinks.h"
#include "widgets/ui/DesktopOpen.h"

void RunLink(const TLink& link) {
    if (link.IsWebLink()) {
        QDesktopServices::openUrl(QUrl::fromUserInput(link.lpParameters));
        return;
    }
    const QFileInfo file(link.lpFile);
    if (file.isExecutable() && !file.isDir()) {
        QProcess::startDetached(link.lpFile, SplitCommandLine(link.lpParameters));
        return;
    }
    const QString path = link.lpFile;
    OpenWithDesktop(path, QCoreApplication::instance(), [path] {
        ShowInfo(QStringLiteral("没有找到能打开该文件的程序:\r\n") +
                 QDir::toNativeSeparators(path));
    });
}
