// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Keyboard, drag and drop and screen-reader names of the main window.
#include "windowfixture.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QMenu>
#include <QMimeData>

// Each slot runs on a fresh window, because init starts the fixture and cleanup stops it, so no
// test sees another's edits, focus or recorded dialogs.
class TestDesktop : public QObject
{
    Q_OBJECT
    WindowFixture f;
    // Holds the file the drop test writes; it lives as long as the test object, so the file still
    // exists when the window reads it.
    QTemporaryDir dir;

private Q_SLOTS:
    // These tests send keys to the window and read QApplication::focusWidget(), and both depend on
    // the window being active.
    void init() { f.startActive(); }
    void cleanup() { f.stop(); }

    void shortcutsRunTheButtons_data();
    void shortcutsRunTheButtons();
    void dropLoadsFirstLocalFile();
    void accessibleNamesFollowLanguage();
    void flagsWorkFromKeyboard();
    void returnPressesButtons_data();
    void returnPressesButtons();
    void modeGroupIsOneStopWhoseArrowsSelect_data();
    void modeGroupIsOneStopWhoseArrowsSelect();
    void spokenTextsFollowLanguage_data();
    void spokenTextsFollowLanguage();
    void menuFromKeyboardStartsOnItem_data();
    void menuFromKeyboardStartsOnItem();
    void listsNamedByCaptionValuedByItem_data();
    void listsNamedByCaptionValuedByItem();
};

// Each row pairs a standard shortcut with the kind of dialog it must record; print opens a modal
// box rather than a file dialog.
void TestDesktop::shortcutsRunTheButtons_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("open") << QKeySequence(QKeySequence::Open) << "open";
    QTest::newRow("save") << QKeySequence(QKeySequence::Save) << "save";
    QTest::newRow("print") << QKeySequence(QKeySequence::Print) << "modal";
}

void TestDesktop::shortcutsRunTheButtons()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, shown);
    // The keys go to the main window, so the shortcut must be reachable from there and not only
    // from the button that shows it.
    QTest::keySequence(f.main(), keys);
    // Exactly one recorded dialog: a shortcut that fired twice, or not at all, fails here before
    // the kind is read.
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(1));
    QCOMPARE(DialogAnswers::shown().front().kind, shown);
    // Only the modal row has a title worth checking, and "PrintBox" tells it apart from any other
    // modal box.
    if (shown == QLatin1String("modal"))
        QCOMPARE(DialogAnswers::shown().front().title, QStringLiteral("PrintBox"));
}

void TestDesktop::dropLoadsFirstLocalFile()
{
    // Language 0 differs from the German the window starts in, so the check at the end shows the
    // values came from the dropped file.
    const QByteArray data = defaultImageWith(&dunex::ParameterSet::Language, 0); // English
    const QString path = dir.filePath(QStringLiteral("dropped.ocf"));
    QVERIFY(writeBytes(path, data));
    QMimeData mime;
    // The remote URL comes first, so the window has to skip entries that are not local files and
    // take the first local one.
    mime.setUrls({ QUrl(QStringLiteral("https://orvel.de/x.ocf")), QUrl::fromLocalFile(path) });
    const QPoint at(300, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(f.main(), &enter);
    // The enter event must be accepted, or in real use Qt would never deliver the drop that
    // follows.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(f.main(), &drop);
    // Loading the file also records its path as the current configuration file name.
    QCOMPARE(f.set->state.ConfigFileName, path);
    QCOMPARE(f.params().Language, quint8(0));

    // A list holding only a remote URL must be refused already at drag-enter.
    QMimeData remote;
    remote.setUrls({ QUrl(QStringLiteral("https://orvel.de/x.ocf")) });
    QDragEnterEvent refused(at, Qt::CopyAction, &remote, Qt::LeftButton, {});
    // The event starts out refused, so the check below fails only if the window's handler accepts
    // it.
    refused.setAccepted(false);
    QApplication::sendEvent(f.main(), &refused);
    QVERIFY(!refused.isAccepted());
}

void TestDesktop::accessibleNamesFollowLanguage()
{
    // The name a control carries; on Linux a list is also tied to its label by a relation.
    const auto name = [](QWidget *w) {
        // An explicit accessible name wins; otherwise the interface's Name is used, which Qt may
        // take from the control's label.
        return w->accessibleName().isEmpty()
                ? QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name)
                : w->accessibleName();
    };
    // No flag has been clicked yet, so these names are in German, the language of the first start.
    QCOMPARE(name(f.combo("ComboBox1")), QStringLiteral("Standby nach"));
    QCOMPARE(name(f.bar("TrackBar1")), QStringLiteral("Rückfallgeschwindigkeit"));
    QCOMPARE(name(f.check("CheckBox1")), QStringLiteral("Countdown anzeigen"));
    // After a click on the English flag the names must be translated again, not kept from startup.
    f.click(f.w<QWidget>("ImageGB"));
    QCOMPARE(name(f.combo("ComboBox1")), QStringLiteral("Standby after"));
    QCOMPARE(name(f.combo("ComboBox5")), QStringLiteral("Speaker Impedance"));
    // A flag is named in its own language whatever the window's language is.
    QCOMPARE(name(f.w<QWidget>("ImageES")), QStringLiteral("español"));
    // relations() yields pairs of an interface and a relation type; the first member of the first
    // pair is the label that names ComboBox9.
    const auto labels = QAccessible::queryAccessibleInterface(f.combo("ComboBox9"))
                                ->relations(QAccessible::Label);
    // Emptiness is checked first so that constFirst() is never called on an empty list.
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.constFirst().first->text(QAccessible::Name), QStringLiteral("Info RC-Button"));
    // Every focusable control on show has a name.
    for (QWidget *w : f.main()->findChildren<QWidget *>())
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            QVERIFY2(!name(w).isEmpty(), qPrintable(w->objectName()));
}

void TestDesktop::flagsWorkFromKeyboard()
{
    QWidget *fr = f.w<QWidget>("ImageFR");
    fr->setFocus();
    // Space on a focused flag selects it as a click would; code 2 is the language the French flag
    // writes.
    QTest::keyClick(fr, Qt::Key_Space);
    QCOMPARE(f.params().Language, quint8(2));
    // Tab walks from the last list of the remote-control group to the info button.
    f.combo("ComboBox9")->setFocus();
    // The key goes to whatever Qt really focused, so a focus that was not set makes the check
    // below fail instead of being bypassed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("SpeedButton1"));
}

// Rows name the button, the key stored as int, and the dialog kind it must record; an empty kind
// means no dialog at all.
void TestDesktop::returnPressesButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("open, Return") << "SpeedButton2" << int(Qt::Key_Return) << "open";
    QTest::newRow("save, Enter") << "SpeedButton3" << int(Qt::Key_Enter) << "save";
    QTest::newRow("print, Return") << "SpeedButton4" << int(Qt::Key_Return) << "modal";
    // The info button raises the info window rather than a dialog, so its row expects nothing
    // recorded.
    QTest::newRow("power table, Return") << "SpeedButton1" << int(Qt::Key_Return) << "";
}

void TestDesktop::returnPressesButtons()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, shown);
    auto *w = f.w<QWidget>(qPrintable(button));
    // Tab focus makes the button look like it was reached by keyboard, which is the case Return
    // and Enter must handle.
    w->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w, Qt::Key(key));
    // With no dialog expected, the info window must be showing and the dialog list must still be
    // empty.
    if (shown.isEmpty()) {
        QVERIFY(f.set->InfoBox->isVisible());
        QVERIFY(DialogAnswers::shown().empty());
        return;
    }
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(1));
    QCOMPARE(DialogAnswers::shown().front().kind, shown);
}

void TestDesktop::modeGroupIsOneStopWhoseArrowsSelect_data()
{
    // From the checked button, after a click on RadioButton3 was undone: the key, the button that
    // then has the focus and is checked, and the mode's code in the file.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("lands");
    QTest::addColumn<int>("code");
    // Down and Right both move forward from RadioButton1 to RadioButton2, whose code is 6; Up
    // wraps from the first button to RadioButton6, code 5, skipping the hidden expert button.
    QTest::newRow("Down") << int(Qt::Key_Down) << "RadioButton2" << 6;
    QTest::newRow("Right") << int(Qt::Key_Right) << "RadioButton2" << 6;
    QTest::newRow("Up wraps past the hidden expert mode") << int(Qt::Key_Up) << "RadioButton6" << 5;
}

void TestDesktop::modeGroupIsOneStopWhoseArrowsSelect()
{
    QFETCH(int, key);
    QFETCH(QString, lands);
    QFETCH(int, code);
    // Clicking RadioButton3 writes mode 2, and Ctrl+Z restores mode 1, so RadioButton1 is checked
    // while RadioButton3 was the last one clicked.
    f.click(f.radio("RadioButton3"));
    QCOMPARE(f.params().AmpMode, quint8(2));
    QTest::keyClick(f.main(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.params().AmpMode, quint8(1));
    // Tab from the info button lands on the checked mode, not on the one clicked last.
    f.w<QWidget>("SpeedButton1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioButton1"));
    // One arrow press must move focus and the check together and write the new mode's code.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), lands);
    QVERIFY(f.radio(qPrintable(lands))->isChecked());
    QCOMPARE(f.params().AmpMode, quint8(code));
    // And one more Tab leaves the group.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // A single further Tab leaves the group, which shows the group counts as one tab stop.
    QVERIFY(!QApplication::focusWidget()->objectName().startsWith(QLatin1String("RadioButton")));
}

// Each row gives the flag to click and the texts a screen reader must get in that language.
void TestDesktop::spokenTextsFollowLanguage_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("powerTable");
    QTest::addColumn<QString>("deviceHint");
    QTest::addColumn<QString>("switchedOff");
    QTest::newRow("english") << "ImageGB"
                             << "Power table"
                             << "Go To Orvel Homepage"
                             << "Switched off";
    QTest::newRow("deutsch") << "ImageDE"
                             << "Leistungstabelle"
                             << "Zur Homepage von Orvel"
                             << "Ausgeschaltet";
    QTest::newRow("français") << "ImageFR"
                              << "Tableau des puissances"
                              << "Aller à la page d'accueil d'Orvel"
                              << "Désactivé";
    QTest::newRow("español") << "ImageES"
                             << "Tabla de potencias"
                             << "Ir a la página web de Orvel"
                             << "Desactivado";
}

void TestDesktop::spokenTextsFollowLanguage()
{
    QFETCH(QString, flag);
    QFETCH(QString, powerTable);
    QFETCH(QString, deviceHint);
    QFETCH(QString, switchedOff);
    // The flag is clicked before reading, so every text is checked after a language switch,
    // English included.
    f.click(f.w<QWidget>(qPrintable(flag)));
    // Returns the accessibility interface of a window child looked up by object name.
    const auto reader = [this](const char *name) {
        return QAccessible::queryAccessibleInterface(f.w<QWidget>(name));
    };
    QCOMPARE(reader("SpeedButton1")->text(QAccessible::Name), powerTable);
    // Image4 and Image2 carry the same description; the editing tests show that CheckBox2 decides
    // which of the two is visible.
    QCOMPARE(reader("Image4")->text(QAccessible::Description), deviceHint);
    QCOMPARE(reader("Image2")->text(QAccessible::Description), deviceHint);
    // The switch level, off while the standby time is "never", says so instead of "xxxxx".
    QCOMPARE(reader("TrackBar3")->text(QAccessible::Value), switchedOff);
    QCOMPARE(reader("TrackBar3")->text(QAccessible::Description), switchedOff);
    // The fall-back speed is read as "60 dB/sek" in every language row.
    QCOMPARE(reader("TrackBar1")->text(QAccessible::Value), QStringLiteral("60 dB/sek"));
    // What sighted users read stays as it is.
    QCOMPARE(f.w<QWidget>("Image2")->toolTip(), QStringLiteral("Go To Orvel Homepage"));
    QCOMPARE(f.label("Label3")->text(), QStringLiteral("xxxxx"));
}

void TestDesktop::menuFromKeyboardStartsOnItem_data()
{
    // Rows give the flag to click, whether a change exists to undo, how the menu is opened, the
    // item expected to be highlighted and the menu's accessible name.
    QTest::addColumn<QString>("flag"); // none: the first start's German
    QTest::addColumn<bool>("changed"); // something to undo
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<QString>("active"); // the item the keys start from
    QTest::addColumn<QString>("name");
    // With nothing to undo, the keyboard menu starts on the factory-settings item; after a change
    // it starts on undo; opened by mouse, no item is active.
    QTest::newRow("Menu key, nothing to undo") << "" << false << false << "ActionFactorySettings"
                                               << "Fenstermenü";
    QTest::newRow("Menu key, after a change") << "ImageGB" << true << false << "ActionUndo"
                                              << "Window menu";
    QTest::newRow("right click") << "ImageFR" << true << true << ""
                                 << "Menu de la fenêtre";
}

void TestDesktop::menuFromKeyboardStartsOnItem()
{
    QFETCH(QString, flag);
    QFETCH(bool, changed);
    QFETCH(bool, byMouse);
    QFETCH(QString, active);
    QFETCH(QString, name);
    // The flag click is what creates the change that undo can revert.
    if (!flag.isEmpty())
        f.click(f.w<QWidget>(qPrintable(flag)));
    // The rows without a change first confirm that undo really is disabled.
    if (!changed)
        QVERIFY(!f.main()->findChild<QAction *>(QStringLiteral("ActionUndo"))->isEnabled());
    if (byMouse)
        QTest::mouseClick(f.main()->windowHandle(), Qt::RightButton, {}, QPoint(389, 300));
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
    // activePopupWidget() is null when no popup opened, so the cast result is checked before any
    // use.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // No active action maps to an empty string, which matches the mouse row.
    QCOMPARE(menu->activeAction() ? menu->activeAction()->objectName() : QString(), active);
    QCOMPARE(QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name), name);
    // Closing the popup keeps it from staying open into cleanup and the next row.
    menu->close();
}

void TestDesktop::listsNamedByCaptionValuedByItem_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // Names and values are German because the window starts in German; the leading space in " 8
    // Ohm" belongs to the item text.
    QTest::newRow("standby") << "ComboBox1"
                             << "Standby nach"
                             << "nie";
    QTest::newRow("speaker impedance") << "ComboBox5"
                                       << "Lautsprecher Impedanz"
                                       << " 8 Ohm";
}

void TestDesktop::listsNamedByCaptionValuedByItem()
{
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QComboBox *box = f.combo(qPrintable(list));
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(reader->text(QAccessible::Name), name);
    // The list's Value is the text of its current item.
    QCOMPARE(reader->text(QAccessible::Value), value);
    // The list opened by a screen reader bears the list's name.
    reader->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(box->view()->isVisible());
    QVERIFY(reader->state().expanded);
    // Child 0 is the popup view itself, and it must carry the list's name so a reader announces
    // the list when it opens.
    QCOMPARE(reader->child(0)->object(), box->view());
    QCOMPARE(reader->child(0)->text(QAccessible::Name), name);
    reader->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(!box->view()->isVisible());
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
