// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Drives the real dunex-ocf binary for the commands that change, compare and report device
// files; the expected bytes and texts are literal, from the editing rules and the catalogue.

#include "clitool.h"
#include "tests/support/images.h"

#include "model/devicefile.h"
#include "model/parameters.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace dunex;
using namespace dunex::test;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty file read
// the same; setFailures relies on this to record "no file before" as an empty array.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The companion with bytes on its standard input.
Result runToolWithInput(const QStringList &args, const QByteArray &input)
{
    // Passes the whole system environment through unchanged and feeds the given bytes to the
    // tool's standard input.
    return runProgram(QStringLiteral(DUNEX_OCF_PATH), args,
                      QProcessEnvironment::systemEnvironment(), input);
}

// A refusal: nothing on standard output, the reason on standard error after the program's name.
void verifyRefused(const Result &r, const QString &reason)
{
    // A refusal must not print anything on standard output, neither a partial device file nor a
    // report. The reason only has to appear somewhere in standard error, so callers may pass just
    // a fragment of the message.
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(QStringLiteral("dunex-ocf: ")), qPrintable(r.err));
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
}

// A standby time with a switch level and the countdown on.
QByteArray standbyBytes()
{
    // Starting from the defaults, only these four fields differ. The set rows show StandbyTime 12
    // as "1h", SwitchLevel 50 as "10 mWatt" and Brightness 80 as "medium", and check --strict
    // passes this file.
    ParameterSet params;
    params.SetDefaults();
    params.StandbyTime = 12;
    params.SwitchLevel = 50;
    params.ShowCountdown = 1;
    params.Brightness = 80;
    return imageBytes(FillSDdata(params));
}

// The countdown off with a standby time: the window's rules switch it on.
QByteArray rewrittenBytes()
{
    // Same standby values as standbyBytes but with the countdown left at 0. check --strict and the
    // report both flag ShowCountdown, because the rules show "Yes" when a standby time is set.
    ParameterSet params;
    params.SetDefaults();
    params.StandbyTime = 12;
    params.SwitchLevel = 50;
    params.ShowCountdown = 0;
    return imageBytes(FillSDdata(params));
}

// Codes no control offers, a foreign language byte and a foreign text field.
QByteArray oddBytes()
{
    // Language 7 and Brightness 41 have no list item. ExtraSetting1 200 and RcInfoCommand 255 are
    // codes shown raw or as "---" in diff.
    ParameterSet params;
    params.SetDefaults();
    params.Language = 7;
    params.Brightness = 41;
    params.ExtraSetting1 = 200;
    params.RcInfoCommand = 255;
    QByteArray data = imageBytes(FillSDdata(params, "someone else"));
    // The set row for "odd" expects only byte 17 to differ afterwards, so this byte has to come
    // through a change untouched.
    data[200] = 'x';
    return data;
}

} // namespace

// Each slot runs the tool as a separate process against fixture files written once in
// initTestCase. Slots that change a file first work on a fresh copy, so the fixtures keep their
// bytes for later slots and later rows.
class TestCliEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void set_data();
    void set();
    // Reuses every row of set_data. A row with a single change gives the same argument list when
    // reversed.
    void setReversed_data() { set_data(); }
    void setReversed();
    void setOutputs();
    void setUnchanged_data();
    void setUnchanged();
    void checkStrict_data();
    void checkStrict();
    void standardInput();
    void binaryRefusedToATerminal_data();
    void binaryRefusedToATerminal();
    void setFailures_data();
    void setFailures();
    void diff_data();
    void diff();
    void reportHtml_data();
    void reportHtml();
    void reportHtmlText();
    void reportPdf();
    void reportFailures_data();
    void reportFailures();

private:
    // Turns a key into a ".ocf" path inside the scratch folder. A key with a slash, such as
    // "rel/r", gives a path in a subfolder.
    QString fixture(const QString &key) const
    {
        return m_dir.filePath(key + QStringLiteral(".ocf"));
    }
    // Runs set on a copy of a fixture and compares the bytes that changed and the lines.
    void verifySet(const QString &file, const QStringList &changes, const QString &bytes,
                   const QString &lines);
    // A fresh copy of a fixture to change.
    QString copyOf(const QString &key, const QString &name);
    // "@key" names a fixture, "%name" a file in the test's folder; other arguments stay.
    QStringList expand(QStringList args) const;

    // Holds every fixture and every output the slots write. QTemporaryDir removes it with its
    // contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Every later slot reads these files by key, so a failure here stops the run before any tool call
// is made.
void TestCliEdit::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QByteArray good = defaultImage();
    // Each derived fixture changes one to three bytes of the default image. The expected diff and
    // report lines depend on them: for example, "other" makes Brightness 160 -> 40 and AmpMode 1
    // -> 6. "short" stops one byte short of the 512-byte size, and "device" puts 4 in byte 1,
    // where the tool expects 3.
    const std::pair<const char *, QByteArray> fixtures[] = {
        { "good", good },
        { "standby", standbyBytes() },
        { "rewritten", rewrittenBytes() },
        { "odd", oddBytes() },
        { "other",
          withByte(withByte(good, offsetOf(&ParameterSet::Brightness), 40),
                   offsetOf(&ParameterSet::AmpMode), 6) },
        { "unnamed",
          withByte(withByte(withByte(good, offsetOf(&ParameterSet::Brightness), 41),
                            offsetOf(&ParameterSet::SpeakerImpedance), 9),
                   offsetOf(&ParameterSet::AmpMode), 9) },
        { "off", withByte(good, offsetOf(&ParameterSet::Brightness), 0) },
        { "short", good.left(511) },
        { "device", withByte(good, 1, 4) },
    };
    for (const auto &[key, data] : fixtures) {
        QFile file(fixture(QString::fromLatin1(key)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Checks that every byte was written, not just that the write call succeeded, so a short
        // fixture cannot appear by accident.
        QCOMPARE(file.write(data), data.size());
    }
}

// Called from the data-driven slots, which reuse the same target name for every row.
QString TestCliEdit::copyOf(const QString &key, const QString &name)
{
    const QString path = m_dir.filePath(name);
    // QFile::copy refuses to overwrite an existing file, so the previous row's copy must be
    // removed first.
    QFile::remove(path);
    // qFatal is used because QVERIFY returns from a function that returns void, and this one
    // returns a path.
    if (!QFile::copy(fixture(key), path))
        qFatal("cannot copy %s", qPrintable(key));
    return path;
}

// "@key" is a fixture's path, "%name" a path in the scratch folder.
QStringList TestCliEdit::expand(QStringList args) const
{
    // The list is taken by value and rewritten in place. A bare "%" expands to the scratch folder
    // itself, which setFailures uses as an output that is a folder.
    for (QString &arg : args) {
        if (arg.startsWith(QLatin1Char('@')))
            arg = fixture(arg.mid(1));
        else if (arg.startsWith(QLatin1Char('%')))
            arg = m_dir.filePath(arg.mid(1));
    }
    return args;
}

void TestCliEdit::set_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("changes");
    // For example, "24=5,25=0,26=0" means bytes 24, 25 and 26 become 5, 0 and 0. Every byte that
    // is not listed must keep the fixture's value.
    QTest::addColumn<QString>("bytes"); // what differs from the file afterwards: offset=value,...
    QTest::addColumn<QString>("lines"); // standard output

    // Brightness lives at offset 18. The line shows the old code with its text, then the new code
    // with its text.
    QTest::newRow("English value text") << "good" << QStringList{ "Brightness=dark" } << "18=40"
                                        << "Brightness: 160 bright -> 40 dark\n";
    QTest::newRow("German value text, name and value in other cases")
            << "good" << QStringList{ "brightness=DUNKEL" } << "18=40"
            << "Brightness: 160 bright -> 40 dark\n";
    QTest::newRow("a code with --raw")
            << "good" << QStringList{ "--raw", "Brightness=80" } << "18=80"
            << "Brightness: 160 bright -> 80 medium\n";
    // Setting the standby time to "never" also rewrites two other fields. SwitchLevel drops from
    // 50 to 5 and the countdown from 1 to 0, each tagged "(follows StandbyTime)", which gives
    // three changed bytes from one argument.
    QTest::newRow("never moves the switch level back and clears the countdown")
            << "standby" << QStringList{ "StandbyTime=never" } << "24=5,25=0,26=0"
            << "SwitchLevel: 50 10 mWatt -> 5 10µWatt (follows StandbyTime)\n"
               "StandbyTime: 12 1h -> 0 never\n"
               "ShowCountdown: 1 Yes -> 0 No (follows StandbyTime)\n";
    // The default file has standby "never" (code 0) and no countdown. Giving 1h writes 12 to byte
    // 25, and the rules turn byte 26 on.
    QTest::newRow("a standby time switches the countdown on")
            << "good" << QStringList{ "StandbyTime=1h" } << "25=12,26=1"
            << "StandbyTime: 0 never -> 12 1h\n"
               "ShowCountdown: 0 No -> 1 Yes (follows StandbyTime)\n";
    // When ShowCountdown is named explicitly, the rules do not override it, and setReversed checks
    // the same result with the arguments swapped. Because the countdown keeps its 0, only byte 25
    // differs.
    QTest::newRow("a named countdown stands, in either order")
            << "good" << QStringList{ "ShowCountdown=No", "StandbyTime=2h" } << "25=24"
            << "StandbyTime: 0 never -> 24 2h\n";
    // The switch level is accepted even though it comes before the standby time that allows it.
    // This shows the changes are judged together, not one by one in argument order.
    QTest::newRow("a switch level before the standby time that allows it")
            << "good" << QStringList{ "SwitchLevel=1mWatt", "StandbyTime=1h" } << "24=35,25=12,26=1"
            << "SwitchLevel: 5 10µWatt -> 35 1mWatt\n"
               "StandbyTime: 0 never -> 12 1h\n"
               "ShowCountdown: 0 No -> 1 Yes (follows StandbyTime)\n";
    QTest::newRow("mode by a text with spaces")
            << "good" << QStringList{ "AmpMode=2 channel bi-amping" } << "48=6"
            << "AmpMode: 1 4 channel mode -> 6 2 channel bi-amping\n";
    QTest::newRow("language by name") << "good" << QStringList{ "Language=French" } << "16=2"
                                      << "Language: 1 German -> 2 French\n";
    QTest::newRow("language by its code") << "good" << QStringList{ "Language=es" } << "16=3"
                                          << "Language: 1 German -> 3 Spanish\n";
    // A bare number is read in the field's unit. For example, 20 dB/sek becomes code 32 and 5 sek
    // becomes code 50.
    QTest::newRow("a number in the unit")
            << "good" << QStringList{ "PeakHoldTime=5", "FallBackSpeed=20" } << "22=32,23=50"
            << "FallBackSpeed: 10 60 dB/sek -> 32 20 dB/sek\n"
               "PeakHoldTime: 25 2.5 sek -> 50 5.0 sek\n";
    QTest::newRow("text with unit and a Spanish no")
            << "standby" << QStringList{ "PeakHoldTime=1.5 sek", "EmergencyStopFlags=no" }
            << "23=15,28=0"
            << "PeakHoldTime: 25 2.5 sek -> 15 1.5 sek\n"
               "EmergencyStopFlags: 28 Yes -> 0 No\n";
    // With the display turned off, the colour byte is still written. Both bytes 18 and 19 change.
    QTest::newRow("the display off keeps the colour, in either order")
            << "good" << QStringList{ "Brightness=off", "DisplayColor=Rot" } << "18=0,19=2"
            << "DisplayColor: 1 White -> 2 Red\n"
               "Brightness: 160 bright -> 0 off\n";
    QTest::newRow("the display on unlocks the colour, in either order")
            << "off" << QStringList{ "DisplayColor=Red", "Brightness=dark" } << "18=40,19=2"
            << "DisplayColor: 1 White -> 2 Red\n"
               "Brightness: 0 off -> 40 dark\n";
    // With --raw, a code that no list item names is written as given. It is printed as "unknown
    // code 41", or as the bare number for a field with no list.
    QTest::newRow("raw codes no list holds")
            << "good" << QStringList{ "--raw", "Brightness=41", "ExtraSetting1=200" }
            << "18=41,21=200"
            << "Brightness: 160 bright -> 41 unknown code 41\n"
               "ExtraSetting1: 0 0 -> 200 200\n";
    // Only byte 17 may differ. The language, codes and foreign bytes of this fixture all pass
    // through unchanged.
    QTest::newRow("a foreign file keeps every byte not named")
            << "odd" << QStringList{ "Rc5Address=5" } << "17=5"
            << "Rc5Address: 19 19 -> 5 5\n";
    QTest::newRow("an address by its device")
            << "good" << QStringList{ "Rc5Address=video cd" } << "17=12"
            << "Rc5Address: 19 19 -> 12 12\n";
    QTest::newRow("an address by its item")
            << "good" << QStringList{ "Rc5Address=05  VCR 1" } << "17=5"
            << "Rc5Address: 19 19 -> 5 5\n";
    QTest::newRow("quiet") << "good" << QStringList{ "--quiet", "Brightness=dark" } << "18=40"
                           << "";
    // One reading of values for every parameter: switches, decimal marks, language names.
    QTest::newRow("a switch as on") << "good" << QStringList{ "ButtonLightOffFlag=on" } << "28=30"
                                    << "ButtonLightOffFlag: 0 No -> 2 Yes\n";
    // ButtonLightOffFlag and EmergencyStopFlags share byte 28. The fixture holds 28 there, and
    // turning the first on gives 28 + 2 = 30. With the second also turned off, only 2 remains, as
    // the next rows show.
    QTest::newRow("a switch as TRUE, another as off")
            << "good" << QStringList{ "ButtonLightOffFlag=TRUE", "EmergencyStopFlags=off" }
            << "28=2"
            << "ButtonLightOffFlag: 0 No -> 2 Yes\nEmergencyStopFlags: 28 Yes -> 0 No\n";
    QTest::newRow("switches as 1 and 0")
            << "standby" << QStringList{ "ButtonLightOffFlag=1", "EmergencyStopFlags=0" } << "28=2"
            << "ButtonLightOffFlag: 0 No -> 2 Yes\nEmergencyStopFlags: 28 Yes -> 0 No\n";
    // The input's decimal point is matched against the list item "0,1mWatt", whose code is 20. The
    // report line shows the list's own spelling.
    QTest::newRow("a decimal point where the list has a comma")
            << "standby" << QStringList{ "SwitchLevel=0.1mWatt" } << "24=20"
            << "SwitchLevel: 50 10 mWatt -> 20 0,1mWatt\n";
    QTest::newRow("a decimal comma where the list has a point, and a unit of its own")
            << "standby" << QStringList{ "PeakHoldTime=1,5", "SwitchLevel=0,1 watt" }
            << "23=15,24=65"
            << "PeakHoldTime: 25 2.5 sek -> 15 1.5 sek\nSwitchLevel: 50 10 mWatt -> 65 0,1 Watt\n";
    QTest::newRow("language by its English name in lower case")
            << "good" << QStringList{ "Language=english" } << "16=0"
            << "Language: 1 German -> 0 English\n";
    QTest::newRow("language by its own name")
            << "good" << QStringList{ "Language=Español" } << "16=3"
            << "Language: 1 German -> 3 Spanish\n";
    QTest::newRow("the expert mode with --raw, as set --help offers it")
            << "good" << QStringList{ "--raw", "AmpMode=Expert mode" } << "48=0"
            << "AmpMode: 1 4 channel mode -> 0 Expert mode\n";
    // The display is off in this fixture, yet a colour alone is still written to byte 19, so it is
    // there when the display is turned on.
    QTest::newRow("a colour alone while the display is off is kept for later")
            << "off" << QStringList{ "DisplayColor=green" } << "19=3"
            << "DisplayColor: 1 White -> 3 Green\n";
}

// Each row is run through verifySet, which does the whole comparison.
void TestCliEdit::set()
{
    QFETCH(QString, file);
    QFETCH(QStringList, changes);
    QFETCH(QString, bytes);
    QFETCH(QString, lines);
    verifySet(file, changes, bytes, lines);
}

// Three checks are made in order: standard error is empty, the exit code is 0, and the printed
// lines match exactly. Only then are the file's bytes compared.
void TestCliEdit::verifySet(const QString &file, const QStringList &changes, const QString &bytes,
                            const QString &lines)
{
    // The row edits a copy, so the fixture stays intact as the baseline for the expected bytes.
    const QString target = copyOf(file, QStringLiteral("set.ocf"));
    const Result r = runTool(QStringList{ QStringLiteral("set"), target } + changes);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, lines);

    QByteArray expected = readAll(fixture(file));
    // With SkipEmptyParts, an empty bytes column (no changes) leaves the expected array equal to
    // the fixture.
    for (const QString &change : bytes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        expected[change.section(QLatin1Char('='), 0, 0).toInt()] =
                char(change.section(QLatin1Char('='), 1).toInt());
    // Comparing hex dumps with spaces makes a failure message show which byte differs, instead of
    // reporting two unequal binary arrays.
    QCOMPARE(readAll(target).toHex(' '), expected.toHex(' '));
}

// The same changes named the other way round: the same bytes and the same lines.
void TestCliEdit::setReversed()
{
    QFETCH(QString, file);
    QFETCH(QStringList, changes);
    QFETCH(QString, bytes);
    QFETCH(QString, lines);
    // Reversing only the change arguments: expected bytes and lines stay the same, so the tool's
    // output must not depend on argument order.
    std::reverse(changes.begin(), changes.end());
    verifySet(file, changes, bytes, lines);
}

void TestCliEdit::setOutputs()
{
    const QString source = copyOf(QStringLiteral("good"), QStringLiteral("source.ocf"));
    const QByteArray before = readAll(source);

    // --output must leave the source untouched and write a full-size image with the new
    // brightness.
    const QString other = m_dir.filePath(QStringLiteral("other-out.ocf"));
    Result r = runTool({ QStringLiteral("set"), source, QStringLiteral("Brightness=dark"),
                         QStringLiteral("--output"), other });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readAll(source), before);
    const QByteArray changed = readAll(other);
    QCOMPARE(changed.size(), DeviceImageSize);
    QCOMPARE(quint8(changed[offsetOf(&ParameterSet::Brightness)]), quint8(40));

    // "-o -" sends the image to standard output. Its bytes must equal the file written by
    // --output, and the source must still be unchanged.
    r = runTool({ QStringLiteral("set"), source, QStringLiteral("Brightness=dark"),
                  QStringLiteral("-o"), QStringLiteral("-") });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.rawOut, changed);
    QCOMPARE(readAll(source), before);
}

// Changes that leave the file as it was: nothing is written, the same inode and time stay.
void TestCliEdit::setUnchanged_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("the value it holds") << "good" << QStringList{ "Brightness=bright" };
    QTest::newRow("the value it holds, in German and as a code")
            << "standby" << QStringList{ "Brightness=mittel", "--raw", "StandbyTime=12" };
    QTest::newRow("a switch as it is") << "standby" << QStringList{ "ShowCountdown=on" };
    QTest::newRow("a colour as the display keeps it")
            << "off" << QStringList{ "DisplayColor=White" };
}

// Checks that an edit that changes nothing does not rewrite the file at all, using its inode and
// modification time.
void TestCliEdit::setUnchanged()
{
    QFETCH(QString, file);
    QFETCH(QStringList, changes);
    // A copy is made here because its modification time is about to be altered, and the fixture
    // must keep its own.
    const QString target = copyOf(file, QStringLiteral("same.ocf"));
    const QByteArray before = readAll(target);
    {
        // The QFile lives in its own block, so it is closed before stat reads the inode and time.
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The modification time is pinned to a fixed second (1000000000). Any write by the tool
        // would move it to the current time.
        QVERIFY(f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000),
                              QFileDevice::FileModificationTime));
    }
    struct stat was = {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &was), 0);

    QProcess process;
    // The tool is started in the scratch folder with the relative name "same.ocf", so its message
    // names the file exactly as given.
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(DUNEX_OCF_PATH),
                  QStringList{ QStringLiteral("set"), QStringLiteral("same.ocf") } + changes);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             QStringLiteral("same.ocf: nothing changed\n"));

    struct stat now = {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &now), 0);
    // An unchanged inode means the file was not replaced by a new one, for example through a
    // rename.
    QCOMPARE(now.st_ino, was.st_ino);
    // An unchanged time means nothing was written in place either.
    QCOMPARE(qint64(now.st_mtime), qint64(1000000000));
    QCOMPARE(readAll(target), before);
}

// check --strict: a good header is not enough when the window would show a value otherwise.
void TestCliEdit::checkStrict_data()
{
    // Each row is checked twice: plain check must pass, and check --strict must give this verdict,
    // these notes and this exit code.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("verdict"); // after "PATH: " on standard output
    QTest::addColumn<QStringList>("notes"); // after "dunex-ocf: PATH: " on standard error
    QTest::addColumn<int>("exitCode");

    QTest::newRow("good") << "good"
                          << "ok" << QStringList{} << 0;
    QTest::newRow("a standby time with a switch level") << "standby"
                                                        << "ok" << QStringList{} << 0;
    // The header is fine, but the window would show "Ja" for the countdown. That makes one note
    // and exit code 1.
    QTest::newRow("the countdown off with a standby time")
            << "rewritten"
            << "1 value differs from what the window shows"
            << QStringList{ "ShowCountdown: the file holds 0 (No), the window's rules make it "
                            "\"Ja\", and the report shows that" }
            << 1;
    // Two codes have no item, so there are two notes. ExtraSetting1 and RcInfoCommand produce no
    // note.
    QTest::newRow("codes no list holds, in the report and beyond")
            << "odd"
            << "2 values differ from what the window shows"
            << QStringList{ "Brightness: code 41 has no list item; the report shows \"hell\"",
                            "Language: code 7 has no list item" }
            << 1;
}

// Standard error is built line by line: one "PATH: note" per note, then a closing count line when
// the exit code is not 0.
void TestCliEdit::checkStrict()
{
    QFETCH(QString, file);
    QFETCH(QString, verdict);
    QFETCH(QStringList, notes);
    QFETCH(int, exitCode);

    const QString path = fixture(file);
    // Without --strict, every fixture in the table passes, including those with rewritten or
    // unnamed values.
    const Result plain = runTool({ QStringLiteral("check"), path });
    QCOMPARE(plain.out, path + QStringLiteral(": ok\n"));
    QCOMPARE(plain.exitCode, 0);

    const Result r = runTool({ QStringLiteral("check"), QStringLiteral("--strict"), path });
    QCOMPARE(r.out, path + QStringLiteral(": ") + verdict + QLatin1Char('\n'));
    QString err;
    // An empty notes list builds no lines, so for a file that passes, standard error must be
    // completely empty.
    for (const QString &note : notes)
        err += QStringLiteral("dunex-ocf: ") + path + QStringLiteral(": ") + note
                + QLatin1Char('\n');
    // There is only one file per call, so a failing run always reports "1 of 1".
    if (exitCode != 0)
        err += QStringLiteral("dunex-ocf: 1 of 1 files failed the check\n");
    QCOMPARE(r.err, err);
    QCOMPARE(r.exitCode, exitCode);
}

// "-" as FILE is standard input, and set writes the result to standard output; "./-" is a file.
void TestCliEdit::standardInput()
{
    const QByteArray good = readAll(fixture(QStringLiteral("good")));
    // When "-" is the FILE, the edited image is written to standard output. The change line
    // therefore moves to standard error.
    Result r = runToolWithInput(
            { QStringLiteral("set"), QStringLiteral("-"), QStringLiteral("Brightness=dark") },
            good);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.rawOut.toHex(' '), withByte(good, 18, 40).toHex(' '));
    // The same text that verifySet expects on standard output appears here on standard error.
    QCOMPARE(r.err, QStringLiteral("Brightness: 160 bright -> 40 dark\n"));

    // 100 bytes on standard input are too few. Exit code 1, and the message names "standard input"
    // instead of a path.
    r = runToolWithInput({ QStringLiteral("check"), QStringLiteral("-") }, good.left(100));
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith(QStringLiteral("dunex-ocf: standard input: The file holds only 100 "
                                             "of the 512 bytes")),
             qPrintable(r.err));

    // check - measures standard input, not a file named "-" in the working folder.
    QFile::copy(fixture(QStringLiteral("device")), m_dir.filePath(QStringLiteral("-")));
    // A file named "-" in the working folder holds the bad-header fixture. If check read that file
    // instead of standard input, it would report a wrong device.
    QProcess stdinCheck;
    stdinCheck.setWorkingDirectory(m_dir.path());
    stdinCheck.start(QStringLiteral(DUNEX_OCF_PATH),
                     { QStringLiteral("check"), QStringLiteral("-") });
    // 512 good bytes plus 88 extra make 600. The tool accepts them and notes that only the first
    // 512 are read.
    stdinCheck.write(good + QByteArray(88, '\x01'));
    stdinCheck.closeWriteChannel();
    QVERIFY(stdinCheck.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(stdinCheck.readAllStandardOutput()),
             QStringLiteral("-: ok (600 bytes; the device reads only the first 512)\n"));
    QCOMPARE(stdinCheck.exitCode(), 0);

    // "./-" is a real path, so this call reads the bad-header file and reports byte 1 as 4.
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(DUNEX_OCF_PATH),
                  { QStringLiteral("check"), QStringLiteral("./-") });
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             QStringLiteral("./-: Wrong device file! (byte 1 is 4, expected 3)\n"));
}

// A device file is never written onto a terminal: `script` gives the companion a real one.
void TestCliEdit::binaryRefusedToATerminal_data()
{
    // Both ways of sending a device file to standard output are covered: "-o -" and "-" as the
    // input. SOURCE is replaced with a fixture copy before running.
    QTest::addColumn<QString>("command");
    QTest::newRow("defaults -o -") << QStringLiteral("defaults -o -");
    QTest::newRow("defaults") << QStringLiteral("defaults");
    QTest::newRow("set -o -") << QStringLiteral("set SOURCE Brightness=dark -o -");
    // The whole line is passed through script's -c option as one command, so the "< SOURCE"
    // redirection is done by a shell.
    QTest::newRow("set - from a file") << QStringLiteral("set - Brightness=dark < SOURCE");
}

// script runs the tool on a pseudo-terminal, so its standard output is a terminal. Exit code 2 and
// the refusal text are expected, and no file bytes may appear.
void TestCliEdit::binaryRefusedToATerminal()
{
    QFETCH(QString, command);
    // Without script there is no way to give the tool a terminal here, so the row is skipped
    // rather than failed.
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        QSKIP("no script(1) to give the companion a terminal");
    const QString source = copyOf(QStringLiteral("good"), QStringLiteral("terminal.ocf"));
    const QByteArray before = readAll(source);
    command.replace(QStringLiteral("SOURCE"), source);
    QProcess process;
    // -q suppresses script's own messages, -e returns the child's exit code, and the transcript
    // goes to /dev/null. Only the tool's output appears on the terminal that process reads.
    process.start(QStringLiteral("script"),
                  { QStringLiteral("-qec"), QStringLiteral(DUNEX_OCF_PATH " ") + command,
                    QStringLiteral("/dev/null") });
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 2);
    // The terminal shows the refusal and not one byte of the file.
    const QByteArray shown = process.readAllStandardOutput();
    QCOMPARE(QString::fromUtf8(shown).trimmed(),
             QStringLiteral("dunex-ocf: standard output is a terminal, and a device file is "
                            "binary: redirect it or name a file with -o"));
    // The refusal must also leave the source file as it was.
    QCOMPARE(readAll(source), before);
}

// Exit code 1 marks a problem with the files, and 2 a problem with the command line. message is
// only a part of the error text.
void TestCliEdit::setFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("args"); // after "set FILE"
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // part of the one error line

    // The "missing" key has no fixture, so the target does not exist when set runs.
    QTest::newRow("missing file") << "missing" << QStringList{ "Brightness=dark" } << 1
                                  << "no such file";
    QTest::newRow("511 bytes") << "short" << QStringList{ "Brightness=dark" } << 1
                               << "only 511 of the 512 bytes";
    QTest::newRow("wrong header") << "device" << QStringList{ "Brightness=dark" } << 1
                                  << "Wrong device file! (byte 1 is 4, expected 3)";
    QTest::newRow("unknown name") << "good" << QStringList{ "Brightnes=dark" } << 2
                                  << "Brightnes=dark: no parameter is named \"Brightnes\"";
    QTest::newRow("unknown value") << "good" << QStringList{ "Brightness=shiny" } << 2
                                   << "Brightness=shiny: no such value; Brightness takes off (0), "
                                      "dark (40), medium (80), bright (160)";
    QTest::newRow("code out of range") << "good" << QStringList{ "--raw", "Brightness=256" } << 2
                                       << "Brightness=256: code out of range (0..255)";
    QTest::newRow("negative code")
            << "good" << QStringList{ "--raw", "Rc5Address=-1" } << 2 << "out of range";
    QTest::newRow("a code without --raw")
            << "good" << QStringList{ "Brightness=160" } << 2
            << "Brightness=160: no such value; Brightness takes off (0), dark (40), medium (80), "
               "bright (160) (a code needs --raw)";
    QTest::newRow("a number without a unit")
            << "good" << QStringList{ "StandbyTime=6" } << 2
            << "StandbyTime=6: no such value; StandbyTime takes never (0), 6h (72)";
    // Names match without regard to case, so "brightness" repeats "Brightness" even though the
    // spelling differs.
    QTest::newRow("named twice") << "good" << QStringList{ "Brightness=dark", "brightness=off" }
                                 << 2 << "brightness=off: Brightness is named twice";
    // The trailing newline means the line must end right after the hint, so the hint appears only
    // once.
    QTest::newRow("expert setting without --raw")
            << "good" << QStringList{ "ExtraSetting2=3" } << 2
            << "ExtraSetting2=3: no such value; ExtraSetting2 has no list of values; give a code "
               "0..255 with --raw\n"; // the hint once
    // SwitchLevel is locked while the standby time is "never", which is a refusal with exit code
    // 1.
    QTest::newRow("control the window disables")
            << "good" << QStringList{ "SwitchLevel=1 Watt" } << 1
            << "SwitchLevel=1 Watt: the window does not allow this change now";
    QTest::newRow("no value") << "good" << QStringList{ "Brightness" } << 2
                              << "expected NAME=VALUE";
    // One bad argument refuses the whole call, so the valid brightness change before it is not
    // written either.
    QTest::newRow("a good change before a bad one")
            << "good" << QStringList{ "Brightness=dark", "Colour=Red" } << 2 << "Colour=Red";
    QTest::newRow("unwritable output")
            << "good" << QStringList{ "Brightness=dark", "-o", "%no-such-folder/out.ocf" } << 1
            << "no-such-folder";
    // "%" expands to the scratch folder itself, and the message must name that folder.
    QTest::newRow("output is a folder")
            << "good" << QStringList{ "Brightness=dark", "-o", "%" } << 1 << m_dir.path();
    QTest::newRow("no change given")
            << "good" << QStringList{} << 2 << "set needs a file and at least one NAME=VALUE";
    QTest::newRow("unknown option")
            << "good" << QStringList{ "--frob", "Brightness=dark" } << 2 << "Unknown option 'frob'";
}

// Besides the exit code and message, the target and its folder must be left exactly as they were.
void TestCliEdit::setFailures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    // The same target is used for every row and removed first, so a row without a fixture leaves
    // no file behind.
    const QString target = m_dir.filePath(QStringLiteral("failing.ocf"));
    QFile::remove(target);
    if (QFileInfo::exists(fixture(file)))
        QVERIFY(QFile::copy(fixture(file), target));
    // An empty array here stands for "no file", because readAll returns empty when it cannot open
    // the file.
    const QByteArray before = readAll(target);

    // Only the arguments after "set FILE" are expanded. This turns "%no-such-folder/out.ocf" and
    // "%" into paths in the scratch folder.
    const Result r = runTool(QStringList{ QStringLiteral("set"), target } + expand(args));
    QCOMPARE(r.exitCode, exitCode);
    verifyRefused(r, message);
    // Stops after a failed comparison, so the checks below do not add follow-on failures.
    if (QTest::currentTestFailed())
        return;
    // A refusal about the files is reported in exactly one line of standard error.
    if (exitCode == 1)
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    // Nothing changed, nothing left behind.
    QCOMPARE(readAll(target), before);
    // A file that was not there before must not exist now. A file that was there must still exist.
    QCOMPARE(QFileInfo::exists(target), !before.isEmpty());
    // A failed output into a missing folder must not create that folder.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no-such-folder"))));
}

void TestCliEdit::diff_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    // For exit code 2, only the first entry is used, and it is matched as a fragment of the
    // standard error message.
    QTest::addColumn<QStringList>("lines"); // standard output; for errors the part of stderr

    QTest::newRow("equal") << QStringList{ "@good", "@good" } << 0 << QStringList{};
    QTest::newRow("different") << QStringList{ "@good", "@other" } << 1
                               << QStringList{ "AmpMode: 1 4 channel mode -> 6 2 channel bi-amping",
                                               "Brightness: 160 bright -> 40 dark" };
    // Reading from "other" to "odd", codes that have no value print as "unknown code N".
    // RcInfoCommand 255 is still shown with the list's "---".
    QTest::newRow("codes without a value")
            << QStringList{ "@other", "@odd" } << 1
            << QStringList{ "AmpMode: 6 2 channel bi-amping -> 1 4 channel mode",
                            "Language: 1 German -> 7 unknown code 7",
                            "Brightness: 40 dark -> 41 unknown code 41",
                            "ExtraSetting1: 0 0 -> 200 200", "RcInfoCommand: 15 Info -> 255 ---" };
    QTest::newRow("missing file") << QStringList{ "@good", "@missing" } << 2
                                  << QStringList{ "no such file" };
    QTest::newRow("511 bytes") << QStringList{ "@short", "@good" } << 2
                               << QStringList{ "only 511 of" };
    QTest::newRow("wrong header") << QStringList{ "@good", "@device" } << 2
                                  << QStringList{ "Wrong device file!" };
    QTest::newRow("one file") << QStringList{ "@good" } << 2
                              << QStringList{ "diff needs exactly two files" };
}

void TestCliEdit::diff()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    // The same expanded arguments are used for the text run and the --json run, so both compare
    // the same two files.
    args = expand(args);

    const Result r = runTool(QStringList{ QStringLiteral("diff") } + args);
    QCOMPARE(r.exitCode, exitCode);
    // Error rows stop here, because a refusal has no JSON to check.
    if (exitCode == 2) {
        verifyRefused(r, lines.first());
        return;
    }
    QCOMPARE(r.err, QString());
    // Exit code 1 means the files differ, and the output lines must match the table in order.
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);

    // The same as JSON.
    const Result j =
            runTool(QStringList{ QStringLiteral("diff"), QStringLiteral("--json") } + args);
    QCOMPARE(j.exitCode, exitCode);
    // An output that is not valid JSON yields an empty object. The comparisons below then fail
    // instead of crashing.
    const QJsonObject doc = QJsonDocument::fromJson(j.out.toUtf8()).object();
    // The "equal" flag must agree with the exit code: true only when the exit code is 0.
    QCOMPARE(doc.value(QStringLiteral("equal")).toBool(), exitCode == 0);
    QStringList fromJson;
    for (const QJsonValue &v : doc.value(QStringLiteral("differences")).toArray()) {
        const QJsonObject d = v.toObject();
        // Builds one side of a difference, "code text", the same way as the text output. For
        // example, code 7 with a null value gives "7 unknown code 7".
        const auto side = [&d](const char *key) -> QString {
            const QJsonObject s = d.value(QLatin1String(key)).toObject();
            const int code = s.value(QStringLiteral("code")).toInt();
            // A code without a value is null in JSON, its code beside it.
            const QJsonValue value = s.value(QStringLiteral("value"));
            return QString::number(code) + QLatin1Char(' ')
                    + (value.isNull() ? QStringLiteral("unknown code %1").arg(code)
                                      : value.toString());
        };
        // Each difference object carries "name" and the two sides "a" and "b". Together they form
        // the same "NAME: a -> b" line as the text output.
        fromJson << d.value(QStringLiteral("name")).toString() + QStringLiteral(": ") + side("a")
                        + QStringLiteral(" -> ") + side("b");
    }
    // The JSON must list the same differences, in the same order, as the text output.
    QCOMPARE(fromJson, lines);
}

void TestCliEdit::reportHtml_data()
{
    QTest::addColumn<QString>("file");
    // An empty language adds no --language option, so the report uses the language stored in the
    // file.
    QTest::addColumn<QString>("language"); // empty: the file's
    QTest::addColumn<QString>("output"); // "-" or a file name
    QTest::addColumn<QString>("warnings"); // standard error
    QTest::addColumn<QStringList>("lines"); // pieces of the report, in this order

    QTest::newRow("file's language, to a file")
            << "good"
            << ""
            << "report.html"
            << ""
            << QStringList{ "<font size=\"5\">Dunex Konfiguration: @good<br></font>",
                            "Helligkeit = hell<br>", "Farbe = Weiß<br>",
                            "Standby nach = nie<br>Countdown anzeigen = Nein<br>",
                            "<b>Verstärker: </b><br>4 Kanal Modus<br></body></html>" };
    QTest::newRow("English, to standard output")
            << "standby"
            << "en"
            << "-"
            << ""
            << QStringList{ "Brightness = medium<br>",
                            "Standby after = 1h, Switch level = 10 mWatt<br><br>" };
    QTest::newRow("French") << "other"
                            << "fr"
                            << "report.html"
                            << ""
                            << QStringList{ "Luminosité = sombre<br>",
                                            "<br>Mode 2 canaux bi-amping<br></body>" };
    QTest::newRow("Spanish, upper case code")
            << "odd"
            << "ES"
            << "report.HTML"
            << "dunex-ocf: warning: Brightness: code 41 has no list item; the report shows "
               "\"luminoso\"\n"
            << QStringList{ "Brillo = luminoso<br>" };
    // The rewritten countdown is reported as a warning on standard error. The report itself shows
    // the window's "Yes".
    QTest::newRow("a value the window's rules rewrite, language by its English name")
            << "rewritten"
            << "english"
            << "report.html"
            << "dunex-ocf: warning: ShowCountdown: the file holds 0 (No), the window's rules make "
               "it \"Yes\", and the report shows that\n"
            << QStringList{ "Standby after = 1h, Switch level = 10 mWatt<br><br>",
                            "Show countdown = Yes<br>" };
    // Named as given: started in the fixtures' folder with a relative name.
    QTest::newRow("relative file name, as given")
            << "rel/r"
            << "en"
            << "-"
            << "" << QStringList{ "<font size=\"5\">Dunex Configuration: rel/r.ocf<br></font>" };
    // The language is given by its own name, with an accented letter, and is expected to select
    // French.
    QTest::newRow("language by its own name") << "good"
                                              << "Français"
                                              << "report.html"
                                              << "" << QStringList{ "Luminosité = lumineux<br>" };
    // Each code without an item produces its own warning, naming the text the report uses in its
    // place. AmpMode 9 is shown as the bare number.
    QTest::newRow("codes no item names, each named")
            << "unnamed"
            << "en"
            << "report.html"
            << "dunex-ocf: warning: Brightness: code 41 has no list item; the report shows "
               "\"bright\"\n"
               "dunex-ocf: warning: SpeakerImpedance: code 9 has no list item; the report shows "
               "\" 8 Ohm\"\n"
               "dunex-ocf: warning: AmpMode: code 9 has no list item; the report shows \"9\"\n"
            << QStringList{ "Brightness = bright<br>", "Speaker Impedance =  8 Ohm<br>",
                            "<b>Amplifier: </b><br>9<br>" };
}

// Each listed piece must appear in the HTML in the given order. The report must start with
// "<html><head>" and be written as a single line.
void TestCliEdit::reportHtml()
{
    QFETCH(QString, file);
    QFETCH(QString, language);
    QFETCH(QString, output);
    QFETCH(QString, warnings);
    QFETCH(QStringList, lines);

    // A slash in the key marks the row that passes a relative name. Only that row runs the tool
    // from the scratch folder.
    const bool relative = file.contains(QLatin1Char('/'));
    // The subfolder is created and filled with a copy of the good fixture. The old copy is removed
    // first because QFile::copy does not overwrite.
    if (relative) {
        QVERIFY(QDir(m_dir.path()).mkpath(QFileInfo(file).path()));
        QFile::remove(fixture(file));
        QVERIFY(QFile::copy(fixture(QStringLiteral("good")), fixture(file)));
    }
    QStringList args{ QStringLiteral("report"),
                      relative ? file + QStringLiteral(".ocf") : fixture(file),
                      QStringLiteral("-o") };
    // "-" stays as it is, so the report goes to standard output. Any other name is placed in the
    // scratch folder.
    args << (output == QLatin1String("-") ? output : m_dir.filePath(output));
    if (!language.isEmpty())
        args << QStringLiteral("--language") << language;
    // For the relative row, the tool starts in the scratch folder, so "rel/r.ocf" resolves there.
    const Result r = runProgram(QStringLiteral(DUNEX_OCF_PATH), args,
                                QProcessEnvironment::systemEnvironment(), {},
                                relative ? m_dir.path() : QString());
    QCOMPARE(r.err, warnings);
    QCOMPARE(r.exitCode, 0);
    const QString html = QString::fromUtf8(
            output == QLatin1String("-") ? r.rawOut : readAll(m_dir.filePath(output)));
    // The whole report is checked to be a single line, because each piece below is located by
    // plain text search.
    QVERIFY(html.startsWith(QLatin1String("<html><head>")) && !html.contains(QLatin1Char('\n')));
    // Each search starts right after the previous match. For example, "Countdown anzeigen" must
    // come after "Standby nach" to be found.
    qsizetype from = 0;
    for (QString line : lines) {
        // "@good" in a piece stands for the fixture's path, escaped as the report escapes it.
        line.replace(QStringLiteral("@good"), fixture(QStringLiteral("good")).toHtmlEscaped());
        const qsizetype at = html.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(line + QStringLiteral(" in ") + html));
        from = at + line.size();
    }
}

// The whole report of one file, as the print window builds it.
void TestCliEdit::reportHtmlText()
{
    // Unlike reportHtml, this compares the complete English report of the standby fixture
    // character for character.
    const Result r = runTool({ QStringLiteral("report"), fixture(QStringLiteral("standby")),
                               QStringLiteral("--language"), QStringLiteral("en"),
                               QStringLiteral("-o"), QStringLiteral("-") });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    const QString expected =
            QStringLiteral("<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
                           "charset=UTF-8\" /></head><body><font size=\"5\">Dunex Configuration: ")
            + fixture(QStringLiteral("standby")).toHtmlEscaped()
            + QStringLiteral(
                    "<br></font><br><font size=\"1\"><b>Remote Control: </b><br>RC5 code = 19<br>"
                    "On/Off RC-Button = On/Off<br><br><b>Display: </b><br>Brightness = medium<br>"
                    "Color = White<br>Text remain time = medium<br><br><b>VU Power indicator: "
                    "</b><br>Fall back speed = 60 dB/sek<br>Peak Hold time = 2.5 sek<br>Speaker "
                    "Impedance =  8 Ohm<br><br><b>Energy: </b><br>Standby after = 1h, Switch "
                    "level = 10 mWatt<br><br>Show countdown = Yes<br>After power on = On<br><br>"
                    "<b>Amplifier: </b><br>4 channel mode<br></body></html>");
    QCOMPARE(QString::fromUtf8(r.rawOut), expected);
}

// The PDF must have exactly one page, and when rasterised, all of its ink must lie inside
// half-inch margins.
void TestCliEdit::reportPdf()
{
    const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
    const Result r = runTool({ QStringLiteral("report"), fixture(QStringLiteral("good")),
                               QStringLiteral("-o"), pdf });
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    const QByteArray data = readAll(pdf);
    QVERIFY(data.startsWith("%PDF-"));
    // A page object's "/Type /Page" may be followed by a newline, a carriage return, ">" or a
    // space. The four counts together must be 1. "/Type /Pages" is not counted, because its next
    // character is "s".
    QCOMPARE(data.count("/Type /Page\n") + data.count("/Type /Page\r") + data.count("/Type /Page>")
                     + data.count("/Type /Page "),
             1);

    // The real page, rasterised: ink only inside the half-inch margins.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Without pdftoppm, only the page count is checked.
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed; the page was not rasterised");
    // At 72 dpi one pixel is one point, so the half-inch margin is 36 pixels.
    const int dpi = 72;
    const Result raster = runProgram(pdftoppm,
                                     { QStringLiteral("-r"), QString::number(dpi),
                                       QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                       m_dir.filePath(QStringLiteral("page")) });
    QCOMPARE(raster.exitCode, 0);
    const QImage page(m_dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    // Starts as an empty rectangle. Uniting it with each dark pixel builds the bounding box of all
    // ink.
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Any pixel darker than mid grey counts as ink, which ignores light anti-aliasing at
            // glyph edges.
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    // The report starts at the half-inch margin (a glyph's bearing and the first line's leading
    // after it) and stays inside the margins.
    const int margin = dpi / 2;
    // The left edge of the ink may lie between 35 and 36 + 9 = 45 pixels. This leaves room for a
    // glyph's side bearing.
    QVERIFY2(ink.left() >= margin - 1 && ink.left() <= margin + dpi / 8,
             qPrintable(QString::number(ink.left())));
    // The top edge of the ink may lie between 35 and 36 + 24 = 60 pixels. This leaves room for the
    // first line's leading above the first glyph.
    QVERIFY2(ink.top() >= margin - 1 && ink.top() <= margin + dpi / 3,
             qPrintable(QString::number(ink.top())));
    // The right and bottom ink must stay at least 36 pixels from the page edges.
    QVERIFY(ink.right() <= page.width() - margin && ink.bottom() <= page.height() - margin);
}

void TestCliEdit::reportFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << QStringList{ "@missing", "-o", "%r.html" } << 1
                                  << "no such file";
    QTest::newRow("511 bytes") << QStringList{ "@short", "-o", "%r.html" } << 1 << "only 511 of";
    QTest::newRow("wrong header") << QStringList{ "@device", "-o", "%r.html" } << 1
                                  << "Wrong device file!";
    QTest::newRow("unwritable output")
            << QStringList{ "@good", "-o", "%no-such-folder/r.pdf" } << 1 << "no-such-folder";
    // Without -o, report refuses with exit code 2. Output errors and file errors use 1.
    QTest::newRow("no output") << QStringList{ "@good" } << 2 << "report needs -o OUT";
    QTest::newRow("unknown format")
            << QStringList{ "@good", "-o", "%r.txt" } << 2 << "OUT must end in .html or .pdf";
    // "it" is not among the accepted languages, and the message lists the four codes and the name
    // forms.
    QTest::newRow("unknown language")
            << QStringList{ "@good", "--language", "it", "-o", "%r.html" } << 2
            << "--language takes en, de, fr or es (or the language's own or English name), not "
               "\"it\"";
}

// Every refusal must leave standard output empty and create no report file.
void TestCliEdit::reportFailures()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    const Result r = runTool(QStringList{ QStringLiteral("report") } + expand(args));
    QCOMPARE(r.exitCode, exitCode);
    verifyRefused(r, message);
    // Checks only the two names the rows use, and both must be absent after each refusal.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("r.html"))));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("r.txt"))));
}

QTEST_MAIN(TestCliEdit)
#include "tst_cli_edit.moc"
