// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Saving and loading against real file-system objects: a full file system, device nodes, named
// pipes, links to them, a relative start path, a folder that takes no new files, another user's
// file and a file-size limit. Both the window and the command-line companion are driven.
#include "windowfixture.h"

#include "cli/clitool.h"

#include "text/catalogue.h"

#include <QProcess>
#include <QStorageInfo>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace dunex;

namespace {

// Who saves or loads: the window, the companion writing a device file, the companion writing a
// report.
enum class Actor { Window, Companion, Report };

// A reason as each one says it: the window in its interface language (German at the start), the
// companion in English.
QString said(Actor actor, const QString &english)
{
    const QByteArray source = english.toUtf8();
    return actor == Actor::Window ? QCoreApplication::translate("DeviceFile", source.constData())
                                  : english;
}

// The file name a save by each one ends in.
QString suffix(Actor actor)
{
    return actor == Actor::Report ? QStringLiteral(".html") : QStringLiteral(".ocf");
}

dunex::test::Result companion(const QStringList &args, const QString &wrapper = {})
{
    const QString tool = QStringLiteral(DUNEX_OCF_PATH);
    if (wrapper.isEmpty())
        return dunex::test::runProgram(tool, args);
    // A shell sets a limit or drops rights, then becomes the tool.
    return dunex::test::runProgram(
            QStringLiteral("/bin/sh"),
            QStringList{ QStringLiteral("-c"), wrapper + QStringLiteral(" \"$0\" \"$@\""), tool }
                    + args);
}

bool isRoot()
{
    return ::geteuid() == 0;
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(15000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
            ? QString()
            : QString::fromLocal8Bit(p.readAllStandardError()).trimmed() + QStringLiteral(" (exit ")
                    + QString::number(p.exitCode()) + QLatin1Char(')');
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestFileSystem : public QObject
{
    Q_OBJECT
    WindowFixture f;
    QTemporaryDir dir;
    QString fullMount; // a small tmpfs, mounted for the whole test when allowed
    const QByteArray previous = QByteArray(DeviceImageSize, char(0x5A));

    QString lastReport() const
    {
        for (auto it = DialogAnswers::shown().rbegin(); it != DialogAnswers::shown().rend(); ++it)
            if (it->kind == QLatin1String("report"))
                return it->text;
        return {};
    }
    int reportCount() const
    {
        return int(std::count_if(DialogAnswers::shown().begin(), DialogAnswers::shown().end(),
                                 [](const auto &s) { return s.kind == QLatin1String("report"); }));
    }
    // Saves through the save button and its dialog; returns the error shown, empty on success.
    QString saveInWindow(const QString &path)
    {
        DialogAnswers::clearShown();
        DialogAnswers::setNextFileName(path);
        f.click(f.w<QWidget>("SpeedButton3"));
        return reportCount() ? lastReport() : QString();
    }
    QString loadInWindow(const QString &path)
    {
        DialogAnswers::clearShown();
        DialogAnswers::setNextFileName(path);
        f.click(f.w<QWidget>("SpeedButton2"));
        return reportCount() ? lastReport() : QString();
    }
    // Saves with the given actor; returns the error text, empty on success.
    QString save(Actor actor, const QString &path, const QString &wrapper = {})
    {
        if (actor == Actor::Window)
            return saveInWindow(path);
        const dunex::test::Result r = actor == Actor::Report
                ? companion(
                        { QStringLiteral("report"), reportSource(), QStringLiteral("-o"), path },
                        wrapper)
                : companion({ QStringLiteral("defaults"), QStringLiteral("-o"), path }, wrapper);
        if (r.exitCode == 0 && r.err.isEmpty())
            return {};
        return r.err.isEmpty() ? QStringLiteral("exit %1").arg(r.exitCode) : r.err;
    }

    // What a save by each one writes.
    QByteArray expectedContent(Actor actor)
    {
        if (actor != Actor::Report)
            return defaultImage();
        return companion({ QStringLiteral("report"), reportSource(), QStringLiteral("-o"),
                           QStringLiteral("-") })
                .rawOut;
    }
    // The device file the report is made of.
    QString reportSource() const { return dir.filePath(QStringLiteral("source.ocf")); }

    // Builds the object a row names inside `folder`, its name ending in `suffix`; returns the
    // path to save to or load from, or an empty text with the reason in `skip`.
    QString makeTarget(const QString &kind, const QString &folder, QString &skip,
                       const QString &suffix = QStringLiteral(".ocf"));

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void savingOntoAnything_data();
    void savingOntoAnything();
    void loadingAnything_data();
    void loadingAnything();
    void startingOnAPipeShowsTheWindow();
    void relativeStartPathIsSavedInPlace();
    void folderThatTakesNoNewFiles_data();
    void folderThatTakesNoNewFiles();
    void replacedFileKeepsItsOwner_data();
    void replacedFileKeepsItsOwner();
    void fileSizeLimit_data();
    void fileSizeLimit();
};

void TestFileSystem::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(writeBytes(reportSource(), defaultImage()));
    // The programs make a write beyond the file-size limit an ordinary error; so does this one.
    reportFileSizeLimitAsError();
    // A window that waits for a pipe never comes back: end the run with a clear message instead.
    std::signal(SIGALRM, [](int) {
        const char message[] = "tst_filesystem: blocked on a file for 120 s\n";
        (void)!::write(2, message, sizeof message - 1);
        std::_Exit(3);
    });
    ::alarm(120);

    // A full file system: a tmpfs of 16 KiB, mounted where the rights allow it.
    fullMount = dir.filePath(QStringLiteral("full"));
    QDir().mkpath(fullMount);
    if (!run(QStringLiteral("mount"),
             { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
               QStringLiteral("size=16k,mode=0777"), QStringLiteral("tmpfs"), fullMount })
                 .isEmpty())
        fullMount.clear();
}

void TestFileSystem::cleanupTestCase()
{
    ::alarm(0);
    if (!fullMount.isEmpty())
        run(QStringLiteral("umount"), { fullMount });
}

QString TestFileSystem::makeTarget(const QString &kind, const QString &folder, QString &skip,
                                   const QString &suffix)
{
    QDir().mkpath(folder);
    const QString old = folder + QStringLiteral("/old") + suffix;
    const QString link = folder + QStringLiteral("/link") + suffix;
    const QByteArray oldName = QFile::encodeName(old);
    if (kind == QLatin1String("regular file") || kind == QLatin1String("link to a file")) {
        writeBytes(old, previous);
        if (kind == QLatin1String("regular file"))
            return old;
        QFile::link(old, link);
        return link;
    }
    if (kind == QLatin1String("full file system")) {
        if (fullMount.isEmpty()) {
            skip = QStringLiteral("no rights to mount a small tmpfs");
            return {};
        }
        const QString target = fullMount + QStringLiteral("/old") + suffix;
        QFile::remove(target);
        QFile::remove(fullMount + QStringLiteral("/filler"));
        writeBytes(target, previous);
        QFile filler(fullMount + QStringLiteral("/filler"));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) { }
        filler.close();
        return target;
    }
    if (kind == QLatin1String("named pipe") || kind == QLatin1String("link to a pipe")) {
        if (::mkfifo(oldName.constData(), 0666) != 0) {
            skip = QStringLiteral("mkfifo failed");
            return {};
        }
    }
    if (kind == QLatin1String("device") || kind == QLatin1String("link to a device")) {
        // A node of its own, equal to /dev/null: a wrong save would replace only this copy.
        if (::mknod(oldName.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            skip = QStringLiteral("no rights to make a device node");
            return {};
        }
    }
    if (kind.startsWith(QLatin1String("link to"))) {
        QFile::link(old, link);
        return link;
    }
    return old;
}

void TestFileSystem::savingOntoAnything_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("actor");
    QTest::addColumn<QString>("error"); // part of the message; empty: the save succeeds

    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const struct
    {
        const char *kind;
        const char *error;
    } rows[] = {
        { "regular file", "" },
        { "link to a file", "" },
        { "full file system", "ENOSPC" },
        { "named pipe", "This is a named pipe (FIFO), not a file." },
        { "link to a pipe", "This is a named pipe (FIFO), not a file." },
        { "device", "This is a device, not a file." },
        { "link to a device", "This is a device, not a file." },
    };
    for (const auto &row : rows) {
        const QString error =
                qstrcmp(row.error, "ENOSPC") == 0 ? noSpace : QString::fromLocal8Bit(row.error);
        QTest::addRow("window, %s", row.kind) << row.kind << int(Actor::Window) << error;
        QTest::addRow("companion, %s", row.kind) << row.kind << int(Actor::Companion) << error;
        QTest::addRow("companion report, %s", row.kind) << row.kind << int(Actor::Report) << error;
    }
}

void TestFileSystem::savingOntoAnything()
{
    QFETCH(QString, kind);
    QFETCH(int, actor);
    QFETCH(QString, error);

    const QString folder =
            dir.filePath(QStringLiteral("save ") + QString::fromLatin1(QTest::currentDataTag()));
    QString skip;
    const QString target = makeTarget(kind, folder, skip, suffix(Actor(actor)));
    if (target.isEmpty())
        QSKIP(qPrintable(skip));
    const QString realFolder = QFileInfo(target).absolutePath();
    struct stat before
    {
    };
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &before), 0);
    const QStringList entriesBefore = entries(realFolder);

    const QString shown = save(Actor(actor), target);

    struct stat after
    {
    };
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
    QCOMPARE(entries(realFolder), entriesBefore); // no stray temporary file, nothing replaced
    QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    if (error.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QCOMPARE(readBytes(target), expectedContent(Actor(actor)));
    }
    QCOMPARE(QFileInfo(target).isSymLink(), kind.startsWith(QLatin1String("link")));
    if (error.isEmpty())
        return;
    QVERIFY2(shown.contains(said(Actor(actor), error)), qPrintable(shown));
    QVERIFY2(shown.contains(QDir::toNativeSeparators(target)), qPrintable(shown));
    if (Actor(actor) != Actor::Window)
        QVERIFY2(shown.startsWith(QLatin1String("dunex-ocf: ")), qPrintable(shown));
    if (S_ISREG(before.st_mode))
        QCOMPARE(readBytes(target), previous);
    QCOMPARE(f.main()->windowTitle(), ProgramTitle());
}

void TestFileSystem::loadingAnything_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("actor");
    QTest::addColumn<QString>("error");

    const struct
    {
        const char *kind;
        const char *error;
    } rows[] = {
        { "named pipe", "This is a named pipe (FIFO), not a file." },
        { "link to a pipe", "This is a named pipe (FIFO), not a file." },
        { "device", "This is a device, not a file." },
        { "/dev/null", "This is a device, not a file." },
        { "/dev/zero", "This is a device, not a file." },
    };
    for (const auto &row : rows) {
        QTest::addRow("window, %s", row.kind) << row.kind << int(Actor::Window) << row.error;
        QTest::addRow("companion, %s", row.kind) << row.kind << int(Actor::Companion) << row.error;
    }
}

void TestFileSystem::loadingAnything()
{
    QFETCH(QString, kind);
    QFETCH(int, actor);
    QFETCH(QString, error);

    QString skip;
    const QString target = kind.startsWith(QLatin1Char('/'))
            ? kind
            : makeTarget(kind,
                         dir.filePath(QStringLiteral("load ")
                                      + QString::fromLatin1(QTest::currentDataTag())),
                         skip);
    if (target.isEmpty())
        QSKIP(qPrintable(skip));
    const ParameterSet before = f.params();

    QString shown;
    if (Actor(actor) == Actor::Window) {
        shown = loadInWindow(target);
        QCOMPARE(reportCount(), 1);
    } else {
        const dunex::test::Result r = companion({ QStringLiteral("check"), target });
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        shown = r.err;
        QVERIFY2(shown.startsWith(QLatin1String("dunex-ocf: ")), qPrintable(shown));
    }
    QVERIFY2(shown.contains(said(Actor(actor), error)), qPrintable(shown));
    QVERIFY2(shown.contains(target), qPrintable(shown));
    QCOMPARE(f.params(), before);
    QCOMPARE(f.main()->windowTitle(), ProgramTitle());
}

void TestFileSystem::startingOnAPipeShowsTheWindow()
{
    const QString pipe = dir.filePath(QStringLiteral("start.ocf"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    f.stop();
    f.start({ pipe });
    QVERIFY(f.main()->isVisible());
    QCOMPARE(reportCount(), 1);
    QVERIFY2(lastReport().contains(said(
                     Actor::Window, QStringLiteral("This is a named pipe (FIFO), not a file."))),
             qPrintable(lastReport()));
}

void TestFileSystem::relativeStartPathIsSavedInPlace()
{
    // Started as "dunex s/a.ocf" from the folder above s/.
    const QString base = dir.filePath(QStringLiteral("relative"));
    QDir().mkpath(base + QStringLiteral("/s"));
    const QByteArray data = defaultImageWith(&ParameterSet::Brightness, 40);
    QVERIFY(writeBytes(base + QStringLiteral("/s/a.ocf"), data));
    const QString home = QDir::currentPath();
    QVERIFY(QDir::setCurrent(base));
    f.stop();
    f.start({ QStringLiteral("s/a.ocf") });
    QVERIFY(QDir::setCurrent(home)); // a file dialog may move the working folder anywhere

    QCOMPARE(f.main()->windowTitle(), ProgramTitle() + QStringLiteral(" - s/a.ocf"));
    f.params().Brightness = 0;
    QVERIFY(saveInWindow(QString()).isEmpty()); // cancelled: only the proposal is wanted
    const QString proposal = DialogAnswers::lastSavePreset();
    QCOMPARE(proposal, QFileInfo(base + QStringLiteral("/s/a.ocf")).absoluteFilePath());
    QVERIFY(saveInWindow(proposal).isEmpty());
    QCOMPARE(quint8(readBytes(base + QStringLiteral("/s/a.ocf"))
                            .at(offsetOf(&ParameterSet::Brightness))),
             quint8(0));
    QVERIFY(!QFile::exists(home + QStringLiteral("/a.ocf")));
}

void TestFileSystem::folderThatTakesNoNewFiles_data()
{
    QTest::addColumn<int>("actor");
    QTest::newRow("window") << int(Actor::Window);
    QTest::newRow("companion") << int(Actor::Companion);
}

void TestFileSystem::folderThatTakesNoNewFiles()
{
    // A writable file in a folder the user cannot write. Root ignores folder rights, so the
    // companion runs as "nobody" there; the window runs as whoever runs the test.
    QFETCH(int, actor);
    if (isRoot() && Actor(actor) == Actor::Window)
        QSKIP("running as root, which ignores folder permissions");
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString folder = dir.filePath(QStringLiteral("locked-") + tag);
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/mine.ocf");
    QVERIFY(writeBytes(target, previous));
    QString wrapper;
    if (isRoot()) {
        const uid_t nobody = 65534;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        QCOMPARE(::chown(QFile::encodeName(target).constData(), nobody, nobody), 0);
        wrapper = QStringLiteral("exec setpriv --reuid=65534 --regid=65534 --clear-groups --");
    }
    QVERIFY(QFile::setPermissions(folder,
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));

    const QString shown = save(Actor(actor), target, wrapper);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    QCOMPARE(readBytes(target), defaultImage());
    QCOMPARE(entries(folder), QStringList{ QStringLiteral("mine.ocf") });

    // A new file cannot be made there: a clear error and nothing written.
    const QString fresh = folder + QStringLiteral("/new.ocf");
    const QString refused = save(Actor(actor), fresh, wrapper);
    QVERIFY2(refused.contains(said(Actor(actor), QString::fromLocal8Bit(std::strerror(EACCES)))),
             qPrintable(refused));
    QCOMPARE(entries(folder), QStringList{ QStringLiteral("mine.ocf") });
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestFileSystem::replacedFileKeepsItsOwner_data()
{
    folderThatTakesNoNewFiles_data();
}

void TestFileSystem::replacedFileKeepsItsOwner()
{
    QFETCH(int, actor);
    if (!isRoot())
        QSKIP("only root saves over another user's file");
    const QString target =
            dir.filePath(QStringLiteral("theirs-") + QString::fromLatin1(QTest::currentDataTag())
                         + QStringLiteral(".ocf"));
    QVERIFY(writeBytes(target, previous));
    QCOMPARE(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
    QVERIFY(QFile::setPermissions(
            target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));

    const QString shown = save(Actor(actor), target);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    QCOMPARE(readBytes(target), defaultImage());
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
    QCOMPARE(info.st_uid, uid_t(65534));
    QCOMPARE(info.st_gid, gid_t(65534));
    QCOMPARE(info.st_mode & 0777, mode_t(0640));
}

void TestFileSystem::fileSizeLimit_data()
{
    folderThatTakesNoNewFiles_data();
}

void TestFileSystem::fileSizeLimit()
{
    // With a file-size limit of 0 every write fails; the program reports it and goes on.
    QFETCH(int, actor);
    const QString folder =
            dir.filePath(QStringLiteral("limit-") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/old.ocf");
    QVERIFY(writeBytes(target, previous));
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));

    QString shown;
    if (Actor(actor) == Actor::Companion) {
        shown = save(Actor::Companion, target, QStringLiteral("ulimit -f 0; exec"));
    } else {
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit none = saved;
        none.rlim_cur = 0;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &none), 0);
        shown = saveInWindow(target);
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
    QVERIFY2(shown.contains(said(Actor(actor), tooLarge)), qPrintable(shown));
    QCOMPARE(readBytes(target), previous);
    QCOMPARE(entries(folder), QStringList{ QStringLiteral("old.ocf") });
}

QTEST_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
