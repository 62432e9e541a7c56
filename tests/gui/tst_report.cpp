// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/report/report.h"

#include <QtTest>

using dunex::ui::ReportInputs;

// Registering ReportInputs as a metatype lets it serve as a QTest data column, so lines_data can
// hand whole input sets to lines through addColumn and QFETCH.
Q_DECLARE_METATYPE(ReportInputs)

namespace {

// The controls as the factory defaults leave them, English selected.
ReportInputs defaults()
{
    // Every field is set explicitly, so the default report never depends on how ReportInputs
    // initialises itself; defaultEnglishReport's expected text shows how each value reads, e.g.
    // brightness 3 as "bright" and ampMode 1 as "4 channel mode".
    ReportInputs in;
    in.language = 0;
    in.configFileName = QStringLiteral("Dunex.ocf");
    in.ampMode = 1;
    in.rc5Address = 19;
    in.onOffCommand = 12;
    in.brightness = 3;
    in.displayColor = 1;
    in.textRemain = 1;
    in.fallBack = 2;
    in.peakHold = 5;
    in.impedance = 3;
    in.standby = 0;
    // switchLevel only shows once standby is set: the "standby set" row, with standby 2, prints
    // "Switch level = 10 mWatt" from this value.
    in.switchLevel = 3;
    in.showCountdown = false;
    in.powerOnState = 1;
    return in;
}

// Builds on a fresh copy of the defaults and applies one change, so each data row differs from the
// factory state only in the fields its lambda names.
template<typename F>
ReportInputs with(F change)
{
    ReportInputs in = defaults();
    change(in);
    return in;
}

} // namespace

// Checks the generated HTML purely as a string, with no window or fixture, so only buildReportHtml
// itself is under test.
class TestReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultEnglishReport();
    void lines_data();
    void lines();
};

void TestReport::defaultEnglishReport()
{
    // Compared character for character: the head, font sizes, every <br> and even the double space
    // before "8 Ohm" must match exactly.
    const QString expected = QStringLiteral(
            "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" />"
            "</head><body><font size=\"5\">Dunex Configuration: Dunex.ocf<br></font>"
            "<br><font size=\"1\">"
            "<b>Remote Control: </b><br>RC5 code = 19<br>On/Off RC-Button = On/Off<br><br>"
            "<b>Display: </b><br>Brightness = bright<br>Color = White<br>"
            "Text remain time = medium<br><br>"
            "<b>VU Power indicator: </b><br>Fall back speed = 60 dB/sek<br>"
            "Peak Hold time = 2.5 sek<br>Speaker Impedance =  8 Ohm<br><br>"
            "<b>Energy: </b><br>Standby after = never<br>Show countdown = No<br>"
            "After power on = On<br><br>"
            "<b>Amplifier: </b><br>4 channel mode<br></body></html>");
    QCOMPARE(dunex::ui::buildReportHtml(defaults()), expected);
}

// One input changed from the defaults, and the piece of the report it must produce.
void TestReport::lines_data()
{
    QTest::addColumn<ReportInputs>("inputs");
    QTest::addColumn<QString>("piece");

    // A set standby adds ", Switch level = ..." to its line and then an empty line before the
    // countdown line; when standby is never or unselected, neither of these appears.
    QTest::newRow("standby set: switch-level tail, then an empty line")
            << with([](auto &in) { in.standby = 2; })
            << QStringLiteral("Standby after = 4h, Switch level = 10 mWatt<br><br>Show countdown");
    QTest::newRow("standby never: no tail")
            << defaults() << QStringLiteral("Standby after = never<br>Show countdown");
    QTest::newRow("expert mode") << with([](auto &in) { in.ampMode = 0; })
                                 << QStringLiteral("<b>Amplifier: </b><br>Expert mode<br></body>");
    QTest::newRow("bi-amping") << with([](auto &in) {
        in.ampMode = 6;
    }) << QStringLiteral("<b>Amplifier: </b><br>2 channel bi-amping<br></body>");
    // A mode code with no name, such as 9, appears as its bare number.
    QTest::newRow("mode code without a name shows the code")
            << with([](auto &in) { in.ampMode = 9; })
            << QStringLiteral("<b>Amplifier: </b><br>9<br></body>");
    QTest::newRow("address prints its index")
            << with([](auto &in) { in.rc5Address = 5; }) << QStringLiteral("RC5 code = 5<br>");
    QTest::newRow("German yes") << with([](auto &in) {
        in.language = 1;
        in.showCountdown = true;
    }) << QStringLiteral("Countdown anzeigen = Ja<br>Nach Strom an = Ein<br>");
    QTest::newRow("German no") << with([](auto &in) { in.language = 1; })
                               << QStringLiteral("Countdown anzeigen = Nein<br>");
    QTest::newRow("file name as stored")
            << with([](auto &in) { in.configFileName = QStringLiteral("/home/a b/x.ocf"); })
            << QStringLiteral("<font size=\"5\">Dunex Configuration: /home/a b/x.ocf<br></font>");
    // The file name is escaped as text, so "<" and ">" become entities and its own "&amp" becomes
    // "&amp;amp" instead of being read as markup.
    QTest::newRow("file name is text, not markup")
            << with([](auto &in) { in.configFileName = QStringLiteral("/tmp/<b>&amp.ocf"); })
            << QStringLiteral("Dunex Configuration: /tmp/&lt;b&gt;&amp;amp.ocf<br></font>");

    // Lists without a selection show an empty value.
    QTest::newRow("no address") << with([](auto &in) { in.rc5Address = -1; })
                                << QStringLiteral("RC5 code = <br>On/Off");
    QTest::newRow("no colour") << with([](auto &in) { in.displayColor = -1; })
                               << QStringLiteral("Color = <br>Text remain");
    // An index past the end of the colour list gives the same empty value as no selection (-1).
    QTest::newRow("colour index past the list") << with([](auto &in) { in.displayColor = 14; })
                                                << QStringLiteral("Color = <br>Text remain");
    QTest::newRow("no impedance") << with([](auto &in) { in.impedance = -1; })
                                  << QStringLiteral("Speaker Impedance = <br><br>");
    QTest::newRow("no standby: no tail either")
            << with([](auto &in) { in.standby = -1; })
            << QStringLiteral("Standby after = <br>Show countdown");
}

// Each row checks only its piece with contains, so the rest of the report may differ; the text is
// printed on failure.
void TestReport::lines()
{
    QFETCH(ReportInputs, inputs);
    QFETCH(QString, piece);
    const QString html = dunex::ui::buildReportHtml(inputs);
    QVERIFY2(html.contains(piece), qPrintable(html));
    // The report is built as a single line in every case, with no newline anywhere.
    QVERIFY(!html.contains(QLatin1Char('\n')));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
