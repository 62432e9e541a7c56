// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Unsaved edits in the window: kept while the settings differ from their file, dropped when they
// come back to it or are saved, handed over when a load replaces them, and restored from the
// window menu as one step that undo takes back, caption and proposed file name included.
#include "windowfixture.h"

#include "model/keptstate.h"
#include "ui/main/history.h"
#include "ui/main/keeper.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <ctime>

using namespace dunex;
using P = ParameterSet;

namespace {

const QString Title = QStringLiteral("Orvel Dunex Configuration-Software");

KeptState keptAt(const char *time, const QString &file, const QByteArray &image)
{
    KeptState state;
    // A time ending in Z is read as UTC; with TZ set to UTC in initTestCase, the menu shows the
    // same hour, so "2026-12-17T10:00:00Z" appears as 10:00.
    state.time = QDateTime::fromString(QString::fromLatin1(time), Qt::ISODate);
    state.image = imageOf(image);
    state.origin = imageOf(defaultImage());
    state.configFileName = file;
    state.saveTarget = file;
    // The caption name is only the base name, so "/data/a.ocf" gives "a.ocf" in the caption, while
    // configFileName keeps the whole path.
    state.captionName = QFileInfo(file).fileName();
    return state;
}

} // namespace

class TestKeptEdits : public QObject
{
    Q_OBJECT
    WindowFixture f;
    // The folder where the "save" and "load" actions put their files.
    QTemporaryDir dir;

    // Kept states are written to and read from the "dunex" folder under the fixture's state home.
    QString folder() const { return f.stateHome->filePath(QStringLiteral("dunex")); }
    QStringList keptFiles() const { return QDir(folder()).entryList(QDir::Files); }
    // An action is words split at spaces. The fixture's own words, such as "pick" and "click", go
    // first: f.act returns true when it handled them. "menu X" triggers the QAction named X. "save
    // x.ocf" makes the next file dialog answer dir/x.ocf and then runs "menu ActionSave". "load
    // y.ocf" first writes y.ocf with the default image into dir and then opens it.
    void act(const QString &action)
    {
        const QStringList words = action.split(QLatin1Char(' '));
        if (f.act(words))
            return;
        if (words[0] == QLatin1String("menu"))
            f.main()->findChild<QAction *>(words[1])->trigger();
        else if (words[0] == QLatin1String("save"))
            DialogAnswers::setNextFileName(dir.filePath(words[1])), act("menu ActionSave");
        else if (words[0] == QLatin1String("load"))
            DialogAnswers::setNextFileName(fileIn(dir, words[1], defaultImage())),
                    act("menu ActionOpen");
        else
            QFAIL(qPrintable("no such action: " + action));
    }
    // Writes an encoded state under the given name and returns its full path. An error ends the
    // whole run through qFatal, because every test that uses it depends on the file being there.
    QString put(const QString &name, const KeptState &state)
    {
        const QString error = writeKeptState(folder(), name, encodeKeptState(state));
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        return folder() + QLatin1Char('/') + name;
    }
    // The restore item as the window menu shows it when it opens.
    QAction *restoreItem()
    {
        // Emitting aboutToShow runs whatever the window does when its menu opens. The item's text,
        // enabled state and submenu are therefore read as a user would see them.
        QMenu *menu = f.main()->windowMenu();
        Q_EMIT menu->aboutToShow();
        return f.main()->findChild<QAction *>(QStringLiteral("ActionRestoreKept"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Setting TZ and calling tzset makes local time UTC, so the times in menu labels match the
        // Z times given to keptAt.
        qputenv("TZ", "UTC");
        tzset();
    }
    void init() { f.startActive(); }
    void cleanup() { f.stop(); }

    void keeping_data();
    void keeping();
    void loadHandsOverTheEdits();
    void menuItem_data();
    void menuItem();
    void restoreIsOneStep();
    void restoreOfAVanishedState();
};

void TestKeptEdits::keeping_data()
{
    QTest::addColumn<QStringList>("actions");
    // The expected image of the one kept file. An empty value means no file may appear.
    QTest::addColumn<QByteArray>("kept"); // empty: nothing kept
    // The image that "pick ComboBox1 4" gives: standby 12 with the countdown on.
    const QByteArray hour =
            withParameters(defaultImage(), { { &P::StandbyTime, 12 }, { &P::ShowCountdown, 1 } });
    QTest::newRow("one edit") << QStringList{ "pick ComboBox1 4" } << hour;
    // Only the last image is kept. ComboBox6 ends at 0, so the file holds hour with Brightness 0.
    QTest::newRow("the newest of several")
            << QStringList{ "pick ComboBox6 2", "pick ComboBox1 4", "pick ComboBox6 0" }
            << withParameters(hour, { { &P::Brightness, 0 } });
    QTest::newRow("English") << QStringList{ "click ImageGB" } << defaultImageWith(&P::Language, 0);
    // Back at the origin, the settings no longer differ from it, so nothing stays kept.
    QTest::newRow("back to the factory settings")
            << QStringList{ "pick ComboBox1 4", "pick ComboBox1 0" } << QByteArray();
    QTest::newRow("undone") << QStringList{ "pick ComboBox1 4", "menu ActionUndo" } << QByteArray();
    QTest::newRow("saved") << QStringList{ "pick ComboBox1 4", "save x.ocf" } << QByteArray();
    // After the save, the origin is x.ocf, which holds hour. ComboBox6 2 then adds Brightness 80
    // on top of it.
    QTest::newRow("edited after the save")
            << QStringList{ "pick ComboBox1 4", "save x.ocf", "pick ComboBox6 2" }
            << withParameters(hour, { { &P::Brightness, 80 } });
    QTest::newRow("scheme and expert controls")
            << QStringList{ "menu ActionColourScheme", "menu ActionExpertControls" }
            << QByteArray();
}

void TestKeptEdits::keeping()
{
    QFETCH(QStringList, actions);
    QFETCH(QByteArray, kept);
    for (const QString &action : actions)
        act(action);
    // Never on an edit's way: the file comes after it.
    QCOMPARE(keptFiles(), QStringList());
    // An empty row would pass QTRY_COMPARE at once. Waiting twice the keeper's interval first is
    // what shows that no file is written later either.
    QTest::qWait(2 * ui::StateKeeper::Interval);
    QTRY_COMPARE(keptFiles().size(), kept.isEmpty() ? 0 : 1);
    if (kept.isEmpty())
        return;
    // front() is reached only after exactly one file has been counted.
    const std::optional<KeptState> state = readKeptState(folder() + '/' + keptFiles().front());
    QVERIFY(state);
    QCOMPARE(imageBytes(state->image), kept);
    // The state names this process. A state handed over by a load carries pid 0 instead.
    QCOMPARE(state->pid, qint64(QCoreApplication::applicationPid()));
    const bool saved = actions.contains(QStringLiteral("save x.ocf"));
    // The origin is what the edits are measured against: the contents of x.ocf (hour) after a
    // save, otherwise the factory image.
    QCOMPARE(imageBytes(state->origin),
             saved ? withParameters(defaultImage(),
                                    { { &P::StandbyTime, 12 }, { &P::ShowCountdown, 1 } })
                   : defaultImage());
    // The save target is set only by the save; the configured name stays the default "Dunex.ocf",
    // and the caption name stays empty in every row, the saved one included.
    QCOMPARE(state->saveTarget, saved ? dir.filePath(QStringLiteral("x.ocf")) : QString());
    QCOMPARE(state->configFileName, QStringLiteral("Dunex.ocf"));
    QCOMPARE(state->captionName, QString());
}

// A load over unsaved edits leaves them restorable by any window, this one included.
void TestKeptEdits::loadHandsOverTheEdits()
{
    // ComboBox6 1 sets Brightness 40, the image that the handed-over state is expected to hold.
    act("pick ComboBox6 1");
    act("load other.ocf");
    QCOMPARE(f.main()->windowTitle(), Title + " - " + dir.filePath("other.ocf"));
    std::vector<KeptFile> kept;
    // The assignment is inside QTRY_COMPARE, so the folder is listed again on every retry until
    // one state is there.
    QTRY_COMPARE((kept = listKeptStates(folder())).size(), std::size_t(1));
    QCOMPARE(imageBytes(kept[0].state.image), defaultImageWith(&P::Brightness, 40));
    QCOMPARE(kept[0].state.pid, 0);
    // German is the interface language at start. The label names the state's file, Dunex.ocf, and
    // puts its time in parentheses.
    QVERIFY(restoreItem()->text().startsWith(
            "Ungespeicherte Änderungen wiederherstellen: Dunex.ocf ("));
}

void TestKeptEdits::menuItem_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("states");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("submenu");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none") << "ImageDE" << 0 << "Ungespeicherte Änderungen wiederherstellen"
                          << QStringList() << false;
    // With a single state, the item itself names the file and time and has no submenu. The date
    // format follows the language: 17.12.26 in German, 17/12/2026 in English.
    QTest::newRow("one, German")
            << "ImageDE" << 1
            << "Ungespeicherte Änderungen wiederherstellen: a.ocf (17.12.26 10:00)" << QStringList()
            << true;
    QTest::newRow("one, English") << "ImageGB" << 1
                                  << "Restore unsaved changes: a.ocf (17/12/2026 10:00)"
                                  << QStringList() << true;
    // With several states, the item only carries the heading and the entries move to a submenu,
    // newest first. "c&d" shows as "c&&d" because a single & in an action's text marks a shortcut
    // letter.
    QTest::newRow("three, French")
            << "ImageFR" << 3 << "Restaurer les modifications non enregistrées"
            << QStringList{ "c&&d.ocf (17/12/2026 12:30)", "Dunex.ocf (17/12/2026 11:15)",
                            "a.ocf (17/12/2026 10:00)" }
            << true;
    QTest::newRow("three, Spanish")
            << "ImageES" << 3 << "Restaurar los cambios no guardados"
            << QStringList{ "c&&d.ocf (17/12/26 12:30)", "Dunex.ocf (17/12/26 11:15)",
                            "a.ocf (17/12/26 10:00)" }
            << true;
}

// Named by file and time, newest first, in the interface language.
void TestKeptEdits::menuItem()
{
    QFETCH(QString, flag);
    QFETCH(int, states);
    QFETCH(QString, item);
    QFETCH(QStringList, submenu);
    QFETCH(bool, enabled);
    // The states are written as 0.kept at 10:00, 1.kept at 12:30 and 2.kept at 11:15. Sorting by
    // file name would give 0, 1, 2, while sorting by time gives 1, 2, 0, so the expected order
    // proves the menu sorts by time.
    const KeptState all[] = {
        keptAt("2026-12-17T10:00:00Z", "/data/a.ocf", defaultImageWith(&P::Brightness, 0)),
        keptAt("2026-12-17T12:30:00Z", "/data/c&d.ocf", defaultImageWith(&P::Brightness, 40)),
        keptAt("2026-12-17T11:15:00Z", "Dunex.ocf", defaultImageWith(&P::Brightness, 160)),
    };
    for (int i = 0; i < states; ++i)
        put(QStringLiteral("%1.kept").arg(i), all[i]);
    act("click " + flag);
    QAction *action = restoreItem();
    QCOMPARE(action->text(), item);
    QCOMPARE(action->isEnabled(), enabled);
    QStringList items;
    // menu() is null with zero states or one, which leaves items empty to match an empty submenu.
    if (action->menu()) {
        for (QAction *entry : action->menu()->actions())
            items << entry->text();
    }
    QCOMPARE(items, submenu);
}

void TestKeptEdits::restoreIsOneStep()
{
    const QByteArray edited = withParameters(
            defaultImage(),
            { { &P::Language, 0 }, { &P::StandbyTime, 1 }, { &P::ShowCountdown, 1 } });
    const QString path = put("a.kept", keptAt("2026-12-17T10:00:00Z", "/data/a.ocf", edited));
    // An edit before the restore gives undo a state other than the factory one to return to:
    // Brightness 40.
    act("pick ComboBox6 1");
    restoreItem()->trigger();
    // This check is run again after redo. StandbyTime 1 shows as "5min" with the countdown
    // checked, the caption uses the caption name and the configured name keeps the full path.
    const auto restored = [&] {
        QCOMPARE(imageBytes(FillSDdata(f.params())), edited);
        QCOMPARE(f.combo("ComboBox1")->currentText(), "5min");
        QVERIFY(f.check("CheckBox1")->isChecked());
        QCOMPARE(f.main()->windowTitle(), Title + " - a.ocf");
        QCOMPARE(f.set->state.ConfigFileName, "/data/a.ocf");
    };
    restored();
    // Two steps: the pick and the restore. The restore counts once, although it changes three
    // settings, the caption and the file name.
    QCOMPARE(f.main()->history().count(), 2);
    // The window keeps the settings itself now; the file it restored goes.
    QTRY_VERIFY(!QFile::exists(path));
    QTRY_COMPARE(keptFiles().size(), 1);

    // Undo takes back the caption and the configured name as well as the values, leaving the plain
    // title and "Dunex.ocf".
    act("menu ActionUndo");
    QCOMPARE(imageBytes(FillSDdata(f.params())), defaultImageWith(&P::Brightness, 40));
    QCOMPARE(f.combo("ComboBox1")->currentText(), "nie");
    QCOMPARE(f.main()->windowTitle(), Title);
    QCOMPARE(f.set->state.ConfigFileName, "Dunex.ocf");
    act("menu ActionRedo");
    restored();
}

void TestKeptEdits::restoreOfAVanishedState()
{
    const QString path =
            put("a.kept",
                keptAt("2026-12-17T10:00:00Z", "/data/a.ocf", defaultImageWith(&P::Brightness, 0)));
    // The item is built while the file still exists, and the file is removed before the item is
    // triggered.
    QAction *action = restoreItem();
    QFile::remove(path);
    action->trigger();
    // One message names the path, and neither the settings nor the history change.
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(1));
    QCOMPARE(DialogAnswers::shown().front().text,
             "Diese ungespeicherten Änderungen lassen sich nicht mehr wiederherstellen:\n" + path);
    QCOMPARE(imageBytes(FillSDdata(f.params())), defaultImage());
    QCOMPARE(f.main()->history().count(), 0);
}

QTEST_MAIN(TestKeptEdits)
#include "tst_keptedits.moc"
