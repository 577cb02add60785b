/*
 * Runs a step at the same time from several threads, each on its own named TDatabase connection,
 * and gathers the failure messages. A failed connection ends that thread's work; an EDatabaseError
 * from a step is recorded and the next round still runs. All threads are joined before the list
 * returns.
 */
#include "support/Workstations.h"

#include <mutex>
#include <thread>
#include <vector>

QStringList RunWorkstations(
    const QString& connectionString, const QString& name, int workstations, int rounds,
    const std::function<void(TDatabase& db, int workstation, int round)>& step) {
    QStringList errors;
    std::mutex errorsLock;
    // The threads append at the same time, so every write to errors goes through the lock.
    auto fail = [&](const QString& message) {
        std::lock_guard g(errorsLock);
        errors << message;
    };
    auto run = [&](int n) {
        TDatabase db(QStringLiteral("%1_%2").arg(name).arg(n));
        QString error;
        if (!db.TryConnect(connectionString, &error)) {
            fail(error);
            return;
        }
        for (int i = 0; i < rounds; ++i) {
            try {
                step(db, n, i);
            } catch (const EDatabaseError& e) {
                fail(e.Message());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int n = 1; n <= workstations; ++n)
        threads.emplace_back(run, n);
    for (std::thread& t : threads)
        t.join();
    return errors;
}
