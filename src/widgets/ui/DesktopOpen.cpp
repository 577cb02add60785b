/*
 * Starts an opener program (xdg-open unless SetDesktopOpener replaced it) on a path without
 * waiting, and reports failure through a callback. The opener and its leading arguments are one
 * process-wide static shared by both functions. Failure means the opener did not start, or ended
 * abnormally or with a nonzero exit code.
 */
#include "widgets/ui/DesktopOpen.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QStringList>

namespace {

struct TOpener {
    QString Program = QStringLiteral("xdg-open");
    QStringList Arguments;
};

TOpener& Opener() {
    static TOpener opener;
    return opener;
}

}  // namespace

void SetDesktopOpener(const QString& program, const QStringList& arguments) {
    Opener() = {program, arguments};
}

void OpenWithDesktop(const QString& path, QObject* context, std::function<void()> failed) {
    // The process outlives the window that asked: the opener may wait for the program it
    // started, which must not end with the window.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // The QPointer turns null when context is destroyed, so the callback is skipped for a caller
    // that is gone.
    QPointer<QObject> asker(context);
    auto fail = [asker, failed] {
        if (asker && failed)
            failed();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, fail](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             fail();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, fail](QProcess::ProcessError error) {
                         // Other errors are followed by finished, which deletes the process and
                         // reports; a failed start emits no finished, so it is handled here.
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         fail();
                     });
    // The path goes last, after the configured leading arguments.
    process->start(Opener().Program, Opener().Arguments + QStringList{path});
}
