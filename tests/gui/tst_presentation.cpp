// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Start-up, loading, saving, presentation of odd values, expert controls and colour scheme.
#include "windowfixture.h"

#include "text/catalogue.h"
#include "ui/common/look.h"

#include <sys/resource.h>

using namespace dunex;

namespace {

// Takes the image by value and overwrites each given offset with its value cut to a char, so {{0,
// 0xAE}} changes only the first byte; an empty list returns the image unchanged.
QByteArray withBytes(QByteArray image, std::initializer_list<std::pair<int, int>> bytes)
{
    for (const auto &[offset, value] : bytes)
        image[offset] = char(value);
    return image;
}

} // namespace

// Each test starts the main window through f and cleanup stops it again; dir holds every file that
// the tests write or load.
class TestPresentation : public QObject
{
    Q_OBJECT
    WindowFixture f;
    QTemporaryDir dir;

    // Writes data under name into dir and returns the path that the start arguments and the file
    // dialog answers use.
    QString file(const QString &name, const QByteArray &data) { return fileIn(dir, name, data); }

private Q_SLOTS:
    void cleanup() { f.stop(); }

    void startWithoutArguments();
    void startWithUnusableArgument_data();
    void startWithUnusableArgument();
    void startWithValidFile_data();
    void startWithValidFile();
    void startWithBadHeaderShowsGermanFirst();
    void loadErrorsChangeNothing_data();
    void loadErrorsChangeNothing();
    void presentationRewrites_data();
    void presentationRewrites();
    void oddCodesStayUnshown();
    void presentingTwiceEqualsOnce();
    void saveDialogProposal();
    void saveFailureIsReportedAndKeepsFile();
    void expertControlsToggle();
    void schemeToggle();
    void doubleClickOnControlDoesNotToggle();
    void colourListShowsSwatches();
};

void TestPresentation::startWithoutArguments()
{
    f.start();
    QCOMPARE(f.main()->windowTitle(), QStringLiteral("Orvel Dunex Configuration-Software"));
    QVERIFY(f.main()->isDarkScheme());
    QCOMPARE(f.main()->palette().color(QPalette::Window), QColor(64, 64, 80));
    // The German text that each list shows right after start-up without a file.
    const struct
    {
        const char *box;
        const char *text;
    } lists[] = { { "ComboBox6", "hell" },
                  { "ColorBox1", "Weiß" },
                  { "ComboBox8", "mittel" },
                  { "ComboBox5", " 8 Ohm" },
                  { "ComboBox1", "nie" },
                  { "ComboBox4", "Ein" },
                  { "ComboBox3", "19  Audio Pre-Amp" },
                  { "ComboBox7", "On/Off" },
                  { "ComboBox9", "Info" } };
    for (const auto &l : lists)
        QCOMPARE(f.combo(l.box)->currentText(), QString::fromUtf8(l.text));
    QCOMPARE(f.combo("ComboBox6")->palette().color(QPalette::Button), QColor(96, 96, 112));
    QCOMPARE(f.label("Label1")->text(), QStringLiteral("60"));
    QCOMPARE(f.label("Label2")->text(), QStringLiteral("2.5"));
    QCOMPARE(f.label("Label1")->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(f.label("StaticText1")->text(), QStringLiteral("dB/sek"));
    QCOMPARE(f.bar("TrackBar3")->value(), 0);
    QVERIFY(!f.bar("TrackBar3")->isEnabled());
    QCOMPARE(f.label("Label3")->text(), QStringLiteral("xxxxx"));
    QCOMPARE(f.label("Label3")->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    QVERIFY(!f.check("CheckBox1")->isChecked() && !f.check("CheckBox1")->isEnabled());
    QVERIFY(!f.check("CheckBox2")->isChecked());
    QVERIFY(f.check("CheckBox3")->isChecked());
    QVERIFY(f.radio("RadioButton1")->isChecked());
    QCOMPARE(f.w<ui::Picture>("Image1")->picture(), QStringLiteral(":/img/mode0.svg"));
    QCOMPARE(f.w<QGroupBox>("GroupBox3")->title(), QStringLiteral("Anzeige"));
    QCOMPARE(f.set->state.ConfigFileName, QStringLiteral("Dunex.ocf"));
    QCOMPARE(f.label("Label44")->text(), QStringLiteral("0"));
    // The application's focus widget is used when there is one; otherwise the window's own focus
    // widget is used, so the check holds even when the window is not active.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                         : f.main()->focusWidget()->objectName(),
             QStringLiteral("TrackBar1"));
    // The defaults survive presentation unchanged.
    f.main()->FillSDdata();
    // Presenting the defaults through FillSDdata must leave the device image byte for byte the
    // default image.
    QCOMPARE(imageBytes(f.main()->deviceImage()), defaultImage());
    QVERIFY(DialogAnswers::shown().empty());
}

// A missing file and an empty string are both unusable first arguments; the second argument is
// never read.
void TestPresentation::startWithUnusableArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("missing file") << dir.filePath(QStringLiteral("nothing.ocf"));
    QTest::newRow("empty argument") << QString();
}

void TestPresentation::startWithUnusableArgument()
{
    QFETCH(QString, argument);
    f.start({ argument, QStringLiteral("ignored") });
    // An unusable argument shows no message and leaves every parameter at its default.
    QVERIFY(DialogAnswers::shown().empty());
    QCOMPARE(f.main()->windowTitle(), ProgramTitle());
    ParameterSet p;
    p.SetDefaults();
    QCOMPARE(f.params(), p);
}

void TestPresentation::startWithValidFile_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("groupTitle");
    QTest::addColumn<QString>("standbyText");
    // Language 2 and language 3 each give their own group title, but both show standby time 24 as
    // "2h".
    QTest::newRow("french") << 2 << "Afficher"
                            << "2h";
    QTest::newRow("spanish") << 3 << "Pantalla"
                             << "2h";
}

void TestPresentation::startWithValidFile()
{
    QFETCH(int, language);
    QFETCH(QString, groupTitle);
    QFETCH(QString, standbyText);
    // The name holds a space and a non-ASCII letter, and the full path must reach the title and
    // ConfigFileName unchanged.
    const QString path = file(QStringLiteral("my settings ä.ocf"),
                              withParameters(defaultImage(),
                                             { { &ParameterSet::Language, language },
                                               { &ParameterSet::StandbyTime, 24 },
                                               { &ParameterSet::AmpMode, 3 } }));
    f.start({ path, QStringLiteral("second") });
    QVERIFY(DialogAnswers::shown().empty());
    // A loaded file adds " - " and its path to the program title.
    QCOMPARE(f.main()->windowTitle(), ProgramTitle() + QStringLiteral(" - ") + path);
    QCOMPARE(f.set->state.ConfigFileName, path);
    QCOMPARE(int(f.params().Language), language);
    QCOMPARE(f.w<QGroupBox>("GroupBox3")->title(), groupTitle);
    QCOMPARE(f.combo("ComboBox1")->currentText(), standbyText);
    // AmpMode 3 checks RadioButton4 and highlights info row 4 in the application's Highlight
    // colour.
    QVERIFY(f.radio("RadioButton4")->isChecked());
    QCOMPARE(f.infoRow(4)->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Highlight));
    // The info rows are written in the file's language: row 1 shows item 0 of ListModeNames for
    // that language.
    QCOMPARE(f.infoRow(1)->text(), listItem(ListModeNames, language, 0));
}

void TestPresentation::startWithBadHeaderShowsGermanFirst()
{
    // Byte 0 of an image with Language 0 is set to 0, which breaks the header.
    const QString path =
            file(QStringLiteral("bad.ocf"),
                 withBytes(defaultImageWith(&ParameterSet::Language, 0), { { 0, 0 } }));
    f.start({ path });
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(1));
    QCOMPARE(DialogAnswers::shown().front().title, QStringLiteral("ERROR"));
    // The message is German, and Language ends as 1, not the file's 0, because nothing of the file
    // is taken over.
    QCOMPARE(DialogAnswers::shown().front().text, QStringLiteral("Datei fehlerhaft!"));
    QCOMPARE(f.main()->windowTitle(), ProgramTitle());
    QCOMPARE(f.params().Language, quint8(1));
}

void TestPresentation::loadErrorsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("data"); // empty with isNull: a folder
    QTest::addColumn<QString>("kind"); // "error" box, or "report" of an I/O error
    QTest::addColumn<QString>("message");
    const QByteArray valid = defaultImage();
    QTest::newRow("wrong magic") << withBytes(valid, { { 0, 0xAE } }) << "error"
                                 << "File faulty!";
    QTest::newRow("wrong device") << withBytes(valid, { { 1, 4 } }) << "error"
                                  << "Wrong device file!";
    QTest::newRow("wrong version") << withBytes(valid, { { 2, 2 } }) << "error"
                                   << "File wrong version number!";
    // A 511-byte file, an empty file and a folder each give an I/O "report" whose text names the
    // path instead of a fixed message.
    QTest::newRow("511 bytes") << valid.left(511) << "report"
                               << "";
    QTest::newRow("0 bytes") << QByteArray("") << "report"
                             << "";
    QTest::newRow("a folder") << QByteArray() << "report"
                              << "";
}

void TestPresentation::loadErrorsChangeNothing()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    f.start();
    // The English flag and standby item 3 move the state away from the defaults, so a failed load
    // that reset anything would show in before and in the group title "Display".
    f.click(f.w<QWidget>("ImageGB"));
    f.pick("ComboBox1", 3);
    const ParameterSet before = f.params();
    QString path = dir.filePath(QStringLiteral("folder"));
    // A null data value stands for a folder: the folder is created and its path is offered to the
    // open dialog.
    if (data.isNull())
        QDir(dir.path()).mkpath(QStringLiteral("folder"));
    else
        path = file(QStringLiteral("in.ocf"), withBytes(data.isEmpty() ? data : data, {}));
    DialogAnswers::clearShown();
    DialogAnswers::setNextFileName(path);
    f.click(f.w<QWidget>("SpeedButton2"));
    // The open dialog itself counts as one shown entry, so exactly one message may follow it.
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(2)); // the open dialog, then one message
    const auto &shown = DialogAnswers::shown().back();
    QCOMPARE(shown.kind, kind);
    // With no fixed message given, the report must contain the path in native separators.
    if (!message.isEmpty())
        QCOMPARE(shown.text, message);
    else
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(path)), qPrintable(shown.text));
    QCOMPARE(f.params(), before);
    QCOMPARE(f.main()->windowTitle(), ProgramTitle());
    QCOMPARE(f.set->state.ConfigFileName, QStringLiteral("Dunex.ocf"));
    QCOMPARE(f.w<QGroupBox>("GroupBox3")->title(), QStringLiteral("Display"));
}

void TestPresentation::presentationRewrites_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("saved"); // what a save right after the load writes
    const QByteArray d = defaultImage();
    // Each row pairs a loaded image with what a save right after the load writes: standby 24 with
    // countdown 0 is saved with countdown 1.
    QTest::newRow("standby keeps countdown on") << withParameters(
            d, { { &ParameterSet::StandbyTime, 24 }, { &ParameterSet::ShowCountdown, 0 } })
                                                << withParameters(
                                                           d,
                                                           { { &ParameterSet::StandbyTime, 24 },
                                                             { &ParameterSet::ShowCountdown, 1 } });
    // Standby time 0 brings switch level 50 down to 5.
    QTest::newRow("never resets switch level")
            << withParameters(
                       d, { { &ParameterSet::StandbyTime, 0 }, { &ParameterSet::SwitchLevel, 50 } })
            << withParameters(
                       d, { { &ParameterSet::StandbyTime, 0 }, { &ParameterSet::SwitchLevel, 5 } });
    // Display colour 20 is replaced by the colour that is shown, which gives the default image.
    QTest::newRow("colour 20 takes the shown one")
            << withParameters(d, { { &ParameterSet::DisplayColor, 20 } }) << d;
    // Rows whose saved image equals the input check that presenting an odd code does not rewrite
    // it.
    QTest::newRow("fall back 11 kept")
            << withParameters(d, { { &ParameterSet::FallBackSpeed, 11 } })
            << withParameters(d, { { &ParameterSet::FallBackSpeed, 11 } });
    QTest::newRow("address 40 kept") << withParameters(d, { { &ParameterSet::Rc5Address, 40 } })
                                     << withParameters(d, { { &ParameterSet::Rc5Address, 40 } });
    QTest::newRow("emergency subset kept")
            << withParameters(d, { { &ParameterSet::EmergencyStopFlags, 4 } })
            << withParameters(d, { { &ParameterSet::EmergencyStopFlags, 4 } });
    QTest::newRow("amp mode 9 kept") << withParameters(d, { { &ParameterSet::AmpMode, 9 } })
                                     << withParameters(d, { { &ParameterSet::AmpMode, 9 } });
    QTest::newRow("extra settings kept") << withParameters(
            d, { { &ParameterSet::ExtraSetting1, 0x77 }, { &ParameterSet::ExtraSetting2, 0x99 } })
                                         << withParameters(
                                                    d,
                                                    { { &ParameterSet::ExtraSetting1, 0x77 },
                                                      { &ParameterSet::ExtraSetting2, 0x99 } });
    // Language 7 is saved as the language that is shown, the default one.
    QTest::newRow("language 7 keeps the shown one")
            << withParameters(d, { { &ParameterSet::Language, 7 } }) << d;
    // Stray bytes at offsets 5, 27, 40, 60, 70 and 300 are all saved as in the default image.
    QTest::newRow("junk replaced")
            << withBytes(d, { { 5, 9 }, { 27, 0 }, { 40, 1 }, { 60, 2 }, { 70, 3 }, { 300, 4 } })
            << d;
    QTest::newRow("amp mode 0 expert") << withParameters(d, { { &ParameterSet::AmpMode, 0 } })
                                       << withParameters(d, { { &ParameterSet::AmpMode, 0 } });
}

void TestPresentation::presentationRewrites()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, saved);
    f.start();
    const QString in = file(QStringLiteral("in.ocf"), input);
    const QString out = dir.filePath(QStringLiteral("out.ocf"));
    // The file is loaded through SpeedButton2 and then saved through SpeedButton3, each path being
    // given as the next dialog answer.
    DialogAnswers::setNextFileName(in);
    f.click(f.w<QWidget>("SpeedButton2"));
    DialogAnswers::setNextFileName(out);
    f.click(f.w<QWidget>("SpeedButton3"));
    const QByteArray written = readBytes(out);
    // The first 64 bytes are compared as spaced hex, so a failure shows which bytes differ; bytes
    // 64 to 95 are not compared, but the rest and the 512-byte size are.
    QCOMPARE(written.left(64).toHex(' '), saved.left(64).toHex(' '));
    QCOMPARE(written.mid(96), saved.mid(96));
    QCOMPARE(written.size(), 512);
}

void TestPresentation::oddCodesStayUnshown()
{
    f.start();
    // TrackBar1 is set to 4 before the odd fall-back speed 11 is presented, so the check below
    // shows that ParaSet leaves the bar and its label ("100") as they were.
    f.bar("TrackBar1")->setValue(4);
    ParameterSet &p = f.params();
    p.FallBackSpeed = 11;
    p.EmergencyStopFlags = 16;
    p.AmpMode = 0;
    f.main()->ParaSet();
    QCOMPARE(f.bar("TrackBar1")->value(), 4);
    QCOMPARE(f.label("Label1")->text(), QStringLiteral("100"));
    QCOMPARE(p.FallBackSpeed, quint8(11));
    QCOMPARE(p.EmergencyStopFlags, quint8(16)); // the box was already checked
    // AmpMode 0 checks RadioButton7 and empties the wiring diagram Image1, and no ordinary mode
    // radio stays checked.
    QVERIFY(f.radio("RadioButton7")->isChecked());
    for (const char *name : { "RadioButton1", "RadioButton2", "RadioButton6" })
        QVERIFY(!f.radio(name)->isChecked());
    QVERIFY(f.w<ui::Picture>("Image1")->isEmpty());

    // CheckBox3 starts checked, so this click unchecks it; presenting flags 16 again then checks
    // the box, which writes its code and gives 28.
    f.click(f.check("CheckBox3"));
    p.EmergencyStopFlags = 16;
    f.main()->ParaSet();
    QCOMPARE(p.EmergencyStopFlags, quint8(28)); // the box changed and wrote its code
}

// Odd and edge values are presented twice; the second ParaSet must change neither the parameters
// nor the report inputs.
void TestPresentation::presentingTwiceEqualsOnce()
{
    f.start();
    ParameterSet &p = f.params();
    p.StandbyTime = 3;
    p.ShowCountdown = 0;
    p.DisplayColor = 30;
    p.Brightness = 0;
    p.AmpMode = 5;
    p.Language = 2;
    f.main()->ParaSet();
    const ParameterSet once = p;
    const ui::ReportInputs shownOnce = f.main()->reportInputs();
    f.main()->ParaSet();
    QCOMPARE(p, once);
    const ui::ReportInputs shownTwice = f.main()->reportInputs();
    QCOMPARE(shownTwice.standby, shownOnce.standby);
    QCOMPARE(shownTwice.displayColor, shownOnce.displayColor);
    QCOMPARE(shownTwice.switchLevel, shownOnce.switchLevel);
    // StandbyTime 3 is shown as "15min".
    QCOMPARE(f.combo("ComboBox1")->currentText(), QStringLiteral("15min"));
}

void TestPresentation::saveDialogProposal()
{
    f.start();
    // An empty file name answers the dialog as cancelled, after which the preset and filter it was
    // offered are read back.
    DialogAnswers::setNextFileName(QString()); // cancel
    f.click(f.w<QWidget>("SpeedButton3"));
    QCOMPARE(DialogAnswers::lastSavePreset(), QStringLiteral("Dunex.ocf"));
    QCOMPARE(DialogAnswers::lastFilter(), QStringLiteral("Orvel Config File (*.ocf);;alle (*.*)"));

    const QString loaded = file(QStringLiteral("loaded.ocf"), defaultImage());
    DialogAnswers::setNextFileName(loaded);
    f.click(f.w<QWidget>("SpeedButton2"));
    const QString other = dir.filePath(QStringLiteral("other.ocf"));
    DialogAnswers::setNextFileName(other);
    f.click(f.w<QWidget>("SpeedButton3"));
    // After a load, the save dialog proposes the loaded path, even after saving elsewhere or
    // cancelling, and the title keeps showing the loaded file.
    QCOMPARE(DialogAnswers::lastSavePreset(), loaded);
    QCOMPARE(readBytes(other).size(), 512);
    DialogAnswers::setNextFileName(QString());
    f.click(f.w<QWidget>("SpeedButton3"));
    QCOMPARE(DialogAnswers::lastSavePreset(), loaded);
    QCOMPARE(f.main()->windowTitle(), ProgramTitle() + QStringLiteral(" - ") + loaded);
}

void TestPresentation::saveFailureIsReportedAndKeepsFile()
{
    f.start();
    // The target already holds 512 bytes of 0x33, which must survive the failed save.
    const QString path = file(QStringLiteral("keep.ocf"), QByteArray(512, char(0x33)));
    f.pick("ComboBox1", 2);
    const ParameterSet before = f.params();
    // The disk takes 100 bytes and no more: the process's file-size limit.
    dunex::reportFileSizeLimitAsError();
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Only the soft limit is lowered to 100 bytes; the hard limit stays, so the later setrlimit
    // can raise it back to the saved value.
    limited.rlim_cur = 100;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    DialogAnswers::setNextFileName(path);
    f.click(f.w<QWidget>("SpeedButton3"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(DialogAnswers::shown().back().kind, QStringLiteral("report"));
    QVERIFY(DialogAnswers::shown().back().text.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(readBytes(path), QByteArray(512, char(0x33)));
    QCOMPARE(f.params(), before);
    // A failed save keeps the parameters and the title, which names no file.
    QCOMPARE(f.main()->windowTitle(), ProgramTitle());
}

void TestPresentation::expertControlsToggle()
{
    f.start();
    // The controls that the spot shows and hides together.
    const char *names[] = { "ComboBox2", "Label44", "StaticText3", "RadioButton7" };
    // The unmarked spot answers only in the gaps at the display group's lower right corner:
    // beside it (towards the amplifier group) and below it (towards the remote-control group).
    const auto doubleClickAt = [this](QPoint at) {
        QWidget *target = f.main()->childAt(at);
        QVERIFY(target);
        QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(f.main(), at));
    };
    // Positions are in main-window coordinates; the double-click goes to whichever child lies
    // there.
    doubleClickAt(QPoint(380, 205)); // inside the display group: nothing
    for (const char *n : names)
        QVERIFY2(f.w<QWidget>(n)->isHidden(), n);
    // Just beside the group's corner the spot shows every expert control and enables RadioButton7.
    doubleClickAt(QPoint(389, 205));
    for (const char *n : names)
        QVERIFY2(f.w<QWidget>(n)->isVisible(), n);
    QVERIFY(f.radio("RadioButton7")->isEnabled());
    f.pick("ComboBox2", 2);
    QCOMPARE(f.params().DebugLevel, quint8(2));
    QCOMPARE(f.label("Label44")->text(), QStringLiteral("2"));
    // Just below the corner the spot hides the controls again, while the chosen debug level 2
    // stays in the parameters.
    doubleClickAt(QPoint(375, 213));
    for (const char *n : names)
        QVERIFY2(!f.w<QWidget>(n)->isVisible(), n);
    QVERIFY(!f.radio("RadioButton7")->isEnabled());
    QCOMPARE(f.params().DebugLevel, quint8(2));
    QVERIFY(f.main()->isDarkScheme()); // the spot is no part of the window's background
}

void TestPresentation::schemeToggle()
{
    f.start();
    // Brightness 0 disables the colour box; together with SpeedButton1Click and RadioButton3, this
    // state must come through both toggles unchanged.
    f.pick("ComboBox6", 0); // colour box disabled
    f.main()->SpeedButton1Click();
    f.click(f.radio("RadioButton3"));
    const ParameterSet before = f.params();
    // A double-click on the window's own background at 675,415 switches to the light scheme, in
    // which the window takes the application's Button colour.
    QTest::mouseDClick(f.main(), Qt::LeftButton, {}, QPoint(675, 415));
    QVERIFY(!f.main()->isDarkScheme());
    QCOMPARE(f.main()->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Button));
    // The focus is back on the mode clicked last, as a keyboard user left it.
    QCOMPARE(f.main()->focusWidget(), f.radio("RadioButton3"));
    // The scheme change leaves enabled states alone: the colour box and the switch-level bar stay
    // disabled.
    QVERIFY(!f.combo("ColorBox1")->isEnabled());
    QVERIFY(!f.bar("TrackBar3")->isEnabled());
    // Every label of the power table takes the plain scheme colours; no row stays highlighted.
    for (int i = 0; i <= 24; ++i) {
        // The InfoBox labels are named Label0 to Label24, which makes 25 labels to check.
        auto *label = f.set->InfoBox->findChild<QLabel *>(QStringLiteral("Label%1").arg(i));
        QCOMPARE(label->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));
    }
    // A second double-click at the same spot restores the dark scheme, the focus, every parameter
    // and the "xxxxx" of Label3.
    QTest::mouseDClick(f.main(), Qt::LeftButton, {}, QPoint(675, 415));
    QVERIFY(f.main()->isDarkScheme());
    QCOMPARE(f.main()->focusWidget(), f.radio("RadioButton3"));
    QCOMPARE(f.params(), before);
    QCOMPARE(f.label("Label3")->text(), QStringLiteral("xxxxx"));
}

void TestPresentation::doubleClickOnControlDoesNotToggle()
{
    f.start();
    // Double-clicks that land on a group box or on a label reach those widgets, not the window
    // background, so the scheme stays dark.
    QTest::mouseDClick(f.w<QGroupBox>("GroupBox4"), Qt::LeftButton, {}, QPoint(200, 100));
    QTest::mouseDClick(f.label("Label4"), Qt::LeftButton);
    QVERIFY(f.main()->isDarkScheme());
}

void TestPresentation::colourListShowsSwatches()
{
    f.start();
    auto *colours = qobject_cast<dunex::ui::DropDownList *>(f.combo("ColorBox1"));
    // Reads the centre pixel of an item's icon at the list's picture size.
    const auto swatch = [colours](int item) {
        const QImage image = colours->itemIcon(item).pixmap(colours->pictureSize()).toImage();
        return image.pixelColor(image.rect().center());
    };
    QCOMPARE(swatch(0), QColor(Qt::black)); // "Off"
    QCOMPARE(swatch(8), QColor(240, 128, 0)); // "Orange"
    QCOMPARE(swatch(12), QColor(128, 128, 240)); // "Softblue"
    // The "Demo" item has no colour of its own; its swatch takes the palette's Window colour.
    QCOMPARE(swatch(13), QApplication::palette().color(QPalette::Window)); // "Demo"
}

QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
