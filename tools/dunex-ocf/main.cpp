// dunex-ocf: checks, shows and writes Dunex device files (.ocf) from the command line.

#include "model/devicefile.h"
#include "model/parameterset.h"
#include "text/catalogue.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include <bit>
#include <cstdio>
#include <span>

using namespace dunex;

namespace {

enum ExitCode { ExitOk = 0, ExitBadFile = 1, ExitUsage = 2 };

constexpr int English = 0;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// ---- value texts ------------------------------------------------------------------------------

QString unknownCode(quint8 code)
{
    return QStringLiteral("unknown code %1").arg(code);
}

// A switch: its "on" code reads yes, zero reads no. A switch of several bits that are only partly
// set names the bits.
QString switchValue(const Parameter &row, quint8 code)
{
    if (code == row.onCode)
        return text(TxtYes, English);
    if (code == 0)
        return text(TxtNo, English);
    if (!row.mask || (code & ~row.mask) != 0 || std::popcount(row.mask) < 2)
        return unknownCode(code);
    QStringList bits;
    for (int bit = 0; bit < 8; ++bit) {
        if (code & (1 << bit))
            bits << QString::number(bit);
    }
    return QStringLiteral("partial (bits %1)").arg(bits.join(QStringLiteral(", ")));
}

// The English value text of a parameter's code, as its row describes it.
QString valueText(const Parameter &row, quint8 code)
{
    if (row.onCode)
        return switchValue(row, code);
    if (!row.names.empty())
        return code < row.names.size() ? QString::fromLatin1(row.names[code]) : unknownCode(code);
    if (row.values == ListNone) {
        const bool known = row.valueCount == 0 || code < row.valueCount;
        return known ? QString::number(code) : unknownCode(code);
    }
    std::optional<int> item = int(code);
    if (!row.codes.empty())
        item = positionOfCode(row.codes, code);
    if (!item || *item >= valueCount(row))
        return unknownCode(code);
    const QString value = listItem(row.values, English, *item).trimmed();
    return row.unit ? value + QLatin1Char(' ') + QLatin1String(row.unit) : value;
}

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

// ---- commands ---------------------------------------------------------------------------------

int runCheck(const QStringList &files)
{
    int bad = 0;
    for (const QString &path : files) {
        DeviceImage image;
        QString error;
        if (!readImage(path, image, error)) {
            // Results go to standard output, a file that cannot be read is an error.
            out().flush();
            err() << QCoreApplication::applicationName() << ": " << error << Qt::endl;
            ++bad;
            continue;
        }
        const QString fault = headerFault(image);
        out() << displayPath(path) << ": " << (fault.isEmpty() ? QStringLiteral("ok") : fault)
              << Qt::endl;
        if (!fault.isEmpty())
            ++bad;
    }
    if (bad > 0) {
        err() << QCoreApplication::applicationName() << ": " << bad << " of " << files.size()
              << " files failed the check" << Qt::endl;
        return ExitBadFile;
    }
    return ExitOk;
}

int runShow(const QString &path, bool json)
{
    DeviceImage image;
    QString error;
    if (!readImage(path, image, error)) {
        err() << QCoreApplication::applicationName() << ": " << error << Qt::endl;
        return ExitBadFile;
    }
    const ParameterSet params = parametersOf(image);

    if (json) {
        QJsonArray parameters;
        for (const Parameter &row : Parameters) {
            const quint8 code = params.*row.member;
            parameters.append(
                    QJsonObject{ { QStringLiteral("name"), QString::fromLatin1(row.name) },
                                 { QStringLiteral("code"), int(code) },
                                 { QStringLiteral("value"), valueText(row, code) } });
        }
        const QJsonObject header{ { QStringLiteral("magic"), int(image[0]) },
                                  { QStringLiteral("device"), int(image[1]) },
                                  { QStringLiteral("version"), int(image[2]) } };
        const QJsonObject document{ { QStringLiteral("file"), path },
                                    { QStringLiteral("header"), header },
                                    { QStringLiteral("parameters"), parameters } };
        out() << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
    } else {
        int width = 0;
        for (const Parameter &row : Parameters)
            width = std::max(width, int(qstrlen(row.name)));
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
        for (const Parameter &row : Parameters) {
            const quint8 code = params.*row.member;
            line(QString::fromLatin1(row.name), QString::number(code), valueText(row, code));
        }
    }
    out().flush();

    const QString fault = headerFault(image);
    if (!fault.isEmpty()) {
        err() << QCoreApplication::applicationName() << ": " << displayPath(path) << ": " << fault
              << Qt::endl;
        return ExitBadFile;
    }
    return ExitOk;
}

int runDefaults(const QString &path)
{
    ParameterSet params;
    params.SetDefaults();
    const QString error = saveDeviceFile(path, FillSDdata(params));
    if (!error.isEmpty()) {
        err() << QCoreApplication::applicationName() << ": " << error << Qt::endl;
        return ExitBadFile;
    }
    return ExitOk;
}

int usageError(const QCommandLineParser &parser, const QString &message)
{
    const QString usage = parser.helpText().section(QLatin1Char('\n'), 0, 0);
    err() << QCoreApplication::applicationName() << ": " << message << '\n'
          << usage << '\n'
          << "Run '" << QCoreApplication::applicationName() << " --help' for the commands."
          << Qt::endl;
    return ExitUsage;
}

} // namespace

int main(int argc, char *argv[])
{
    reportFileSizeLimitAsError();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dunex-ocf"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DUNEX_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Checks, shows and writes device files (.ocf) of the Orvel Dunex amplifier.\n"
            "\n"
            "Commands:\n"
            "  check FILE...       check the header of each file; one line per file\n"
            "  show FILE [--json]  list the header and all 20 parameters with their values\n"
            "  defaults -o FILE    write the factory-default device file\n"
            "\n"
            "Exit status: 0 all good, 1 a file is bad or cannot be read or written, 2 wrong "
            "usage."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("show: print one JSON object."));
    const QCommandLineOption outputOption(
            QStringList{ QStringLiteral("o"), QStringLiteral("output") },
            QStringLiteral("defaults: the file to write."), QStringLiteral("FILE"));
    parser.addOption(jsonOption);
    parser.addOption(outputOption);
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("check, show or defaults."));
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Device files."),
                                 QStringLiteral("[FILE...]"));

    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser, parser.errorText());
    if (parser.isSet(helpOption))
        parser.showHelp(ExitOk);
    if (parser.isSet(versionOption))
        parser.showVersion();

    QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usageError(parser, QStringLiteral("no command given"));
    const QString command = args.takeFirst();
    const bool json = parser.isSet(jsonOption);
    const bool output = parser.isSet(outputOption);

    if (command == QLatin1String("check")) {
        if (args.isEmpty())
            return usageError(parser, QStringLiteral("check needs at least one file"));
        if (json || output)
            return usageError(parser, QStringLiteral("check takes no options"));
        return runCheck(args);
    }
    if (command == QLatin1String("show")) {
        if (args.size() != 1)
            return usageError(parser, QStringLiteral("show needs exactly one file"));
        if (output)
            return usageError(parser, QStringLiteral("show takes no -o"));
        return runShow(args.first(), json);
    }
    if (command == QLatin1String("defaults")) {
        if (!args.isEmpty())
            return usageError(parser,
                              QStringLiteral("defaults takes no file arguments; use -o FILE"));
        if (!output || parser.value(outputOption).isEmpty())
            return usageError(parser, QStringLiteral("defaults needs -o FILE"));
        if (json)
            return usageError(parser, QStringLiteral("defaults takes no --json"));
        return runDefaults(parser.value(outputOption));
    }
    return usageError(parser, QStringLiteral("unknown command \"%1\"").arg(command));
}
