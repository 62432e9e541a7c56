// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// A user's actions on the real widgets; after each one, every control of the main window shows
// what the editor model holds.
#include "windowfixture.h"

#include "model/parameters.h"

using namespace dunex;

// Each test function opens the main window through f, and cleanup stops it afterwards, so every
// data row and test begins with a freshly started window.
class TestModelView : public QObject
{
    Q_OBJECT
    WindowFixture f;
    // Files written for "load" actions and by startWithFileAsLaidOut go here and stay until the
    // test object is destroyed.
    QTemporaryDir dir;

    void act(const QString &action);
    void compareWithModel(const QString &after);

private Q_SLOTS:
    void cleanup() { f.stop(); }

    void everyControlShowsTheModel_data();
    void everyControlShowsTheModel();
    void startWithFileAsLaidOut();
};

// "verb object [argument]": pick a list's item, press a key on a bar, click a box, button or
// flag, double-click a picture, load a file with some bytes changed ("offset=value,..."), or
// toggle the colour scheme.
void TestModelView::act(const QString &action)
{
    // Words are split on single spaces: words[0] is the verb, words[1] the object or the byte
    // list, and words[2] the argument, as in "pick ComboBox1 4".
    const QStringList words = action.split(QLatin1Char(' '));
    // The fixture handles the verbs it knows and returns true for them; only "load" and "scheme"
    // reach the code below.
    if (f.act(words))
        return;
    const QString &verb = words[0];
    if (verb == QLatin1String("load")) {
        QByteArray data = defaultImage();
        // "load 25=24,26=0" yields the changes "25=24" and "26=0", which set byte 25 to 24 and
        // byte 26 to 0 of the default image; a bare "load" has no words[1], so value(1) is empty,
        // SkipEmptyParts leaves no changes, and the unchanged default image is loaded.
        for (const QString &change : words.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            data[change.section(QLatin1Char('='), 0, 0).toInt()] =
                    char(change.section(QLatin1Char('='), 1).toInt());
        f.main()->loaddata(fileIn(dir, QStringLiteral("a.ocf"), data));
    } else if (verb == QLatin1String("scheme")) {
        // The scheme is toggled by calling the window's FormDblClick handler directly, not by a
        // simulated double-click at some position.
        f.main()->FormDblClick();
    } else {
        // QFAIL only leaves act; the loop in everyControlShowsTheModel checks currentTestFailed to
        // stop.
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
    }
}

void TestModelView::compareWithModel(const QString &after)
{
    const EditorModel &model = f.main()->model();
    // The failure message reads "action: object", so a mismatch names both the step that caused it
    // and the widget that disagrees.
    const auto where = [&after](const char *object) {
        return qPrintable(after + QStringLiteral(": ") + QLatin1String(object));
    };
    // Each row of Parameters names its kind of control, and only the widget properties that this
    // kind has are compared with the model's view of the row.
    for (const Parameter &row : Parameters) {
        const ControlView &view = model.view(row);
        switch (row.control) {
        case Control::List: {
            QComboBox *box = f.combo(row.object);
            QVERIFY2(box->currentIndex() == view.position, where(row.object));
            QVERIFY2(box->isEnabled() == view.enabled, where(row.object));
            QVERIFY2(box->count() == model.itemCount(row), where(row.object));
            // A list marked expert is visible only while the model shows expert controls; every
            // other list is always visible.
            QVERIFY2(box->isVisible() == (!row.expert || model.expertShown()), where(row.object));
            break;
        }
        case Control::Bar:
            QVERIFY2(f.bar(row.object)->value() == view.position, where(row.object));
            QVERIFY2(f.bar(row.object)->isEnabled() == view.enabled, where(row.object));
            QVERIFY2(f.label(row.valueLabel)->text() == model.valueText(row),
                     where(row.valueLabel));
            break;
        case Control::Switch:
            QVERIFY2(f.check(row.object)->isChecked() == view.checked, where(row.object));
            QVERIFY2(f.check(row.object)->isEnabled() == view.enabled, where(row.object));
            break;
        case Control::Modes:
            // Exactly the radio at view.position must be checked; a position matching no index,
            // such as an amplifier mode with no radio, requires all of them to be unchecked.
            for (std::size_t i = 0; i < row.objects.size(); ++i)
                QVERIFY2(f.radio(row.objects[i])->isChecked() == (int(i) == view.position),
                         where(row.objects[i]));
            break;
        default:
            break;
        }
    }
    QVERIFY2(f.label("Label44")->text() == model.codeLabel(), where("Label44"));
    QVERIFY2(f.label("Label44")->isVisible() == model.expertShown(), where("Label44"));
    QVERIFY2(f.radio("RadioButton7")->isVisible() == model.expertShown(), where("RadioButton7"));
    QVERIFY2(f.radio("RadioButton7")->isEnabled() == model.expertModeEnabled(),
             where("RadioButton7"));
    // The switch-level label counts as grey only at exactly 0x80,0x80,0x80 in its WindowText
    // colour.
    const bool grey =
            f.label("Label3")->palette().color(QPalette::WindowText) == QColor(0x80, 0x80, 0x80);
    QVERIFY2(grey == model.switchLevelGrey(), where("Label3"));
    // Exactly one of Image2 and Image4 is visible: Image2 when the light-off flag is checked,
    // Image4 otherwise.
    const bool lightOff = model.view(parameter(&ParameterSet::ButtonLightOffFlag)).checked;
    QVERIFY2(f.w<QWidget>("Image2")->isVisible() == lightOff, where("Image2"));
    QVERIFY2(f.w<QWidget>("Image4")->isVisible() == !lightOff, where("Image4"));
}

void TestModelView::everyControlShowsTheModel_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("standby and switch level") << QStringList{
        "pick ComboBox1 4",   "key TrackBar3 Right", "key TrackBar3 Right", "click CheckBox1",
        "key TrackBar3 Left", "pick ComboBox1 0",    "pick ComboBox1 2",    "scheme",
        "pick ComboBox1 0"
    };
    QTest::newRow("brightness and colour")
            << QStringList{ "pick ColorBox1 3", "pick ComboBox6 0", "pick ComboBox6 2",
                            "click ImageFR",    "pick ComboBox6 0", "click ImageGB" };
    QTest::newRow("switches and bars")
            << QStringList{ "click CheckBox2",     "click CheckBox3", "key TrackBar1 Left",
                            "key TrackBar2 Right", "click CheckBox2", "click CheckBox3" };
    QTest::newRow("modes and expert controls")
            << QStringList{ "click RadioButton5", "dblclick Image3", "pick ComboBox2 2",
                            "click RadioButton7", "dblclick Image3", "click RadioButton2" };
    QTest::newRow("loads") << QStringList{ "pick ComboBox6 0",    "load 25=24,26=0,24=50",
                                           "load 28=4,48=0,16=3", "load 22=11,19=20,17=40",
                                           "click ImageDE",       "load" };
}

void TestModelView::everyControlShowsTheModel()
{
    QFETCH(QStringList, actions);
    // The comparison at "start" checks the state before any action, so a fault at start-up is not
    // blamed on the first action.
    f.start();
    compareWithModel(QStringLiteral("start"));
    for (const QString &action : actions) {
        act(action);
        compareWithModel(action);
        // QVERIFY2 inside compareWithModel returns only from that function; stopping here keeps
        // later actions from piling further failures onto the first one.
        if (QTest::currentTestFailed())
            return;
    }
}

// A file named at start-up is loaded while the controls are as laid out, so the emergency-stop
// box changes its state and writes its own code over bits the file held only partly.
void TestModelView::startWithFileAsLaidOut()
{
    // The image is the default one with EmergencyStopFlags set to 4.
    const QString path = fileIn(dir, QStringLiteral("partial.ocf"),
                                defaultImageWith(&ParameterSet::EmergencyStopFlags, 4));
    f.start({ path });
    compareWithModel(QStringLiteral("start"));
    const QString saved = dir.filePath(QStringLiteral("saved.ocf"));
    DialogAnswers::setNextFileName(saved);
    f.click(f.w<QWidget>("SpeedButton3"));
    // The partial flags value 4 does not survive: the saved file equals the untouched default
    // image.
    QCOMPARE(readBytes(saved), defaultImage());
}

QTEST_MAIN(TestModelView)
#include "tst_modelview.moc"
