// lumora-bench-gen: writes a database of realistic size for the benchmarks.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>
#include <cstdio>

#include "BenchConnection.h"
#include "DataGenerator.h"
#include "data/Database.h"

namespace {

void Print(FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumora-bench-gen"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes wares, warehouses, partners and three years of stock documents into a new "
        "database.\nCONNECTION is sqlite:PATH (a new file) or "
        "postgresql://USER:PASSWORD@HOST:PORT/DBNAME (created when missing, must be empty)."));
    parser.addHelpOption();
    const TGenOptions defaults;
    QCommandLineOption wares(QStringLiteral("wares"), QStringLiteral("Number of wares."),
                             QStringLiteral("N"), QString::number(defaults.Wares));
    QCommandLineOption houses(QStringLiteral("houses"), QStringLiteral("Number of warehouses."),
                              QStringLiteral("N"), QString::number(defaults.Houses));
    QCommandLineOption lines(QStringLiteral("lines"),
                             QStringLiteral("Document lines of all kinds together."),
                             QStringLiteral("N"), QString::number(defaults.Lines));
    QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Random seed."),
                            QStringLiteral("N"), QString::number(defaults.Seed));
    parser.addOptions({wares, houses, lines, seed});
    parser.addPositionalArgument(QStringLiteral("CONNECTION"),
                                 QStringLiteral("The database to write."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        Print(stderr, parser.helpText());
        return 2;
    }
    TGenOptions options;
    bool ok[4];
    options.Wares = parser.value(wares).toInt(&ok[0]);
    options.Houses = parser.value(houses).toInt(&ok[1]);
    options.Lines = parser.value(lines).toLongLong(&ok[2]);
    options.Seed = parser.value(seed).toULongLong(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3])) {
        Print(stderr, QStringLiteral("--wares, --houses, --lines and --seed take numbers"));
        return 2;
    }

    const QString url = parser.positionalArguments().first();
    const bool sqlite = url.startsWith(QLatin1String("sqlite:"));
    QString error;
    if (sqlite && QFile::exists(url.mid(7))) {
        Print(stderr, QStringLiteral("%1 exists already").arg(url.mid(7)));
        return 1;
    }
    if (!sqlite) {
        const QString name = QUrl(url).path().mid(1);
        if (!BenchConnection::ServerDatabaseExists(url, name, &error)) {
            if (!error.isEmpty() ||
                BenchConnection::CreateServerDatabase(url, name, {}, &error).isEmpty()) {
                Print(stderr, error);
                return 1;
            }
        }
    }
    TGenCounts counts;
    QElapsedTimer timer;
    timer.start();
    bool generated = false;
    {
        TDatabase db(QStringLiteral("lumora_bench_gen"));
        if (!BenchConnection::Connect(db, url, true, &error)) {
            Print(stderr, error);
            return 1;
        }
        generated = GenerateStockData(db, options, &counts, &error, [](qint64 done, qint64 all) {
            Print(stderr, QStringLiteral("%1 of %2 lines").arg(done).arg(all));
        });
    }
    if (!generated) {
        if (sqlite)
            QFile::remove(url.mid(7));
        Print(stderr, error);
        return 1;
    }
    Print(stdout, QStringLiteral("documents: %1 stock-in, %2 stock-out, %3 transfer, %4 count")
                      .arg(counts.Docs[0])
                      .arg(counts.Docs[1])
                      .arg(counts.Docs[2])
                      .arg(counts.Docs[3]));
    Print(stdout, QStringLiteral("lines: %1 stock-in, %2 stock-out, %3 transfer, %4 count")
                      .arg(counts.Lines[0])
                      .arg(counts.Lines[1])
                      .arg(counts.Lines[2])
                      .arg(counts.Lines[3]));
    Print(stdout, QStringLiteral("seconds: %1").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    return 0;
}
