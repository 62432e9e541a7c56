// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "app/commandline.h"

#include "model/safefile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace dunex {

namespace {

struct Parser
{
    QCommandLineParser parser;
    QCommandLineOption help{ { QStringLiteral("h"), QStringLiteral("help") },
                             QStringLiteral("Show this help and exit.") };
    QCommandLineOption version{ { QStringLiteral("V"), QStringLiteral("version") },
                                QStringLiteral("Show the program version and exit.") };
    QCommandLineOption recover{ QStringLiteral("recover"),
                                QStringLiteral("Start with the newest unsaved changes that were "
                                               "kept when a window was closed or ended.") };
    QCommandLineOption compare{ QStringLiteral("compare"),
                                QStringLiteral("Open the compare window with the device file "
                                               "OTHER beside the window's settings."),
                                QStringLiteral("OTHER") };

    Parser()
    {
        parser.setApplicationDescription(QStringLiteral(
                "Configuration editor for the Orvel Dunex amplifier.\n"
                "Opens FILE, a device file (.ocf), when it is given. Qt's standard options\n"
                "(-platform, -style, ...) are understood as well."));
        // "-y.ocf" is one unknown word, not the letters y, o, c and f.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(recover);
        parser.addOption(compare);
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("The device file to open; \"--\" before it "
                                                    "when its name starts with a dash."),
                                     QStringLiteral("[FILE]"));
    }

    // Help and version go to standard output; the caller ends with status 0.
    bool answered()
    {
        if (parser.isSet(help)) {
            standardOutput().write(parser.helpText().toLocal8Bit());
            return true;
        }
        if (parser.isSet(version)) {
            standardOutput().write((QCoreApplication::applicationName() + QLatin1Char(' ')
                                    + QStringLiteral(DUNEX_VERSION) + QLatin1Char('\n'))
                                           .toLocal8Bit());
            return true;
        }
        return false;
    }
};

// Whether an argument is one of the editor's own options.
bool isOption(const QString &argument)
{
    static const QStringList options{ QStringLiteral("-h"), QStringLiteral("--help"),
                                      QStringLiteral("-V"), QStringLiteral("--version"),
                                      QStringLiteral("--recover") };
    return options.contains(argument);
}

// The arguments up to the file name: what follows it changes nothing. The file name is the first
// argument that is no option: one without a dash, one that names an existing file (also "-x.ocf")
// or the one after "--".
QStringList upToFileName(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            return arguments.mid(0, i + 2);
        if (argument == QLatin1String("--compare")) {
            ++i; // its value, whatever it looks like
            continue;
        }
        if (isOption(argument))
            continue;
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            return arguments.mid(0, i + 1);
        if (QFileInfo::exists(argument)) // a file, told apart as "--" would
            return arguments.mid(0, i) + QStringList{ QStringLiteral("--"), argument };
    }
    return arguments;
}

// No option before the file name, or none at all: the usual start, which needs no parser.
bool onlyAFileName(const QStringList &upToFile)
{
    return upToFile.size() == 1
            || (upToFile.size() == 2 && !upToFile.at(1).startsWith(QLatin1Char('-')));
}

} // namespace

std::optional<int> answerHelpOrVersion(int argc, char *argv[])
{
    const QStringList arguments = upToFileName(argumentList(argc, argv));
    if (onlyAFileName(arguments))
        return std::nullopt;
    Parser p;
    // A Qt option fails this parse; the application object takes it out and the second parse
    // decides.
    if (!p.parser.parse(arguments))
        return std::nullopt;
    if (!p.parser.isSet(p.help) && !p.parser.isSet(p.version))
        return std::nullopt;
    // The help text names the program through the application object; no window system needed.
    QCoreApplication core(argc, argv);
    p.answered();
    return 0;
}

EditorArguments parseEditorArguments(const QStringList &arguments)
{
    EditorArguments result;
    const QStringList upToFile = upToFileName(arguments);
    if (onlyAFileName(upToFile)) {
        result.file = upToFile.value(1);
        return result;
    }
    Parser p;
    if (!p.parser.parse(upToFile)) {
        const QString usage = p.parser.helpText().section(QLatin1Char('\n'), 0, 0);
        std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(p.parser.errorText()), qPrintable(usage));
        result.exitStatus = 2;
        return result;
    }
    if (p.answered()) {
        result.exitStatus = 0;
        return result;
    }
    result.file = p.parser.positionalArguments().value(0);
    result.recover = p.parser.isSet(p.recover);
    result.compare = p.parser.value(p.compare);
    return result;
}

namespace {

struct HeldMessage
{
    QtMsgType type;
    QString category;
    QString text;
};
QtMessageHandler passOn = nullptr;
std::vector<HeldMessage> *held = nullptr;

// While the application object connects to the display, Qt's notes are held back: when the
// display cannot be reached Qt ends the program with a fatal message (and a core dump) after a
// few lines of its own; one line of ours says it instead.
void watchDisplay(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg && text.contains(QLatin1String("no Qt platform plugin"))) {
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        const QByteArray display = wayland.isEmpty() ? qgetenv("DISPLAY") : wayland;
        std::fprintf(stderr, "dunex: cannot open a display (%s)\n",
                     display.isEmpty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                       : display.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (held && type != QtFatalMsg) {
        held->push_back({ type, QString::fromUtf8(context.category), text });
        return;
    }
    if (passOn)
        passOn(type, context, text);
}

} // namespace

void watchForUnreachableDisplay(bool watch)
{
    if (watch) {
        held = new std::vector<HeldMessage>;
        passOn = qInstallMessageHandler(watchDisplay);
        return;
    }
    qInstallMessageHandler(passOn);
    std::unique_ptr<std::vector<HeldMessage>> messages(std::exchange(held, nullptr));
    for (const HeldMessage &m : *messages) {
        const QByteArray category = m.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        if (passOn)
            passOn(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
}

} // namespace dunex
