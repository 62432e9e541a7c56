// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Hostile files and failing disks through the real window paths (odd values: the model's test).
#include "windowfixture.h"

#include "model/parameters.h"
#include "text/catalogue.h"
#include "ui/report/printbox.h"

#include <QRandomGenerator>

using namespace dunex;

// Each test function gets a fresh window from init and stops it in cleanup, so one test's loads
// and saves do not reach the next.
class TestRobustness : public QObject
{
    Q_OBJECT
    WindowFixture f;
    // Shared by all rows of badInputs; several rows reuse the name "a.ocf", so each row replaces
    // the file before loading it.
    QTemporaryDir dir;

    QString file(const QString &name, const QByteArray &data) { return fileIn(dir, name, data); }
    // Queues the path as the next answer of the file dialog, then clicks the load button, so the
    // load takes the same route a user's does.
    void loadByDialog(const QString &path)
    {
        DialogAnswers::setNextFileName(path);
        f.click(f.w<QWidget>("SpeedButton2"));
    }
    // Same as loadByDialog, but through the save button.
    void saveByDialog(const QString &path)
    {
        DialogAnswers::setNextFileName(path);
        f.click(f.w<QWidget>("SpeedButton3"));
    }

private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void badInputs_data();
    void badInputs();
    void failingWritesKeepTheOldFile();
    void failingReadChangesNothing();
};

void TestRobustness::badInputs_data()
{
    QTest::addColumn<QString>("name"); // file name; empty: the empty path
    QTest::addColumn<QByteArray>("data"); // null: no file at all; "dir": a folder
    QTest::addColumn<QString>("outcome"); // "none", "error: <text>", "report", "loaded"
    const QByteArray valid = defaultImage();
    // The fixed seed makes the 512 "random" bytes the same on every run; the first byte is set by
    // hand, so what the generator puts there does not matter.
    QByteArray random(512, 0);
    QRandomGenerator rng(42);
    for (char &c : random)
        c = char(rng.bounded(256));
    random[0] = char(0x12);
    // The valid image is followed by 10 MiB of filler; its language byte is set to 0, and
    // badInputs compares the loaded Language with that byte.
    QByteArray big = valid + QByteArray(10 * 1024 * 1024, char(0xEE));
    big[offsetOf(&ParameterSet::Language)] = 0;

    // Files too short to hold a full image, and a folder, each give one report message naming the
    // path.
    QTest::newRow("0 bytes") << "a.ocf" << QByteArray("") << "report";
    QTest::newRow("511 bytes") << "a.ocf" << valid.left(511) << "report";
    QTest::newRow("a folder") << "folder.ocf" << QByteArray("dir") << "report";
    QTest::newRow("missing path") << "missing.ocf" << QByteArray() << "none";
    QTest::newRow("empty path") << "" << QByteArray() << "none";
    // Changing a single byte at offset 0, 1 or 2 of a valid image gives three different error
    // texts.
    QTest::newRow("wrong magic") << "a.ocf" << QByteArray(valid).replace(0, 1, "\x01")
                                 << "error: Datei fehlerhaft!";
    QTest::newRow("wrong device") << "a.ocf" << QByteArray(valid).replace(1, 1, "\x07")
                                  << "error: Falsche Gerätedatei!";
    QTest::newRow("wrong version") << "a.ocf" << QByteArray(valid).replace(2, 1, QByteArray(1, 0))
                                   << "error: Falsche Versionsnummer in Datei!";
    QTest::newRow("512 random bytes") << "r.ocf" << random << "error: Datei fehlerhaft!";
    QTest::newRow("10 MB") << "big.ocf" << big << "loaded";
    QTest::newRow("spaces and non-ASCII")
            << "Mein Verstärker ü ß 設定.ocf"
            << withParameters(valid, { { &ParameterSet::Language, 3 } }) << "loaded";
}

void TestRobustness::badInputs()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(QString, outcome);
    QString path;
    if (!name.isEmpty()) {
        path = dir.filePath(name);
        // Removes any file left at this path by an earlier row, so a row with null data really has
        // no file.
        QFile::remove(path);
        if (data == "dir")
            QVERIFY(QDir().mkpath(path));
        else if (!data.isNull())
            QVERIFY(writeBytes(path, data));
    }
    const ParameterSet before = f.params();
    // Clears earlier messages, so the counts below see only this load.
    DialogAnswers::clearShown();
    // The load as the load button does it; the empty path is what a command line can give.
    if (path.isEmpty())
        f.main()->loaddata(path);
    else
        loadByDialog(path);
    // The file dialog is logged as an "open" entry; it is left out, so only message boxes are
    // counted.
    const auto messages =
            std::count_if(DialogAnswers::shown().begin(), DialogAnswers::shown().end(),
                          [](const auto &s) { return s.kind != QLatin1String("open"); });
    if (outcome == QLatin1String("loaded")) {
        QCOMPARE(messages, 0);
        QCOMPARE(f.set->state.ConfigFileName, path);
        QCOMPARE(f.main()->windowTitle(), ProgramTitle() + QStringLiteral(" - ") + path);
        QCOMPARE(int(f.params().Language), int(quint8(data.at(offsetOf(&ParameterSet::Language)))));
        return;
    }
    // Every outcome other than "loaded" must leave the parameters, the window title and the stored
    // file name untouched.
    QCOMPARE(f.params(), before);
    QCOMPARE(f.main()->windowTitle(), ProgramTitle());
    QCOMPARE(f.set->state.ConfigFileName, QStringLiteral("Dunex.ocf"));
    if (outcome == QLatin1String("none")) {
        QCOMPARE(messages, 0);
    } else if (outcome == QLatin1String("report")) {
        QCOMPARE(messages, 1);
        QCOMPARE(DialogAnswers::shown().back().kind, QStringLiteral("report"));
        QVERIFY(DialogAnswers::shown().back().text.contains(QDir::toNativeSeparators(path)));
    } else {
        QCOMPARE(messages, 1);
        QCOMPARE(DialogAnswers::shown().back().title, QStringLiteral("ERROR"));
        // mid(7) drops the 7 characters of "error: ", leaving e.g. "Datei fehlerhaft!" to compare
        // with the message text.
        QCOMPARE(DialogAnswers::shown().back().text, outcome.mid(7));
    }
}

void TestRobustness::failingWritesKeepTheOldFile()
{
    const QByteArray previous(512, char(0x5A));
    // A separate folder holding only the old file, so a count of exactly one file shows that no
    // new or temporary file was left behind.
    QTemporaryDir dir; // only the old file lives here
    const QString path = dir.filePath(QStringLiteral("old.ocf"));
    QVERIFY(writeBytes(path, previous));
    // The parameters are changed before the snapshot, so a failed save must keep the edits the
    // user made, not just the defaults.
    f.pick("ComboBox1", 3);
    const ParameterSet before = f.params();
    // After a failed save: exactly one report, the old file byte for byte, the same parameters, a
    // title without a file name, and one file in the folder.
    const auto expectOneReport = [&](const char *what) {
        const auto reports =
                std::count_if(DialogAnswers::shown().begin(), DialogAnswers::shown().end(),
                              [](const auto &s) { return s.kind == QLatin1String("report"); });
        QVERIFY2(reports == 1, what);
        QVERIFY2(readBytes(path) == previous, what);
        QVERIFY2(f.params() == before, what);
        QVERIFY2(f.main()->windowTitle() == ProgramTitle(), what);
        QVERIFY2(QDir(dir.path()).entryList(QDir::Files).size() == 1, what);
    };
    // Places that take no file, whatever the rights: a system folder and a folder that is a file.
    for (const QString &target :
         QStringList{ QStringLiteral("/proc/dunex.ocf"), path + QStringLiteral("/new.ocf") }) {
        DialogAnswers::clearShown();
        saveByDialog(target);
        expectOneReport(qPrintable(target));
    }

    // The file cannot be opened for writing at all.
    QFile(path).setPermissions(QFileDevice::ReadOwner);
    // The owner may read and enter "locked" but not create files in it, so opening locked/new.ocf
    // for writing fails.
    QDir(dir.path()).mkdir(QStringLiteral("locked"));
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    DialogAnswers::clearShown();
    saveByDialog(dir.filePath(QStringLiteral("locked/new.ocf")));
    // The skip comes after the save, so the save still runs; with rights that ignore permissions
    // the open would succeed and the check below would not hold.
    if (QFileInfo(dir.filePath(QStringLiteral("locked"))).isWritable())
        QSKIP("running with rights that ignore folder permissions");
    expectOneReport("open fails");
}

void TestRobustness::failingReadChangesNothing()
{
    // A file that opens but fails to read: the memory of a process.
    const QString path = QStringLiteral("/proc/self/mem");
    // Snapshot taken before the load; after the failed read, the parameters and the title must
    // still match it.
    const ParameterSet before = f.params();
    loadByDialog(path);
    QCOMPARE(DialogAnswers::shown().back().kind, QStringLiteral("report"));
    QVERIFY(DialogAnswers::shown().back().text.contains(path));
    QCOMPARE(f.params(), before);
    QCOMPARE(f.main()->windowTitle(), ProgramTitle());
}

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
