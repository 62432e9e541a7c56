// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Unsaved edits survive the end of the real program, however it ends: killed, closed or asked
// to end by a signal. A later start with --recover brings them back, and its save holds them.
#include "tests/support/images.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

using namespace dunex;
using P = ParameterSet;

namespace {

// Five settings changed as an owner would: standby 1h (which also turns the countdown on),
// brightness "medium", the peak hold one step up (code 25 to 30), the emergency stop off,
// impedance 2 Ohm.
const QString FiveEdits = QStringLiteral(
        "pick ComboBox1 4;pick ComboBox6 2;key TrackBar2 Right;click CheckBox3;pick ComboBox5 0");
const QByteArray FiveEditsSaved = withParameters(defaultImage(),
                                                 { { &P::StandbyTime, 12 },
                                                   { &P::ShowCountdown, 1 },
                                                   { &P::Brightness, 80 },
                                                   { &P::PeakHoldTime, 30 },
                                                   { &P::EmergencyStopFlags, 0 },
                                                   { &P::SpeakerImpedance, 2 } });
// Another owner's edits: the display off and standby 5 min.
const QString OtherEdits = QStringLiteral("pick ComboBox6 0;pick ComboBox1 7");
// ComboBox1 7 gives StandbyTime 1 with the countdown on, and ComboBox6 0 gives Brightness 0.
const QByteArray OtherEditsSaved =
        withParameters(defaultImage(),
                       { { &P::StandbyTime, 1 }, { &P::ShowCountdown, 1 }, { &P::Brightness, 0 } });

} // namespace

class TestKeptProcess : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> home;
    QString folder() const { return home->path() + QStringLiteral("/dunex"); }
    // Hidden files are listed too, so any dot-file left in the folder counts as an extra entry.
    // Sorting by name fixes the order that foreignFilesIgnored compares against.
    QStringList keptFiles() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The editor started with its actions, once they have run.
    std::unique_ptr<QProcess> start(const QString &script, const QStringList &args = {});
    // The editor started with --recover, which saves and closes; its standard error.
    QByteArray recoverAndSave(const QString &saved);

private Q_SLOTS:
    // Each test gets a new home. Replacing the pointer deletes the previous directory and its kept
    // files.
    void init() { home = std::make_unique<QTemporaryDir>(); }
    void endings_data();
    void endings();
    void nothingKeptAfterSave();
    void twoEditorsAtOnce();
    void foreignFilesIgnored();
};

// Runs the built editor offscreen, with its runtime and state folders in the temporary home and
// its script passed through the environment. Standard output is read in 100 ms waits until
// "script-done" appears or 30 seconds pass. On a timeout the editor is only reported with its
// standard error and is still returned, so the caller's own checks then fail.
std::unique_ptr<QProcess> TestKeptProcess::start(const QString &script, const QStringList &args)
{
    auto editor = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.*=false"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home->path());
    env.insert(QStringLiteral("XDG_STATE_HOME"), home->path());
    env.insert(QStringLiteral("DUNEX_TEST_SCRIPT"), script);
    editor->setProcessEnvironment(env);
    editor->start(QStringLiteral(DUNEX_APP_PATH), args);
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    // Output is collected across reads, since the marker can arrive split over two of them.
    while (!out.contains("script-done\n") && clock.elapsed() < 30000) {
        editor->waitForReadyRead(100);
        out += editor->readAllStandardOutput();
    }
    if (!out.contains("script-done\n"))
        qWarning("the editor did not run its script: %s", editor->readAllStandardError().data());
    return editor;
}

// The editor recovers, saves to the given path and closes. An empty standard error means the
// recovery reported nothing.
QByteArray TestKeptProcess::recoverAndSave(const QString &saved)
{
    std::unique_ptr<QProcess> editor =
            start(QStringLiteral("save ") + saved + QStringLiteral(";close"),
                  { QStringLiteral("--recover") });
    editor->waitForFinished(30000);
    return editor->readAllStandardError();
}

void TestKeptProcess::endings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("kill -9 one second later") << "kill -9";
    QTest::newRow("window closed at once") << "close";
    QTest::newRow("SIGTERM at once") << "SIGTERM";
    QTest::newRow("SIGHUP at once") << "SIGHUP";
}

void TestKeptProcess::endings()
{
    QFETCH(QString, ending);
    std::unique_ptr<QProcess> editor =
            start(FiveEdits + (ending == QLatin1String("close") ? ";close" : ""));
    const qint64 pid = editor->processId();
    if (ending == QLatin1String("kill -9")) {
        // SIGKILL cannot be caught, so the kept file has to exist before it arrives. The
        // one-second wait gives the editor time to write it.
        QTest::qWait(1000);
        ::kill(pid, SIGKILL);
    } else if (ending != QLatin1String("close")) {
        ::kill(pid, ending == QLatin1String("SIGTERM") ? SIGTERM : SIGHUP);
    }
    QVERIFY(editor->waitForFinished(30000));
    if (ending.startsWith(QLatin1String("SIG"))) {
        // It ends by the signal, as it would have without keeping anything.
        QCOMPARE(editor->exitStatus(), QProcess::CrashExit);
        // The test expects the exit code to carry the signal's number.
        QCOMPARE(editor->exitCode(), ending == QLatin1String("SIGTERM") ? SIGTERM : SIGHUP);
    }
    // Each ending leaves exactly one kept file.
    QCOMPARE(keptFiles().size(), 1);

    const QString saved = home->filePath(QStringLiteral("saved.ocf"));
    QCOMPARE(recoverAndSave(saved), QByteArray());
    QCOMPARE(readBytes(saved), FiveEditsSaved);
    // After recovery and save, the kept file is gone.
    QCOMPARE(keptFiles(), QStringList());
}

void TestKeptProcess::nothingKeptAfterSave()
{
    const QString first = home->filePath(QStringLiteral("first.ocf"));
    std::unique_ptr<QProcess> editor = start(FiveEdits + QStringLiteral(";save ") + first);
    // Once saved, the edits match their file, so nothing is kept, even a second later.
    QTest::qWait(1000);
    ::kill(editor->processId(), SIGKILL);
    QVERIFY(editor->waitForFinished(30000));
    QCOMPARE(readBytes(first), FiveEditsSaved);
    QCOMPARE(keptFiles(), QStringList());

    const QString again = home->filePath(QStringLiteral("again.ocf"));
    // With nothing kept, recovery says so on standard error and still saves the settings it has:
    // the default image.
    QCOMPARE(recoverAndSave(again), QByteArray("dunex: no unsaved changes are kept\n"));
    QCOMPARE(readBytes(again), defaultImage());
}

// Each editor keeps its own file; the newest is restored first, then the other.
void TestKeptProcess::twoEditorsAtOnce()
{
    std::unique_ptr<QProcess> first = start(FiveEdits);
    // The half-second gap makes the second editor's state the newer one.
    QTest::qWait(500);
    std::unique_ptr<QProcess> second = start(OtherEdits);
    QTest::qWait(1000);
    QCOMPARE(keptFiles().size(), 2);
    ::kill(first->processId(), SIGKILL);
    ::kill(second->processId(), SIGKILL);
    QVERIFY(first->waitForFinished(30000) && second->waitForFinished(30000));

    const QString newest = home->filePath(QStringLiteral("newest.ocf"));
    // The first recovery takes the newest state, OtherEdits, and leaves the other. The second
    // recovery takes FiveEdits.
    QCOMPARE(recoverAndSave(newest), QByteArray());
    QCOMPARE(readBytes(newest), OtherEditsSaved);
    QCOMPARE(keptFiles().size(), 1);
    const QString older = home->filePath(QStringLiteral("older.ocf"));
    QCOMPARE(recoverAndSave(older), QByteArray());
    QCOMPARE(readBytes(older), FiveEditsSaved);
    QCOMPARE(keptFiles(), QStringList());
}

void TestKeptProcess::foreignFilesIgnored()
{
    QDir().mkpath(folder());
    // Neither file is a kept state, not even the one with a valid settings image and an .ocf name.
    fileIn(*home, QStringLiteral("dunex/notes.txt"), "not mine\n");
    fileIn(*home, QStringLiteral("dunex/settings.ocf"), defaultImage());
    std::unique_ptr<QProcess> editor = start(FiveEdits);
    QTest::qWait(1000);
    ::kill(editor->processId(), SIGKILL);
    QVERIFY(editor->waitForFinished(30000));

    const QString saved = home->filePath(QStringLiteral("saved.ocf"));
    const QByteArray errors = recoverAndSave(saved);
    // Each foreign file is named with its full path in the folder, and recovery goes on to the
    // real state.
    QCOMPARE(QString::fromUtf8(errors),
             QStringLiteral("dunex: ignoring %1/notes.txt in the folder of kept changes: not a "
                            "file of kept changes\n"
                            "dunex: ignoring %1/settings.ocf in the folder of kept changes: not "
                            "a file of kept changes\n")
                     .arg(folder()));
    QCOMPARE(readBytes(saved), FiveEditsSaved);
    // Foreign files are left as they were.
    QCOMPARE(keptFiles(), QStringList({ "notes.txt", "settings.ocf" }));
    QCOMPARE(readBytes(folder() + QStringLiteral("/settings.ocf")), defaultImage());
}

QTEST_GUILESS_MAIN(TestKeptProcess)
#include "tst_keptprocess.moc"
