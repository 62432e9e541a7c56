// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// dunex-ocf: checks, shows, changes, compares and reports Dunex device files (.ocf) from the
// command line. Options before the command are the program's; from the command on they are the
// command's (command.h).

#include "command.h"
#include "console.h"
#include "parameters.h"

#include "model/devicefile.h"
#include "model/safefile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

using namespace dunex;
using namespace dunex::ocf;

namespace {

QString programDescription()
{
    QString text = QStringLiteral(
            "Checks, shows, changes, compares and reports device files (.ocf) of the Orvel Dunex "
            "amplifier.\n\nCommands:\n");
    // One entry per command: name and synopsis on one line, trimmed so an empty synopsis leaves no
    // trailing space, then the summary indented below.
    for (const Command *c : commands())
        text += QStringLiteral("  %1\n      %2\n")
                        .arg(QStringList{ c->name(), c->synopsis() }
                                     .join(QLatin1Char(' '))
                                     .trimmed(),
                             c->summary());
    text += QStringLiteral(
                    "\n\"%1 COMMAND --help\" tells more about a command.\n"
                    "Exit status: 0 all good, 1 a file is bad or cannot be read or written, 2 "
                    "wrong usage\n"
                    "(diff: 0 equal, 1 different, 2 wrong usage or a file that cannot be read).")
                    .arg(Program);
    return text;
}

QString commandNames()
{
    QStringList names;
    for (const Command *c : commands())
        names << c->name();
    // takeLast needs at least one name; with the list from commands() it gives "check, show, set,
    // diff, report, defaults or help."
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last + QLatin1Char('.');
}

void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Qt's notes about the environment are no business of the user; real failures are.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s: %s\n", qPrintable(Program), qPrintable(message));
}

// Lines for the bash completion: the parameter names, or the value texts of one.
int printCompletion(const QString &name)
{
    // --completion-names takes no value, so the value of --completion-values is empty here and the
    // parameter names are listed.
    if (name.isEmpty()) {
        for (const Parameter &p : parameters())
            out() << p.name << '\n';
    } else if (const Parameter *p = findParameter(name)) {
        // A text shared by several languages or choices is printed once. An unknown name prints
        // nothing and still exits 0.
        QStringList seen;
        for (const Choice &c : choices(*p)) {
            for (const QString &t : c.texts) {
                if (!seen.contains(t))
                    seen << t;
            }
        }
        for (const QString &t : seen)
            out() << t << '\n';
    }
    out().flush();
    return ExitOk;
}

int run(int argc, char *argv[])
{
    // Installed before anything else, so the setup below already goes through the quiet handler.
    qInstallMessageHandler(quietMessages);
    QCoreApplication::setApplicationName(Program);
    QCoreApplication::setApplicationVersion(QStringLiteral(DUNEX_VERSION));

    QCommandLineParser parser;
    // From the first positional on, everything stays positional, so the command's own options
    // reach it unparsed.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.setApplicationDescription(programDescription());
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({ QStringLiteral("V"), QStringLiteral("version") },
                                     QStringLiteral("Show the program version and exit."));
    QCommandLineOption completionNames(QStringLiteral("completion-names"),
                                       QStringLiteral("Parameter names, for the completion."));
    QCommandLineOption completionValues(QStringLiteral("completion-values"),
                                        QStringLiteral("Value texts, for the completion."),
                                        QStringLiteral("NAME"));
    QCommandLineOption completionLanguages(QStringLiteral("completion-languages"),
                                           QStringLiteral("Language codes, for the completion."));
    for (QCommandLineOption *hidden : { &completionNames, &completionValues, &completionLanguages })
        hidden->setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(completionNames);
    parser.addOption(completionValues);
    parser.addOption(completionLanguages);
    parser.addPositionalArgument(QStringLiteral("COMMAND"), commandNames());
    parser.addPositionalArgument(QStringLiteral("ARGUMENTS"),
                                 QStringLiteral("The command's options and arguments."),
                                 QStringLiteral("[ARGUMENTS...]"));

    const bool parsed = parser.parse(argumentList(argc, argv));
    QStringList positional = parser.positionalArguments();
    // "help" is --help, and "help COMMAND" is "COMMAND --help".
    bool wantsHelp = parser.isSet(help);
    // Only a bare "help" becomes --help. "help X" with X a command becomes "X --help". "help" with
    // an unknown name is left alone and reaches the help command, which reports it.
    if (positional == QStringList{ QStringLiteral("help") }) {
        wantsHelp = true;
        positional.clear();
    } else if (positional.size() == 2 && positional.first() == QLatin1String("help")
               && findCommand(positional.at(1))) {
        positional = QStringList{ positional.at(1), QStringLiteral("--help") };
    }
    // A failed parse leaves command null, so the application below is a plain QCoreApplication and
    // the parse error is reported.
    const Command *command = parsed ? findCommand(positional.value(0)) : nullptr;

    // The usage line names the program (and the command), not the path it was started by.
    static QByteArray shownName = Program.toUtf8();
    // For "dunex-ocf diff …" the shown name becomes "dunex-ocf diff". The buffer is static because
    // argv[0] still points into it after run returns.
    if (command)
        shownName += ' ' + command->name().toUtf8();
    if (argc > 0)
        argv[0] = shownName.data();

    std::unique_ptr<QCoreApplication> app;
    // Only a command that says it needs fonts for these arguments gets a QGuiApplication; help
    // never does.
    if (command && !wantsHelp && command->needsFonts(positional.mid(1))) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // fonts only, never a window
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    // Checks run in a fixed order: parse errors, help, version, completion, a missing command, an
    // unknown command, then the command itself.
    if (!parsed)
        return usageError(parser, parser.errorText(), Program);
    if (wantsHelp) {
        out() << parser.helpText();
        out().flush();
        return ExitOk;
    }
    if (parser.isSet(version)) {
        out() << Program << ' ' << QCoreApplication::applicationVersion() << Qt::endl;
        return ExitOk;
    }
    // Both completion options share printCompletion; only --completion-values carries a name.
    if (parser.isSet(completionNames) || parser.isSet(completionValues))
        return printCompletion(parser.value(completionValues));
    if (parser.isSet(completionLanguages)) {
        // Both separators are newlines, so the codes print one per line.
        out() << languageCodeList(QStringLiteral("\n"), QStringLiteral("\n")) << '\n';
        return ExitOk;
    }
    if (positional.isEmpty())
        return usageError(parser, QStringLiteral("no command given"), Program);
    if (!command)
        return usageError(parser, QStringLiteral("unknown command \"%1\"").arg(positional.first()),
                          Program);
    // The command gets an argv-like list: the program path first, then everything after the
    // command's name, including any "--help" added above.
    return command->execute(QStringList{ QCoreApplication::arguments().first() }
                            + positional.mid(1));
}

} // namespace

int main(int argc, char *argv[])
{
    // The streams are guarded and the file size limit is set before any command runs.
    guardStandardStreams();
    reportFileSizeLimitAsError();
    const int status = run(argc, argv);
    // The flush comes before finishStandardOutput, so every write has been tried before the final
    // status is settled; a failed write is reported there.
    out().flush();
    return finishStandardOutput(Program, status);
}
