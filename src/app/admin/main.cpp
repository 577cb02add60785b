// lumora-admin: database tasks for administrators and scripts, without a window.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <memory>

#include "AdminArgs.h"
#include "AdminCommand.h"
#include "AdminOutput.h"

namespace {

QString Usage() {
    QString text = QStringLiteral("Usage: lumora-admin COMMAND [OPTIONS] ARGUMENTS\n\nCommands:\n");
    for (const TAdminCommand& c : AdminCommands()) {
        text += QStringLiteral("  %1\n").arg(c.Synopsis);
        for (const QString& line : c.Summary.split(QLatin1Char('\n')))
            text += QStringLiteral("      %1\n").arg(line);
    }
    text += QStringLiteral(
        "\nCONNECTION is sqlite:PATH or postgresql://USER:PASSWORD@HOST:PORT/DBNAME.\n"
        "lumora-admin COMMAND --help describes one command.\n"
        "Exit status: 0 on success, 1 on an error or a difference found, 3 for a ware\n"
        "ledger that left lines out.");
    return text;
}

QString CommandUsage(const TAdminCommand& c) {
    return QStringLiteral(
               "Usage: lumora-admin %1\n  %2\n\nCONNECTION is sqlite:PATH or "
               "postgresql://USER:PASSWORD@HOST:PORT/DBNAME.")
        .arg(c.Synopsis, QString(c.Summary).replace(QLatin1Char('\n'), QLatin1String("\n  ")));
}

}  // namespace

int main(int argc, char* argv[]) {
    // Printing draws text, which needs the font database of a graphical application; without
    // a display it draws off screen.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && qstrcmp(argv[1], "print") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("lumora-admin"));
    TStderrPrompter prompter;
    SetPrompter(&prompter);

    const TAdminArgs args =
        ParseAdminArgs(QCoreApplication::arguments().mid(1), AdminValueOptions());
    int status = 0;
    if (args.Command.isEmpty()) {
        if (args.Help && args.Flags.isEmpty())
            PrintOut(Usage());
        else
            status = Fail(Usage());
    } else if (const TAdminCommand* command = FindAdminCommand(args.Command)) {
        QStringList unknown;
        for (const QString& f : args.Flags)
            if (!command->Flags.contains(f))
                unknown << f;
        for (auto it = args.Options.cbegin(); it != args.Options.cend(); ++it)
            if (!command->Options.contains(it.key()))
                unknown << it.key();
        QStringList missing;
        for (const QString& o : command->RequiredOptions)
            if (!args.Options.contains(o))
                missing << o;
        if (args.Help) {
            PrintOut(CommandUsage(*command));
        } else if (!args.Error.isEmpty()) {
            status = Fail(QStringLiteral("%1: %2\n%3")
                              .arg(command->Name, args.Error, CommandUsage(*command)));
        } else if (!missing.isEmpty()) {
            status = Fail(QStringLiteral("%1: option --%2 is required\n%3")
                              .arg(command->Name, missing.first(), CommandUsage(*command)));
        } else if (!unknown.isEmpty()) {
            status = Fail(QStringLiteral("%1: unknown option --%2\n%3")
                              .arg(command->Name, unknown.first(), CommandUsage(*command)));
        } else if (args.Positional.size() != command->PositionalCount) {
            status = Fail(QStringLiteral("%1: wrong number of arguments\n%2")
                              .arg(command->Name, CommandUsage(*command)));
        } else {
            status = command->Run(args);
        }
    } else {
        status = Fail(QStringLiteral("unknown command: %1\n\n%2").arg(args.Command, Usage()));
    }
    SetPrompter(nullptr);
    return status;
}
