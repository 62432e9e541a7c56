// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Drives the real dunex-ocf binary for the commands that change, compare and report device
// files, and holds its results against the editor's own window doing the same in this process.

#include "clitool.h"
#include "tests/support/images.h"

#include "model/devicefile.h"
#include "model/parameters.h"
#include "ui/common/picture.h"
#include "ui/main/dunexbox.h"
#include "ui/main/windowset.h"
#include "ui/report/printbox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace dunex;
using namespace dunex::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A refusal: nothing on standard output, the reason on standard error after the program's name.
void verifyRefused(const Result &r, const QString &reason)
{
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(QStringLiteral("dunex-ocf: ")), qPrintable(r.err));
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
}

// A standby time with a switch level and the countdown on.
QByteArray standbyBytes()
{
    ParameterSet params;
    params.SetDefaults();
    params.StandbyTime = 12;
    params.SwitchLevel = 50;
    params.ShowCountdown = 1;
    params.Brightness = 80;
    return imageBytes(FillSDdata(params));
}

// Codes no control offers, a foreign language byte and a foreign text field.
QByteArray oddBytes()
{
    ParameterSet params;
    params.SetDefaults();
    params.Language = 7;
    params.Brightness = 41;
    params.ExtraSetting1 = 200;
    params.RcInfoCommand = 255;
    QByteArray data = imageBytes(FillSDdata(params, "someone else"));
    data[200] = 'x';
    return data;
}

// The editor, offscreen, with a file loaded as at its start.
struct Window
{
    ui::WindowSet windows;

    explicit Window(const QString &path)
    {
        windows.DunexBox->show();
        if (windows.DunexBox->loaddata(path).outcome != ui::LoadResult::Loaded)
            qFatal("the window did not load %s", qPrintable(path));
    }

    template<typename T>
    T *find(const QString &name)
    {
        T *widget = windows.DunexBox->findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

    // A script of user actions, separated by spaces: "ComboBox6=1" picks an item, "TrackBar1=0"
    // moves a bar, "CheckBox3=0" clears a box, "RadioButton2" and "ImageFR" click; "Brightness:41"
    // stores a code the window cannot offer (what --raw does).
    void run(const QString &script)
    {
        for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = step.section(QRegularExpression(QStringLiteral("[=:]")), 0, 0);
            const int value = step.section(QRegularExpression(QStringLiteral("[=:]")), 1).toInt();
            if (step.contains(QLatin1Char(':'))) {
                ParameterSet &p = windows.DunexBox->params();
                if (name == QLatin1String("Brightness"))
                    p.Brightness = quint8(value);
                else if (name == QLatin1String("ExtraSetting1"))
                    p.ExtraSetting1 = quint8(value);
                else
                    qFatal("no raw step for %s", qPrintable(name));
            } else if (name.startsWith(QLatin1String("ComboBox"))
                       || name.startsWith(QLatin1String("ColorBox"))) {
                auto *box = find<QComboBox>(name);
                box->setCurrentIndex(value);
                Q_EMIT box->activated(value);
            } else if (name.startsWith(QLatin1String("TrackBar"))) {
                find<QSlider>(name)->setValue(value);
            } else if (name.startsWith(QLatin1String("CheckBox"))) {
                find<QCheckBox>(name)->setChecked(value != 0);
            } else if (name.startsWith(QLatin1String("RadioButton"))) {
                find<QAbstractButton>(name)->click();
            } else {
                Q_EMIT find<ui::Picture>(name)->clicked();
            }
        }
    }

    QByteArray save(const QString &path)
    {
        if (const QString error = windows.DunexBox->savedata(path); !error.isEmpty())
            qFatal("the window did not save: %s", qPrintable(error));
        return readAll(path);
    }

    QString report(int language)
    {
        if (language >= 0)
            run(QStringList{ "ImageGB", "ImageDE", "ImageFR", "ImageES" }.at(language));
        windows.PrintBox->fillpage();
        return windows.PrintBox->reportHtml();
    }
};

} // namespace

class TestCliEdit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void set_data();
    void set();
    void setOutputs();
    void setFailures_data();
    void setFailures();
    void diff_data();
    void diff();
    void reportHtml_data();
    void reportHtml();
    void reportPdf();
    void reportFailures_data();
    void reportFailures();

private:
    QString fixture(const QString &key) const
    {
        return m_dir.filePath(key + QStringLiteral(".ocf"));
    }
    // A fresh copy of a fixture to change.
    QString copyOf(const QString &key, const QString &name);
    // "@key" names a fixture, "%name" a file in the test's folder; other arguments stay.
    QStringList expand(QStringList args) const;

    QTemporaryDir m_dir;
};

void TestCliEdit::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QByteArray good = defaultImage();
    const std::pair<const char *, QByteArray> fixtures[] = {
        { "good", good },
        { "standby", standbyBytes() },
        { "odd", oddBytes() },
        { "other",
          withByte(withByte(good, offsetOf(&ParameterSet::Brightness), 40),
                   offsetOf(&ParameterSet::AmpMode), 6) },
        { "unnamed",
          withByte(withByte(withByte(good, offsetOf(&ParameterSet::Brightness), 41),
                            offsetOf(&ParameterSet::SpeakerImpedance), 9),
                   offsetOf(&ParameterSet::AmpMode), 9) },
        { "short", good.left(511) },
        { "device", withByte(good, 1, 4) },
    };
    for (const auto &[key, data] : fixtures) {
        QFile file(fixture(QString::fromLatin1(key)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(data), data.size());
    }
}

QString TestCliEdit::copyOf(const QString &key, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    if (!QFile::copy(fixture(key), path))
        qFatal("cannot copy %s", qPrintable(key));
    return path;
}

// "@key" is a fixture's path, "%name" a path in the scratch folder.
QStringList TestCliEdit::expand(QStringList args) const
{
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
    QTest::addColumn<QString>("window"); // the same change made in the window

    QTest::newRow("English value text")
            << "good" << QStringList{ "Brightness=dark" } << "ComboBox6=1";
    QTest::newRow("German value text, name and value in other cases")
            << "good" << QStringList{ "brightness=DUNKEL" } << "ComboBox6=1";
    QTest::newRow("code") << "good" << QStringList{ "Brightness=80" } << "ComboBox6=2";
    QTest::newRow("standby never also sets switch level and countdown")
            << "standby" << QStringList{ "StandbyTime=never" } << "ComboBox1=0";
    QTest::newRow("a standby time switches the countdown on")
            << "good" << QStringList{ "StandbyTime=1h" } << "ComboBox1=4";
    QTest::newRow("mode by a text with spaces")
            << "good" << QStringList{ "AmpMode=2 channel bi-amping" } << "RadioButton2";
    QTest::newRow("language like a flag click")
            << "good" << QStringList{ "Language=French" } << "ImageFR";
    QTest::newRow("a number that is only a value text")
            << "good" << QStringList{ "FallBackSpeed=20" } << "TrackBar1=0";
    QTest::newRow("text with unit and a Spanish no")
            << "standby" << QStringList{ "PeakHoldTime=1.5 sek", "EmergencyStopFlags=no" }
            << "TrackBar2=3 CheckBox3=0";
    QTest::newRow("in order: the colour, then the display off")
            << "good" << QStringList{ "DisplayColor=Rot", "Brightness=off" }
            << "ColorBox1=2 ComboBox6=0";
    QTest::newRow("switch level once standby is on")
            << "good" << QStringList{ "StandbyTime=30min", "SwitchLevel=1 Watt" }
            << "ComboBox1=5 TrackBar3=5";
    QTest::newRow("raw codes no list holds")
            << "good" << QStringList{ "--raw", "Brightness=41", "ExtraSetting1=200" }
            << "Brightness:41 ExtraSetting1:200";
    QTest::newRow("a foreign file is saved as the window saves it")
            << "odd" << QStringList{ "Rc5Address=5" } << "ComboBox3=5";
}

void TestCliEdit::set()
{
    QFETCH(QString, file);
    QFETCH(QStringList, changes);
    QFETCH(QString, window);

    const QString target = copyOf(file, QStringLiteral("set.ocf"));
    const Result r = runTool(QStringList{ QStringLiteral("set"), target } + changes);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QString());

    Window w(copyOf(file, QStringLiteral("window.ocf")));
    w.run(window);
    const QByteArray expected = w.save(m_dir.filePath(QStringLiteral("window-saved.ocf")));
    QCOMPARE(readAll(target).toHex(' '), expected.toHex(' '));
    QVERIFY(readAll(target) != readAll(fixture(file)));
}

void TestCliEdit::setOutputs()
{
    const QString source = copyOf(QStringLiteral("good"), QStringLiteral("source.ocf"));
    const QByteArray before = readAll(source);

    const QString other = m_dir.filePath(QStringLiteral("other-out.ocf"));
    Result r = runTool({ QStringLiteral("set"), source, QStringLiteral("Brightness=dark"),
                         QStringLiteral("--output"), other });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readAll(source), before);
    const QByteArray changed = readAll(other);
    QCOMPARE(changed.size(), DeviceImageSize);
    QCOMPARE(quint8(changed[offsetOf(&ParameterSet::Brightness)]), quint8(40));

    r = runTool({ QStringLiteral("set"), source, QStringLiteral("Brightness=dark"),
                  QStringLiteral("-o"), QStringLiteral("-") });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.rawOut, changed);
    QCOMPARE(readAll(source), before);
}

void TestCliEdit::setFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("args"); // after "set FILE"
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // part of the one error line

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
            << "good" << QStringList{ "Rc5Address=-1" } << 2 << "out of range";
    QTest::newRow("code no list holds, without --raw")
            << "good" << QStringList{ "Brightness=41" } << 2 << "(--raw writes it anyway)";
    QTest::newRow("expert setting without --raw")
            << "good" << QStringList{ "ExtraSetting2=3" } << 2 << "give a code 0..255 with --raw";
    QTest::newRow("control the window disables")
            << "good" << QStringList{ "SwitchLevel=1 Watt" } << 1
            << "SwitchLevel=1 Watt: the window does not allow this change now";
    QTest::newRow("no value") << "good" << QStringList{ "Brightness" } << 2
                              << "expected NAME=VALUE";
    QTest::newRow("a good change before a bad one")
            << "good" << QStringList{ "Brightness=dark", "Colour=Red" } << 2 << "Colour=Red";
    QTest::newRow("unwritable output")
            << "good" << QStringList{ "Brightness=dark", "-o", "%no-such-folder/out.ocf" } << 1
            << "no-such-folder";
    QTest::newRow("output is a folder")
            << "good" << QStringList{ "Brightness=dark", "-o", "%" } << 1 << m_dir.path();
    QTest::newRow("no change given")
            << "good" << QStringList{} << 2 << "set needs a file and at least one NAME=VALUE";
    QTest::newRow("unknown option")
            << "good" << QStringList{ "--frob", "Brightness=dark" } << 2 << "Unknown option 'frob'";
}

void TestCliEdit::setFailures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    const QString target = m_dir.filePath(QStringLiteral("failing.ocf"));
    QFile::remove(target);
    if (QFileInfo::exists(fixture(file)))
        QVERIFY(QFile::copy(fixture(file), target));
    const QByteArray before = readAll(target);

    const Result r = runTool(QStringList{ QStringLiteral("set"), target } + expand(args));
    QCOMPARE(r.exitCode, exitCode);
    verifyRefused(r, message);
    if (QTest::currentTestFailed())
        return;
    if (exitCode == 1)
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    // Nothing changed, nothing left behind.
    QCOMPARE(readAll(target), before);
    QCOMPARE(QFileInfo::exists(target), !before.isEmpty());
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no-such-folder"))));
}

void TestCliEdit::diff_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines"); // standard output; for errors the part of stderr

    QTest::newRow("equal") << QStringList{ "@good", "@good" } << 0 << QStringList{};
    QTest::newRow("different") << QStringList{ "@good", "@other" } << 1
                               << QStringList{ "AmpMode: 1 4 channel mode -> 6 2 channel bi-amping",
                                               "Brightness: 160 bright -> 40 dark" };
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
    args = expand(args);

    const Result r = runTool(QStringList{ QStringLiteral("diff") } + args);
    QCOMPARE(r.exitCode, exitCode);
    if (exitCode == 2) {
        verifyRefused(r, lines.first());
        return;
    }
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);

    // The same as JSON.
    const Result j =
            runTool(QStringList{ QStringLiteral("diff"), QStringLiteral("--json") } + args);
    QCOMPARE(j.exitCode, exitCode);
    const QJsonObject doc = QJsonDocument::fromJson(j.out.toUtf8()).object();
    QCOMPARE(doc.value(QStringLiteral("equal")).toBool(), exitCode == 0);
    QStringList fromJson;
    for (const QJsonValue &v : doc.value(QStringLiteral("differences")).toArray()) {
        const QJsonObject d = v.toObject();
        const auto side = [&d](const char *key) -> QString {
            const QJsonObject s = d.value(QLatin1String(key)).toObject();
            const int code = s.value(QStringLiteral("code")).toInt();
            // A code without a value is null in JSON, its code beside it.
            const QJsonValue value = s.value(QStringLiteral("value"));
            return QString::number(code) + QLatin1Char(' ')
                    + (value.isNull() ? QStringLiteral("unknown code %1").arg(code)
                                      : value.toString());
        };
        fromJson << d.value(QStringLiteral("name")).toString() + QStringLiteral(": ") + side("a")
                        + QStringLiteral(" -> ") + side("b");
    }
    QCOMPARE(fromJson, lines);
}

void TestCliEdit::reportHtml_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("language"); // empty: the file's
    QTest::addColumn<int>("flag"); // the same in the window; -1: none
    QTest::addColumn<QString>("output"); // "-" or a file name
    QTest::addColumn<QString>("warnings"); // standard error

    QTest::newRow("file's language, to a file") << "good"
                                                << "" << -1 << "report.html"
                                                << "";
    QTest::newRow("English, to standard output") << "standby"
                                                 << "en" << 0 << "-"
                                                 << "";
    QTest::newRow("French") << "other"
                            << "fr" << 2 << "report.html"
                            << "";
    QTest::newRow("Spanish, upper case code")
            << "odd"
            << "ES" << 3 << "report.HTML"
            << "dunex-ocf: warning: Brightness: code 41 has no list item; the report shows "
               "\"luminoso\"\n";
    QTest::newRow("codes no item names, each named")
            << "unnamed"
            << "en" << 0 << "report.html"
            << "dunex-ocf: warning: Brightness: code 41 has no list item; the report shows "
               "\"bright\"\n"
               "dunex-ocf: warning: SpeakerImpedance: code 9 has no list item; the report shows "
               "\" 8 Ohm\"\n"
               "dunex-ocf: warning: AmpMode: code 9 has no list item; the report shows \"9\"\n";
}

void TestCliEdit::reportHtml()
{
    QFETCH(QString, file);
    QFETCH(QString, language);
    QFETCH(int, flag);
    QFETCH(QString, output);
    QFETCH(QString, warnings);

    QStringList args{ QStringLiteral("report"), fixture(file), QStringLiteral("-o") };
    args << (output == QLatin1String("-") ? output : m_dir.filePath(output));
    if (!language.isEmpty())
        args << QStringLiteral("--language") << language;
    const Result r = runTool(args);
    QCOMPARE(r.err, warnings);
    QCOMPARE(r.exitCode, 0);
    const QByteArray html =
            output == QLatin1String("-") ? r.rawOut : readAll(m_dir.filePath(output));

    Window w(fixture(file));
    QCOMPARE(QString::fromUtf8(html), w.report(flag));
}

void TestCliEdit::reportPdf()
{
    const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
    const Result r = runTool({ QStringLiteral("report"), fixture(QStringLiteral("good")),
                               QStringLiteral("-o"), pdf });
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    const QByteArray data = readAll(pdf);
    QVERIFY(data.startsWith("%PDF-"));
    QCOMPARE(data.count("/Type /Page\n") + data.count("/Type /Page\r") + data.count("/Type /Page>")
                     + data.count("/Type /Page "),
             1);

    // The real page, rasterised: ink only inside the half-inch margins.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed; the page was not rasterised");
    const int dpi = 72;
    const Result raster = runProgram(pdftoppm,
                                     { QStringLiteral("-r"), QString::number(dpi),
                                       QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                       m_dir.filePath(QStringLiteral("page")) });
    QCOMPARE(raster.exitCode, 0);
    const QImage page(m_dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    // The report starts at the half-inch margin (a glyph's bearing and the first line's leading
    // after it) and stays inside the margins.
    const int margin = dpi / 2;
    QVERIFY2(ink.left() >= margin - 1 && ink.left() <= margin + dpi / 8,
             qPrintable(QString::number(ink.left())));
    QVERIFY2(ink.top() >= margin - 1 && ink.top() <= margin + dpi / 3,
             qPrintable(QString::number(ink.top())));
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
    QTest::newRow("no output") << QStringList{ "@good" } << 2 << "report needs -o OUT";
    QTest::newRow("unknown format")
            << QStringList{ "@good", "-o", "%r.txt" } << 2 << "OUT must end in .html or .pdf";
    QTest::newRow("unknown language") << QStringList{ "@good", "--language", "it", "-o", "%r.html" }
                                      << 2 << "--language takes en, de, fr or es, not \"it\"";
}

void TestCliEdit::reportFailures()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    const Result r = runTool(QStringList{ QStringLiteral("report") } + expand(args));
    QCOMPARE(r.exitCode, exitCode);
    verifyRefused(r, message);
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("r.html"))));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("r.txt"))));
}

QTEST_MAIN(TestCliEdit)
#include "tst_cli_edit.moc"
