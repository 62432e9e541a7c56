// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Editing the settings in the main window the way a user does.
#include "windowfixture.h"

#include "model/parameters.h"
#include "text/catalogue.h"

using namespace dunex;

// Each slot gets a fresh window from the fixture's start and stop, so parameter values and widget
// states never leak between tests.
class TestEditing : public QObject
{
    Q_OBJECT
    WindowFixture f;

private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void neverLocksSwitchLevelAndCountdown();
    void neverWithBarAtZeroRunsNoNestedHandler();
    void standbyTimeReChecksCountdown();
    void trackBarsWriteCodesAndTexts_data();
    void trackBarsWriteCodesAndTexts();
    void brightnessOffKeepsColour();
    void listsWriteCodes_data();
    void listsWriteCodes();
    void handlersWithoutCodeLabel();
    void checkBoxesWriteFlags();
    void modeChangeOrderAndHighlight();
    void expertModeKeepsHighlight();
    void languageSwitchKeepsSelections();
    void infoWindowFollowsLanguage();
    void infoButtonRaisesOneWindow();
};

void TestEditing::neverLocksSwitchLevelAndCountdown()
{
    f.pick("ComboBox1", 4); // 1h
    // setValue emits valueChanged the way a drag does; position 4 writes 65, and the tested
    // positions fit 5 + 15 × position (0→5, 2→35, 4→65).
    f.bar("TrackBar3")->setValue(4); // as a drag does
    QCOMPARE(f.params().SwitchLevel, quint8(65));
    QVERIFY(f.check("CheckBox1")->isChecked());

    // "Never" forces the switch-level bar to 0 and disables it, which writes code 5, and it
    // unchecks and disables the countdown box.
    f.pick("ComboBox1", 0); // never
    QCOMPARE(f.bar("TrackBar3")->value(), 0);
    QVERIFY(!f.bar("TrackBar3")->isEnabled());
    QCOMPARE(f.params().SwitchLevel, quint8(5));
    QCOMPARE(f.params().StandbyTime, quint8(0));
    QCOMPARE(f.label("Label3")->text(), QStringLiteral("xxxxx"));
    // The locked level reads "xxxxx" in grey, 0x80 in each channel.
    QCOMPARE(f.label("Label3")->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    QVERIFY(!f.check("CheckBox1")->isChecked());
    QVERIFY(!f.check("CheckBox1")->isEnabled());
    QCOMPARE(f.params().ShowCountdown, quint8(0));
    // Label44 shows the code the last handler wrote; here that is 0.
    QCOMPARE(f.label("Label44")->text(), QStringLiteral("0"));
}

void TestEditing::neverWithBarAtZeroRunsNoNestedHandler()
{
    f.pick("ComboBox1", 4);
    // Picking 1h leaves the bar at 0, so setting it to 0 again emits no valueChanged and the bar's
    // handler does not run.
    QCOMPARE(f.bar("TrackBar3")->value(), 0);
    // Assigned directly, so the test can tell whether any handler rewrote it.
    f.params().SwitchLevel = 80; // a value no handler wrote
    f.pick("ComboBox1", 0);
    QCOMPARE(f.params().SwitchLevel, quint8(80));
    QCOMPARE(f.label("Label44")->text(), QStringLiteral("0"));
    QVERIFY(!f.bar("TrackBar3")->isEnabled());
    QVERIFY(!f.check("CheckBox1")->isEnabled());
}

void TestEditing::standbyTimeReChecksCountdown()
{
    f.pick("ComboBox1", 4);
    // Index 4 writes standby code 12, enables the bar and turns the countdown on.
    QCOMPARE(f.params().StandbyTime, quint8(12));
    QCOMPARE(f.label("Label44")->text(), QStringLiteral("12"));
    QVERIFY(f.bar("TrackBar3")->isEnabled());
    QCOMPARE(f.params().ShowCountdown, quint8(1));
    QCOMPARE(f.label("Label3")->text(), QStringLiteral("10µWatt"));
    QCOMPARE(f.label("Label3")->palette().color(QPalette::WindowText), QColor(Qt::white));

    // Unchecking the countdown first lets the test show that moving the level turns it back on.
    f.click(f.check("CheckBox1"));
    QCOMPARE(f.params().ShowCountdown, quint8(0));
    // Two steps from 0 to position 2 give 5 + 2 × 15 = 35, shown as "1mWatt".
    QTest::keyClick(f.bar("TrackBar3"), Qt::Key_Right);
    QTest::keyClick(f.bar("TrackBar3"), Qt::Key_Right);
    QCOMPARE(f.params().SwitchLevel, quint8(35));
    QCOMPARE(f.label("Label3")->text(), QStringLiteral("1mWatt"));
    QVERIFY(f.check("CheckBox1")->isChecked());
    QCOMPARE(f.params().ShowCountdown, quint8(1));
}

// Columns: the bar, its text label, the position reached by keys from Home, the code written and
// the text shown.
void TestEditing::trackBarsWriteCodesAndTexts_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("fall back 0") << "TrackBar1"
                                 << "Label1" << 0 << 32 << "20";
    QTest::newRow("fall back 4") << "TrackBar1"
                                 << "Label1" << 4 << 6 << "100";
    // The peak-hold rows fit code = 5 × position and text = code / 10 with one decimal: 10 → 50 →
    // "5.0", 1 → 5 → "0.5".
    QTest::newRow("peak hold 10") << "TrackBar2"
                                  << "Label2" << 10 << 50 << "5.0";
    QTest::newRow("peak hold 1") << "TrackBar2"
                                 << "Label2" << 1 << 5 << "0.5";
}

void TestEditing::trackBarsWriteCodesAndTexts()
{
    QFETCH(QString, bar);
    QFETCH(QString, label);
    QFETCH(int, position);
    QFETCH(int, code);
    QFETCH(QString, text);
    QSlider *slider = f.bar(qPrintable(bar));
    // Starting at 5 makes Home always change the value, so even the position-0 row runs the
    // handler and updates the labels.
    slider->setValue(5);
    QTest::keyClick(slider, Qt::Key_Home);
    for (int i = 0; i < position; ++i)
        QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(f.label(qPrintable(label))->text(), text);
    QCOMPARE(f.label("Label44")->text(), QString::number(code));
    // TrackBar1 writes the fall-back speed; the only other bar in the rows writes the peak-hold
    // time.
    const quint8 value =
            bar == QLatin1String("TrackBar1") ? f.params().FallBackSpeed : f.params().PeakHoldTime;
    QCOMPARE(int(value), code);
}

void TestEditing::brightnessOffKeepsColour()
{
    f.pick("ColorBox1", 3);
    QCOMPARE(f.params().DisplayColor, quint8(3));
    f.pick("ComboBox6", 0); // off
    // Brightness off disables the colour list and shows index 0, yet the stored colour stays 3.
    QVERIFY(!f.combo("ColorBox1")->isEnabled());
    QCOMPARE(f.combo("ColorBox1")->currentIndex(), 0);
    QCOMPARE(f.params().DisplayColor, quint8(3));
    QCOMPARE(f.params().Brightness, quint8(0));
    QCOMPARE(f.label("Label44")->text(), QStringLiteral("0"));
    f.pick("ComboBox6", 1); // dark
    QVERIFY(f.combo("ColorBox1")->isEnabled());
    // Back at "dark", the list shows the stored colour again, whose item reads "Grün".
    QCOMPARE(f.combo("ColorBox1")->currentText(), QStringLiteral("Grün"));
    QCOMPARE(f.params().Brightness, quint8(40));
}

void TestEditing::listsWriteCodes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("index");
    // The offset is where the code lands in the image FillSDdata builds, so each row checks the
    // list index, the code and its place in the file.
    QTest::addColumn<int>("offset"); // where the parameter lands in a saved file
    QTest::addColumn<int>("code");
    QTest::newRow("on/off ---") << "ComboBox7" << 42 << 32 << 255;
    QTest::newRow("info Menu") << "ComboBox9" << 33 << 33 << 82;
    QTest::newRow("impedance 16") << "ComboBox5" << 4 << 30 << 16;
    QTest::newRow("text slow") << "ComboBox8" << 2 << 20 << 50;
    QTest::newRow("address 5") << "ComboBox3" << 5 << 17 << 5;
    QTest::newRow("standby 6h") << "ComboBox1" << 1 << 25 << 72;
    QTest::newRow("brightness medium") << "ComboBox6" << 2 << 18 << 80;
}

void TestEditing::listsWriteCodes()
{
    QFETCH(QString, box);
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(int, code);
    f.pick(qPrintable(box), index);
    // The image is built only here, so it must be filled after the pick before it is read.
    f.main()->FillSDdata();
    QCOMPARE(int(f.main()->deviceImage()[std::size_t(offset)]), code);
    QCOMPARE(f.label("Label44")->text(), QString::number(code));
}

// Some handlers write no code to Label44: after ComboBox8 sets it to 5, the power-on list, the
// colour list and both check boxes leave it unchanged.
void TestEditing::handlersWithoutCodeLabel()
{
    f.pick("ComboBox8", 0);
    const QString before = f.label("Label44")->text();
    QCOMPARE(before, QStringLiteral("5"));
    f.pick("ComboBox4", 2);
    QCOMPARE(f.params().PowerOnState, quint8(2));
    f.pick("ColorBox1", 5);
    QCOMPARE(f.params().DisplayColor, quint8(5));
    f.click(f.check("CheckBox2"));
    f.click(f.check("CheckBox3"));
    QCOMPARE(f.label("Label44")->text(), before);
}

void TestEditing::checkBoxesWriteFlags()
{
    QVERIFY(f.w<QWidget>("Image4")->isVisible());
    f.click(f.check("CheckBox2"));
    // CheckBox2 toggles the flag between 0 and 2 and swaps which of Image4 and Image2 is visible.
    QCOMPARE(f.params().ButtonLightOffFlag, quint8(2));
    QVERIFY(f.w<QWidget>("Image2")->isVisible());
    QVERIFY(!f.w<QWidget>("Image4")->isVisible());
    f.click(f.check("CheckBox2"));
    QCOMPARE(f.params().ButtonLightOffFlag, quint8(0));
    QVERIFY(f.w<QWidget>("Image4")->isVisible());

    // CheckBox3 starts checked; unchecked it writes 0, checked again 28.
    QVERIFY(f.check("CheckBox3")->isChecked());
    f.click(f.check("CheckBox3"));
    QCOMPARE(f.params().EmergencyStopFlags, quint8(0));
    f.click(f.check("CheckBox3"));
    QCOMPARE(f.params().EmergencyStopFlags, quint8(28));
}

void TestEditing::modeChangeOrderAndHighlight()
{
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    // Reads the background of one row of the info window, which marks the current mode.
    const auto rowBack = [&](int row) { return f.infoRow(row)->palette().color(QPalette::Window); };

    // Record which handlers ran, in order, through the mode they leave behind.
    QList<int> seen;
    // Only RadioButton1 and RadioButton5 are watched; each toggled signal appends the mode current
    // at that moment and then the button's digit.
    for (const char *name : { "RadioButton1", "RadioButton5" })
        connect(f.radio(name), &QRadioButton::toggled, this,
                [&, name] { seen << f.params().AmpMode << QByteArray(name).right(1).toInt(); });
    f.click(f.radio("RadioButton5"));
    // Pairs (1,1) then (4,5): when button 1's toggled signal arrived the mode was still 1, and by
    // button 5's it was already 4.
    QCOMPARE(seen, (QList<int>{ 1, 1, 4, 5 })); // button 1's handler ran first, button 5's last
    QCOMPARE(f.params().AmpMode, quint8(4));
    QCOMPARE(f.w<dunex::ui::Picture>("Image1")->picture(), QStringLiteral(":/img/mode4.svg"));
    QCOMPARE(rowBack(5), highlight);
    // Every row except the one for the chosen mode keeps the plain colour (64, 64, 80).
    for (int row : { 1, 2, 3, 4, 6 })
        QCOMPARE(rowBack(row), QColor(64, 64, 80));

    f.click(f.radio("RadioButton2"));
    QCOMPARE(f.params().AmpMode, quint8(6));
    QCOMPARE(f.w<dunex::ui::Picture>("Image1")->picture(), QStringLiteral(":/img/mode1.svg"));
    QCOMPARE(rowBack(2), highlight);
    QCOMPARE(rowBack(5), QColor(64, 64, 80));
}

void TestEditing::expertModeKeepsHighlight()
{
    // The expert button shows only after the double-click; choosing it writes mode 0 and clears
    // the picture, while row 4, marked for RadioButton4, stays highlighted.
    f.click(f.radio("RadioButton4"));
    f.main()->Image3DblClick();
    QVERIFY(f.radio("RadioButton7")->isVisible() && f.radio("RadioButton7")->isEnabled());
    f.click(f.radio("RadioButton7"));
    QCOMPARE(f.params().AmpMode, quint8(0));
    QVERIFY(f.w<dunex::ui::Picture>("Image1")->isEmpty());
    QCOMPARE(f.infoRow(4)->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Highlight));
}

void TestEditing::languageSwitchKeepsSelections()
{
    f.pick("ComboBox1", 1); // 6h
    auto *gb = f.w<QWidget>("ImageGB");
    auto *fr = f.w<QWidget>("ImageFR");
    f.click(fr);
    QCOMPARE(f.params().Language, quint8(2));
    // The language switch keeps the selected index and the stored code while the item texts
    // change.
    QCOMPARE(f.combo("ComboBox1")->currentIndex(), 1);
    QCOMPARE(f.combo("ComboBox1")->itemText(0), QStringLiteral("jamais"));
    QCOMPARE(f.params().StandbyTime, quint8(72));
    QCOMPARE(f.w<QGroupBox>("GroupBox4")->title(), QStringLiteral("Énergie"));
    QCOMPARE(f.w<QWidget>("SpeedButton3")->toolTip(), QStringLiteral("Enregister"));

    // The second click on the flag already selected must not add items again; every list's count
    // is then checked against its row in the Parameters table.
    f.click(gb);
    f.click(gb);
    for (const Parameter &row : Parameters) {
        if (row.control == Control::List)
            QCOMPARE(f.combo(row.object)->count(), valueCount(row));
    }
    QCOMPARE(f.combo("ComboBox7")->itemText(42), QStringLiteral("---"));
    QCOMPARE(f.combo("ColorBox1")->itemText(13), QStringLiteral("Demo"));
    // ColorBox1 has 14 items, and each must keep its icon after the texts are rebuilt.
    for (int i = 0; i < 14; ++i)
        QVERIFY(!f.combo("ColorBox1")->itemIcon(i).isNull());
    QCOMPARE(f.radio("RadioButton3")->text(), QStringLiteral("2 channel bridge mode "));
    QCOMPARE(f.combo("ComboBox3")->count(), 32);
    QCOMPARE(f.combo("ComboBox3")->itemText(20), QStringLiteral("20  CD player "));
    QCOMPARE(f.w<QWidget>("ImageFR")->toolTip(), QStringLiteral("français"));
    QCOMPARE(f.combo("ComboBox1")->currentIndex(), 1);
}

void TestEditing::infoWindowFollowsLanguage()
{
    // The window only borrows a raw pointer here; the fixture's InfoBox keeps ownership.
    auto *info = f.set->InfoBox.get();
    QVERIFY(!info->isVisible());
    const QStringList german{ "4 Kanal Modus",
                              "2 Kanal Modus Bi-Amping",
                              "2 Kanal Modus Brückenbetrieb",
                              "2 Kanal Modus Parallelbetrieb",
                              "1 Kanal Modus Parallelbetrieb",
                              "1 Kanal Modus Parallel-Brückenbetrieb" };
    // Rows are numbered from 1, so row r is compared with the list entry r − 1.
    for (int row = 1; row <= 6; ++row)
        QCOMPARE(f.infoRow(row)->text(), german.at(row - 1));
    f.click(f.w<QWidget>("ImageES"));
    QCOMPARE(f.infoRow(1)->text(), QStringLiteral("Modo 4 canal"));
    QCOMPARE(info->findChild<QLabel *>("Label0")->text(), QStringLiteral("Max Power Info"));
}

void TestEditing::infoButtonRaisesOneWindow()
{
    // The info window already exists, so raising it twice must add no top-level window, and the
    // main window stays enabled because the info window does not block it.
    const int before = QApplication::topLevelWidgets().size();
    f.click(f.w<QWidget>("SpeedButton1"));
    f.click(f.w<QWidget>("SpeedButton1"));
    QVERIFY(f.set->InfoBox->isVisible());
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
    QVERIFY(f.main()->isEnabled());
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
