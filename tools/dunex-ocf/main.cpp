// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// dunex-ocf: checks, shows, changes, compares and reports Dunex device files (.ocf) from the
// command line.

#include "editor.h"
#include "parameters.h"

#include "app/arguments.h"
#include "model/devicefile.h"
#include "model/parameterset.h"
#include "text/catalogue.h"

#include <QGuiApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <algorithm>
#include <map>
#include <memory>

#include <unistd.h>

using namespace dunex;
using namespace dunex::ocf;

namespace {

enum ExitCode { ExitOk = 0, ExitBadFile = 1, ExitUsage = 2 };

const QString Program = QStringLiteral("dunex-ocf");
constexpr int English = 0;

QTextStream &out()
{
    static QTextStream stream(&standardOutput()); // every failed write is reported at the end
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Every error line starts with the program's name.
int fail(int code, const QString &message)
{
    out().flush();
    err() << Program << ": " << message << Qt::endl;
    return code;
}

// "-" is standard output; any other path is written atomically.
QString writeOutput(const QString &path, const QByteArray &data)
{
    if (path == QLatin1String("-")) {
        out().flush();
        standardOutput().write(data); // a failure is reported when the program ends
        return {};
    }
    return saveFile(path, data); // the core's save, as the window saves
}

QString writeDeviceOutput(const QString &path, const DeviceImage &image)
{
    return writeOutput(path,
                       QByteArray(reinterpret_cast<const char *>(image.data()), DeviceImageSize));
}

// A device file is binary: written to a terminal it would only garble the screen.
bool binaryToTerminal(const QString &target)
{
    return target == QLatin1String("-") && ::isatty(STDOUT_FILENO);
}

constexpr auto TerminalRefusal = "standard output is a terminal, and a device file is binary: "
                                 "redirect it or name a file with -o";

// ---- reading ----------------------------------------------------------------------------------

// The header fault of an image with what was found, or an empty text for a good header.
QString headerFault(const DeviceImage &image)
{
    const auto found = [&image](Txt message, int offset, quint8 expected) {
        return QStringLiteral("%1 (byte %2 is %3, expected %4)")
                .arg(text(message, English))
                .arg(offset)
                .arg(image[std::size_t(offset)])
                .arg(expected);
    };
    switch (validateHeader(image)) {
    case HeaderStatus::Ok:
        return {};
    case HeaderStatus::FileFaulty:
        return found(TxtFileFaulty, 0, DeviceMagic);
    case HeaderStatus::WrongDeviceFile:
        return found(TxtWrongDeviceFile, 1, DeviceCode);
    case HeaderStatus::WrongVersion:
        return found(TxtWrongVersion, 2, FormatVersion);
    }
    return {};
}

// Reads a device file; on failure returns "path: reason" in the error text.
bool readImage(const QString &path, DeviceImage &image, QString &error)
{
    // "-" is standard input; "./-" is a file of that name.
    if (path == QLatin1String("-")) {
        QFile in;
        QString reason = in.open(stdin, QIODevice::ReadOnly) ? dunex::readImage(in, image)
                                                             : in.errorString();
        if (reason.isEmpty())
            return true;
        error = QStringLiteral("standard input: ") + reason;
        return false;
    }
    const ReadResult result = readDeviceFile(path);
    switch (result.status) {
    case ReadResult::Ok:
        image = result.image;
        return true;
    case ReadResult::Missing:
        error = QStringLiteral("%1: no such file").arg(displayPath(path));
        return false;
    case ReadResult::IoError:
        error = result.errorString; // already names the path
        return false;
    }
    return false;
}

// The parameters stored in an image, unpacked even when the magic is wrong so that a faulty file
// can still be looked at.
ParameterSet parametersOf(const DeviceImage &image)
{
    DeviceImage copy = image;
    copy[0] = DeviceMagic;
    ParameterSet params;
    Filldata(copy, params);
    return params;
}

// A value for JSON: its text, or null for a code that no value has (the code stands beside it).
QJsonValue jsonValue(const Parameter &p, quint8 code)
{
    const std::optional<QString> text = knownValueText(p, code);
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// ---- commands ---------------------------------------------------------------------------------

int runCheck(const QStringList &files)
{
    int bad = 0;
    for (const QString &path : files) {
        DeviceImage image;
        QString error;
        if (!readImage(path, image, error)) {
            // Results go to standard output, a file that cannot be read is an error.
            fail(ExitBadFile, error);
            ++bad;
            continue;
        }
        const QString fault = headerFault(image);
        out() << displayPath(path) << ": " << (fault.isEmpty() ? QStringLiteral("ok") : fault);
        // The device reads the first 512 bytes only; what follows never reaches it.
        if (const qint64 size = QFileInfo(path).size(); size > DeviceImageSize)
            out() << " (" << size << " bytes; the device reads only the first " << DeviceImageSize
                  << ")";
        out() << Qt::endl;
        if (!fault.isEmpty())
            ++bad;
    }
    if (bad > 0) {
        return fail(ExitBadFile,
                    QStringLiteral("%1 of %2 files failed the check").arg(bad).arg(files.size()));
    }
    return ExitOk;
}

// A readable device file with a good header, or the reason why not.
bool readDevice(const QString &path, DeviceImage &image, QString &error)
{
    if (!readImage(path, image, error))
        return false;
    if (const QString fault = headerFault(image); !fault.isEmpty()) {
        error = displayPath(path) + QStringLiteral(": ") + fault;
        return false;
    }
    return true;
}

int runShow(const QString &path, bool json)
{
    DeviceImage image;
    QString error;
    if (!readImage(path, image, error))
        return fail(ExitBadFile, error);
    const ParameterSet params = parametersOf(image);

    if (json) {
        QJsonArray list;
        for (const Parameter &p : parameters()) {
            const quint8 code = params.*p.member;
            list.append(QJsonObject{ { QStringLiteral("name"), QString::fromLatin1(p.name) },
                                     { QStringLiteral("code"), int(code) },
                                     { QStringLiteral("value"), jsonValue(p, code) } });
        }
        const QString fault = headerFault(image);
        const QJsonObject header{
            { QStringLiteral("magic"), int(image[0]) },
            { QStringLiteral("device"), int(image[1]) },
            { QStringLiteral("version"), int(image[2]) },
            { QStringLiteral("verdict"), fault.isEmpty() ? QStringLiteral("ok") : fault },
        };
        const QJsonObject document{ { QStringLiteral("file"), path },
                                    { QStringLiteral("header"), header },
                                    { QStringLiteral("parameters"), list } };
        out() << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
    } else {
        int width = 0;
        for (const Parameter &p : parameters())
            width = std::max(width, int(qstrlen(p.name)));
        width += 2;
        const auto line = [width](const QString &name, const QString &code, const QString &value) {
            out() << name.leftJustified(width) << code.rightJustified(3);
            if (!value.isEmpty())
                out() << "  " << value;
            out() << Qt::endl;
        };
        out() << QStringLiteral("File").leftJustified(width) << displayPath(path) << Qt::endl;
        line(QStringLiteral("Magic"), QString::number(image[0]),
             QStringLiteral("0x")
                     + QString::number(image[0], 16).toUpper().rightJustified(2, QLatin1Char('0')));
        line(QStringLiteral("Device"), QString::number(image[1]), QString());
        line(QStringLiteral("Version"), QString::number(image[2]), QString());
        out() << Qt::endl;
        for (const Parameter &p : parameters()) {
            const quint8 code = params.*p.member;
            line(QString::fromLatin1(p.name), QString::number(code), valueText(p, code));
        }
    }
    out().flush();

    if (const QString fault = headerFault(image); !fault.isEmpty())
        return fail(ExitBadFile, displayPath(path) + QStringLiteral(": ") + fault);
    return ExitOk;
}

int runDefaults(const QString &path)
{
    if (binaryToTerminal(path))
        return fail(ExitUsage, QString::fromLatin1(TerminalRefusal));
    ParameterSet params;
    params.SetDefaults();
    if (const QString error = writeDeviceOutput(path, FillSDdata(params)); !error.isEmpty())
        return fail(ExitBadFile, error);
    return ExitOk;
}

// The place of a change within one edit, so that the result does not depend on the order of the
// assignments: the standby time first (it unlocks the switch level and the countdown, which then
// take their own values), the brightness last (switching the display off keeps the colour).
int editRank(const Parameter &p)
{
    if (p.coupling == Coupling::Standby && p.control == Control::List)
        return 0;
    return p.coupling == Coupling::Brightness ? 2 : 1;
}

// Writes one parameter into an image; a parameter that shares its byte keeps the other's bits.
void store(DeviceImage &image, const Parameter &p, quint8 code)
{
    quint8 &byte = image[std::size_t(p.offset)];
    byte = p.mask ? quint8((byte & ~p.mask) | (code & p.mask)) : code;
}

int runSet(const QString &path, const QStringList &assignments, bool raw, bool quiet,
           const QString &target)
{
    if (binaryToTerminal(target))
        return fail(ExitUsage, QString::fromLatin1(TerminalRefusal));
    // Every argument is read before anything is loaded or written.
    struct Change
    {
        QString argument;
        const Parameter *parameter;
        Value value;
    };
    std::vector<Change> changes;
    for (const QString &argument : assignments) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return fail(ExitUsage, QStringLiteral("%1: expected NAME=VALUE").arg(argument));
        const QString name = argument.left(equals);
        const Parameter *p = findParameter(name);
        if (!p)
            return fail(ExitUsage,
                        QStringLiteral("%1: no parameter is named \"%2\" (\"%3 set --help\" "
                                       "lists them)")
                                .arg(argument, name, Program));
        for (const Change &c : changes) {
            if (c.parameter == p)
                return fail(ExitUsage,
                            QStringLiteral("%1: %2 is named twice")
                                    .arg(argument, QLatin1String(p->name)));
        }
        const Value value = parseValue(*p, argument.mid(equals + 1), raw);
        if (!value.error.isEmpty())
            return fail(ExitUsage, argument + QStringLiteral(": ") + value.error);
        changes.push_back({ argument, p, value });
    }
    std::stable_sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) {
        return editRank(*a.parameter) < editRank(*b.parameter);
    });

    DeviceImage image;
    QString error;
    if (!readDevice(path, image, error))
        return fail(ExitBadFile, error);
    ParameterSet stored;
    Filldata(image, stored);

    // The edit runs on the window's rules, from the file as the window shows it.
    Editor editor;
    editor.load(image, path);
    const ParameterSet shown = editor.params();
    std::map<const Parameter *, QString> causes; // a change nobody named: the one that made it
    for (const Change &c : changes) {
        const ParameterSet before = editor.params();
        if (const QString e = editor.apply(*c.parameter, c.value, raw); !e.isEmpty())
            return fail(ExitBadFile, c.argument + QStringLiteral(": ") + e);
        // A named value stands, also where the control already showed it (a partial bit set).
        editor.params().*c.parameter->member = c.value.code;
        for (const Parameter &p : parameters()) {
            if (&p != c.parameter && before.*p.member != editor.params().*p.member
                && !causes.count(&p))
                causes[&p] = QLatin1String(c.parameter->name);
        }
    }
    // The standby rule decides the switch level and the countdown whenever the standby time or
    // the switch level is edited: they are written as it decides, also where the window already
    // showed the file's value otherwise.
    std::vector<const Parameter *> decided;
    for (const Change &c : changes) {
        if (c.parameter->coupling != Coupling::Standby)
            continue;
        for (auto member : { &ParameterSet::SwitchLevel, &ParameterSet::ShowCountdown }) {
            const Parameter &p = parameter(member);
            decided.push_back(&p);
            if (editor.params().*member != stored.*member && !causes.count(&p))
                causes[&p] = QLatin1String(c.parameter->name);
        }
        break;
    }
    for (const Change &c : changes)
        causes.erase(c.parameter);

    // Only what the edit changed reaches the file; everything else stays as it was, byte for byte.
    DeviceImage edited = image;
    for (const Parameter &p : parameters()) {
        const quint8 code = editor.params().*p.member;
        if (code != shown.*p.member
            || std::find(decided.begin(), decided.end(), &p) != decided.end())
            store(edited, p, code);
    }
    if (const QString e = writeDeviceOutput(target, edited); !e.isEmpty())
        return fail(ExitBadFile, e);

    if (!quiet) {
        // Beside a device file on standard output, the changes go to standard error.
        QTextStream &lines = target == QLatin1String("-") ? err() : out();
        ParameterSet written;
        Filldata(edited, written);
        for (const Parameter &p : parameters()) {
            const quint8 a = stored.*p.member, b = written.*p.member;
            if (a == b)
                continue;
            lines << p.name << ": " << a << ' ' << valueText(p, a) << " -> " << b << ' '
                  << valueText(p, b);
            if (const auto cause = causes.find(&p); cause != causes.end())
                lines << " (follows " << cause->second << ")";
            lines << Qt::endl;
        }
    }
    return ExitOk;
}

int runDiff(const QString &pathA, const QString &pathB, bool json)
{
    DeviceImage a, b;
    QString error;
    if (!readDevice(pathA, a, error) || !readDevice(pathB, b, error))
        return fail(ExitUsage, error);
    const ParameterSet before = parametersOf(a), after = parametersOf(b);

    QJsonArray differences;
    bool differ = false;
    for (const Parameter &p : parameters()) {
        const quint8 codeA = before.*p.member, codeB = after.*p.member;
        if (codeA == codeB)
            continue;
        differ = true;
        if (json) {
            const auto side = [&p](quint8 code) {
                return QJsonObject{ { QStringLiteral("code"), int(code) },
                                    { QStringLiteral("value"), jsonValue(p, code) } };
            };
            differences.append(QJsonObject{ { QStringLiteral("name"), QString::fromLatin1(p.name) },
                                            { QStringLiteral("a"), side(codeA) },
                                            { QStringLiteral("b"), side(codeB) } });
        } else {
            out() << p.name << ": " << codeA << ' ' << valueText(p, codeA) << " -> " << codeB << ' '
                  << valueText(p, codeB) << Qt::endl;
        }
    }
    if (json) {
        const QJsonObject document{ { QStringLiteral("a"), pathA },
                                    { QStringLiteral("b"), pathB },
                                    { QStringLiteral("equal"), !differ },
                                    { QStringLiteral("differences"), differences } };
        out() << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
    }
    out().flush();
    return differ ? 1 : 0;
}

int runReport(const QString &path, int language, const QString &target)
{
    DeviceImage image;
    QString error;
    if (!readDevice(path, image, error))
        return fail(ExitBadFile, error);
    Editor editor;
    editor.load(image, path);
    if (language >= 0)
        editor.setLanguage(language);
    const QString html = editor.reportHtml();

    // A PDF is made in memory and saved as every file is.
    const QString e = target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
            ? writeReportPdf(html, target)
            : writeOutput(target, html.toUtf8());
    if (!e.isEmpty())
        return fail(ExitBadFile, e);
    // The window shows the item it had selected for a code that no item names; the report says
    // so only here.
    out().flush();
    for (const QString &line : editor.unnamedInReport(image))
        err() << Program << ": warning: " << line << Qt::endl;
    return ExitOk;
}

// Whether the arguments of `report` ask for a PDF, which needs the fonts of a QGuiApplication.
bool wantsPdf(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString target = arguments.at(i);
        if (target == QLatin1String("-o") || target == QLatin1String("--output"))
            target = arguments.value(i + 1);
        else if (target.startsWith(QLatin1String("--output=")))
            target = target.mid(9);
        else if (target.startsWith(QLatin1String("-o")))
            target = target.mid(2);
        else
            continue;
        if (target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// ---- command line ------------------------------------------------------------------------------

constexpr const char *LanguageCodes[] = { "en", "de", "fr", "es" };

struct Command
{
    const char *name;
    const char *synopsis; // after "dunex-ocf NAME [options]"
    const char *summary;
    bool printer; // may print a PDF (needs a QGuiApplication)
};

const Command Commands[] = {
    { "check", "FILE...", "check the header of each file; one line per file", false },
    { "show", "FILE", "list the header and all 20 parameters with their values", false },
    { "set", "FILE NAME=VALUE...", "change parameters as the editor's window would", false },
    { "diff", "A B", "list the parameters that differ between two files", false },
    { "report", "FILE -o OUT", "write the print window's report as HTML or PDF", true },
    { "defaults", "-o FILE", "write the factory-default device file", false },
};

const Command *findCommand(const QString &name)
{
    for (const Command &c : Commands) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

QString globalDescription()
{
    QString text = QStringLiteral(
            "Checks, shows, changes, compares and reports device files (.ocf) of the Orvel Dunex "
            "amplifier.\n\nCommands:\n");
    for (const Command &c : Commands)
        text += QStringLiteral("  %1 %2\n      %3\n")
                        .arg(QLatin1String(c.name), QLatin1String(c.synopsis),
                             QLatin1String(c.summary));
    text += QStringLiteral(
                    "\n\"%1 COMMAND --help\" tells more about a command.\n"
                    "Exit status: 0 all good, 1 a file is bad or cannot be read or written, 2 "
                    "wrong usage\n"
                    "(diff: 0 equal, 1 different, 2 wrong usage or a file that cannot be read).")
                    .arg(Program);
    return text;
}

QString setDescription()
{
    QString text = QStringLiteral(
            "Changes parameters of FILE in place (atomically) or writes the result to --output,\n"
            "and prints one line per parameter that changed; a change that follows from another\n"
            "names its cause. NAME is a parameter name in any case; VALUE is a value text of any\n"
            "of the four languages (Brightness=bright, Brightness=dunkel, StandbyTime=1h) or a\n"
            "number in the parameter's unit (PeakHoldTime=5 is 5.0 sek). With --raw a whole\n"
            "number is a code, also one that no list holds.\n"
            "The changes are one edit by the window's rules, whatever their order; every other\n"
            "byte of the file stays as it was.\n\n"
            "Parameters and their values (English):\n");
    for (const Parameter &p : parameters()) {
        QStringList values;
        for (const Choice &c : choices(p))
            values << c.texts.first();
        text += QStringLiteral("  %1: %2\n")
                        .arg(QLatin1String(p.name),
                             values.isEmpty() ? QStringLiteral("any code 0..255 (--raw)")
                                              : values.join(QStringLiteral(", ")));
    }
    text.chop(1);
    return text;
}

int usageError(const QCommandLineParser &parser, const QString &message, const QString &helpFor)
{
    const QString usage = parser.helpText().section(QLatin1Char('\n'), 0, 0);
    out().flush();
    err() << Program << ": " << message << '\n'
          << usage << '\n'
          << "Run '" << helpFor << " --help' for more." << Qt::endl;
    return ExitUsage;
}

void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Qt's notes about the environment are no business of the user; real failures are.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s: %s\n", qPrintable(Program), qPrintable(message));
}

// Lines for the bash completion.
int printCompletion(const QString &name)
{
    if (name.isEmpty()) {
        for (const Parameter &p : parameters())
            out() << p.name << '\n';
    } else if (const Parameter *p = findParameter(name)) {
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

int runCommand(const Command &command, const QStringList &arguments)
{
    const QString name = QLatin1String(command.name);
    const QString helpFor = Program + QLatin1Char(' ') + name;
    QCommandLineParser parser;
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print one JSON object."));
    const QCommandLineOption raw(QStringLiteral("raw"),
                                 QStringLiteral("A whole number is a code (0..255), also one "
                                                "that no list holds."));
    const QCommandLineOption quiet({ QStringLiteral("q"), QStringLiteral("quiet") },
                                   QStringLiteral("Print no line for the changes."));
    const QCommandLineOption output({ QStringLiteral("o"), QStringLiteral("output") },
                                    QStringLiteral("The file to write; - is standard output."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("The report's language: en, de, fr or es "
                                                     "(default: the file's language)."),
                                      QStringLiteral("LANG"));
    parser.addOption(help);

    QString description;
    if (name == QLatin1String("check")) {
        description = QStringLiteral("Checks the header of each file and prints one line per file: "
                                     "\"PATH: ok\" or \"PATH: REASON\".");
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Device files."),
                                     QStringLiteral("FILE..."));
    } else if (name == QLatin1String("show")) {
        description = QStringLiteral("Prints the header and all 20 parameters: name, code and "
                                     "English value.");
        parser.addOption(json);
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A device file."));
    } else if (name == QLatin1String("set")) {
        description = setDescription();
        parser.addOption(raw);
        parser.addOption(quiet);
        parser.addOption(output);
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A device file."));
        parser.addPositionalArgument(QStringLiteral("NAME=VALUE"),
                                     QStringLiteral("The changes, made as one edit."),
                                     QStringLiteral("NAME=VALUE..."));
    } else if (name == QLatin1String("diff")) {
        description = QStringLiteral(
                "Prints each parameter that differs, one line each (\"Brightness: 160 bright -> 40 "
                "dark\").\nExit status: 0 equal, 1 different, 2 wrong usage or a file that cannot "
                "be "
                "read.");
        parser.addOption(json);
        parser.addPositionalArgument(QStringLiteral("A"), QStringLiteral("A device file."));
        parser.addPositionalArgument(QStringLiteral("B"), QStringLiteral("Another device file."));
    } else if (name == QLatin1String("report")) {
        description = QStringLiteral(
                "Writes the report that the editor's print window shows: HTML when OUT ends in "
                ".html\n"
                "(or is -), a one-page PDF with half-inch margins when it ends in .pdf.");
        parser.addOption(language);
        parser.addOption(output);
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A device file."));
    } else {
        description = QStringLiteral("Writes the factory-default device file.");
        parser.addOption(output);
    }
    parser.setApplicationDescription(description);

    // The command's name is the program's first argument here, so the usage line names both.
    QStringList args = arguments;
    args.removeAt(1);
    if (!parser.parse(args))
        return usageError(parser, parser.errorText(), helpFor);
    if (parser.isSet(help)) {
        out() << parser.helpText();
        out().flush();
        return ExitOk;
    }
    const QStringList files = parser.positionalArguments();
    const auto misuse = [&](const QString &message) {
        return usageError(parser, message, helpFor);
    };

    if (name == QLatin1String("check")) {
        if (files.isEmpty())
            return misuse(QStringLiteral("check needs at least one file"));
        return runCheck(files);
    }
    if (name == QLatin1String("show")) {
        if (files.size() != 1)
            return misuse(QStringLiteral("show needs exactly one file"));
        return runShow(files.first(), parser.isSet(json));
    }
    if (name == QLatin1String("set")) {
        if (files.size() < 2)
            return misuse(QStringLiteral("set needs a file and at least one NAME=VALUE"));
        if (parser.isSet(output) && parser.value(output).isEmpty())
            return misuse(QStringLiteral("--output needs a file name"));
        const QString target = parser.isSet(output) ? parser.value(output) : files.first();
        return runSet(files.first(), files.mid(1), parser.isSet(raw), parser.isSet(quiet), target);
    }
    if (name == QLatin1String("diff")) {
        if (files.size() != 2)
            return misuse(QStringLiteral("diff needs exactly two files"));
        return runDiff(files[0], files[1], parser.isSet(json));
    }
    if (name == QLatin1String("report")) {
        if (files.size() != 1)
            return misuse(QStringLiteral("report needs exactly one file"));
        const QString target = parser.value(output);
        if (target.isEmpty())
            return misuse(QStringLiteral("report needs -o OUT"));
        if (target != QLatin1String("-")
            && !target.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
            && !target.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
            && !target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return misuse(QStringLiteral("OUT must end in .html or .pdf, or be -"));
        int lang = -1;
        if (parser.isSet(language)) {
            const QString code = parser.value(language).toLower();
            for (int i = 0; i < LanguageCount; ++i) {
                if (code == QLatin1String(LanguageCodes[i]))
                    lang = i;
            }
            if (lang < 0)
                return misuse(QStringLiteral("--language takes en, de, fr or es, not \"%1\"")
                                      .arg(parser.value(language)));
        }
        return runReport(files.first(), lang, target);
    }
    // defaults
    if (!files.isEmpty())
        return misuse(QStringLiteral("defaults takes no file arguments; use -o FILE"));
    if (parser.value(output).isEmpty())
        return misuse(QStringLiteral("defaults needs -o FILE"));
    return runDefaults(parser.value(output));
}

} // namespace

int run(int argc, char *argv[])
{
    qInstallMessageHandler(quietMessages);
    QCoreApplication::setApplicationName(Program);
    QCoreApplication::setApplicationVersion(QStringLiteral(DUNEX_VERSION));

    // Options before the command are the program's; from the command on they are the command's.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.setApplicationDescription(globalDescription());
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({ QStringLiteral("V"), QStringLiteral("version") },
                                     QStringLiteral("Show the program version and exit."));
    QCommandLineOption completionNames(QStringLiteral("completion-names"),
                                       QStringLiteral("Parameter names, for the completion."));
    QCommandLineOption completionValues(QStringLiteral("completion-values"),
                                        QStringLiteral("Value texts, for the completion."),
                                        QStringLiteral("NAME"));
    completionNames.setFlags(QCommandLineOption::HiddenFromHelp);
    completionValues.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(completionNames);
    parser.addOption(completionValues);
    parser.addPositionalArgument(QStringLiteral("COMMAND"),
                                 QStringLiteral("check, show, set, diff, report or defaults."));
    parser.addPositionalArgument(QStringLiteral("ARGUMENTS"),
                                 QStringLiteral("The command's options and arguments."),
                                 QStringLiteral("[ARGUMENTS...]"));

    const bool parsed = parser.parse(argumentList(argc, argv));
    const Command *command = parsed ? findCommand(parser.positionalArguments().value(0)) : nullptr;

    // The usage line names the program (and the command), not the path it was started by.
    static QByteArray shownName = Program.toUtf8();
    if (command)
        shownName += ' ' + QByteArray(command->name);
    if (argc > 0)
        argv[0] = shownName.data();

    std::unique_ptr<QCoreApplication> app;
    if (command && command->printer && !parser.isSet(help)
        && wantsPdf(parser.positionalArguments())) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // fonts only, never a window
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    if (!parsed)
        return usageError(parser, parser.errorText(), Program);
    if (parser.isSet(help)) {
        out() << parser.helpText();
        out().flush();
        return ExitOk;
    }
    if (parser.isSet(version)) {
        out() << Program << ' ' << QCoreApplication::applicationVersion() << Qt::endl;
        return ExitOk;
    }
    if (parser.isSet(completionNames) || parser.isSet(completionValues))
        return printCompletion(parser.value(completionValues));

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(parser, QStringLiteral("no command given"), Program);
    if (!command)
        return usageError(parser, QStringLiteral("unknown command \"%1\"").arg(positional.first()),
                          Program);
    return runCommand(*command, QStringList{ QCoreApplication::arguments().first() } + positional);
}

int main(int argc, char *argv[])
{
    guardStandardStreams();
    reportFileSizeLimitAsError();
    const int status = run(argc, argv);
    out().flush();
    return finishStandardOutput(Program, status);
}
