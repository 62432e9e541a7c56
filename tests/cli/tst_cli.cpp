// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Drives the real dunex-ocf binary.

#include "clitool.h"
#include "tests/support/images.h"

#include "model/devicefile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace dunex;

namespace {

using namespace dunex::test;

// Codes that no control offers, a mode whose list item is not its code, and a flag byte whose
// emergency-stop bits are only partly set (plus bit 0, which the reader drops).
QByteArray oddBytes()
{
    // The parameters start from the defaults, and only the fields that show_data checks for "odd"
    // are changed. Each value is either a code that show reports as "unknown code N" or one that
    // show reads differently from its list position, such as AmpMode 0 as "Expert mode" and
    // SwitchLevel 95 as "10 Watt".
    ParameterSet params;
    params.SetDefaults();
    params.AmpMode = 0;
    params.Language = 7;
    params.Rc5Address = 32;
    params.DisplayColor = 14;
    params.Brightness = 41;
    params.StandbyTime = 1;
    params.DebugLevel = 3;
    params.ExtraSetting1 = 200;
    params.SwitchLevel = 95;
    params.RcInfoCommand = 255;
    // 0x17 is bits 0, 1, 2 and 4. show_data expects ButtonLightOffFlag to read as code 2 (bit 1)
    // and EmergencyStopFlags as code 20 (bits 2 and 4, "partial"), so bit 0 appears in neither
    // field.
    return withByte(imageBytes(FillSDdata(params)), offsetOf(&ParameterSet::ButtonLightOffFlag),
                    0x17);
}

// name -> (code, value) of the parameter lines; the json flag picks the output format.
using ParameterLines = QMap<QString, QPair<int, QString>>;

// Parses show's text output into a map keyed by parameter name. Only the text after the first
// blank line is scanned, because the header lines before it (such as "Magic 175  0xAF") also match
// the pattern and would otherwise land in the map and spoil the count of 20.
ParameterLines parametersFromText(const QString &out)
{
    ParameterLines lines;
    // A line is a name, one or more spaces, the decimal code, exactly two spaces, then the shown
    // value up to the end of the line. MultilineOption makes ^ and $ match at each line, not only
    // at the ends of the whole output.
    static const QRegularExpression line(QStringLiteral("^([A-Za-z0-9]+) +(\\d+)  (.*)$"),
                                         QRegularExpression::MultilineOption);
    const qsizetype parameterStart = out.indexOf(QStringLiteral("\n\n"));
    auto it = line.globalMatch(out.mid(parameterStart));
    while (it.hasNext()) {
        const auto m = it.next();
        // QMap::insert replaces an earlier entry of the same name, so a name printed twice would
        // leave only its last line and lower the count.
        lines.insert(m.captured(1), { m.captured(2).toInt(), m.captured(3) });
    }
    return lines;
}

} // namespace

// Each slot runs a real program as a child process, with fixture files in its own temporary
// folder, and checks exit status, standard output and standard error.
class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void check_data();
    void check();
    void show_data();
    void show();
    void showFaultyHeader_data();
    void showFaultyHeader();
    void defaultsWritesFactoryFile();
    void failures_data();
    void failures();
    void helpAndVersion_data();
    void helpAndVersion();
    void namesCannotSplitLines_data();
    void namesCannotSplitLines();
    void editorCommandLine_data();
    void editorCommandLine();
    void unreachableDisplay();

private:
    // Maps a fixture key to "<folder>/<key>.ocf". The key "missing" is never written, so
    // path("missing") names a file that does not exist.
    QString path(const QString &key) const { return m_dir.filePath(key + QStringLiteral(".ocf")); }
    // Writes a fixture file, replacing any file already at that path.
    void writeFixture(const QString &key, const QByteArray &data);

    // The fixtures live here for the whole run. QTemporaryDir removes the folder and everything in
    // it when the test object is destroyed.
    QTemporaryDir m_dir;
};

// A failing QVERIFY or QCOMPARE in this helper returns only from the helper. The failure is still
// recorded against initTestCase.
void TestCli::writeFixture(const QString &key, const QByteArray &data)
{
    QFile file(path(key));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the written count with the size catches a short write that open alone would not
    // reveal.
    QCOMPARE(file.write(data), data.size());
}

// Builds every fixture once from the default image; all later tests only read them, apart from the
// names that namesCannotSplitLines adds.
void TestCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Fails early when the program under test has not been built at the path the build passes in.
    QVERIFY(QFile::exists(QStringLiteral(DUNEX_OCF_PATH)));
    const QByteArray good = defaultImage();
    writeFixture(QStringLiteral("good"), good);
    // The default image is 512 bytes, so the 88 extra bytes make the 600 that the "long" verdict
    // names.
    writeFixture(QStringLiteral("long"), good + QByteArray(88, '\x01'));
    // Both byte 0 (magic) and byte 1 (device) are wrong here, so check_data can show that the
    // magic fault is the one reported.
    writeFixture(QStringLiteral("magic"), withByte(withByte(good, 0, 0x12), 1, 4));
    writeFixture(QStringLiteral("device"), withByte(good, 1, 4));
    writeFixture(QStringLiteral("version"), withByte(good, 2, 2));
    // One byte short of a full image, which makes it an unreadable file rather than one with a
    // faulty header.
    writeFixture(QStringLiteral("short"), good.left(511));
    writeFixture(QStringLiteral("odd"), oddBytes());
}

// Each row lists its files and one expected verdict per file, in the same order.
void TestCli::check_data()
{
    QTest::addColumn<QStringList>("files");
    // One per file, after "<path>: "; a verdict that starts with "error: " is a file that could
    // not be read, reported on standard error after "dunex-ocf: ".
    QTest::addColumn<QStringList>("verdicts");
    QTest::addColumn<int>("exitCode");

    const QString ok = QStringLiteral("ok");
    QTest::newRow("good") << QStringList{ "good" } << QStringList{ ok } << 0;
    const QString longOk = QStringLiteral("ok (600 bytes; the device reads only the first 512)");
    QTest::newRow("longer than 512 bytes") << QStringList{ "long" } << QStringList{ longOk } << 0;
    // 0x12 is 18 in the message; the device byte 4 of the same file goes unmentioned.
    QTest::newRow("wrong magic wins over wrong device")
            << QStringList{ "magic" } << QStringList{ "File faulty! (byte 0 is 18, expected 175)" }
            << 1;
    QTest::newRow("wrong device") << QStringList{ "device" }
                                  << QStringList{ "Wrong device file! (byte 1 is 4, expected 3)" }
                                  << 1;
    QTest::newRow("wrong version")
            << QStringList{ "version" }
            << QStringList{ "File wrong version number! (byte 2 is 2, expected 1)" } << 1;
    // A file too short to hold an image is a read error on standard error, not a verdict line on
    // standard output.
    QTest::newRow("511 bytes") << QStringList{ "short" }
                               << QStringList{ "error: The file holds only 511 of the 512 bytes "
                                               "of a device file." }
                               << 1;
    QTest::newRow("missing") << QStringList{ "missing" } << QStringList{ "error: no such file" }
                             << 1;
    // Unknown codes and partly set flags do not change check's verdict: the "odd" file still
    // passes.
    QTest::newRow("all good") << QStringList{ "good", "odd" } << QStringList{ ok, ok } << 0;
    // One bad file makes the exit status 1. Every other file is still reported, and the standard
    // output lines keep the order of the arguments.
    QTest::newRow("mixed") << QStringList{ "good", "device", "missing", "long" }
                           << QStringList{ ok, "Wrong device file! (byte 1 is 4, expected 3)",
                                           "error: no such file", longOk }
                           << 1;
}

// Splits the expected verdicts into standard output lines and standard error lines, using the
// "error: " mark, then runs check on all the files at once.
void TestCli::check()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, verdicts);
    QFETCH(int, exitCode);

    QStringList args{ QStringLiteral("check") };
    QStringList results;
    QStringList errors;
    const QString errorMark = QStringLiteral("error: ");
    for (qsizetype i = 0; i < files.size(); ++i) {
        args << path(files[i]);
        // An error verdict becomes "dunex-ocf: <path>: <reason>" on standard error. Every other
        // verdict becomes "<path>: <verdict>" on standard output.
        if (verdicts[i].startsWith(errorMark))
            errors << QStringLiteral("dunex-ocf: ") + path(files[i]) + QStringLiteral(": ")
                            + verdicts[i].mid(errorMark.size());
        else
            results << path(files[i]) + QStringLiteral(": ") + verdicts[i];
    }
    const Result r = runTool(args);
    QCOMPARE(r.exitCode, exitCode);
    // Standard output must match exactly and in order. Empty parts are dropped, so the final
    // newline adds no empty entry.
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), results);
    const QStringList errLines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Standard error is only searched, because it may hold more than the per-file lines
    // (namesCannotSplitLines counts a summary line there too).
    for (const QString &error : errors)
        QVERIFY2(errLines.contains(error), qPrintable(r.err));
    // Standard error must be empty exactly when the run succeeds. A header fault such as "magic"
    // expects no error line from the table, yet still requires some standard error output.
    QCOMPARE(r.err.isEmpty(), exitCode == 0);
}

// Every row is run twice, once for text output and once for --json, and is named like "json odd
// Language".
void TestCli::show_data()
{
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("value");

    struct Row
    {
        const char *file, *name;
        int code;
        const char *value;
    };
    // The "good" rows are the default image as read back. The "odd" rows follow the values set in
    // oddBytes and its changed flag byte.
    const Row rows[] = {
        { "good", "AmpMode", 1, "4 channel mode" },
        { "good", "Language", 1, "German" },
        { "good", "Rc5Address", 19, "19" },
        { "good", "DisplayColor", 1, "White" },
        { "good", "Brightness", 160, "bright" },
        { "good", "FallBackSpeed", 10, "60 dB/sek" },
        { "good", "PeakHoldTime", 25, "2.5 sek" },
        { "good", "ButtonLightOffFlag", 0, "No" },
        { "good", "EmergencyStopFlags", 28, "Yes" },
        { "good", "SwitchLevel", 5, "10µWatt" },
        { "good", "StandbyTime", 0, "never" },
        { "good", "TextRemainTime", 25, "medium" },
        { "good", "DebugLevel", 1, "Level1" },
        { "good", "PowerOnState", 1, "On" },
        { "good", "SpeakerImpedance", 8, "8 Ohm" },
        { "good", "ExtraSetting2", 1, "1" },
        { "good", "RcOnOffCommand", 12, "On/Off" },
        { "odd", "AmpMode", 0, "Expert mode" },
        { "odd", "Language", 7, "unknown code 7" },
        { "odd", "Rc5Address", 32, "unknown code 32" },
        { "odd", "DisplayColor", 14, "unknown code 14" },
        { "odd", "Brightness", 41, "unknown code 41" },
        { "odd", "StandbyTime", 1, "5min" },
        { "odd", "DebugLevel", 3, "unknown code 3" },
        { "odd", "ExtraSetting1", 200, "200" },
        { "odd", "SwitchLevel", 95, "10 Watt" },
        { "odd", "RcInfoCommand", 255, "---" },
        { "odd", "ButtonLightOffFlag", 2, "Yes" },
        { "odd", "EmergencyStopFlags", 20, "partial (bits 2, 4)" },
    };
    for (const bool json : { false, true }) {
        for (const Row &row : rows) {
            // QString::fromUtf8 keeps the "µ" in "10µWatt". fromLatin1 is enough for the plain
            // names.
            QTest::addRow("%s %s %s", json ? "json" : "text", row.file, row.name)
                    << json << QString::fromLatin1(row.file) << QString::fromLatin1(row.name)
                    << row.code << QString::fromUtf8(row.value);
        }
    }
}

// Runs show on one file and collects name -> (code, value) from whichever format the row asks for.
// It then checks the count, the row's parameter and, for JSON, the order.
void TestCli::show()
{
    QFETCH(bool, json);
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(QString, value);

    QStringList args{ QStringLiteral("show"), path(file) };
    if (json)
        args << QStringLiteral("--json");
    const Result r = runTool(args);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());

    ParameterLines params;
    QStringList order;
    if (json) {
        QJsonParseError error;
        // A parse failure leaves an empty object. The error code is checked next, so a broken
        // document is reported as such rather than as missing fields.
        const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc.value(QStringLiteral("file")).toString(), path(file));
        const QJsonObject header = doc.value(QStringLiteral("header")).toObject();
        QCOMPARE(header.value(QStringLiteral("magic")).toInt(), 175);
        QCOMPARE(header.value(QStringLiteral("device")).toInt(), 3);
        QCOMPARE(header.value(QStringLiteral("version")).toInt(), 1);
        QCOMPARE(header.value(QStringLiteral("verdict")).toString(), QStringLiteral("ok"));
        for (const QJsonValue &entry : doc.value(QStringLiteral("parameters")).toArray()) {
            const QJsonObject p = entry.toObject();
            const QString n = p.value(QStringLiteral("name")).toString();
            // The map sorts by name, so the output order is kept separately for the first and last
            // checks.
            order << n;
            // A code that no value has reads as null, its code beside it.
            const QJsonValue v = p.value(QStringLiteral("value"));
            // toInt(-1) turns a missing or non-numeric code into -1, which matches no expected
            // code in the table.
            params.insert(n,
                          { p.value(QStringLiteral("code")).toInt(-1),
                            v.isNull() ? QStringLiteral("null") : v.toString() });
        }
    } else {
        // The text output opens with a "File" line. The magic byte is shown both in decimal and in
        // hex.
        QVERIFY(r.out.startsWith(QStringLiteral("File")));
        QVERIFY(r.out.contains(QRegularExpression(QStringLiteral("^Magic +175  0xAF$"),
                                                  QRegularExpression::MultilineOption)));
        params = parametersFromText(r.out);
    }
    // Both formats must list exactly 20 parameters. A name that appears twice would lower the
    // count.
    QCOMPARE(params.size(), 20);
    // The order is checked only for JSON, because the text lines go through the map and lose
    // theirs.
    if (json) {
        QCOMPARE(order.first(), QStringLiteral("AmpMode"));
        QCOMPARE(order.last(), QStringLiteral("RcInfoCommand"));
    }
    QVERIFY2(params.contains(name), qPrintable(r.out));
    QCOMPARE(params.value(name).first, code);
    // A value that text shows as "unknown code N" is null in JSON, and the code loop stores null
    // as the word "null". The expected value is rewritten to match.
    if (json && value.startsWith(QLatin1String("unknown code ")))
        value = QStringLiteral("null");
    QCOMPARE(params.value(name).second, value);
}

// The header columns give the bytes as stored in the fixture. "reason" is only the start of the
// message, which is enough to tell the two faults apart.
void TestCli::showFaultyHeader_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("magic");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("reason");

    // The "magic" fixture also has byte 1 set to 4, so the device value expected here is 4, not 3.
    QTest::newRow("wrong magic") << "magic" << 0x12 << 4 << 1 << "File faulty! (byte 0 is 18";
    QTest::newRow("wrong version") << "version" << 0xAF << 3 << 2 << "File wrong version number!";
}

// A faulty header makes show exit with status 1 and report on standard error. Standard output
// still carries the full JSON document.
void TestCli::showFaultyHeader()
{
    QFETCH(QString, file);
    QFETCH(int, magic);
    QFETCH(int, device);
    QFETCH(int, version);
    QFETCH(QString, reason);

    const Result r = runTool({ QStringLiteral("show"), QStringLiteral("--json"), path(file) });
    QCOMPARE(r.exitCode, 1);
    // The message names the path and starts with the reason; the text after the reason is not
    // checked.
    QVERIFY2(r.err.startsWith(QStringLiteral("dunex-ocf: ") + path(file) + QStringLiteral(": ")
                              + reason),
             qPrintable(r.err));

    // Still shown as found, parameters included.
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonObject header = doc.value(QStringLiteral("header")).toObject();
    QCOMPARE(header.value(QStringLiteral("magic")).toInt(), magic);
    QCOMPARE(header.value(QStringLiteral("device")).toInt(), device);
    QCOMPARE(header.value(QStringLiteral("version")).toInt(), version);
    QVERIFY(header.value(QStringLiteral("verdict")).toString().startsWith(reason));
    const QJsonArray params = doc.value(QStringLiteral("parameters")).toArray();
    QCOMPARE(params.size(), 20);
    // Index 4 is Brightness, whose default code 160 must be read just as it is in a good file.
    QCOMPARE(params.at(4).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("Brightness"));
    QCOMPARE(params.at(4).toObject().value(QStringLiteral("code")).toInt(), 160);
}

// Checks the three ways defaults can end: written over a file with -o, written to standard output,
// and failing on a folder that does not exist.
void TestCli::defaultsWritesFactoryFile()
{
    // Over an existing file of another size and content.
    const QString target = m_dir.filePath(QStringLiteral("factory.ocf"));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 700 bytes is more than the 512 of an image. An exact comparison afterwards shows that
        // none of the old tail is left.
        old.write(QByteArray(700, 'x'));
    }
    Result r = runTool({ QStringLiteral("defaults"), QStringLiteral("-o"), target });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The comparison is made in hex with spaces, so a mismatch prints bytes that can be read.
    QCOMPARE(written.readAll().toHex(' '), defaultImage().toHex(' '));

    // Without -o to standard output that is no terminal, as "defaults > x.ocf" runs it.
    r = runTool({ QStringLiteral("defaults") });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    // rawOut is compared because the image bytes need not be valid UTF-8, and decoding them to
    // text could change them.
    QCOMPARE(r.rawOut.toHex(' '), defaultImage().toHex(' '));

    // Into a folder that does not exist: an error naming the path, and no file anywhere.
    const QString missing = m_dir.filePath(QStringLiteral("no-such-folder/factory.ocf"));
    r = runTool({ QStringLiteral("defaults"), QStringLiteral("--output"), missing });
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(QStringLiteral("no-such-folder")), qPrintable(r.err));
    // The failed save must not create the missing folder on the way.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no-such-folder"))));
}

// An argument starting with "@" names a fixture and is replaced by its path before the run. Exit
// status 2 marks command-line mistakes; 1 marks files that could not be used.
void TestCli::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // part of stderr

    const QString missing = QStringLiteral("@missing"), shortFile = QStringLiteral("@short");
    QTest::newRow("show missing file") << QStringList{ "show", missing } << 1 << "no such file";
    QTest::newRow("show short file") << QStringList{ "show", shortFile } << 1 << "only 511 of";
    QTest::newRow("show short file json")
            << QStringList{ "show", "--json", shortFile } << 1 << "only 511 of";
    QTest::newRow("no command") << QStringList{} << 2 << "no command";
    QTest::newRow("unknown command") << QStringList{ "frob", missing } << 2 << "frob";
    QTest::newRow("unknown option") << QStringList{ "check", "--frob", missing } << 2 << "frob";
    QTest::newRow("check without files") << QStringList{ "check" } << 2 << "Usage:";
    QTest::newRow("check with --json")
            << QStringList{ "check", "--json", missing } << 2 << "Usage:";
    QTest::newRow("show two files") << QStringList{ "show", missing, shortFile } << 2 << "Usage:";
    // Uses the missing fixture as the -o target too, so failures can check that a refused command
    // wrote nothing.
    QTest::newRow("show with -o") << QStringList{ "show", missing, "-o", missing } << 2 << "Usage:";
    QTest::newRow("help for no such command")
            << QStringList{ "help", "frob" } << 2 << "unknown command \"frob\"";
    QTest::newRow("help for two commands")
            << QStringList{ "help", "set", "show" } << 2 << "help takes at most one argument";
    QTest::newRow("defaults -o without value") << QStringList{ "defaults", "-o" } << 2 << "Usage:";
    QTest::newRow("defaults with a file argument")
            << QStringList{ "defaults", "-o", missing, shortFile } << 2 << "Usage:";
}

// Every failure must leave standard output empty and put the row's text somewhere on standard
// error.
void TestCli::failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    for (QString &arg : args) {
        if (arg.startsWith(QLatin1Char('@')))
            arg = path(arg.mid(1));
    }
    const Result r = runTool(args);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // No row, including those that name "missing" as an output, may create that file.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("missing"))));
}

// The option text is split on spaces into arguments, so no expected argument can itself contain a
// space.
void TestCli::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("--help") << "--help" << QStringList{ "Usage:", "check", "show", "defaults" };
    QTest::newRow("-h") << "-h"
                        << QStringList{ "Usage: dunex-ocf [options] COMMAND", "set FILE NAME=VALUE",
                                        "diff A B", "report FILE -o OUT", "COMMAND --help" };
    // DUNEX_VERSION is a string macro, joined to the literal at compile time; the line must end
    // right after it.
    QTest::newRow("--version") << "--version" << QStringList{ "dunex-ocf " DUNEX_VERSION "\n" };
    QTest::newRow("-V") << "-V" << QStringList{ "dunex-ocf " DUNEX_VERSION "\n" };
    QTest::newRow("set --help") << "set --help"
                                << QStringList{ "Usage: dunex-ocf set [options] FILE NAME=VALUE...",
                                                "--raw", "--output <FILE>",
                                                "Brightness: off, dark, medium, bright" };
    QTest::newRow("diff -h") << "diff -h"
                             << QStringList{ "Usage: dunex-ocf diff [options] A B", "--json" };
    QTest::newRow("report --help")
            << "report --help"
            << QStringList{ "Usage: dunex-ocf report [options] FILE", "--language" };
    QTest::newRow("defaults --help")
            << "defaults --help" << QStringList{ "Usage: dunex-ocf defaults [options]" };
    QTest::newRow("help") << "help"
                          << QStringList{ "Usage: dunex-ocf [options] COMMAND", "help [COMMAND]" };
    QTest::newRow("help set") << "help set"
                              << QStringList{ "Usage: dunex-ocf set [options] FILE NAME=VALUE..." };
    QTest::newRow("help help") << "help help"
                               << QStringList{ "Usage: dunex-ocf help [options] [COMMAND]" };
    // What set takes, named as it takes it: an address by its device, the expert mode with --raw.
    QTest::newRow("set --help names what set takes")
            << "set --help"
            << QStringList{ "Rc5Address: 00 TV 1, 01 TV 2,",
                            " 19 Audio Pre-Amp, ",
                            "1 channel parallel-bridge mode, Expert mode (--raw)\n",
                            "SwitchLevel: 10µWatt, 0,1mWatt,",
                            "ShowCountdown: No, Yes\n",
                            "also 1/0, on/off, true/false" };
    QTest::newRow("check --help") << "check --help" << QStringList{ "--strict" };
}

// Help and version must succeed, with nothing on standard error and every expected piece somewhere
// on standard output.
void TestCli::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QStringList, expected);

    const Result r = runTool(option.split(QLatin1Char(' ')));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    for (const QString &text : expected)
        QVERIFY2(r.out.contains(text), qPrintable(r.out));
}

// "%1" in "shown" is replaced by the temporary folder's path. Names with control characters are
// shown quoted with C escapes; a plain name, spaces included, is shown as it is.
void TestCli::namesCannotSplitLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown"); // the name as every output line shows it

    QTest::newRow("line break forging an ok line") << QStringLiteral("bad\nforged.ocf: ok")
                                                   << QStringLiteral("\"%1/bad\\nforged.ocf: ok\"");
    QTest::newRow("carriage return and tab")
            << QStringLiteral("a\rb\tc.ocf") << QStringLiteral("\"%1/a\\rb\\tc.ocf\"");
    QTest::newRow("plain name stays as it is")
            << QStringLiteral("plain name.ocf") << QStringLiteral("%1/plain name.ocf");
}

// The file gets a wrong magic byte so that check prints a verdict line naming it. The ".missing"
// twin adds an error line on standard error.
void TestCli::namesCannotSplitLines()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // The folder path is substituted here, because it is known only once the test runs.
    shown = shown.arg(m_dir.path());
    const QString faulty = m_dir.filePath(name);
    {
        QFile file(faulty);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(withByte(defaultImage(), 0, 0x12));
    }
    const QString missing = faulty + QStringLiteral(".missing");

    const Result r = runTool({ QStringLiteral("check"), faulty, missing });
    QCOMPARE(r.exitCode, 1);
    // Exactly one standard output line, even for a name holding "\n". The forged ": ok" stays
    // inside the quotes.
    QCOMPARE(r.out, shown + QStringLiteral(": File faulty! (byte 0 is 18, expected 175)\n"));
    const QStringList errLines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The line for the missing file, plus one summary line.
    QCOMPARE(errLines.size(), 2); // the missing file and the summary
    QVERIFY(errLines.first().startsWith(QStringLiteral("dunex-ocf: ")));
    QVERIFY(errLines.first().endsWith(QStringLiteral(": no such file")));

    const Result s = runTool({ QStringLiteral("show"), faulty });
    QCOMPARE(s.exitCode, 1);
    // The first line of show's text output ends with a space and the shown path.
    QVERIFY2(s.out.section(QLatin1Char('\n'), 0, 0).endsWith(QLatin1Char(' ') + shown),
             qPrintable(s.out));
    // Standard error is compared whole: one line, with the path shown the same way as in check.
    QCOMPARE(s.err,
             QStringLiteral("dunex-ocf: ") + shown
                     + QStringLiteral(": File faulty! (byte 0 is 18, expected 175)\n"));
}

// With "display" false, no display variable at all is set. With true, the offscreen platform is
// used and the editor is asked to quit after its first paint, so a started window ends the run.
void TestCli::editorCommandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("display"); // false: no window system at all
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // start of standard output
    QTest::addColumn<QString>("err"); // start of standard error (its first line)

    const QString usage = QStringLiteral("Usage: dunex [options] [FILE]\n");
    // The version string is written out here rather than taken from DUNEX_VERSION.
    const QString version = QStringLiteral("dunex 1.00b\n"); // as dunex-ocf names its own
    QTest::newRow("--help, no display") << QStringList{ "--help" } << false << 0 << usage << "";
    QTest::newRow("-h, no display") << QStringList{ "-h" } << false << 0 << usage << "";
    QTest::newRow("--version, no display")
            << QStringList{ "--version" } << false << 0 << version << "";
    QTest::newRow("-V") << QStringList{ "-V" } << true << 0 << version << "";
    QTest::newRow("help after a Qt option")
            << QStringList{ "-style", "fusion", "--help" } << true << 0 << usage << "";
    QTest::newRow("unknown option") << QStringList{ "--frob" } << true << 2 << ""
                                    << "dunex: Unknown option 'frob'.\nUsage: dunex ";
    QTest::newRow("--help-all is not offered") << QStringList{ "--help-all" } << true << 2 << ""
                                               << "dunex: Unknown option 'help-all'.";
    // After "--" a name is a file, even "--help": the window starts instead of the help.
    QTest::newRow("-- ends the options") << QStringList{ "--", "--help" } << true << 0 << ""
                                         << "";
    QTest::newRow("a file") << QStringList{ "no-such-file.ocf" } << true << 0 << ""
                            << "";
    // What follows the file name changes nothing, options included.
    QTest::newRow("options after the file")
            << QStringList{ "a.ocf", "--frob", "--help", "b" } << true << 0 << ""
            << "";
    QTest::newRow("--compare without its file")
            << QStringList{ "--compare" } << true << 2 << ""
            << "dunex: Missing value after '--compare'.\nUsage: dunex ";
    // An existing file is a file, whatever its name starts with; a missing one is an option.
    QTest::newRow("an existing file named like an option")
            << QStringList{ "-x.ocf" } << true << 0 << ""
            << "";
    QTest::newRow("an existing file named like an option, after --recover")
            << QStringList{ "--recover", "-x.ocf" } << true << 0 << ""
            << "";
    QTest::newRow("a missing file named like an option")
            << QStringList{ "-y.ocf" } << true << 2 << ""
            << "dunex: Unknown option 'y.ocf'.";
    QTest::newRow("a file, no display")
            << QStringList{ "a.ocf" } << false << 1 << ""
            << "dunex: cannot open a display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
}

// Runs the editor in the fixture folder, so that relative names such as "-x.ocf" resolve there.
// The display variables come only from the row.
void TestCli::editorCommandLine()
{
    QFETCH(QStringList, args);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removes any display inherited from the test's own environment, so that "no display" rows
    // really have none.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        env.remove(QString::fromLatin1(name));
    if (display) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DUNEX_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    }
    // In the folder that holds "-x.ocf".
    QFile::copy(path(QStringLiteral("good")), m_dir.filePath(QStringLiteral("-x.ocf")));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(DUNEX_PATH), args);
    process.closeWriteChannel();
    // A timeout fails the row here. The exit status is then read without a check of how the
    // process ended.
    QVERIFY(process.waitForFinished(30000));
    Result r;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(r.exitCode, exitCode);
    // An empty "out" means standard output must be empty; otherwise it only has to start with the
    // expected text.
    QVERIFY2(out.isEmpty() ? r.out.isEmpty() : r.out.startsWith(out), qPrintable(r.out));
    // Qt's own start-up notes (e.g. about XDG_RUNTIME_DIR) may share standard error.
    if (err.isEmpty())
        QVERIFY2(!r.err.contains(QStringLiteral("dunex:")), qPrintable(r.err));
    else
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
}

// A display that is named but that nobody serves: one line and exit status 1, not Qt's notes and
// a core dump.
void TestCli::unreachableDisplay()
{
    // DISPLAY names ":987", presumably a display no server serves, and XAUTHORITY is removed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY" })
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987"));
    // runProgram gives -1 when the program does not end normally, so a crash fails the status
    // check instead of passing as 1.
    const Result r = runProgram(QStringLiteral(DUNEX_PATH), { QStringLiteral("a.ocf") }, env);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QString());
    // Standard error must be exactly this one line, with no platform notes before or after it.
    QCOMPARE(r.err, QStringLiteral("dunex: cannot open a display (:987)\n"));
}

// The test process itself needs no display. Only the child processes it starts deal with one.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
