// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Undo and redo of a user's edits, and the window menu that offers them with every command of
// the main window: one action is one step, its coupled changes included; undo brings back the
// saved bytes and everything the windows showed before, redo those of after.
#include "windowfixture.h"

#include "ui/main/history.h"

#include <QAction>
#include <QMenu>

using namespace dunex;

// Each test slot gets a freshly started window from init() and stops it in cleanup(), so every
// data row begins with an empty history. The step counts compared below rely on that.
class TestHistory : public QObject
{
    Q_OBJECT
    WindowFixture f;
    // One temporary directory serves the whole run. saved() numbers its files so that no save
    // reuses an earlier path, and loaded test files are written here too.
    QTemporaryDir dir;

    void act(const QString &action);
    QStringList shown() const;
    QByteArray saved();
    QMenu *openMenu(const QString &how);
    void chooseFromMenu(const QString &how, const char *action);

private Q_SLOTS:
    void init() { f.startActive(); }
    void cleanup() { f.stop(); }

    void undoAndRedoOneAction_data();
    void undoAndRedoOneAction();
    void loadStartsNewHistorySaveKeepsIt();
    void actionWithoutChangeKeepsRedo();
    void undoReachesAHundredStepsBack();
    void factorySettingsKeepTheFile();
    void undoGivesBackTheMarkedRow_data();
    void undoGivesBackTheMarkedRow();
    void menuItemsInEveryLanguage_data();
    void menuItemsInEveryLanguage();
    void menuRunsCommands_data();
    void menuRunsCommands();
};

// "verb object [arguments]": pick a list's item, press a key on a bar, drag a bar through
// positions in one go, click a box, button or flag, double-click a picture, or choose an item of
// the window menu.
void TestHistory::act(const QString &action)
{
    // Actions are split on single spaces, so no argument can contain a space. The fixture gets the
    // words first; when it returns true the action counts as done, and only drag and menu are
    // handled here.
    const QStringList words = action.split(QLatin1Char(' '));
    if (f.act(words))
        return;
    const QString &verb = words[0];
    // words.value(1) gives an empty string when the action has no object, so a bare verb does not
    // index past the list.
    const QByteArray object = words.value(1).toLatin1();
    // Holding the slider down across all the positions makes them one gesture. In "drag TrackBar2
    // 7 9 10" the positions 7, 9 and 10 pass while the bar is down, and undoAndRedoOneAction
    // expects exactly one new step from them.
    if (verb == QLatin1String("drag")) {
        QSlider *bar = f.bar(object.constData());
        bar->setSliderDown(true);
        for (const QString &position : words.mid(2))
            bar->setSliderPosition(position.toInt());
        bar->setSliderDown(false);
    } else if (verb == QLatin1String("menu")) {
        // Menu items chosen by act always go through Shift+F10 and the Down key. menuRunsCommands
        // covers the right click and the Menu key.
        chooseFromMenu(QStringLiteral("Shift+F10"), object.constData());
    } else {
        // QFAIL returns from act only, so the calling test goes on after an unknown action; the
        // failure is still recorded.
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
    }
}

// Everything the main window and the power table show, one line a control.
QStringList TestHistory::shown() const
{
    // The caption comes first, so a changed title, such as the file name after a load, counts as a
    // change of what is shown.
    QStringList lines{ f.main()->windowTitle() };
    // Every line starts with the object name and the enabled and visible state. Undo must
    // therefore give back locks and hidden controls, not only values.
    const auto state = [](QWidget *w) {
        return QStringLiteral("%1 %2 %3")
                .arg(w->objectName(), w->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"),
                     w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    };
    // A list's line joins its text, its index over its item count and its first item's text. A
    // list refilled with other items or in another language then differs even at the same index.
    for (QComboBox *box : f.main()->findChildren<QComboBox *>())
        lines << state(box) + QLatin1Char(' ') + box->currentText()
                        + QString::number(box->currentIndex()) + QLatin1Char('/')
                        + QString::number(box->count()) + box->itemText(0);
    for (QSlider *bar : f.main()->findChildren<QSlider *>())
        lines << state(bar) + QLatin1Char(' ') + QString::number(bar->value());
    // QAbstractButton covers check boxes, radio buttons and push buttons alike. The word "checked"
    // is added only when the button is checked.
    for (QAbstractButton *button : f.main()->findChildren<QAbstractButton *>())
        lines << state(button) + QLatin1Char(' ') + button->text()
                        + (button->isChecked() ? QStringLiteral(" checked") : QString());
    // A label's text colour is part of its line, so colour changes are compared too. A ui::Picture
    // adds its picture() as an extra line.
    for (QLabel *label : f.main()->findChildren<QLabel *>()) {
        lines << state(label) + QLatin1Char(' ') + label->text() + QLatin1Char(' ')
                        + label->palette().color(QPalette::WindowText).name();
        if (auto *picture = qobject_cast<ui::Picture *>(label))
            lines << picture->picture();
    }
    for (QGroupBox *group : f.main()->findChildren<QGroupBox *>())
        lines << state(group) + QLatin1Char(' ') + group->title();
    // The six power table rows are read through the fixture with their background colour. This is
    // where a marked row shows, and undoGivesBackTheMarkedRow relies on it.
    for (int row = 1; row <= 6; ++row)
        lines << f.infoRow(row)->text() + QLatin1Char(' ')
                        + f.infoRow(row)->palette().color(QPalette::Window).name();
    return lines;
}

// The bytes the save button writes now.
QByteArray TestHistory::saved()
{
    // The static counter is never reset, so calls across all tests write saved1.ocf, saved2.ocf
    // and so on. A read-back can never pick up bytes from an earlier save.
    static int count = 0;
    const QString path = dir.filePath(QStringLiteral("saved%1.ocf").arg(++count));
    // The next file dialog is answered with this path before the save button is clicked. The
    // returned bytes therefore come from the file the button wrote.
    DialogAnswers::setNextFileName(path);
    // Saving here must not alter the history; loadStartsNewHistorySaveKeepsIt checks that a save
    // keeps the steps. This is why undoAndRedoOneAction can save between its steps.
    f.click(f.w<QWidget>("SpeedButton3"));
    return readBytes(path);
}

// Opens the window menu by a key or a right click on the window's surface between the groups.
QMenu *TestHistory::openMenu(const QString &how)
{
    // The right click goes to the window handle at a fixed window point. chooseFromMenu then
    // checks the popup is WindowMenu, so a control moved under that point makes the test fail
    // there.
    if (how == QLatin1String("right click"))
        QTest::mouseClick(f.main()->windowHandle(), Qt::RightButton, {}, QPoint(389, 300));
    else if (how == QLatin1String("Menu"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    // The menu is taken from the application's active popup. nullptr comes back when no menu
    // opened or it never became exposed, and callers verify it.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu && !QTest::qWaitForWindowExposed(menu))
        return nullptr;
    return menu;
}

// Chooses an item: from the keyboard by Down from the top, or by a click.
void TestHistory::chooseFromMenu(const QString &how, const char *action)
{
    QMenu *menu = openMenu(how);
    QVERIFY2(menu, qPrintable(how));
    QCOMPARE(menu->objectName(), QStringLiteral("WindowMenu"));
    // The item is looked for among the menu's children first, then in the main window, since an
    // action shown in the menu need not be the menu's child.
    auto *item = menu->findChild<QAction *>(QLatin1String(action));
    if (!item)
        item = f.main()->findChild<QAction *>(QLatin1String(action));
    QVERIFY2(item, action);
    if (how == QLatin1String("right click")) {
        // A click goes to the centre of the item's rectangle inside the menu.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    } else {
        // The guard stops the Down presses after 20. An item that never becomes active then fails
        // the compare below instead of looping forever; the menus here hold 15 items.
        int guard = 0;
        do
            QTest::keyClick(menu, Qt::Key_Down);
        while (menu->activeAction() != item && ++guard < 20);
        QCOMPARE(menu->activeAction(), item);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    // Choosing an item must close the menu. QTRY_VERIFY polls, so a close that happens later
    // through the event loop still passes.
    QTRY_VERIFY(!menu->isVisible());
}

// Each row gives setup steps that reach a state, one action, a byte offset and that byte's value
// in the saved file before and after the action.
void TestHistory::undoAndRedoOneAction_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("offset"); // a byte of the device file the action changes
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    // Offsets: 16 language, 17 RC-5 address, 18 brightness, 22 fall-back speed, 23 peak hold,
    // 24 switch level, 25 standby time, 26 countdown, 28 button light and emergency stop,
    // 15 debug level, 48 operating mode.
    QTest::newRow("list") << QStringList{} << "pick ComboBox3 5" << 17 << 19 << 5;
    QTest::newRow("bar by key") << QStringList{} << "key TrackBar1 Right" << 22 << 10 << 7;
    QTest::newRow("one drag of a bar")
            << QStringList{} << "drag TrackBar2 7 9 10" << 23 << 25 << 50;
    // Byte 28 holds both the button light and the emergency stop. Both check box rows start from
    // 28 and differ only in the value after the click.
    QTest::newRow("check box") << QStringList{} << "click CheckBox3" << 28 << 28 << 0;
    QTest::newRow("button light and device picture")
            << QStringList{} << "click CheckBox2" << 28 << 28 << 30;
    // RadioButton2 in the setup makes the mode change start from a state the history already
    // recorded.
    QTest::newRow("mode and power table row")
            << QStringList{ "click RadioButton2" } << "click RadioButton4" << 48 << 6 << 3;
    QTest::newRow("language flag") << QStringList{} << "click ImageFR" << 16 << 1 << 2;
    // The double click on Image3 shows the expert controls and is no step of the history.
    // undoAndRedoOneAction takes it off the expected count.
    QTest::newRow("expert list") << QStringList{ "dblclick Image3" } << "pick ComboBox2 2" << 15
                                 << 1 << 2;
    QTest::newRow("expert mode") << QStringList{ "dblclick Image3" } << "click RadioButton7" << 48
                                 << 1 << 0;
    // 1h, switch level 1 Watt; "never" sends the switch level to 10µWatt and locks it and the
    // countdown.
    QTest::newRow("standby never takes the switch level")
            << QStringList{ "pick ComboBox1 4", "drag TrackBar3 5" } << "pick ComboBox1 0" << 24
            << 80 << 5;
    QTest::newRow("standby never takes the countdown")
            << QStringList{ "pick ComboBox1 4" } << "pick ComboBox1 0" << 26 << 1 << 0;
    // CheckBox1 in the setup clears the countdown, byte 26 becoming 0. Any standby time other than
    // "never" checks it again, turning 0 into 1.
    QTest::newRow("a standby time checks the countdown")
            << QStringList{ "pick ComboBox1 4", "click CheckBox1" } << "pick ComboBox1 2" << 26 << 0
            << 1;
    QTest::newRow("the switch level checks the countdown")
            << QStringList{ "pick ComboBox1 4", "click CheckBox1" } << "key TrackBar3 Right" << 26
            << 0 << 1;
    QTest::newRow("brightness off locks the colour")
            << QStringList{ "pick ColorBox1 3" } << "pick ComboBox6 0" << 18 << 160 << 0;
    QTest::newRow("brightness on frees the colour")
            << QStringList{ "pick ColorBox1 3", "pick ComboBox6 0" } << "pick ComboBox6 1" << 18
            << 0 << 40;
    // The setup changes language, standby time, mode, colour and brightness. The factory settings
    // then change all of them at once, and the row needs them back in a single undo.
    QTest::newRow("factory settings")
            << QStringList{ "click ImageES", "pick ComboBox1 4", "click RadioButton3",
                            "pick ColorBox1 5", "pick ComboBox6 0" }
            << "menu ActionFactorySettings" << 16 << 3 << 1;
}

void TestHistory::undoAndRedoOneAction()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, action);
    QFETCH(int, offset);
    QFETCH(int, before);
    QFETCH(int, after);
    // The setup steps are performed first; each counts as a history step unless it is the double
    // click on Image3.
    for (const QString &step : setup)
        act(step);
    const int steps = f.main()->history().count();
    // With setup {"dblclick Image3", "pick ComboBox2 2"} the expected count is 2 - 1 = 1.
    QCOMPARE(steps, setup.size() - (setup.contains(QStringLiteral("dblclick Image3")) ? 1 : 0));
    // The state before the action is captured both as shown controls and as saved bytes. Undo must
    // restore both.
    const QStringList shownBefore = shown();
    const QByteArray bytesBefore = saved();
    QCOMPARE(int(quint8(bytesBefore.at(offset))), before);

    act(action);
    // The action must add exactly one step, however many controls its couplings changed.
    QCOMPARE(f.main()->history().count(), steps + 1); // one step, the couplings included
    const QStringList shownAfter = shown();
    const QByteArray bytesAfter = saved();
    QCOMPARE(int(quint8(bytesAfter.at(offset))), after);

    // Ctrl+Z undoes and Ctrl+Shift+Z redoes. Below, Ctrl+Y is checked as a second redo key after
    // another undo.
    QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown(), shownBefore);
    QCOMPARE(saved(), bytesBefore);
    QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown(), shownAfter);
    QCOMPARE(saved(), bytesAfter);
    QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(f.main(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shown(), shownAfter);
    QCOMPARE(saved(), bytesAfter);
    // Undo all the way back: the window as it opened.
    for (int i = 0; i <= steps; ++i)
        QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(saved(), defaultImage());
}

// The case: a load starts a new history, a save keeps it.
void TestHistory::loadStartsNewHistorySaveKeepsIt()
{
    // One step exists before the load, so the load has a history to drop.
    act(QStringLiteral("pick ComboBox3 5"));
    const QString path =
            fileIn(dir, QStringLiteral("in.ocf"), defaultImageWith(&ParameterSet::Rc5Address, 7));
    DialogAnswers::setNextFileName(path);
    f.click(f.w<QWidget>("SpeedButton2"));
    QCOMPARE(f.params().Rc5Address, quint8(7));
    // After the load the history is empty and undo is disabled. Ctrl+Z then changes nothing and
    // the loaded address 7 stays.
    QCOMPARE(f.main()->history().count(), 0);
    QVERIFY(!f.main()->findChild<QAction *>(QStringLiteral("ActionUndo"))->isEnabled());
    QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.params().Rc5Address, quint8(7));

    // A step is taken after the load and then saved. The save keeps it, so undo still returns to
    // the loaded 7 and the list shows its text for that address.
    act(QStringLiteral("pick ComboBox3 9"));
    saved();
    QCOMPARE(f.main()->history().count(), 1);
    QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.params().Rc5Address, quint8(7));
    QCOMPARE(f.combo("ComboBox3")->currentText(), QStringLiteral("07  Experiment"));

    // A refused file changes nothing, the history included.
    QByteArray faulty = defaultImage();
    // Zeroing the first byte makes the file one the load refuses.
    faulty[0] = 0;
    DialogAnswers::setNextFileName(fileIn(dir, QStringLiteral("faulty.ocf"), faulty));
    f.click(f.w<QWidget>("SpeedButton2"));
    QCOMPARE(f.main()->history().count(), 1);
    // Redo still works after the refused load, bringing back 9, so the refusal left the redo entry
    // in place.
    QTest::keyClick(f.main(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.params().Rc5Address, quint8(9));
}

// An action that changes nothing is no step: the flag of the language on show keeps what redo
// would make again.
void TestHistory::actionWithoutChangeKeepsRedo()
{
    // Switching to English and undoing back leaves German shown ("Anzeige") with a redo entry.
    // Clicking the German flag then changes nothing, so it adds no step and does not clear redo.
    act(QStringLiteral("click ImageGB"));
    QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.w<QGroupBox>("GroupBox3")->title(), QStringLiteral("Anzeige"));
    act(QStringLiteral("click ImageDE"));
    QTest::keyClick(f.main(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.w<QGroupBox>("GroupBox3")->title(), QStringLiteral("Display"));
}

// A hundred steps are kept: after 101 actions undo goes back to the first one's result and no
// further.
void TestHistory::undoReachesAHundredStepsBack()
{
    // step % 30 + 1 gives 2 for step 1 and runs 2 to 30, then 1, 2 and so on, so consecutive picks
    // always differ and each is a step. Of the 101 steps only the newest 100 are kept.
    for (int step = 1; step <= 101; ++step)
        act(QStringLiteral("pick ComboBox3 %1").arg(step % 30 + 1));
    QCOMPARE(f.params().Rc5Address, quint8(12)); // 101 % 30 + 1
    QCOMPARE(f.main()->history().count(), 100);
    // The 120 presses are more than the 100 kept steps; the extra undos must do nothing.
    for (int i = 0; i < 120; ++i)
        QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    // Undo stops at step 1's result, 2, not at the opening 19, because the step that set 2 was the
    // one dropped.
    QCOMPARE(f.params().Rc5Address, quint8(2)); // the first action's
    QVERIFY(!f.main()->findChild<QAction *>(QStringLiteral("ActionUndo"))->isEnabled());
}

// The factory settings replace the values, not the file: the caption and the name the save
// dialog proposes stay; the colour list follows the factory brightness.
void TestHistory::factorySettingsKeepTheFile()
{
    // The loaded file differs from the default only in its language byte being 0, which shows the
    // English "Display" title.
    const QString path =
            fileIn(dir, QStringLiteral("mine.ocf"), defaultImageWith(&ParameterSet::Language, 0));
    DialogAnswers::setNextFileName(path);
    f.click(f.w<QWidget>("SpeedButton2"));
    act(QStringLiteral("pick ComboBox6 0"));
    QVERIFY(!f.combo("ColorBox1")->isEnabled());

    // The brightness is off before the factory settings, so the colour list is locked; the factory
    // brightness unlocks it.
    act(QStringLiteral("menu ActionFactorySettings"));
    // The caption keeps naming the loaded file after the values are replaced.
    QCOMPARE(f.main()->windowTitle(),
             QStringLiteral("Orvel Dunex Configuration-Software - ") + path);
    QCOMPARE(f.w<QGroupBox>("GroupBox3")->title(), QStringLiteral("Anzeige"));
    QCOMPARE(f.combo("ComboBox6")->currentText(), QStringLiteral("hell"));
    QVERIFY(f.combo("ColorBox1")->isEnabled());
    QCOMPARE(f.combo("ColorBox1")->currentText(), QStringLiteral("Weiß"));
    // The factory values saved give exactly the default image. The save dialog is offered the
    // loaded file's path.
    QCOMPARE(saved(), defaultImage());
    QCOMPARE(DialogAnswers::lastSavePreset(), path);

    // One undo brings back the file's language, brightness off and the locked colour list
    // together.
    QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.w<QGroupBox>("GroupBox3")->title(), QStringLiteral("Display"));
    QCOMPARE(f.combo("ComboBox6")->currentText(), QStringLiteral("off"));
    QVERIFY(!f.combo("ColorBox1")->isEnabled());
}

void TestHistory::undoGivesBackTheMarkedRow_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("marked"); // the row of the power table marked after the action
    QTest::addColumn<int>("undone"); // and after undo (0: none)
    // Choosing a mode moves the mark from row 1 to row 2; undo gives row 1 back.
    QTest::newRow("a mode") << QStringList{} << "click RadioButton2" << 2 << 1;
    // The scheme takes the mark away; undo leaves none, as it was.
    QTest::newRow("a mode after the scheme")
            << QStringList{ "menu ActionColourScheme" } << "click RadioButton2" << 2 << 0;
    QTest::newRow("a mode after the scheme and a mode")
            << QStringList{ "click RadioButton3", "menu ActionColourScheme" }
            << "click RadioButton2" << 2 << 0;
    // Switching to the expert mode leaves the mark on row 4, both after the action and after undo.
    QTest::newRow("the expert mode keeps the mark")
            << QStringList{ "dblclick Image3", "click RadioButton4" } << "click RadioButton7" << 4
            << 4;
    QTest::newRow("the factory settings after the scheme")
            << QStringList{ "click RadioButton5", "menu ActionColourScheme" }
            << "menu ActionFactorySettings" << 1 << 0;
}

// Undo and redo give back the power table's marked row as it was, none included.
void TestHistory::undoGivesBackTheMarkedRow()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, action);
    QFETCH(int, marked);
    QFETCH(int, undone);
    // Rows are compared with the application palette's Highlight colour. The lambda gives 0 for no
    // marked row, the row number for one, and -1 when two or more match.
    const auto markedRow = [this] {
        const QColor highlight = QApplication::palette().color(QPalette::Highlight);
        int found = 0;
        for (int row = 1; row <= 6; ++row) {
            if (f.infoRow(row)->palette().color(QPalette::Window) == highlight)
                found = found ? -1 : row; // -1: more than one
        }
        return found;
    };
    for (const QString &step : setup)
        act(step);
    act(action);
    QCOMPARE(markedRow(), marked);
    QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(markedRow(), undone);
    QTest::keyClick(f.main(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(markedRow(), marked);
}

void TestHistory::menuItemsInEveryLanguage_data()
{
    // The shortcut texts use native key names. These follow the interface language too ("Strg" in
    // German, "Maj" in French), so they are compared along with the item texts.
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("English") << "ImageGB"
                             << QStringList{ "Undo\tCtrl+Z",
                                             "Redo\tCtrl+Shift+Z",
                                             "Factory settings",
                                             "Restore unsaved changes",
                                             "Open…\tCtrl+O",
                                             "Open recent",
                                             "Save\tCtrl+S",
                                             "Save as…\tCtrl+Shift+S",
                                             "Print…\tCtrl+P",
                                             "Compare with file…",
                                             "Compare with the saved file",
                                             "Power table",
                                             "Colour scheme",
                                             "Expert controls",
                                             "About" };
    QTest::newRow("German") << "ImageDE"
                            << QStringList{ "Rückgängig\tStrg+Z",
                                            "Wiederherstellen\tStrg+Umschalt+Z",
                                            "Werkseinstellungen",
                                            "Ungespeicherte Änderungen wiederherstellen",
                                            "Öffnen…\tStrg+O",
                                            "Zuletzt geöffnet",
                                            "Speichern\tStrg+S",
                                            "Speichern unter…\tStrg+Umschalt+S",
                                            "Drucken…\tStrg+P",
                                            "Mit Datei vergleichen…",
                                            "Mit der gespeicherten Datei vergleichen",
                                            "Leistungstabelle",
                                            "Farbschema",
                                            "Expertenfunktionen",
                                            "Über" };
    QTest::newRow("French") << "ImageFR"
                            << QStringList{ "Annuler\tCtrl+Z",
                                            "Rétablir\tCtrl+Maj+Z",
                                            "Réglages d'usine",
                                            "Restaurer les modifications non enregistrées",
                                            "Ouvrir…\tCtrl+O",
                                            "Ouvrir un fichier récent",
                                            "Enregistrer\tCtrl+S",
                                            "Enregistrer sous…\tCtrl+Maj+S",
                                            "Imprimer…\tCtrl+P",
                                            "Comparer avec un fichier…",
                                            "Comparer avec le fichier enregistré",
                                            "Tableau des puissances",
                                            "Jeu de couleurs",
                                            "Commandes expert",
                                            "À propos" };
    QTest::newRow("Spanish") << "ImageES"
                             << QStringList{ "Deshacer\tControl+Z",
                                             "Rehacer\tControl+Mayúsculas+Z",
                                             "Ajustes de fábrica",
                                             "Restaurar los cambios no guardados",
                                             "Abrir…\tControl+O",
                                             "Abrir reciente",
                                             "Guardar\tControl+S",
                                             "Guardar como…\tControl+Mayúsculas+S",
                                             "Imprimir…\tControl+P",
                                             "Comparar con un archivo…",
                                             "Comparar con el archivo guardado",
                                             "Tabla de potencias",
                                             "Esquema de colores",
                                             "Controles de experto",
                                             "Acerca de" };
}

// Each item with the shortcut the menu shows beside it, in the interface language.
void TestHistory::menuItemsInEveryLanguage()
{
    QFETCH(QString, flag);
    QFETCH(QStringList, items);
    act(QStringLiteral("click ") + flag);
    QMenu *menu = openMenu(QStringLiteral("Menu"));
    QVERIFY(menu);
    QStringList texts;
    // Separators are skipped. A tab and the shortcut are appended only when the action has one,
    // matching the rows' strings.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        texts << action->text() + (keys.isEmpty() ? QString() : QLatin1Char('\t') + keys);
    }
    QCOMPARE(texts, items);
    // The menu is hidden so that no open popup is left for cleanup.
    menu->hide();
}

void TestHistory::menuRunsCommands_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shown"); // the dialog or window it opened
    // Each command maps to the dialog kind and text it must record. InfoBox, light, expert and
    // undone are instead checked on the window, in their own branches of menuRunsCommands.
    const std::pair<const char *, const char *> commands[] = {
        { "ActionOpen", "open" },
        { "ActionSave", "save Dunex.ocf" },
        { "ActionSaveAs", "save Dunex.ocf" },
        { "ActionCompareFile", "open" },
        { "ActionPrint", "modal TPrintBox" },
        { "ActionAbout", "modal TAboutBox" },
        { "ActionPowerTable", "InfoBox" },
        { "ActionColourScheme", "light" },
        { "ActionExpertControls", "expert" },
        { "ActionUndo", "undone" },
    };
    // Each of the ten commands runs with each of the three ways of opening the menu, giving 30
    // rows.
    for (const char *how : { "right click", "Shift+F10", "Menu" }) {
        for (const auto &[action, shown] : commands)
            QTest::addRow("%s, %s", how, action)
                    << QString::fromLatin1(how) << QString::fromLatin1(action)
                    << QString::fromLatin1(shown);
    }
}

void TestHistory::menuRunsCommands()
{
    QFETCH(QString, how);
    QFETCH(QString, action);
    QFETCH(QString, shown);
    // One step is taken first so that undo and redo have something to act on; the final check
    // counts it.
    act(QStringLiteral("pick ComboBox3 5"));
    chooseFromMenu(how, qPrintable(action));
    const auto &dialogs = DialogAnswers::shown();
    if (shown == QLatin1String("InfoBox")) {
        QVERIFY(f.set->InfoBox->isVisible());
    } else if (shown == QLatin1String("light")) {
        // Choosing the colour scheme must leave the window in the light scheme.
        QVERIFY(!f.main()->isDarkScheme());
    } else if (shown == QLatin1String("expert")) {
        QVERIFY(f.combo("ComboBox2")->isVisible());
        QVERIFY(f.radio("RadioButton7")->isEnabled());
        // The menu marks the expert controls as shown; choosing it again hides them.
        chooseFromMenu(how, qPrintable(action));
        QVERIFY(!f.combo("ComboBox2")->isVisible());
    } else if (shown == QLatin1String("undone")) {
        // Undo brings back the opening address 19; redo through the menu brings back the picked 5.
        QCOMPARE(f.params().Rc5Address, quint8(19));
        chooseFromMenu(how, "ActionRedo");
        QCOMPARE(f.params().Rc5Address, quint8(5));
    } else {
        // Every other command must record exactly one dialog. Its kind and text are joined and
        // trimmed so that a bare kind such as "open" matches.
        QCOMPARE(dialogs.size(), std::size_t(1));
        QCOMPARE(QString(dialogs.front().kind + QLatin1Char(' ') + dialogs.front().text).trimmed(),
                 shown);
    }
    // None of the commands is a step of the history but undo and redo.
    QCOMPARE(f.main()->history().count(), 1);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
