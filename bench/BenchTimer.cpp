/*
 * Measures the running process from inside itself: processor time from the per-process CPU clock,
 * current and peak resident memory parsed from /proc/self/status, and figures from a second run of
 * this same executable whose standard output is read as key-value lines.
 */
#include "BenchTimer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <ctime>

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

TMemoryStatus ReadMemoryStatus() {
    TMemoryStatus m;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : f.readAll().split('\n')) {
        auto kib = [&](const char* key) {
            // Skips the key, trims, and keeps the first space-separated token, so "VmRSS:   5120
            // kB" gives 5120; a missing number reads as 0.
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
        };
        if (line.startsWith("VmRSS:"))
            m.RssKiB = kib("VmRSS:");
        else if (line.startsWith("VmHWM:"))
            m.PeakKiB = kib("VmHWM:");
    }
    return m;
}

bool RunBenchChild(const QStringList& arguments, QMap<QString, QString>* values) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), arguments);
    // Waits with no time limit; a crash or a non-zero exit code counts as failure.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            values->insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return true;
}
