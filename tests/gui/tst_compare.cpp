// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The compare window against real files: the rows, marks and count it shows for literal file
// pairs, taking one row or all of them as steps of the history (couplings included, in both
// windows at once), the header checks of a load, a file changed on disk, and the window's
// language, scheme and keys.
#include "windowfixture.h"

#include "ui/main/comparebox.h"
#include "ui/main/history.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>

using namespace dunex;
using P = ParameterSet;
using Bytes = QList<QPair<int, int>>; // offset, byte

// Each test gets a fresh, active main window through WindowFixture in init and loses it in
// cleanup. Device files are written into a temporary directory as the factory image with chosen
// bytes replaced. compareWith and saved answer the next file dialog and trigger the main window's
// compare or Save As action, so every check goes through real files and the real menu actions.
// differing() flattens each visible, non-equal row into one string that the data tables spell out
// in full, while saved() writes under a fresh name on each call and returns the bytes, showing the
// exact effect of a take, an undo or a redo.
class TestCompare : public QObject
{
    Q_OBJECT
    WindowFixture f;
    // One directory serves every test of this object; files are rewritten by name, and each save
    // gets a new one.
    QTemporaryDir dir;

    // A device file: the factory defaults with some bytes replaced.
    QString file(const QString &name, const Bytes &bytes) const;
    // The box is looked up by object name on every call, so it is null until a compare has opened
    // the window.
    ui::TCompareBox *box() const
    {
        return f.main()->findChild<ui::TCompareBox *>(QStringLiteral("TCompareBox"));
    }
    QTableWidget *table() const { return box()->findChild<QTableWidget *>("CompareTable"); }
    // The rows that differ, "caption: this | other", each with its mark and its Take button
    // (in brackets while the window locks the control).
    QStringList differing() const;
    QString countText() const { return box()->findChild<QLabel *>("CountLabel")->text(); }
    void compareWith(const QString &path);
    QByteArray saved();

private Q_SLOTS:
    void init() { f.startActive(); }
    void cleanup() { f.stop(); }

    void rowsMarksAndCount_data();
    void rowsMarksAndCount();
    void takeUndoRedo_data();
    void takeUndoRedo();
    void headerFaultsAsALoad_data();
    void headerFaultsAsALoad();
    void fileChangedOnDiskIsReadAgain();
    void compareWithTheSavedFile();
    void languageSchemeAndEscape();
    void openedAtStart();
};

QString TestCompare::file(const QString &name, const Bytes &bytes) const
{
    // The defaults are copied, then each listed offset gets its byte: {18, 40} writes 40 at offset
    // 18, the brightness byte.
    QByteArray data = defaultImage();
    for (const auto &[offset, byte] : bytes)
        data[offset] = char(byte);
    return fileIn(dir, name, data);
}

QStringList TestCompare::differing() const
{
    QStringList rows;
    for (int r = 0; r < table()->rowCount(); ++r) {
        // Hidden rows belong to settings the main window is not showing, and they are skipped.
        if (table()->isRowHidden(r))
            continue;
        const QString mark = table()->item(r, 0)->text();
        auto *take = table()->cellWidget(r, 4)->findChild<QPushButton *>();
        const bool bold = table()->item(r, 1)->font().bold();
        // A row counts as differing when it has a mark, a visible Take button or a bold caption; a
        // row with none of these is equal and is left out.
        if (mark.isEmpty() && !take->isVisibleTo(box()) && !bold)
            continue;
        // The row reads: the mark, then " bold " or a single space, then "-" when there is no Take
        // button, else its text, in brackets when it is disabled; then the caption, this value and
        // the other one. For example: "≠ bold (Übernehmen): Schaltpegel: 10µWatt | 1mWatt".
        rows << mark + (bold ? QStringLiteral(" bold ") : QStringLiteral(" "))
                        + (!take->isVisibleTo(box()) ? QStringLiteral("-")
                                   : take->isEnabled()
                                   ? take->text()
                                   : QLatin1Char('(') + take->text() + QLatin1Char(')'))
                        + QStringLiteral(": ") + table()->item(r, 1)->text() + QStringLiteral(": ")
                        + table()->item(r, 2)->text() + QStringLiteral(" | ")
                        + table()->item(r, 3)->text();
    }
    return rows;
}

void TestCompare::compareWith(const QString &path)
{
    DialogAnswers::setNextFileName(path);
    f.main()->findChild<QAction *>(QStringLiteral("ActionCompareFile"))->trigger();
}

QByteArray TestCompare::saved()
{
    // The counter is static, so every call in any test writes a new file and never reads an
    // earlier save.
    static int n = 0;
    const QString path = dir.filePath(QStringLiteral("saved%1.ocf").arg(++n));
    DialogAnswers::setNextFileName(path);
    f.main()->findChild<QAction *>(QStringLiteral("ActionSaveAs"))->trigger();
    return readBytes(path);
}

void TestCompare::rowsMarksAndCount_data()
{
    QTest::addColumn<Bytes>("mine"); // loaded into the window (none: the factory settings)
    QTest::addColumn<Bytes>("other");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("count");
    // Offsets: 16 language, 17 RC-5 address, 18 brightness, 19 colour, 22 fall-back speed,
    // 24 switch level, 25 standby time, 26 countdown, 28 button light and emergency stop,
    // 15 debug level, 48 operating mode.
    QTest::newRow("equal") << Bytes{} << Bytes{} << QStringList{} << "Keine Unterschiede";
    // The other file's brightness is 40, while the window keeps the factory value.
    QTest::newRow("one difference")
            << Bytes{} << Bytes{ { 18, 40 } }
            << QStringList{ "≠ bold Übernehmen: Helligkeit: hell | dunkel" } << "1 Unterschied";
    // With standby never in the window, the switch level and countdown rows appear with their Take
    // buttons disabled, because the window locks those controls.
    QTest::newRow("a standby time and what it allows")
            << Bytes{} << Bytes{ { 25, 12 }, { 24, 35 }, { 26, 1 } }
            << QStringList{ "≠ bold Übernehmen: Standby nach: nie | 1h",
                            "≠ bold (Übernehmen): Schaltpegel: 10µWatt | 1mWatt",
                            "≠ bold (Übernehmen): Countdown anzeigen: Nein | Ja" }
            << "3 Unterschiede";
    // Values that are in no option list show as plain numbers in the other column.
    QTest::newRow("codes no list holds, as numbers")
            << Bytes{} << Bytes{ { 18, 50 }, { 22, 8 }, { 48, 9 }, { 17, 40 }, { 28, 4 } }
            << QStringList{ "≠ bold Übernehmen: Helligkeit: hell | 50",
                            "≠ bold Übernehmen: Rückfallgeschwindigkeit: 60 dB/sek | 8",
                            "≠ bold Übernehmen: Betriebsart: 4 Kanal Modus | 9",
                            "≠ bold Übernehmen: Notabschaltung: Ja | 4",
                            "≠ bold Übernehmen: RC5 Code: 19  Audio Pre-Amp | 40" }
            << "5 Unterschiede";
    // The window is in English (language 0), so the captions and the count are in English, and the
    // language row itself differs.
    QTest::newRow("in English, the language differing")
            << Bytes{ { 16, 0 } } << Bytes{ { 16, 1 }, { 48, 6 }, { 32, 32 } }
            << QStringList{ "≠ bold Take: Operating mode: 4 channel mode | 2 channel bi-amping",
                            "≠ bold Take: On/Off RC-Button: On/Off | ch+",
                            "≠ bold Take: Language: English | Deutsch" }
            << "3 differences";
    // Here the odd codes are in the loaded file, so they show as numbers in this file's column.
    QTest::newRow("an odd file loaded, compared with the defaults")
            << Bytes{ { 20, 7 }, { 29, 7 } } << Bytes{}
            << QStringList{ "≠ bold Übernehmen: Textverweilzeit: 7 | mittel",
                            "≠ bold Übernehmen: Nach Strom an: 7 | Ein" }
            << "2 Unterschiede";
}

void TestCompare::rowsMarksAndCount()
{
    QFETCH(Bytes, mine);
    QFETCH(Bytes, other);
    QFETCH(QStringList, rows);
    QFETCH(QString, count);
    // An empty mine keeps the factory settings. Otherwise the file is loaded through SpeedButton2,
    // with the next file name answered in advance.
    if (!mine.isEmpty()) {
        DialogAnswers::setNextFileName(file(QStringLiteral("mine.ocf"), mine));
        f.click(f.w<QWidget>("SpeedButton2"));
    }
    compareWith(file(QStringLiteral("other.ocf"), other));
    QVERIFY(box() && box()->isVisible());
    // The last dialog shown is the compare's file dialog.
    QVERIFY(DialogAnswers::shown().back().kind == QLatin1String("open"));
    QCOMPARE(differing(), rows);
    QCOMPARE(countText(), count);
    // Every setting the window shows has a row; the expert list only while it is shown.
    int shown = 0;
    for (int r = 0; r < table()->rowCount(); ++r)
        shown += table()->isRowHidden(r) ? 0 : 1;
    // 17 rows are visible, whatever differs.
    QCOMPARE(shown, 17);
    // Take all is enabled exactly when some row differs.
    QCOMPARE(box()->findChild<QPushButton *>("TakeAllButton")->isEnabled(), !rows.isEmpty());
    QCOMPARE(box()->windowTitle(),
             (f.params().Language == 0 ? QStringLiteral("Compare with ")
                                       : QStringLiteral("Vergleich mit "))
                     + QStringLiteral("other.ocf"));
}

void TestCompare::takeUndoRedo_data()
{
    QTest::addColumn<Bytes>("mine");
    QTest::addColumn<Bytes>("other");
    QTest::addColumn<QString>("take"); // the parameter of a row's Take button, or "all"
    QTest::addColumn<Bytes>("after"); // the bytes of mine that the take changes
    QTest::addColumn<QString>("shown"); // a control of the main window: "name text enabled"
    QTest::addColumn<QString>("count");
    QTest::newRow("one row") << Bytes{} << Bytes{ { 18, 40 } } << "Brightness"
                             << Bytes{ { 18, 40 } } << "ComboBox6 dunkel on"
                             << "Keine Unterschiede";
    // The window holds standby 12 with a switch level and the countdown set. Taking never from the
    // defaults also puts those two bytes back to their defaults.
    QTest::newRow("standby never takes the switch level and the countdown")
            << Bytes{ { 25, 12 }, { 24, 50 }, { 26, 1 } } << Bytes{} << "StandbyTime"
            << Bytes{ { 25, 0 }, { 24, 5 }, { 26, 0 } } << "TrackBar3 0 off"
            << "Keine Unterschiede";
    // Taking a standby time also sets the countdown byte to 1, which leaves the countdown row
    // differing.
    QTest::newRow("a standby time checks the countdown")
            << Bytes{} << Bytes{ { 25, 12 } } << "StandbyTime" << Bytes{ { 25, 12 }, { 26, 1 } }
            << "CheckBox1 1 on"
            << "1 Unterschied";
    QTest::newRow("all, odd codes as they are")
            << Bytes{}
            << Bytes{ { 25, 12 }, { 24, 35 }, { 26, 1 }, { 18, 50 }, { 48, 6 }, { 17, 40 } }
            << "all"
            << Bytes{ { 25, 12 }, { 24, 35 }, { 26, 1 }, { 18, 50 }, { 48, 6 }, { 17, 40 } }
            << "TrackBar3 2 on"
            << "Keine Unterschiede";
    // The other file holds a switch level that "never" locks: the window's rules keep it out.
    QTest::newRow("all, a locked control refused")
            << Bytes{ { 25, 12 }, { 24, 50 }, { 26, 1 } } << Bytes{ { 24, 35 } } << "all"
            << Bytes{ { 25, 0 }, { 24, 5 }, { 26, 0 } } << "TrackBar3 0 off"
            << "1 Unterschied";
    // Taking the language switches the window to German, which shows in ComboBox1 reading nie.
    QTest::newRow("the language") << Bytes{ { 16, 0 } } << Bytes{} << "Language"
                                  << Bytes{ { 16, 1 } } << "ComboBox1 nie on"
                                  << "Keine Unterschiede";
}

void TestCompare::takeUndoRedo()
{
    QFETCH(Bytes, mine);
    QFETCH(Bytes, other);
    QFETCH(QString, take);
    QFETCH(Bytes, after);
    QFETCH(QString, shown);
    QFETCH(QString, count);
    const QString minePath = file(QStringLiteral("mine.ocf"), mine);
    DialogAnswers::setNextFileName(minePath);
    f.click(f.w<QWidget>("SpeedButton2"));
    // before is the file as loaded, and expected applies after's bytes to it, so a take that
    // changes any byte not listed fails the save comparison.
    const QByteArray before = readBytes(minePath);
    QByteArray expected = before;
    for (const auto &[offset, byte] : after)
        expected[offset] = char(byte);
    compareWith(file(QStringLiteral("other.ocf"), other));
    const QStringList rowsBefore = differing();
    const QString countBefore = countText();

    QPushButton *button = box()->findChild<QPushButton *>(take == QLatin1String("all")
                                                                  ? QStringLiteral("TakeAllButton")
                                                                  : QStringLiteral("Take") + take);
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // One click makes one history step, even for Take all with its couplings.
    QCOMPARE(f.main()->history().count(), 1);
    QCOMPARE(saved(), expected);
    QCOMPARE(countText(), count);
    // Shown at once in the main window.
    const QStringList words = shown.split(QLatin1Char(' '));
    QWidget *control = f.w<QWidget>(qPrintable(words[0]));
    QString state;
    // The state depends on the kind of control: a combo box gives its text, a slider its value, a
    // check box 0 or 1.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        state = combo->currentText();
    else if (auto *bar = qobject_cast<QSlider *>(control))
        state = QString::number(bar->value());
    else if (auto *check = qobject_cast<QCheckBox *>(control))
        state = QString::number(check->isChecked());
    QCOMPARE(QStringList({ words[0], state, control->isEnabled() ? "on" : "off" }).join(' '),
             shown);
    const QStringList rowsAfter = differing();

    // Ctrl+Z undoes the take in both windows: the saved bytes, the rows and the count return to
    // what they were before. Ctrl+Y then restores the state after the take.
    QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(saved(), before);
    QCOMPARE(differing(), rowsBefore);
    QCOMPARE(countText(), countBefore);
    QTest::keyClick(f.main(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(saved(), expected);
    QCOMPARE(differing(), rowsAfter);
}

void TestCompare::headerFaultsAsALoad_data()
{
    QTest::addColumn<QByteArray>("data"); // empty: no such file
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // Each bad image differs from the defaults in one header byte, and the expected texts are
    // those a normal load shows.
    QByteArray faulty = defaultImage();
    faulty[0] = char(0xAE);
    QByteArray device = defaultImage();
    device[1] = 4;
    QByteArray version = defaultImage();
    version[2] = 2;
    QTest::newRow("first byte") << faulty << "error"
                                << "Datei fehlerhaft!";
    QTest::newRow("device code") << device << "error"
                                 << "Falsche Gerätedatei!";
    QTest::newRow("version") << version << "error"
                             << "Falsche Versionsnummer in Datei!";
    // A file cut to 100 of the 512 bytes.
    QTest::newRow("short") << defaultImage().left(100) << "report"
                           << "Die Datei enthält nur 100 der 512 Bytes einer Gerätedatei.";
    // A missing file has an empty message, so only the path check below applies.
    QTest::newRow("missing") << QByteArray() << "report"
                             << "";
}

// A refused file is reported as a load reports it; a compare window already open keeps its file.
void TestCompare::headerFaultsAsALoad()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // A good compare is opened first, so the test can check that it is kept.
    compareWith(file(QStringLiteral("good.ocf"), { { 18, 40 } }));
    QCOMPARE(countText(), QStringLiteral("1 Unterschied"));
    const QString path = data.isEmpty() ? dir.filePath(QStringLiteral("gone.ocf"))
                                        : fileIn(dir, QStringLiteral("bad.ocf"), data);
    DialogAnswers::clearShown();
    compareWith(path);
    // Two dialogs: the file dialog answered by setNextFileName, then the error or the report.
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(2));
    const DialogAnswers::Shown &shown = DialogAnswers::shown().back();
    QCOMPARE(shown.kind, kind);
    QVERIFY2(shown.text.contains(message), qPrintable(shown.text));
    if (kind == QLatin1String("report"))
        QVERIFY2(shown.text.contains(path), qPrintable(shown.text));
    // The compare window still shows good.ocf and its one difference.
    QCOMPARE(box()->file(), dir.filePath(QStringLiteral("good.ocf")));
    QCOMPARE(countText(), QStringLiteral("1 Unterschied"));
}

// The other file is read again when the compare window gets the focus: a change shows, a file
// that went wrong is reported once and the last good one stays.
void TestCompare::fileChangedOnDiskIsReadAgain()
{
    const QString other = file(QStringLiteral("other.ocf"), { { 18, 40 } });
    compareWith(other);
    QCOMPARE(countText(), QStringLiteral("1 Unterschied"));

    // Moving the focus to the main window and back gives the compare window a fresh activation,
    // and that is what makes it read the file again.
    const auto refocus = [this] {
        f.main()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), f.main());
        box()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), box());
    };
    // The other file now also holds standby 12, which makes two differences.
    QVERIFY(writeBytes(
            other,
            withParameters(defaultImage(), { { &P::Brightness, 40 }, { &P::StandbyTime, 12 } })));
    refocus();
    QCOMPARE(countText(), QStringLiteral("2 Unterschiede"));

    QByteArray faulty = defaultImage();
    faulty[1] = 9;
    QVERIFY(writeBytes(other, faulty));
    DialogAnswers::clearShown();
    // Two refocuses on the same bad file report it only once, and the count keeps the last good
    // read.
    refocus();
    refocus();
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(1));
    QCOMPARE(DialogAnswers::shown().front().text, QStringLiteral("Falsche Gerätedatei!"));
    QCOMPARE(countText(), QStringLiteral("2 Unterschiede"));
}

// The saved file as it is on disk now, after a load and after the window's own save.
void TestCompare::compareWithTheSavedFile()
{
    QAction *action = f.main()->findChild<QAction *>(QStringLiteral("ActionCompareSaved"));
    QVERIFY(!action->isEnabled()); // nothing loaded or saved yet
    const QString path = file(QStringLiteral("mine.ocf"), { { 17, 5 } });
    DialogAnswers::setNextFileName(path);
    f.click(f.w<QWidget>("SpeedButton2"));
    QVERIFY(action->isEnabled());
    // Entry 7 of ComboBox3 makes the window differ from the saved file in the RC5 code row.
    f.pick("ComboBox3", 7);
    action->trigger();
    QCOMPARE(box()->file(), path);
    QCOMPARE(differing(), QStringList{ "≠ bold Übernehmen: RC5 Code: 07  Experiment | 05  VCR 1" });
    f.main()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), f.main());
    DialogAnswers::clearShown();
    // Ctrl+S writes back to the same path, so on the next activation the compare reads the new
    // file and finds no differences.
    QTest::keyClick(f.main(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(DialogAnswers::shown().empty()); // written back without a dialog
    box()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), box());
    QCOMPARE(countText(), QStringLiteral("Keine Unterschiede"));
}

// The window speaks the interface language, takes the scheme's colours and closes with Escape.
void TestCompare::languageSchemeAndEscape()
{
    compareWith(file(QStringLiteral("other.ocf"), { { 25, 12 } }));
    // ImageFR switches to French. The window relabels at once, and the language row now differs as
    // well, which makes two differences.
    f.click(f.w<QWidget>("ImageFR"));
    QCOMPARE(countText(), QStringLiteral("2 différences"));
    QCOMPARE(table()->horizontalHeaderItem(1)->text(), QStringLiteral("Réglage"));
    QCOMPARE(box()->findChild<QPushButton *>("TakeAllButton")->text(),
             QStringLiteral("Tout reprendre"));
    QCOMPARE(differing(),
             QStringList({ "≠ bold Reprendre: Veille après: jamais | 1h",
                           "≠ bold Reprendre: Langue: Français | Deutsch" }));
    // The scheme's colours are the window background and the table base.
    QCOMPARE(box()->palette().color(QPalette::Window), QColor(64, 64, 80));
    QCOMPARE(table()->palette().color(QPalette::Base), QColor(96, 96, 112));
    // A double click on the main window switches the scheme off; the compare window then takes the
    // application palette's Button colour as its background.
    f.main()->FormDblClick();
    QCOMPARE(box()->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Button));
    QCOMPARE(table()->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Base));

    box()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), box());
    QTest::keyClick(box(), Qt::Key_Escape);
    QVERIFY(!box()->isVisible());
}

// dunex --compare OTHER FILE: the window opens with FILE loaded and the compare window beside it.
void TestCompare::openedAtStart()
{
    // The fixture's window is stopped, so that a new WindowSet can start with mine as its
    // command-line file.
    f.stop();
    const QString mine = file(QStringLiteral("mine.ocf"), { { 16, 0 }, { 17, 3 } });
    const QString other = file(QStringLiteral("other.ocf"), { { 16, 0 }, { 17, 4 } });
    f.set = std::make_unique<ui::WindowSet>(QStringList{ QStringLiteral("dunex"), mine });
    // setStartupCompare is called before show, so the compare window opens together with the main
    // window.
    f.main()->setStartupCompare(other);
    f.main()->show();
    QVERIFY(box() && box()->isVisible());
    // Both files are English (byte 16 is 0), and they differ only in the RC5 code.
    QCOMPARE(differing(), QStringList{ "≠ bold Take: RC5 code: 03  Video VD | 04  Video LV" });
    // The focus starts on Take all.
    QCOMPARE(box()->focusWidget(), box()->findChild<QWidget *>("TakeAllButton"));
}

QTEST_MAIN(TestCompare)
#include "tst_compare.moc"
