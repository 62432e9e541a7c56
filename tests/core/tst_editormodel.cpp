// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The editing rules without a window: scripts of a user's and the program's actions, and what
// the saved file and every control hold afterwards.

#include "model/editormodel.h"
#include "tests/support/images.h"
#include "text/catalogue.h"

#include <QtTest>

#include <algorithm>
#include <numeric>

using namespace dunex;

namespace {

using P = ParameterSet;

// The row of a control's object name; the mode buttons answer to the parameter's name.
const Parameter *rowOf(const QString &object)
{
    // A row matches by its object name or by its parameter name, and the first match in Parameters
    // wins. nullptr means no match. The script actions use the result without a check, so every
    // target in a script must name an existing row.
    for (const Parameter &row : Parameters) {
        if ((row.object && object == QLatin1String(row.object))
            || object == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

// "offset=value,offset=value" applied to a byte array.
QByteArray withBytes(QByteArray data, const QString &changes)
{
    // Offsets and values are read as decimal; the value is cast to char, so 255 stores 0xFF. An
    // empty change string leaves the data as it was. Every offset must lie inside the data.
    for (const QString &change : changes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList pair = change.split(QLatin1Char('='));
        data[pair[0].toInt()] = char(pair[1].toInt());
    }
    return data;
}

// Runs a script of actions separated by ";" on a model. Each action is "name" or "name:argument";
// a "!" before it says the action must be refused. The rows that the mode buttons highlighted
// during the last action are kept in highlights.
struct Script
{
    // Members are built in declaration order, so state exists before model is built with it.
    EditorState state;
    EditorModel model{ state };
    QList<int> highlights;

    Script()
    {
        // Connected once, so every modeSelected emission during any action is appended to
        // highlights.
        QObject::connect(&model, &EditorModel::modeSelected,
                         [this](int row) { highlights << row; });
    }

    void run(const QString &script)
    {
        // For example, "!pick:ComboBox2=2" is parsed as refused, verb "pick", argument
        // "ComboBox2=2", target "ComboBox2" and value 2. "mode:6" has no '=', so value reads as 0
        // and selectMode uses the argument itself. For "load:18=160,19=4" the whole argument is
        // the list of byte changes.
        for (QString action : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            action = action.trimmed();
            const bool refused = action.startsWith(QLatin1Char('!'));
            if (refused)
                action.remove(0, 1);
            const QString verb = action.section(QLatin1Char(':'), 0, 0);
            const QString argument = action.section(QLatin1Char(':'), 1);
            const QString target = argument.section(QLatin1Char('='), 0, 0);
            const int value = argument.section(QLatin1Char('='), 1).toInt();
            // Cleared before each action, so the "highlights" expectation only sees rows from the
            // last action.
            highlights.clear();
            // Actions that return nothing count as done, so marking one of them with "!" always
            // fails the test.
            bool done = true;
            if (verb == QLatin1String("start")) { // no file on the command line
                model.start();
            } else if (verb == QLatin1String("startWith")) { // a file on the command line
                const DeviceImage image = imageOf(withBytes(defaultImage(), argument));
                model.start(QByteArrayView(image.data(), image.size()), QStringLiteral("a.ocf"));
            } else if (verb == QLatin1String("load")) {
                model.load(imageOf(withBytes(defaultImage(), argument)), QStringLiteral("b.ocf"));
            } else if (verb == QLatin1String("defaults")) {
                model.defaults();
            } else if (verb == QLatin1String("present")) {
                model.present();
            } else if (verb == QLatin1String("set")) { // a parameter written behind the controls
                // Written through the member pointer, bypassing the model: no rule runs and no
                // control changes. This lets rows set a value that the controls do not show.
                state.params.*rowOf(target)->member = quint8(value);
            } else if (verb == QLatin1String("pick")) {
                done = model.pick(*rowOf(target), value);
            } else if (verb == QLatin1String("move")) {
                done = model.move(*rowOf(target), value);
            } else if (verb == QLatin1String("check")) {
                done = model.check(*rowOf(target), value != 0);
            } else if (verb == QLatin1String("mode")) {
                done = model.selectMode(argument.toInt());
            } else if (verb == QLatin1String("flag")) {
                model.setLanguage(argument.toInt());
            } else if (verb == QLatin1String("expert")) {
                model.toggleExpert();
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
            }
            // Fails both ways: an action the model refused without a "!", or a "!" action it
            // accepted. QFAIL returns from run, so the remaining actions are skipped.
            if (done == refused)
                QFAIL(qPrintable(action
                                 + (refused ? QStringLiteral(" was not refused")
                                            : QStringLiteral(" was refused"))));
        }
    }

    // What one control or label shows, as the expectations write it.
    QString shown(const QString &what) const
    {
        // For example, "ComboBox1.count" splits into object "ComboBox1" and facet "count". A name
        // without a dot leaves the facet empty, and the selected value is shown.
        const QString object = what.section(QLatin1Char('.'), 0, 0);
        const QString facet = what.section(QLatin1Char('.'), 1);
        if (object == QLatin1String("Label44"))
            return model.codeLabel();
        if (object == QLatin1String("Image1"))
            return QString::number(model.schematic());
        if (object == QLatin1String("highlights")) {
            QStringList rows;
            for (int row : highlights)
                rows << QString::number(row);
            return rows.join(QLatin1Char(','));
        }
        if (object == QLatin1String("texts"))
            return QString::number(model.textLanguage());
        if (object == QLatin1String("Label3grey"))
            return QString::number(model.switchLevelGrey());
        // Value labels such as Label1 are matched before the controls, so they show the formatted
        // value of their row.
        for (const Parameter &row : Parameters) {
            if (row.valueLabel && object == QLatin1String(row.valueLabel))
                return model.valueText(row);
        }
        const Parameter *row = rowOf(object);
        // An unknown name returns a text that no expectation contains, so a misspelt name fails
        // the comparison instead of dereferencing a null row.
        if (!row)
            return QStringLiteral("no such control");
        const ControlView &view = model.view(*row);
        if (facet == QLatin1String("count"))
            return QString::number(model.itemCount(*row));
        // The item at the current position, in the language the texts are shown in. Position -1
        // reads as empty.
        if (facet == QLatin1String("text"))
            return listItem(row->values, model.textLanguage(), view.position);
        // A switch shows 1 or 0 from its check; any other control shows its position. " off" is
        // added when the control is disabled, as in "TrackBar3=0 off".
        const int value = row->control == Control::Switch ? int(view.checked) : view.position;
        return QString::number(value) + (view.enabled ? QString() : QStringLiteral(" off"));
    }
};

} // namespace

class TestEditorModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scripts_data();
    void scripts();
    void oddValueAtEveryOffset();
    void loads_data();
    void loads();
    void editsOfSeveral_data();
    void editsOfSeveral();
};

void TestEditorModel::scripts_data()
{
    // The bytes that differ from the factory-default file, as offset=value; what the controls
    // show, as control=value (a list's item, a bar's position, a box's 1 or 0, " off" when it is
    // disabled) separated by ";".
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("shown");

    // Before start the lists have no selection (-1), and the labels and the schematic keep their
    // layout placeholders.
    QTest::newRow("layout before the first showing")
            << "defaults"
            << ""
            << "ComboBox1=-1;ComboBox1.count=0;ComboBox3.count=32;ComboBox2.count=3;TrackBar3=3 "
               "off;"
               "CheckBox1=0 "
               "off;CheckBox3=0;AmpMode=-1;Label1=xxx;Label3=xxxxx;Label44=xxx;Image1=0";
    QTest::newRow("start without a file")
            << "start"
            << ""
            << "texts=1;ComboBox1=0;ComboBox1.text=nie;TrackBar3=0 off;Label3=xxxxx;Label3grey=1;"
               "CheckBox1=0 off;CheckBox2=0;CheckBox3=1;AmpMode=0;Image1=0;ComboBox6=3;ColorBox1=1;"
               "ColorBox1.text=Weiß;ComboBox8=1;TrackBar1=2;Label1=60;TrackBar2=5;Label2=2.5;"
               "ComboBox5=3;ComboBox4=1;ComboBox3=19;ComboBox7=12;ComboBox9=15;ComboBox2=-1;"
               "Label44=0;ComboBox7.count=43;ColorBox1.count=14;highlights=0";

    // Standby time and switch level.
    QTest::newRow("never moves the bar back and locks")
            << "start;pick:ComboBox1=4;move:TrackBar3=4;pick:ComboBox1=0"
            << ""
            << "TrackBar3=0 off;Label3=xxxxx;Label3grey=1;CheckBox1=0 off;Label44=0";
    // set writes the level without moving the bar, which stays at 0. Choosing "never" then leaves
    // byte 24 at 80, because the bar rule works from the bar's position.
    QTest::newRow("never with the bar at 0 runs no bar rule")
            << "start;pick:ComboBox1=4;set:SwitchLevel=80;pick:ComboBox1=0"
            << "24=80"
            << "TrackBar3=0 off;Label44=0;CheckBox1=0 off";
    // Item 4 stores standby code 12 at offset 25 and turns the countdown byte 26 on. Label44 shows
    // the code just written.
    QTest::newRow("1h unlocks and checks the countdown")
            << "start;pick:ComboBox1=4"
            << "25=12,26=1"
            << "TrackBar3=0;Label3=10µWatt;Label3grey=0;CheckBox1=1;Label44=12";
    QTest::newRow("a bar move checks the countdown again")
            << "start;pick:ComboBox1=4;check:CheckBox1=0;move:TrackBar3=2"
            << "24=35,25=12,26=1"
            << "Label3=1mWatt;CheckBox1=1;Label44=35";
    QTest::newRow("the countdown unchecked stays so") << "start;pick:ComboBox1=3;check:CheckBox1=0"
                                                      << "25=24,26=0"
                                                      << "CheckBox1=0;Label44=24";
    QTest::newRow("locked controls refuse a user")
            << "start;!move:TrackBar3=4;!check:CheckBox1=1;!pick:ComboBox2=2;!mode:6"
            << ""
            << "TrackBar3=0 off;CheckBox1=0 off";
    // Position 99 is clamped to the bar's last position, 10, which stores 50.
    QTest::newRow("a bar clamps its position") << "start;move:TrackBar2=99"
                                               << "23=50"
                                               << "TrackBar2=10;Label2=5.0;Label44=50";

    // The other bars and lists.
    QTest::newRow("fall back slowest") << "start;move:TrackBar1=0"
                                       << "22=32"
                                       << "Label1=20;Label44=32";
    QTest::newRow("fall back fastest") << "start;move:TrackBar1=4"
                                       << "22=6"
                                       << "Label1=100";
    QTest::newRow("on/off ---") << "start;pick:ComboBox7=42"
                                << "32=255"
                                << "Label44=255";
    QTest::newRow("info Menu") << "start;pick:ComboBox9=33"
                               << "33=82"
                               << "Label44=82";
    QTest::newRow("address 5") << "start;pick:ComboBox3=5"
                               << "17=5"
                               << "Label44=5";
    QTest::newRow("impedance 16") << "start;pick:ComboBox5=4"
                                  << "30=16"
                                  << "Label44=16";
    // These lists and switches do not update Label44, which keeps the 0 from start.
    QTest::newRow("lists without the code label")
            << "start;pick:ComboBox4=2;pick:ColorBox1=5;check:CheckBox2=1;check:CheckBox3=0"
            << "29=2,19=5,28=2"
            << "Label44=0;CheckBox2=1";
    // Before "expert", picking from ComboBox2 is refused (see "locked controls refuse a user");
    // after it, the pick is accepted.
    QTest::newRow("debug level once the expert controls show") << "start;expert;pick:ComboBox2=2"
                                                               << "15=2"
                                                               << "ComboBox2=2;Label44=2";

    // Brightness and colour.
    QTest::newRow("off keeps the colour") << "start;pick:ColorBox1=3;pick:ComboBox6=0"
                                          << "18=0,19=3"
                                          << "ColorBox1=0 off;Label44=0";
    QTest::newRow("dark shows the kept colour")
            << "start;pick:ColorBox1=3;pick:ComboBox6=0;pick:ComboBox6=1"
            << "18=40,19=3"
            << "ColorBox1=3;ColorBox1.text=Grün";
    // The loaded brightness of 160 is shown at position 3, yet the colour list stays disabled,
    // because a load presents the brightness without its rule.
    QTest::newRow("a load keeps the colour list locked")
            << "start;pick:ComboBox6=0;load:18=160,19=4"
            << "19=4"
            << "ColorBox1=4 off;ComboBox6=3";

    // Switches.
    QTest::newRow("emergency stop off and on") << "start;check:CheckBox3=0;check:CheckBox3=1"
                                               << ""
                                               << "CheckBox3=1";
    QTest::newRow("both flags") << "start;check:CheckBox2=1"
                                << "28=30"
                                << "CheckBox2=1";

    // Modes: the button that loses its check reports first.
    QTest::newRow("four channels to one") << "start;mode:4"
                                          << "48=4"
                                          << "AmpMode=4;Image1=4;highlights=0,4";
    QTest::newRow("bi-amping") << "start;mode:1"
                               << "48=6"
                               << "Image1=1;highlights=0,1";
    // Choosing mode 6 in expert view stores code 0 and leaves the schematic empty (-1). Only the
    // button that loses its check, row 3, is reported.
    QTest::newRow("expert keeps the highlight") << "start;expert;mode:3;mode:6"
                                                << "48=0"
                                                << "AmpMode=6;Image1=-1;highlights=3";
    QTest::newRow("presenting the checked mode runs nothing") << "start;mode:3;present"
                                                              << "48=3"
                                                              << "AmpMode=3;Image1=3;highlights=";

    // Language.
    QTest::newRow("a switch keeps the selection")
            << "start;pick:ComboBox1=1;flag:2"
            << "16=2,25=72,26=1"
            << "texts=2;ComboBox1=1;ComboBox1.text=6h;ComboBox1.count=8";
    QTest::newRow("a list without a selection keeps none")
            << "defaults;flag:2"
            << "16=2"
            << "texts=2;ComboBox4=-1;ComboBox4.count=3";
    QTest::newRow("the same flag twice") << "start;flag:0;flag:0"
                                         << "16=0"
                                         << "texts=0;ComboBox6.text=bright";

    // Presentation of a loaded file.
    QTest::newRow("standby keeps the countdown on") << "start;load:25=24,26=0"
                                                    << "25=24,26=1"
                                                    << "ComboBox1=3;CheckBox1=1;TrackBar3=0";
    // With standby at "never", the loaded level 50 is reset to the default, so byte 24 matches the
    // factory file.
    QTest::newRow("never resets the switch level") << "start;load:24=50"
                                                   << ""
                                                   << "TrackBar3=0 off;Label3=xxxxx";
    // 11 is not a fall-back code, yet the byte is kept. The bar stays at position 2.
    QTest::newRow("fall back 11 is kept") << "start;load:22=11"
                                          << "22=11"
                                          << "TrackBar1=2;Label1=60";
    QTest::newRow("address 40 is kept") << "start;load:17=40"
                                        << "17=40"
                                        << "ComboBox3=19";
    // 20 is beyond the 14 colour items, so the list falls back to item 1 and the byte follows it.
    QTest::newRow("colour 20 takes the selection") << "start;load:19=20"
                                                   << ""
                                                   << "ColorBox1=1";
    QTest::newRow("on/off 255") << "start;load:32=255"
                                << "32=255"
                                << "ComboBox7=42";
    QTest::newRow("expert mode checks the hidden button") << "start;load:48=0"
                                                          << "48=0"
                                                          << "AmpMode=6;Image1=-1;highlights=0";
    // 9 is no mode code: the checked button stays as it was and the byte is kept.
    QTest::newRow("mode 9 changes no button") << "start;load:48=9"
                                              << "48=9"
                                              << "AmpMode=0;Image1=0";
    QTest::newRow("emergency bits kept while checked") << "start;load:28=16"
                                                       << "28=16"
                                                       << "CheckBox3=1";
    // The box is checked again, and the byte returns to the default 28.
    QTest::newRow("emergency bits when unchecked") << "start;check:CheckBox3=0;load:28=16"
                                                   << ""
                                                   << "CheckBox3=1";
    QTest::newRow("a file's language") << "start;load:16=3"
                                       << "16=3"
                                       << "texts=3;ComboBox1.text=nunca";
    // 7 is not one of the four languages, so language 2 stays in force and is what gets saved.
    QTest::newRow("a foreign language keeps the one in force") << "start;flag:2;load:16=7"
                                                               << "16=2"
                                                               << "texts=2";
    // The loaded debug byte is kept in the parameters, while the list keeps showing item 2.
    QTest::newRow("debug level is not presented") << "start;expert;pick:ComboBox2=2;load:15=0"
                                                  << "15=0"
                                                  << "ComboBox2=2";

    // The start-up with a file: loaded while the controls are as laid out, then shown.
    QTest::newRow("start with partial emergency bits") << "startWith:28=4"
                                                       << ""
                                                       << "CheckBox3=1";
    QTest::newRow("start with peak hold 0") << "startWith:23=0"
                                            << "23=0"
                                            << "TrackBar2=0;Label2=0";
    QTest::newRow("start with standby and switch level")
            << "startWith:25=6,24=50"
            << "25=6,24=50,26=1"
            << "TrackBar3=3;Label3=10 mWatt;Label3grey=0;CheckBox1=1;Label44=6";
    QTest::newRow("start with a Spanish file") << "startWith:16=3"
                                               << "16=3"
                                               << "texts=3;ComboBox4.text=conectado";
}

// The whole saved image is compared as spaced hex, so a failure shows the differing offsets. Each
// expectation is rebuilt as "name=shown", so a failure names the control.
void TestEditorModel::scripts()
{
    QFETCH(QString, script);
    QFETCH(QString, bytes);
    QFETCH(QString, shown);
    Script s;
    s.run(script);
    // A QFAIL inside run only returns from run, so this check is what stops the test.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(imageBytes(FillSDdata(s.state.params)).toHex(' '),
             withBytes(defaultImage(), bytes).toHex(' '));
    for (const QString &expectation : shown.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString what = expectation.section(QLatin1Char('='), 0, 0);
        QCOMPARE(what + QLatin1Char('=') + s.shown(what), expectation);
    }
}

namespace {

bool isCode(std::span<const quint8> table, int v)
{
    return positionOfCode(table, quint8(v)).has_value();
}

// What a save right after loading the default file with one byte changed must write at that
// offset (and, for the standby time, at the countdown offset too).
QByteArray expectedAfterPresentation(int offset, int v)
{
    QByteArray out = defaultImage();
    int saved = v;
    switch (offset) {
    case offsetOf(&P::Language):
        // Codes 0 to 3 are languages; any other value keeps German, 1.
        saved = v < 4 ? v : 1;
        break; // a foreign language keeps German
    case offsetOf(&P::DisplayColor):
        // Values 0 to 13 are colour items; any other value falls back to item 1.
        saved = v < 14 ? v : 1;
        break; // the colour box keeps "White"
    case offsetOf(&P::SwitchLevel):
        // The default standby is "never". A level that is a switch-level code moves the bar, and
        // "never" then resets it to the default 5. A value that is not a code leaves the bar in
        // place and is kept: for example, 35 saves as 5 but 80 saves as 80.
        saved = isCode(SwitchLevelCodes, v) ? 5 : v;
        break; // "never" resets a moved bar
    case offsetOf(&P::StandbyTime):
        // A value that is not in the standby table leaves "never" selected and saves 0. A standby
        // code is kept, and the countdown byte is set to 1.
        saved = isCode(StandbyCodes, v) ? v : 0; // the list keeps "never"
        out[offsetOf(&P::ShowCountdown)] = char(saved ? 1 : 0); // a standby time turns it on
        break;
    case offsetOf(&P::ShowCountdown):
        // 0 or 1 saves 0, because standby is "never". Values from 2 upward are kept as loaded.
        saved = v <= 1 ? 0 : v;
        break; // "never" unchecks a box that showed it
    case offsetOf(&P::ButtonLightOffFlag):
        // For example, 0xFF keeps 2 + 28, giving 30, while 0x21 keeps nothing.
        saved = (v & 0x02) + (v & 0x1C);
        break; // unused flag bits are dropped
    default:
        break; // everything else is kept as loaded
    }
    out[offset] = char(saved);
    return out;
}

} // namespace

// Every byte at every parameter offset, loaded after the default file: what a save writes, and
// every list keeps its items and a selection within them.
void TestEditorModel::oddValueAtEveryOffset()
{
    // The two flags share offset 28, so offsets are collected once each. That way every byte value
    // is loaded only once per offset.
    QList<int> offsets;
    for (const Parameter &row : Parameters) {
        if (!offsets.contains(row.offset))
            offsets << row.offset;
    }
    for (int offset : offsets) {
        for (int v = 0; v < 256; ++v) {
            Script s;
            // "load:" with no changes loads the factory file first, so each case starts from a
            // presented default file rather than the start-up state.
            s.run(QStringLiteral("start;load:"));
            s.run(QStringLiteral("load:%1=%2").arg(offset).arg(v));
            const QByteArray saved = imageBytes(FillSDdata(s.state.params));
            // On a mismatch the message shows bytes 15 to 48, the region holding the parameters.
            if (saved != expectedAfterPresentation(offset, v))
                QFAIL(qPrintable(QStringLiteral("offset %1 value %2: saved %3")
                                         .arg(offset)
                                         .arg(v)
                                         .arg(QString::fromLatin1(saved.mid(15, 34).toHex(' ')))));
            // After any load, every list must keep its full item count and a position below it.
            // Non-expert lists must also have a selection; expert lists may show none (-1).
            for (const Parameter &row : Parameters) {
                if (row.control != Control::List)
                    continue;
                QCOMPARE(s.model.itemCount(row), valueCount(row));
                QVERIFY(s.model.view(row).position < valueCount(row));
                if (!row.expert)
                    QVERIFY(s.model.view(row).position >= 0);
            }
        }
    }
}

void TestEditorModel::loads_data()
{
    // The file as bytes that differ from the factory-default file (and how many bytes it has),
    // the language in force, and the outcome: a refusal's header fault and text, or the file
    // name the state takes.
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("header"); // HeaderStatus; Ok: loaded
    QTest::addColumn<QString>("message");

    // The file's language 0 replaces the 1 in force.
    QTest::newRow("good") << "16=0" << 512 << 1 << int(HeaderStatus::Ok) << "";
    QTest::newRow("longer than an image") << "" << 600 << 1 << int(HeaderStatus::Ok) << "";
    QTest::newRow("magic") << "0=0" << 512 << 1 << int(HeaderStatus::FileFaulty)
                           << "Datei fehlerhaft!";
    // With two faults in the header, the first-byte fault is reported, in English because language
    // 0 is in force.
    QTest::newRow("magic before device code")
            << "0=0,1=4" << 512 << 0 << int(HeaderStatus::FileFaulty) << "File faulty!";
    QTest::newRow("device code") << "1=4" << 512 << 2 << int(HeaderStatus::WrongDeviceFile)
                                 << "Fichier d´appareil incorrect!";
    QTest::newRow("version") << "2=2" << 512 << 3 << int(HeaderStatus::WrongVersion)
                             << "Número de versión incorrecto en el fichero!";
    // A 511-byte file is refused as faulty; readDeviceFile instead reports a short file as an I/O
    // error.
    QTest::newRow("one byte short")
            << "" << 511 << 1 << int(HeaderStatus::FileFaulty) << "Datei fehlerhaft!";
    QTest::newRow("empty") << "" << 0 << 0 << int(HeaderStatus::FileFaulty) << "File faulty!";
}

void TestEditorModel::loads()
{
    QFETCH(QString, bytes);
    QFETCH(int, size);
    QFETCH(int, language);
    QFETCH(int, header);
    QFETCH(QString, message);

    Script s;
    s.run(QStringLiteral("start;flag:%1").arg(language));
    const ParameterSet before = s.state.params;
    QByteArray file = withBytes(defaultImage(), bytes);
    // Sizes beyond the image are padded with 0xFF; truncate cuts shorter sizes.
    if (size > file.size())
        file.append(QByteArray(size - file.size(), char(0xFF)));
    file.truncate(size);
    const LoadOutcome outcome = s.model.load(file, QStringLiteral("x.ocf"));

    QCOMPARE(int(outcome.header), header);
    QCOMPARE(outcome.message, message);
    if (header == int(HeaderStatus::Ok)) {
        QCOMPARE(outcome.status, LoadOutcome::Loaded);
        QCOMPARE(s.state.ConfigFileName, QStringLiteral("x.ocf"));
        // Only the "good" row changes bytes, setting language 0. The other accepted row keeps the
        // default language 1.
        QCOMPARE(int(s.state.params.Language), bytes.isEmpty() ? 1 : 0); // the file's
        QCOMPARE(s.model.textLanguage(), bytes.isEmpty() ? 1 : 0);
    } else {
        QCOMPARE(outcome.status, LoadOutcome::Refused);
        // A refused load keeps the default file name and the parameters from before the load.
        QCOMPARE(s.state.ConfigFileName, QStringLiteral("Dunex.ocf"));
        QVERIFY(s.state.params == before);
    }
}

void TestEditorModel::editsOfSeveral_data()
{
    // The file the edit starts from (bytes that differ from the factory-default file), the
    // settings as name=code, raw or not, and the outcome: the bytes of the saved file that differ
    // from the factory default, and every parameter written as name:before>after, with the
    // setting that caused it in brackets. A refused edit names the refused setting and changes
    // nothing.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("changes");

    // All three are given together, so none of the changes is marked with a cause, and the
    // countdown stays 0.
    QTest::newRow("standby, level and countdown")
            << ""
            << "StandbyTime=12,SwitchLevel=35,ShowCountdown=0" << false << "24=35,25=12"
            << "SwitchLevel:5>35;StandbyTime:0>12;ShowCountdown:0>0";
    // The standby time alone lists SwitchLevel with StandbyTime as its cause, even though its
    // value stays 5.
    QTest::newRow("standby alone checks the countdown")
            << ""
            << "StandbyTime=12" << false << "25=12,26=1"
            << "SwitchLevel:5>5(StandbyTime);StandbyTime:0>12;ShowCountdown:0>1(StandbyTime)";
    QTest::newRow("never decides level and countdown")
            << "24=50,25=12,26=1"
            << "StandbyTime=0,Language=0" << false << "16=0"
            << "Language:1>0;SwitchLevel:50>5(StandbyTime);StandbyTime:12>0;"
               "ShowCountdown:1>0(StandbyTime)";
    // Outside raw mode, a level together with "never" is refused, and nothing is written.
    QTest::newRow("never refuses a level")
            << ""
            << "SwitchLevel=35,StandbyTime=0" << false << "refused SwitchLevel"
            << "";
    QTest::newRow("never and a level behind the bar")
            << ""
            << "SwitchLevel=35,StandbyTime=0" << true << "24=35"
            << "SwitchLevel:5>35;StandbyTime:0>0;ShowCountdown:0>0(StandbyTime)";
    // The colour is accepted although the file's display is off, because the same edit turns the
    // brightness on. This holds in every order.
    QTest::newRow("display on unlocks the colour")
            << "18=0"
            << "DisplayColor=3,Brightness=160" << false << "19=3"
            << "DisplayColor:1>3;Brightness:0>160";
    QTest::newRow("display off keeps the colour")
            << ""
            << "Brightness=0,DisplayColor=5" << false << "18=0,19=5"
            << "DisplayColor:1>5;Brightness:160>0";
    // A loaded file presents the brightness without its rule: the colour list stays open.
    QTest::newRow("colour of a file whose display is off")
            << "18=0"
            << "DisplayColor=5" << false << "18=0,19=5"
            << "DisplayColor:1>5";
    // Codes that no list item stands for are still written as given.
    QTest::newRow("codes no item stands for")
            << ""
            << "TextRemainTime=7,EmergencyStopFlags=4,ExtraSetting1=9" << false << "20=7,21=9,28=4"
            << "EmergencyStopFlags:28>4;TextRemainTime:25>7;ExtraSetting1:0>9";
    QTest::newRow("hidden expert list") << ""
                                        << "DebugLevel=2" << false << "15=2"
                                        << "DebugLevel:1>2";
    // Code 0 is refused unless raw is set.
    QTest::newRow("expert mode hidden") << ""
                                        << "AmpMode=0" << false << "refused AmpMode"
                                        << "";
    QTest::newRow("expert mode behind the buttons") << ""
                                                    << "AmpMode=0" << true << "48=0"
                                                    << "AmpMode:1>0";
    QTest::newRow("mode and language") << ""
                                       << "AmpMode=4,Language=3" << false << "16=3,48=4"
                                       << "AmpMode:1>4;Language:1>3";
    QTest::newRow("button light off") << ""
                                      << "ButtonLightOffFlag=2" << false << "28=30"
                                      << "ButtonLightOffFlag:0>2";
}

void TestEditorModel::editsOfSeveral()
{
    QFETCH(QString, file);
    QFETCH(QString, settings);
    QFETCH(bool, raw);
    QFETCH(QString, bytes);
    QFETCH(QString, changes);

    std::vector<Setting> edit;
    for (const QString &setting : settings.split(QLatin1Char(',')))
        edit.push_back({ rowOf(setting.section(QLatin1Char('='), 0, 0)),
                         quint8(setting.section(QLatin1Char('='), 1).toInt()) });
    // next_permutation visits every order only when it starts from the ascending sequence. iota
    // provides that: 0..n-1, so three settings give six runs.
    std::vector<std::size_t> order(edit.size());
    std::iota(order.begin(), order.end(), 0);

    // Every order of the same settings gives the same outcome.
    do {
        std::vector<Setting> ordered;
        for (std::size_t i : order)
            ordered.push_back(edit[i]);
        Script s;
        s.run(QStringLiteral("start"));
        QVERIFY(s.model.load(withBytes(defaultImage(), file), QStringLiteral("a.ocf")).status
                == LoadOutcome::Loaded);
        const ParameterSet before = s.state.params;
        // Kept to prove that a refused edit leaves every control as it was.
        const EditorModel::Snapshot shown = s.model.snapshot();
        const EditOutcome outcome = s.model.applySettings(ordered, raw);

        if (!outcome.applied) {
            // refused indexes the ordered list, so the refused name is the same in every order.
            QCOMPARE(QStringLiteral("refused ") + QLatin1String(ordered[outcome.refused].row->name),
                     bytes);
            QVERIFY(outcome.changes.empty());
            QVERIFY(s.state.params == before);
            QVERIFY(s.model.snapshot() == shown);
            continue;
        }
        QStringList written;
        for (const SettingChange &c : outcome.changes) {
            // For example, "ShowCountdown:0>1(StandbyTime)" is a change with its cause; a change
            // without a cause has no brackets.
            written << QStringLiteral("%1:%2>%3%4")
                               .arg(QLatin1String(c.row->name))
                               .arg(c.before)
                               .arg(c.after)
                               .arg(c.cause ? QStringLiteral("(%1)").arg(
                                            QLatin1String(c.cause->name))
                                            : QString());
        }
        // The list of changes must come out the same in every order, so its sequence does not
        // depend on the order of the settings.
        QCOMPARE(written.join(QLatin1Char(';')), changes);
        // The saved file differs from the factory default in these bytes only.
        const DeviceImage saved = FillSDdata(s.state.params);
        const DeviceImage factory = imageOf(defaultImage());
        QStringList differing;
        for (int i = 0; i < DeviceImageSize; ++i) {
            if (saved[std::size_t(i)] != factory[std::size_t(i)])
                differing << QStringLiteral("%1=%2").arg(i).arg(saved[std::size_t(i)]);
        }
        QCOMPARE(differing.join(QLatin1Char(',')), bytes);
        // Written into the file it came from, only these parameters change there.
        const DeviceImage from = imageOf(withBytes(defaultImage(), file));
        // The outcome is patched into the file the edit started from. Every parameter the outcome
        // does not name must keep its loaded value, including the two flags that share one byte.
        const DeviceImage patched = EditorModel::written(from, outcome);
        for (const Parameter &row : Parameters) {
            ParameterSet a, b;
            Filldata(from, a);
            Filldata(patched, b);
            const bool named =
                    std::any_of(outcome.changes.begin(), outcome.changes.end(),
                                [&row](const SettingChange &c) { return c.row == &row; });
            if (!named)
                QCOMPARE(b.*row.member, a.*row.member);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

QTEST_GUILESS_MAIN(TestEditorModel)
#include "tst_editormodel.moc"
