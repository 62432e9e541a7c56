// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The files of kept unsaved edits: their bytes, the folder they live in, and which of the files
// in that folder a window offers to restore.
#include "model/keptstate.h"
#include "tests/support/images.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

using namespace dunex;

namespace {

// Builds a kept state whose image differs from its origin only in StandbyTime, set to 12; pid
// defaults to 0, and the bytes test finds that 12 in the image and 0 at the same offset in the
// origin.
KeptState sample(const QString &time, qint64 pid = 0)
{
    KeptState state;
    state.time = QDateTime::fromString(time, Qt::ISODate);
    state.pid = pid;
    state.image = imageOf(defaultImageWith(&ParameterSet::StandbyTime, 12));
    state.origin = imageOf(defaultImage());
    state.configFileName = QStringLiteral("/home/owner/Dunex.ocf");
    state.saveTarget = QStringLiteral("/home/owner/Dunex.ocf");
    state.captionName = QStringLiteral("Dunex.ocf");
    return state;
}

// What a call wrote on standard error.
template<typename F>
QString standardErrorOf(F call)
{
    // Flushing before the swap keeps output that stdio already buffered from being caught, and
    // flushing after the call pushes the call's own output into the capture before descriptor 2 is
    // put back.
    std::fflush(stderr);
    QTemporaryFile capture;
    capture.open();
    // Descriptor 2 is duplicated first so the real standard error can be restored after the call.
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    call();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    // The capture was written through its descriptor, so it is rewound to the start before reading
    // it back.
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

// Appends the SHA-256 of the body, 32 bytes, which lets a test change header bytes and still pass
// the integrity check, so that only the changed field decides the outcome.
QByteArray withHash(QByteArray body)
{
    return body + QCryptographicHash::hash(body, QCryptographicHash::Sha256);
}

} // namespace

class TestKeptState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The application name is set before any test runs; the expected folders and the "dunex: "
    // prefix on messages end in that name.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("dunex")); }
    void folder_data();
    void folder();
    void bytes();
    void listing_data();
    void listing();
    void newestTenFirst();
};

void TestKeptState::folder_data()
{
    QTest::addColumn<QByteArray>("stateHome");
    QTest::addColumn<QString>("folder");
    // An absolute XDG_STATE_HOME is used as given, while an empty or relative one falls back to
    // .local/state under HOME.
    QTest::newRow("XDG_STATE_HOME") << QByteArray("/var/tmp/st") << "/var/tmp/st/dunex";
    QTest::newRow("unset") << QByteArray() << "/home/owner/.local/state/dunex";
    QTest::newRow("relative") << QByteArray("st") << "/home/owner/.local/state/dunex";
}

void TestKeptState::folder()
{
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, folder);
    // The caller's HOME and XDG_STATE_HOME are saved and put back before comparing, so a failing
    // row does not change them for the tests that follow.
    const QByteArray home = qgetenv("HOME");
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    qputenv("HOME", "/home/owner");
    qputenv("XDG_STATE_HOME", stateHome);
    const QString found = keptStateFolder();
    qputenv("HOME", home);
    qputenv("XDG_STATE_HOME", state);
    QCOMPARE(found, folder);
}

// The layout, and a state read back as it was written.
void TestKeptState::bytes()
{
    const KeptState state = sample(QStringLiteral("2026-12-17T10:00:00Z"), 4711);
    const QByteArray bytes = encodeKeptState(state);
    QCOMPARE(bytes.left(21).toHex(' '),
             QByteArray("44 55 4e 45 58 20 4b 45 50 54 0a 00 01 00 00 01 a2 83 71 c1 00"));
    // Eight bytes from offset 21 hold the pid, most significant byte first.
    QCOMPARE(bytes.mid(21, 8).toHex(), QByteArray("0000000000001267")); // 4711
    QCOMPARE(bytes.mid(37 + offsetOf(&ParameterSet::StandbyTime), 1).toHex(), QByteArray("0c"));
    QCOMPARE(bytes.mid(37 + 512 + offsetOf(&ParameterSet::StandbyTime), 1).toHex(),
             QByteArray("00"));
    // Size check: 37 header bytes, two 512-byte images, then three names that each take four bytes
    // plus twice their character count (the 21-character path gives 42), then the 32-byte hash.
    QCOMPARE(bytes.size(), 37 + 1024 + (4 + 42) + (4 + 42) + (4 + 18) + 32);
    QCOMPARE(decodeKeptState(bytes), state);
}

void TestKeptState::listing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("line"); // on standard error, after the file's path

    const QByteArray good = encodeKeptState(sample(QStringLiteral("2026-12-17T10:00:00Z")));
    QTest::newRow("kept") << good << true << "";
    QTest::newRow("foreign") << QByteArray("notes\n") << false << "not a file of kept changes";
    QTest::newRow("empty") << QByteArray() << false << "not a file of kept changes";
    QByteArray flipped = good;
    // Byte 600 lies inside the images, so flipping it leaves the size intact and only the hash
    // stops matching.
    flipped[600] = char(flipped[600] ^ 1);
    QTest::newRow("damaged") << flipped << false << "damaged";
    QTest::newRow("cut short") << good.left(500) << false << "damaged";
    // The hash is dropped, byte 12 (which holds 1 in the sample) is set to 2, and the hash is
    // recomputed, so only the format number differs.
    QByteArray later = good.left(good.size() - 32);
    later[12] = 2;
    QTest::newRow("other format") << withHash(later) << false
                                  << "kept in format 2, which this version does not read";
    // An extra byte before a fresh hash shows that the length must match exactly, even when the
    // hash is correct.
    QByteArray longer = good.left(good.size() - 32) + "x";
    QTest::newRow("trailing byte") << withHash(longer) << false << "damaged";
    KeptState faulty = sample(QStringLiteral("2026-12-17T10:00:00Z"));
    faulty.image[1] = 4; // another device's file
    QTest::newRow("no device file")
            << encodeKeptState(faulty) << false << "holds no device settings";
    // A state whose pid and start time match this still-running process is skipped without any
    // message.
    KeptState running = sample(QStringLiteral("2026-12-17T10:00:00Z"), ::getpid());
    running.processStart = processStartTime(::getpid());
    QTest::newRow("its window runs") << encodeKeptState(running) << false << "";
    running.processStart += 1; // the same process id, another process
    QTest::newRow("process id reused") << encodeKeptState(running) << true << "";
    // A 70000-byte file is refused for its size alone, before its content is looked at.
    QTest::newRow("too large") << QByteArray(70000, 'D') << false
                               << "too large for a file of kept changes";
}

// Only kept states of windows that ended are offered; anything else is ignored with one line.
void TestKeptState::listing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, listed);
    QFETCH(QString, line);
    QTemporaryDir dir;
    const QString path = fileIn(dir, QStringLiteral("a.kept"), content);
    // A dot-named file stands for one still being written; it must be neither listed nor reported.
    fileIn(dir, QStringLiteral(".dxAb12Cd"), "a file being written"); // never mentioned
    std::vector<KeptFile> found;
    const QString error = standardErrorOf([&] { found = listKeptStates(dir.path()); });
    QCOMPARE(found.size(), std::size_t(listed));
    if (listed)
        QCOMPARE(found.front().path, path);
    QCOMPARE(error,
             line.isEmpty() ? QString()
                            : "dunex: ignoring " + path + " in the folder of kept changes: " + line
                             + "\n");
    // Said once: the next look says nothing more.
    QCOMPARE(standardErrorOf([&] { listKeptStates(dir.path()); }), QString());
}

// Twelve states are written in scrambled time order; the listing keeps the ten newest, newest
// first, so 1000 and 1001 drop out.
void TestKeptState::newestTenFirst()
{
    QTemporaryDir dir;
    const char *times[] = { "10:05", "10:00", "10:11", "10:03", "10:08", "10:01",
                            "10:10", "10:02", "10:07", "10:04", "10:09", "10:06" };
    for (const char *time : times) {
        const QString name = QString::fromLatin1(time).remove(QLatin1Char(':'));
        // An empty string from writeKeptState means success; the dunex subfolder does not exist
        // beforehand, so this call must create it.
        QCOMPARE(writeKeptState(
                         dir.path() + QStringLiteral("/dunex"), name,
                         encodeKeptState(sample(QStringLiteral("2026-12-17T") + QLatin1String(time)
                                                + QStringLiteral(":00Z")))),
                 QString());
    }
    // The folder it creates must be open to its owner only.
    QCOMPARE(QFile::permissions(dir.path() + QStringLiteral("/dunex")),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                     | QFile::WriteUser | QFile::ExeUser);
    QStringList names;
    for (const KeptFile &file : listKeptStates(dir.path() + QStringLiteral("/dunex")))
        names << QFileInfo(file.path).fileName();
    QCOMPARE(names,
             QStringList({ "1011", "1010", "1009", "1008", "1007", "1006", "1005", "1004", "1003",
                           "1002" }));
}

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestKeptState)
#include "tst_keptstate.moc"
