// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Saving and loading against real file-system objects: a full file system, device nodes, named
// pipes, links to them, a relative start path, a folder that takes no new files, another user's
// file and a file-size limit; links through linked folders, link loops, hard links, access lists,
// a sticky folder, names that are not UTF-8, a kernel file that does not end, a full standard
// output, kill -9 during a write in place, and the media owners use: ext4 on a loop device, a
// FAT32 memory card (fusefat) and exFAT (exfat-fuse). Both the window and the command-line
// companion are driven.
#include "windowfixture.h"

#include "cli/clitool.h"

#include "text/catalogue.h"

#include "ui/report/printbox.h"

#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QThread>

#include <atomic>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

using namespace dunex;

// Under the sanitizers every program starts several times slower; the kill -9 loop runs fewer
// times there.
#if defined(__SANITIZE_ADDRESS__)
#  define DUNEX_SANITIZED 1
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define DUNEX_SANITIZED 1
#  endif
#endif
#ifndef DUNEX_SANITIZED
#  define DUNEX_SANITIZED 0
#endif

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

// A step of a set-up that has to work: a failure ends the run with the call and the reason.
void must(int result, const char *call)
{
    if (result != 0)
        qFatal("set-up: %s: %s", call, std::strerror(errno));
}

// Fills the file system that holds the file. Writes that are still in memory may take less
// room once they reach the disk, and blocks of files removed before are given back only when
// the journal commits: it syncs the whole file system and goes on until, twice after a sync,
// not even one byte more fits.
void fillUp(const QString &path)
{
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        qFatal("set-up: cannot fill %s", qPrintable(path));
    const QByteArray block(1024, 'x');
    for (int refused = 0; refused < 2;) {
        while (filler.write(block) == block.size()) { }
        ::fsync(filler.handle());
        ::syncfs(filler.handle());
        if (filler.write(block.left(1)) == 1)
            refused = 0;
        else
            ++refused;
    }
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
    return QDir(folder).entryList(
            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs a shell line; empty on success, otherwise what it said.
QString shell(const QString &line)
{
    return run(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), line });
}

QString quoted(const QString &path)
{
    QString q = path;
    q.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// What a file is, beyond its bytes: kind, owner, group, mode, links and every extended attribute
// (access lists included), seen without following a link. A link is described by its text.
QString metadata(const QString &path)
{
    struct stat info
    {
    };
    if (::lstat(native(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    QString text = QStringLiteral("type %1 uid %2 gid %3 mode %4 links %5")
                           .arg(info.st_mode & S_IFMT, 0, 8)
                           .arg(info.st_uid)
                           .arg(info.st_gid)
                           .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'))
                           .arg(info.st_nlink);
    if (S_ISLNK(info.st_mode))
        return text + QStringLiteral(" -> ") + QFile::symLinkTarget(path);
    char names[4096];
    const ssize_t size = ::llistxattr(native(path).constData(), names, sizeof names);
    for (ssize_t i = 0; i < size; i += ssize_t(std::strlen(names + i)) + 1) {
        char value[4096];
        const ssize_t n = ::lgetxattr(native(path).constData(), names + i, value, sizeof value);
        text += QStringLiteral(" %1=%2").arg(
                QLatin1String(names + i),
                QString::fromLatin1(QByteArray(value, std::max<ssize_t>(n, 0)).toHex()));
    }
    return text;
}

// A file's bytes written over the old ones, so that its hard links keep sharing them.
bool overwrite(const QString &path, const QByteArray &data)
{
    const int fd = ::open(native(path).constData(), O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::pwrite(fd, data.constData(), size_t(data.size()), 0) == data.size()
            && ::ftruncate(fd, data.size()) == 0;
    ::close(fd);
    return ok;
}

constexpr uid_t Nobody = 65534; // the second user of the link and ownership rows
constexpr uid_t Stranger = 65533; // a third one, who owns a file in a sticky folder
const QString AsNobody =
        QStringLiteral("exec setpriv --reuid=65534 --regid=65534 --clear-groups --");

} // namespace

class TestFileSystem : public QObject
{
    Q_OBJECT
    WindowFixture f;
    QTemporaryDir dir;
    QString fullMount; // a small tmpfs, mounted for the whole test when allowed
    // Real media, mounted for the whole test when the rights and tools allow; otherwise why not.
    QString ext4Mount, fatMount, exfatMount, exfatLoop;
    QString ext4Skip, fatSkip, exfatSkip;
    int lastExit = 0; // the companion's exit status of the last save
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
        lastExit = -1;
        const dunex::test::Result r = actor == Actor::Report
                ? companion(
                        { QStringLiteral("report"), reportSource(), QStringLiteral("-o"), path },
                        wrapper)
                : companion({ QStringLiteral("defaults"), QStringLiteral("-o"), path }, wrapper);
        lastExit = r.exitCode;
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

    // Prints from the print window: the preview is handed to `atPreview`, which returns its
    // result; the program's save dialog answers `fileName`, every other dialog is refused.
    // Returns the object names of those others.
    QStringList printReport(const std::function<int(QPrintPreviewDialog *)> &atPreview,
                            const QString &fileName = {})
    {
        QStringList others;
        DialogAnswers::clearShown();
        if (!fileName.isEmpty())
            DialogAnswers::setNextFileName(fileName);
        DialogAnswers::setModalHandler([&](QDialog *dialog) {
            if (auto *window = qobject_cast<ui::TPrintBox *>(dialog)) {
                window->BitBtn1Click();
                return window->result();
            }
            if (auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog))
                return atPreview(preview);
            others << dialog->objectName();
            return int(QDialog::Rejected);
        });
        f.main()->SpeedButton4Click();
        return others;
    }
    // Empty when a whole PDF was written without a message; otherwise what is wrong.
    QString pdfWritten(const QString &path) const
    {
        if (reportCount() != 0)
            return QStringLiteral("a message: ") + lastReport();
        const QByteArray pdf = readBytes(path);
        if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
            return QStringLiteral("no whole PDF: %1 bytes").arg(pdf.size());
        return {};
    }

    // Builds the object a row names inside `folder`, its name ending in `suffix`; returns the
    // path to save to or load from, or an empty text with the reason in `skip`.
    QString makeTarget(const QString &kind, const QString &folder, QString &skip,
                       const QString &suffix = QStringLiteral(".ocf"));

    // One attack on a save, as the rows of everyWriteSafe build it.
    struct Scenario
    {
        QString target; // what the save is given
        QString changed; // the file the kernel finds there: new bytes on success, else the old
        QStringList kept; // objects that stay exactly as they were (bytes and metadata)
        QStringList folders; // folders that neither gain nor lose an entry
        QString wrapper; // how the companion starts (a limit, another user)
        int sizeLimit = -1; // the window's file-size limit in bytes
        QString error; // part of the message; empty: the save succeeds
        QString sharer; // another name of the changed file: it shows the same bytes
        QString filler; // removed after the row (what filled a file system)
        QString skip;
    };
    Scenario makeScenario(const QString &name, const QString &folder, Actor actor);

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init()
    {
        ::alarm(120); // per test function
        f.start();
    }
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
    void everyWriteSafe_data();
    void everyWriteSafe();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
    void printToFile_data();
    void printToFile();
    void printToFileThroughOurSaveDialog_data();
    void printToFileThroughOurSaveDialog();
    void pdfReportWithFullTemporaryFolder();
    void fullStandardOutput_data();
    void fullStandardOutput();
    void killDuringInPlaceWrites_data();
    void killDuringInPlaceWrites();
    void readNeverOpensASwappedInPipe();
    void theLayerTellsAndKeeps_data();
    void theLayerTellsAndKeeps();
    void killedSavesLeaveNoTemporaries_data();
    void killedSavesLeaveNoTemporaries();
    void captionEscapesControlCharacters();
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

    // ext4 on a loop device: 2 MiB, small enough to fill; small files live in their inodes.
    const auto place = [this](const char *name) {
        const QString folder = dir.filePath(QLatin1String(name));
        QDir().mkpath(folder);
        return folder;
    };
    ext4Mount = place("ext4");
    const QString ext4Image = dir.filePath(QStringLiteral("ext4.img"));
    if (!isRoot())
        ext4Skip = QStringLiteral("only root mounts a loop device");
    else
        ext4Skip = shell(QStringLiteral("truncate -s 2M %1 && mkfs.ext4 -q -F -b 1024 -m 0 -N 64 "
                                        "-I 256 -O inline_data %1 && mount -o loop %1 %2")
                                 .arg(quoted(ext4Image), quoted(ext4Mount)));
    if (!ext4Skip.isEmpty())
        ext4Mount.clear();
    // A FAT32 memory card through fusefat on an image file.
    fatMount = place("fat32");
    const QString fatImage = dir.filePath(QStringLiteral("fat32.img"));
    fatSkip = shell(QStringLiteral("truncate -s 34M %1 && mkfs.vfat -F 32 -n CARD %1 >/dev/null "
                                   "&& fusefat -o rw+ %1 %2 >/dev/null")
                            .arg(quoted(fatImage), quoted(fatMount)));
    if (!fatSkip.isEmpty())
        fatMount.clear();
    // exFAT through exfat-fuse on a loop device.
    exfatMount = place("exfat");
    const QString exfatImage = dir.filePath(QStringLiteral("exfat.img"));
    if (!isRoot()) {
        exfatSkip = QStringLiteral("only root attaches a loop device");
    } else {
        QProcess attach;
        attach.start(QStringLiteral("/bin/sh"),
                     { QStringLiteral("-c"),
                       QStringLiteral("truncate -s 8M %1 && mkfs.exfat %1 >/dev/null && losetup "
                                      "-f --show %1")
                               .arg(quoted(exfatImage)) });
        attach.waitForFinished(15000);
        exfatLoop = QString::fromLocal8Bit(attach.readAllStandardOutput()).trimmed();
        exfatSkip = exfatLoop.isEmpty()
                ? QStringLiteral("no loop device: ")
                        + QString::fromLocal8Bit(attach.readAllStandardError())
                : shell(QStringLiteral("mount.exfat-fuse %1 %2 2>&1 >/dev/null")
                                .arg(exfatLoop, quoted(exfatMount)));
    }
    if (!exfatSkip.isEmpty())
        exfatMount.clear();

    // Whatever ends this test, even a crash, the media go: a watcher outlives it and cleans up.
    QStringList mounts;
    for (const QString &mount : { fullMount, ext4Mount, fatMount, exfatMount }) {
        if (!mount.isEmpty())
            mounts << quoted(mount);
    }
    if (!mounts.isEmpty()) {
        const QString line =
                QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done; "
                               "for m in %2; do umount \"$m\" 2>/dev/null || fusermount -u \"$m\" "
                               "2>/dev/null; done; %3")
                        .arg(::getpid())
                        .arg(mounts.join(QLatin1Char(' ')),
                             exfatLoop.isEmpty() ? QStringLiteral(":")
                                                 : QStringLiteral("losetup -d ") + exfatLoop
                                             + QStringLiteral(" 2>/dev/null"));
        QProcess::startDetached(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), line });
    }
}

void TestFileSystem::cleanupTestCase()
{
    ::alarm(0);
    if (!fullMount.isEmpty())
        run(QStringLiteral("umount"), { fullMount });
    for (const QString &mount : { ext4Mount, fatMount, exfatMount }) {
        // A file system in user space mounted by a user is unmounted by fusermount.
        if (!mount.isEmpty() && !run(QStringLiteral("umount"), { mount }).isEmpty())
            run(QStringLiteral("fusermount"), { QStringLiteral("-u"), mount });
    }
    if (!exfatLoop.isEmpty())
        run(QStringLiteral("losetup"), { QStringLiteral("-d"), exfatLoop });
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
        fillUp(fullMount + QStringLiteral("/filler"));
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
        // The 512 new bytes of a device file fit where the old ones are; a report does not.
        { "full file system", "ENOSPC" },
        { "named pipe", "This is a named pipe (FIFO), not a file." },
        { "link to a pipe", "This is a named pipe (FIFO), not a file." },
        { "device", "This is a device, not a file." },
        { "link to a device", "This is a device, not a file." },
    };
    for (const auto &row : rows) {
        const bool full = qstrcmp(row.error, "ENOSPC") == 0;
        const QString error = full ? noSpace : QString::fromLocal8Bit(row.error);
        const QString image = full ? QString() : error;
        QTest::addRow("window, %s", row.kind) << row.kind << int(Actor::Window) << image;
        QTest::addRow("companion, %s", row.kind) << row.kind << int(Actor::Companion) << image;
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
        // A kernel file: size 0, and still it gives data.
        { "/proc/self/status", "This file gives more than its size: it is not a file that ends." },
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
    // The name as the load received it, in the report as in the caption.
    QCOMPARE(f.set->state.ConfigFileName, QStringLiteral("s/a.ocf"));
    QCOMPARE(f.main()->reportInputs().configFileName, QStringLiteral("s/a.ocf"));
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

TestFileSystem::Scenario TestFileSystem::makeScenario(const QString &name, const QString &folder,
                                                      Actor actor)
{
    Scenario sc;
    const QString sfx = suffix(actor);
    const auto file = [&](const QString &base) -> QString {
        return folder + QLatin1Char('/') + base + sfx;
    };
    sc.folders << folder;
    if (name.startsWith(QLatin1String("in place"))) {
        // A file with another hard link is written in place, and so is one in a folder that
        // takes no new file (the companion, as a second user); the write fails on the way.
        QString home = folder;
        if (name.endsWith(QLatin1String("full ext4"))) {
            if (ext4Mount.isEmpty()) {
                sc.skip = QStringLiteral("no ext4 on a loop device: ") + ext4Skip;
                return sc;
            }
            home = ext4Mount + QStringLiteral("/in-place-") + QString::number(int(actor));
            QDir().mkpath(home);
            sc.folders = QStringList{ home };
        }
        sc.changed = home + QStringLiteral("/old") + sfx;
        sc.target = sc.changed;
        // Small enough to live inside its inode on ext4: the new bytes need a block of their own.
        writeBytes(sc.changed, QByteArray(100, 'o'));
        const QString other = home + QStringLiteral("/other") + sfx;
        QFile::remove(other);
        must(::link(native(sc.changed).constData(), native(other).constData()), "link");
        sc.kept << other;
        if (actor != Actor::Window && isRoot()) {
            ::chmod(native(dir.path()).constData(), 0755);
            must(::chown(native(sc.changed).constData(), Nobody, Nobody), "chown");
            ::chmod(native(home).constData(), 0555);
            sc.wrapper = AsNobody;
        }
        if (name.endsWith(QLatin1String("full ext4"))) {
            sc.filler = ext4Mount + QStringLiteral("/filler");
            fillUp(sc.filler);
            sc.error = QString::fromLocal8Bit(std::strerror(ENOSPC));
        } else {
            sc.sizeLimit = 300; // the window's write stops there
            sc.wrapper = QStringLiteral("ulimit -f 0; ")
                    + (sc.wrapper.isEmpty() ? QStringLiteral("exec") : sc.wrapper);
            sc.error = QString::fromLocal8Bit(std::strerror(EFBIG));
        }
        return sc;
    }
    if (name.startsWith(QLatin1String("linked folder"))) {
        // folder/L -> real/inner, and real/inner/f -> ../g: the kernel finds real/g, a text
        // reading of the links folder/g.
        QDir().mkpath(folder + QStringLiteral("/real/inner"));
        QFile::link(QStringLiteral("real/inner"), folder + QStringLiteral("/L"));
        QFile::link(QStringLiteral("../g") + sfx, folder + QStringLiteral("/real/inner/f") + sfx);
        const QString real = folder + QStringLiteral("/real/g") + sfx;
        if (name.endsWith(QLatin1String("pipe"))) {
            ::mkfifo(native(real).constData(), 0666);
            sc.kept << real;
            sc.error = QStringLiteral("This is a named pipe (FIFO), not a file.");
        } else {
            writeBytes(real, previous);
            sc.changed = real;
        }
        writeBytes(file(QStringLiteral("g")), previous);
        sc.target = folder + QStringLiteral("/L/f") + sfx;
        sc.kept << file(QStringLiteral("g")) << folder + QStringLiteral("/L")
                << folder + QStringLiteral("/real/inner/f") + sfx;
        sc.folders << folder + QStringLiteral("/real") << folder + QStringLiteral("/real/inner");
        return sc;
    }
    if (name == QLatin1String("root through a user's links")) {
        // A user's home holds two links: d to a folder of root's, f to d/../secret. The kernel
        // finds root's own private file there, which stays root's and private; the user's file
        // that a text reading would find stays as it was.
        if (!isRoot()) {
            sc.skip = QStringLiteral("only root saves through another user's links");
            return sc;
        }
        const QString home = folder + QStringLiteral("/home");
        QDir().mkpath(home);
        QDir().mkpath(folder + QStringLiteral("/root/inner"));
        const QString secret = folder + QStringLiteral("/root/secret") + sfx;
        writeBytes(secret, previous);
        ::chmod(native(secret).constData(), 0600);
        const QString users = home + QStringLiteral("/secret") + sfx;
        writeBytes(users, previous);
        QFile::link(folder + QStringLiteral("/root/inner"), home + QStringLiteral("/d"));
        QFile::link(QStringLiteral("d/../secret") + sfx, home + QStringLiteral("/f") + sfx);
        for (const QString &p : QStringList{ home, users, home + QStringLiteral("/d"),
                                             home + QStringLiteral("/f") + sfx })
            must(::lchown(native(p).constData(), Nobody, Nobody), "lchown");
        sc.target = home + QStringLiteral("/f") + sfx;
        sc.changed = secret;
        sc.kept << users << home + QStringLiteral("/d") << sc.target;
        sc.folders << home << folder + QStringLiteral("/root");
        return sc;
    }
    if (name == QLatin1String("access list") || name == QLatin1String("setgid")
        || name == QLatin1String("hard link") || name == QLatin1String("longest name")) {
        sc.changed = name == QLatin1String("longest name")
                ? folder + QLatin1Char('/') + QString(255 - sfx.size(), QLatin1Char('n')) + sfx
                : file(QStringLiteral("old"));
        sc.target = sc.changed;
        writeBytes(sc.changed, previous);
        if (name == QLatin1String("access list")) {
            const QString error = shell(
                    QStringLiteral("setfacl -m u:65534:rw,g::r,o::- %1").arg(quoted(sc.changed)));
            if (!error.isEmpty())
                sc.skip = QStringLiteral("no access lists here: ") + error;
        } else if (name == QLatin1String("setgid")) {
            if (isRoot())
                must(::chown(native(sc.changed).constData(), uid_t(-1), Nobody), "chown");
            ::chmod(native(sc.changed).constData(), 02640);
        } else if (name == QLatin1String("hard link")) {
            sc.sharer = file(QStringLiteral("other"));
            must(::link(native(sc.changed).constData(), native(sc.sharer).constData()), "link");
        }
        return sc;
    }
    if (name == QLatin1String("trusted attribute")) {
        // An attribute only root may read, set by root on a file of a second user, who saves
        // it in their own folder (the companion; the window as root).
        if (!isRoot()) {
            sc.skip = QStringLiteral("only root sets trusted attributes");
            return sc;
        }
        sc.changed = file(QStringLiteral("old"));
        sc.target = sc.changed;
        writeBytes(sc.changed, previous);
        if (::setxattr(native(sc.changed).constData(), "trusted.dunex", "kept", 4, 0) != 0) {
            sc.skip = QStringLiteral("no trusted attributes here: ")
                    + QString::fromLocal8Bit(std::strerror(errno));
            return sc;
        }
        if (actor != Actor::Window) {
            ::chmod(native(dir.path()).constData(), 0755);
            must(::chown(native(folder).constData(), Nobody, Nobody), "chown");
            must(::chown(native(sc.changed).constData(), Nobody, Nobody), "chown");
            sc.wrapper = AsNobody;
        }
        return sc;
    }
    if (name == QLatin1String("sticky folder, another user's file")) {
        // A file anyone may write, of a third user, in a sticky folder: no rename may replace
        // it, so it is written in place. The companion saves as a second user.
        if (!isRoot()) {
            sc.skip = QStringLiteral("only root makes files of other users");
            return sc;
        }
        ::chmod(native(dir.path()).constData(), 0755);
        ::chmod(native(folder).constData(), 01777);
        sc.changed = file(QStringLiteral("theirs"));
        sc.target = sc.changed;
        writeBytes(sc.changed, previous);
        must(::chown(native(sc.changed).constData(), Stranger, Stranger), "chown");
        ::chmod(native(sc.changed).constData(), 0666);
        sc.wrapper = AsNobody;
        return sc;
    }
    if (name == QLatin1String("link loop")) {
        QFile::link(QStringLiteral("b") + sfx, file(QStringLiteral("a")));
        QFile::link(QStringLiteral("a") + sfx, file(QStringLiteral("b")));
        sc.target = file(QStringLiteral("a"));
        sc.kept << file(QStringLiteral("a")) << file(QStringLiteral("b"));
        sc.error = QString::fromLocal8Bit(std::strerror(ELOOP));
        return sc;
    }
    if (name == QLatin1String("dangling link into a missing folder")) {
        QFile::link(QStringLiteral("nowhere/x") + sfx, file(QStringLiteral("l")));
        sc.target = file(QStringLiteral("l"));
        sc.kept << sc.target;
        sc.error = QStringLiteral("The link leads into a folder that does not exist.");
        return sc;
    }
    // A memory card: FAT32 or exFAT, no owners or modes of their own.
    const bool fat = name.startsWith(QLatin1String("FAT32"));
    const QString mount = fat ? fatMount : exfatMount;
    if (mount.isEmpty()) {
        sc.skip = (fat ? QStringLiteral("no FAT32 through fusefat: ")
                       : QStringLiteral("no exFAT through exfat-fuse: "))
                + (fat ? fatSkip : exfatSkip);
        return sc;
    }
    const QString card =
            mount + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()).left(6);
    QDir().mkpath(card);
    sc.folders = QStringList{ card };
    sc.changed = card + QStringLiteral("/old") + sfx;
    sc.target = sc.changed;
    writeBytes(sc.changed, previous);
    return sc;
}

void TestFileSystem::everyWriteSafe_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("actor");
    const struct
    {
        const char *scenario;
        std::initializer_list<Actor> actors;
    } rows[] = {
        { "in place, file-size limit", { Actor::Window, Actor::Companion } },
        { "in place, full ext4", { Actor::Window, Actor::Companion } },
        { "linked folder", { Actor::Window, Actor::Companion } },
        { "linked folder onto a pipe", { Actor::Window, Actor::Companion } },
        { "root through a user's links", { Actor::Window, Actor::Companion } },
        { "access list", { Actor::Window, Actor::Companion } },
        { "setgid", { Actor::Window, Actor::Companion } },
        { "hard link", { Actor::Window, Actor::Companion } },
        { "longest name", { Actor::Window, Actor::Companion, Actor::Report } },
        { "trusted attribute", { Actor::Window, Actor::Companion } },
        { "sticky folder, another user's file", { Actor::Window, Actor::Companion } },
        { "link loop", { Actor::Window, Actor::Companion } },
        { "dangling link into a missing folder", { Actor::Window, Actor::Companion } },
        { "FAT32 memory card", { Actor::Window, Actor::Companion, Actor::Report } },
        { "exFAT memory card", { Actor::Window, Actor::Companion } },
    };
    static const char *const names[] = { "window", "companion", "report" };
    for (const auto &row : rows) {
        for (const Actor actor : row.actors)
            QTest::addRow("%s, %s", names[int(actor)], row.scenario) << row.scenario << int(actor);
    }
}

void TestFileSystem::everyWriteSafe()
{
    QFETCH(QString, scenario);
    QFETCH(int, actor);
    const QString folder =
            dir.filePath(QStringLiteral("safe ") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const Scenario sc = makeScenario(scenario, folder, Actor(actor));
    const auto removeFiller = qScopeGuard([&] {
        if (!sc.filler.isEmpty())
            QFile::remove(sc.filler);
    });
    if (!sc.skip.isEmpty())
        QSKIP(qPrintable(sc.skip));

    // Bytes (of a regular file) and metadata of an object.
    const auto state = [](const QString &path) {
        struct stat info
        {
        };
        const bool regular = ::lstat(native(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
        return QPair<QByteArray, QString>(regular ? readBytes(path) : QByteArray(), metadata(path));
    };
    const auto changedBefore = state(sc.changed);
    QList<QPair<QByteArray, QString>> keptBefore;
    for (const QString &path : sc.kept)
        keptBefore << state(path);
    QList<QStringList> entriesBefore;
    for (const QString &path : sc.folders)
        entriesBefore << entries(path);

    QString shown;
    if (Actor(actor) == Actor::Window && sc.sizeLimit >= 0) {
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit limited = saved;
        limited.rlim_cur = rlim_t(sc.sizeLimit);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        shown = saveInWindow(sc.target);
        ::setrlimit(RLIMIT_FSIZE, &saved);
    } else {
        shown = save(Actor(actor), sc.target, sc.wrapper);
    }

    for (qsizetype i = 0; i < sc.kept.size(); ++i)
        QCOMPARE(state(sc.kept[i]), keptBefore[i]);
    for (qsizetype i = 0; i < sc.folders.size(); ++i)
        QCOMPARE(entries(sc.folders[i]), entriesBefore[i]); // no stray temporary file
    if (sc.error.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QCOMPARE(readBytes(sc.changed), expectedContent(Actor(actor)));
        QCOMPARE(metadata(sc.changed), changedBefore.second); // owner, mode, access list, links
        if (!sc.sharer.isEmpty())
            QCOMPARE(readBytes(sc.sharer), expectedContent(Actor(actor)));
        return;
    }
    QVERIFY2(shown.contains(said(Actor(actor), sc.error)), qPrintable(shown));
    QVERIFY2(shown.contains(QDir::toNativeSeparators(sc.target)), qPrintable(shown));
    if (Actor(actor) != Actor::Window) {
        QCOMPARE(lastExit, 1);
        QVERIFY2(shown.startsWith(QLatin1String("dunex-ocf: ")), qPrintable(shown));
    }
    if (!sc.changed.isEmpty())
        QCOMPARE(state(sc.changed), changedBefore);
}

void TestFileSystem::namesThatAreNotUtf8_data()
{
    QTest::addColumn<QString>("command"); // the companion's, with NAME for the name; empty: window
    QTest::addColumn<bool>("save"); // the window saves (or loads)
    QTest::newRow("companion defaults") << "defaults -o NAME" << true;
    QTest::newRow("companion set") << "set NAME Brightness=dark" << true;
    QTest::newRow("companion show") << "show NAME" << false;
    QTest::newRow("window save") << "" << true;
    QTest::newRow("window load") << "" << false;
}

void TestFileSystem::namesThatAreNotUtf8()
{
    // "lat" and the Latin-1 byte of "é": not UTF-8. What it must never become is the name with
    // the replacement character U+FFFD, which holds a good device file here.
    QFETCH(QString, command);
    QFETCH(bool, save);
    const QString folder =
            dir.filePath(QStringLiteral("names ") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString other = folder + QStringLiteral("/lat\uFFFD.ocf");
    const QByteArray good = defaultImageWith(&ParameterSet::Brightness, 40);
    QVERIFY(writeBytes(other, good));
    const ParameterSet before = f.params();
    const QString refusal = QStringLiteral("This is not a valid UTF-8 name.");

    QString shown;
    if (command.isEmpty()) {
        const QString name = folder + QLatin1Char('/') + argumentText("lat\xe9.ocf");
        shown = save ? saveInWindow(name) : loadInWindow(name);
        QVERIFY2(shown.contains(said(Actor::Window, refusal)), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("lat\\xe9.ocf\"")), qPrintable(shown));
        QCOMPARE(f.params(), before);
        QCOMPARE(f.main()->windowTitle(), ProgramTitle());
    } else {
        const QString line = QStringLiteral("cd %1 && exec \"$0\" %2")
                                     .arg(quoted(folder),
                                          QString(command).replace(
                                                  QStringLiteral("NAME"),
                                                  QStringLiteral("\"$(printf 'lat\\351.ocf')\"")));
        const dunex::test::Result r = dunex::test::runProgram(
                QStringLiteral("/bin/sh"),
                { QStringLiteral("-c"), line, QStringLiteral(DUNEX_OCF_PATH) });
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err,
                 QStringLiteral("dunex-ocf: \"lat\\xe9.ocf\": ") + refusal + QLatin1Char('\n'));
    }
    QCOMPARE(readBytes(other), good);
    QCOMPARE(entries(folder), QStringList{ QStringLiteral("lat\uFFFD.ocf") });
}

void TestFileSystem::printToFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error"); // empty: the PDF is written
    QTest::newRow("regular file") << "regular file"
                                  << "";
    QTest::newRow("named pipe") << "named pipe"
                                << "This is a named pipe (FIFO), not a file.";
    QTest::newRow("device") << "device"
                            << "This is a device, not a file.";
    QTest::newRow("full file system")
            << "full file system" << QString::fromLocal8Bit(std::strerror(ENOSPC));
}

void TestFileSystem::printToFile()
{
    // The print window's preview prints into a file, as its print dialog's "Print to File"
    // does: the file is saved as every file is.
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QString skip;
    const QString target = makeTarget(
            kind,
            dir.filePath(QStringLiteral("print ") + QString::fromLatin1(QTest::currentDataTag())),
            skip, QStringLiteral(".pdf"));
    if (target.isEmpty())
        QSKIP(qPrintable(skip));
    const QString folder = QFileInfo(target).absolutePath();
    const QString before = metadata(target);
    const QStringList entriesBefore = entries(folder);
    const bool regular = QFileInfo(target).isFile();
    const QByteArray old = regular ? readBytes(target) : QByteArray();

    bool previewWrote = true;
    printReport([&](QPrintPreviewDialog *preview) {
        QPrinter *printer = preview->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(target);
        // Drawing the preview pages writes nothing; then the print button.
        preview->show();
        QCoreApplication::processEvents();
        previewWrote = metadata(target) != before || (regular && readBytes(target) != old);
        preview->hide();
        Q_EMIT preview->paintRequested(printer);
        return int(QDialog::Accepted);
    });
    QVERIFY(!previewWrote);
    QCOMPARE(entries(folder), entriesBefore);
    if (error.isEmpty()) {
        const QString wrong = pdfWritten(target);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        return;
    }
    QCOMPARE(reportCount(), 1);
    QVERIFY2(lastReport().contains(said(Actor::Window, error)), qPrintable(lastReport()));
    QVERIFY2(lastReport().contains(target), qPrintable(lastReport()));
    QCOMPARE(metadata(target), before);
    if (regular)
        QCOMPARE(readBytes(target), old);
}

void TestFileSystem::printToFileThroughOurSaveDialog_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command"); // the preview's tool bar command
    QTest::addColumn<QString>("error"); // empty: the PDF is written
    QTest::newRow("save as PDF, regular file") << "regular file"
                                               << "savePdfAction"
                                               << "";
    QTest::newRow("print, no printer here") << "regular file"
                                            << "print"
                                            << "";
    QTest::newRow("save as PDF, named pipe") << "named pipe"
                                             << "savePdfAction"
                                             << "This is a named pipe (FIFO), not a file.";
    QTest::newRow("save as PDF, stranger's dangling link in a sticky folder")
            << "dangling link"
            << "savePdfAction" << QString::fromLocal8Bit(std::strerror(EACCES));
}

void TestFileSystem::printToFileThroughOurSaveDialog()
{
    // The preview's own commands: the file name comes from the program's save dialog, and the
    // print dialog never offers a file of its own.
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(QString, error);
    if (command == QLatin1String("print") && !QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed here: the print button opens the print dialog");
    const QString folder =
            dir.filePath(QStringLiteral("ours ") + QString::fromLatin1(QTest::currentDataTag()));
    QString target, skip;
    QString missing; // where a dangling link leads
    if (kind == QLatin1String("dangling link")) {
        if (!isRoot())
            QSKIP("only root makes links of other users");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chmod(native(folder).constData(), 01777), 0);
        missing = folder + QStringLiteral("/gone.pdf");
        target = folder + QStringLiteral("/link.pdf");
        QVERIFY(QFile::link(missing, target));
        QCOMPARE(::lchown(native(target).constData(), Nobody, Nobody), 0);
    } else {
        target = makeTarget(kind, folder, skip, QStringLiteral(".pdf"));
        if (target.isEmpty())
            QSKIP(qPrintable(skip));
    }
    const QString before = metadata(target);
    const QStringList entriesBefore = entries(folder);

    bool found = false;
    const QStringList others = printReport(
            [&](QPrintPreviewDialog *preview) {
                preview->show();
                QCoreApplication::processEvents();
                QAction *action = nullptr;
                if (command == QLatin1String("print")) {
                    // The one after the page modes, as the tool bar shows it.
                    const QList<QAction *> actions = preview->findChild<QToolBar *>()->actions();
                    for (qsizetype i = 0; i < actions.size() && !action; ++i) {
                        if (actions[i]->objectName() == QLatin1String("savePdfAction"))
                            action = actions.value(i + 1);
                    }
                } else {
                    action = preview->findChild<QAction *>(command);
                }
                found = action != nullptr;
                if (action)
                    action->trigger();
                preview->hide();
                return preview->result();
            },
            target);
    QVERIFY(found);
    QCOMPARE(others, QStringList()); // no print dialog, nor any other
    QCOMPARE(entries(folder), entriesBefore);
    if (error.isEmpty()) {
        const QString wrong = pdfWritten(target);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        return;
    }
    QCOMPARE(reportCount(), 1);
    QCOMPARE(lastReport(),
             QCoreApplication::translate("DeviceFile", "%1: %2")
                     .arg(target, said(Actor::Window, error)));
    QCOMPARE(metadata(target), before);
    if (!missing.isEmpty())
        QVERIFY(!QFileInfo::exists(missing));
}

void TestFileSystem::pdfReportWithFullTemporaryFolder()
{
    // The PDF is made in memory: a full temporary folder changes nothing.
    if (fullMount.isEmpty())
        QSKIP("no rights to mount a small tmpfs");
    QString skip;
    makeTarget(QStringLiteral("full file system"), dir.filePath(QStringLiteral("unused")), skip);
    const QString target = dir.filePath(QStringLiteral("good.pdf"));
    QVERIFY(writeBytes(target, "%PDF-1.4 an old report\n%%EOF\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), fullMount);
    const dunex::test::Result r = dunex::test::runProgram(
            QStringLiteral(DUNEX_OCF_PATH),
            { QStringLiteral("report"), reportSource(), QStringLiteral("-o"), target }, env);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    const QByteArray pdf = readBytes(target);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QVERIFY(pdf.size() > 1000);
}

void TestFileSystem::fullStandardOutput_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args"); // SOURCE: a good device file, OTHER: another one
    QTest::addColumn<QString>("redirect");
    QTest::addColumn<QString>("error");
    const QString tool = QStringLiteral(DUNEX_OCF_PATH);
    const QString app = QStringLiteral(DUNEX_APP_PATH);
    const QString full = QStringLiteral("dunex-ocf: standard output: No space left on device\n");
    const struct
    {
        const char *name;
        QStringList args;
    } rows[] = {
        { "check", { "check", "SOURCE" } },
        { "show", { "show", "SOURCE" } },
        { "show --json", { "show", "--json", "SOURCE" } },
        { "diff, different", { "diff", "SOURCE", "OTHER" } },
        { "diff --json", { "diff", "--json", "SOURCE", "OTHER" } },
        { "set -o -", { "set", "--quiet", "SOURCE", "Brightness=dark", "-o", "-" } },
        { "report -o -", { "report", "SOURCE", "-o", "-" } },
        { "defaults -o -", { "defaults", "-o", "-" } },
        { "--help", { "--help" } },
        { "--version", { "--version" } },
        { "show --help", { "show", "--help" } },
        { "completion", { "--completion-names" } },
    };
    for (const auto &row : rows) {
        QTest::addRow("dunex-ocf %s", row.name) << tool << row.args << ">/dev/full" << full;
    }
    QTest::newRow("dunex-ocf show, closed") << tool << QStringList{ "show", "SOURCE" } << ">&-"
                                            << "dunex-ocf: standard output: Bad file descriptor\n";
    const QString appFull = QStringLiteral("dunex: standard output: No space left on device\n");
    QTest::newRow("dunex --help") << app << QStringList{ "--help" } << ">/dev/full" << appFull;
    QTest::newRow("dunex --version")
            << app << QStringList{ "--version" } << ">/dev/full" << appFull;
}

void TestFileSystem::fullStandardOutput()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, redirect);
    QFETCH(QString, error);
    const QString other = dir.filePath(QStringLiteral("other.ocf"));
    QVERIFY(writeBytes(other, defaultImageWith(&ParameterSet::Brightness, 40)));
    args.replaceInStrings(QStringLiteral("SOURCE"), reportSource());
    args.replaceInStrings(QStringLiteral("OTHER"), other);
    const dunex::test::Result r = dunex::test::runProgram(
            QStringLiteral("/bin/sh"),
            QStringList{ QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" ") + redirect,
                         program }
                    + args);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, error);
}

void TestFileSystem::killDuringInPlaceWrites_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size"); // of the old file
    // A file with a second hard link, in a folder that takes no new file.
    QTest::newRow("hard link, locked folder") << "hard link" << 512;
    // A user's own file in their own folder: anyone but root saves in place.
    QTest::newRow("own file") << "own" << 512;
    // Longer than a device file: the new bytes go first, the old tail is cut off after them.
    QTest::newRow("own file of 1500 bytes") << "own" << 1500;
}

void TestFileSystem::killDuringInPlaceWrites()
{
    // Saves written in place by a second user (when root runs the test), killed at any moment.
    // The 512 new bytes go into the first page of the file in one write, which a kill cannot
    // tear: the file holds its old bytes, or the new ones, never nothing and never a mixture. A
    // longer file killed between the write and the cut holds the new bytes and its old tail,
    // which a load never reads.
    QFETCH(QString, kind);
    QFETCH(int, size);
    const QString folder =
            dir.filePath(QStringLiteral("killed ") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/old.ocf");
    const QString other = folder + QStringLiteral("/other.ocf");
    const QByteArray old = QByteArray(size, char(0x5A));
    QVERIFY(writeBytes(target, old));
    QStringList names{ QStringLiteral("old.ocf") };
    if (kind == QLatin1String("hard link")) {
        QCOMPARE(::link(native(target).constData(), native(other).constData()), 0);
        names << QStringLiteral("other.ocf");
    }
    const QByteArray fresh = defaultImage();
    QString program = QStringLiteral(DUNEX_OCF_PATH);
    QStringList args{ QStringLiteral("defaults"), QStringLiteral("-o"), target };
    if (isRoot()) {
        QCOMPARE(::chmod(native(dir.path()).constData(), 0755), 0);
        QCOMPARE(::chown(native(target).constData(), Nobody, Nobody), 0);
        if (kind == QLatin1String("hard link"))
            QCOMPARE(::chmod(native(folder).constData(), 0555), 0);
        else
            QCOMPARE(::chown(native(folder).constData(), Nobody, Nobody), 0);
        // The shell becomes setpriv, which becomes the companion: one process to kill.
        args = QStringList{ QStringLiteral("-c"), AsNobody + QStringLiteral(" \"$0\" \"$@\""),
                            program }
                + args;
        program = QStringLiteral("/bin/sh");
    }
    struct stat was
    {
    };
    QCOMPARE(::stat(native(target).constData(), &was), 0);

    // How long one save takes, start to end; the kills fall around its end, where it writes.
    QElapsedTimer clock;
    QProcess once;
    clock.start();
    once.start(program, args);
    QVERIFY(once.waitForFinished(30000));
    const qint64 whole = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    QCOMPARE(readBytes(target), fresh);

    // What a kill between the write and the cut leaves loads as the new settings: a load reads
    // the first 512 bytes only. (The gap is a few microseconds; the kills below rarely meet it.)
    const auto loadsAsNew = [&] {
        const ReadResult loaded = readDeviceFile(target);
        return loaded.status == ReadResult::Ok
                && QByteArray(reinterpret_cast<const char *>(loaded.image.data()), DeviceImageSize)
                == fresh;
    };
    if (size > DeviceImageSize) {
        QVERIFY(overwrite(target, fresh + old.mid(DeviceImageSize)));
        QVERIFY(loadsAsNew());
    }

    constexpr int Runs = DUNEX_SANITIZED ? 100 : 300;
    int keptOld = 0, wroteNew = 0, withTail = 0;
    for (int i = 0; i < Runs; ++i) {
        QVERIFY(overwrite(target, old));
        QProcess save;
        save.start(program, args);
        QVERIFY(save.waitForStarted());
        const qint64 delay =
                whole / 2 + qint64(QRandomGenerator::global()->bounded(double(whole) * 0.6));
        QThread::usleep(static_cast<unsigned long>(delay));
        ::kill(pid_t(save.processId()), SIGKILL);
        save.waitForFinished(30000);
        const QByteArray now = readBytes(target);
        const bool tail = size > DeviceImageSize && now == fresh + old.mid(DeviceImageSize);
        QVERIFY2(now == old || now == fresh || tail,
                 qPrintable(QStringLiteral("run %1: %2 bytes, neither old nor new")
                                    .arg(i)
                                    .arg(now.size())));
        ++(now == old ? keptOld : now == fresh ? wroteNew : withTail);
        if (tail)
            QVERIFY(loadsAsNew());
        if (kind == QLatin1String("hard link"))
            QCOMPARE(readBytes(other), now);
        QCOMPARE(entries(folder), names);
        struct stat info
        {
        };
        QCOMPARE(::stat(native(target).constData(), &info), 0);
        QCOMPARE(info.st_ino, was.st_ino);
    }
    qInfo("%s: killed %d saves in place: %d kept the old bytes, %d held the new ones, %d the "
          "new ones and the old tail; none empty, mixed or lost",
          QTest::currentDataTag(), Runs, keptOld, wroteNew, withTail);
}

void TestFileSystem::readNeverOpensASwappedInPipe()
{
    // The name is swapped between a file and a named pipe as fast as the system allows while it
    // is read. A writer waits on the pipe: each read that opened the pipe lets it through.
    const QString folder = dir.filePath(QStringLiteral("swapped"));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray name = native(folder + QStringLiteral("/swap.ocf"));
    const QByteArray other = native(folder + QStringLiteral("/other"));
    const QByteArray pipe = native(folder + QStringLiteral("/pipe"));
    QVERIFY(writeBytes(QFile::decodeName(name), previous));
    QCOMPARE(::mkfifo(pipe.constData(), 0666), 0);
    QCOMPARE(::link(pipe.constData(), other.constData()), 0);

    std::atomic<bool> stop = false;
    std::atomic<int> pipeOpened = 0;
    std::thread writer([&] {
        while (!stop) {
            const int fd = ::open(pipe.constData(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0 && !stop)
                ++pipeOpened;
            if (fd >= 0)
                ::close(fd);
        }
    });
    std::thread swapper([&] {
        while (!stop)
            ::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE);
    });
    int read = 0, refused = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2000) {
        const FileRead r = readFile(QFile::decodeName(name), DeviceImageSize);
        if (r.status == FileRead::Ok) {
            ++read;
            QCOMPARE(r.data, previous);
        } else {
            ++refused;
        }
    }
    stop = true;
    swapper.join();
    // The writer is let go by a reader of its own.
    const int release = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    ::close(release);
    qInfo("%d reads of the file, %d refused as the pipe", read, refused);
    QVERIFY(read > 0);
    QVERIFY(refused > 0);
    QCOMPARE(pipeOpened.load(), 0);
}

void TestFileSystem::theLayerTellsAndKeeps_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error"); // empty: saved
    QTest::newRow("own write-only file") << "write-only"
                                         << "";
    // No old bytes to put back: the message says that the file changed.
    QTest::newRow("own write-only file, cut by a file-size limit")
            << "write-only, limit"
            << QString::fromLocal8Bit(std::strerror(EFBIG))
                    + " The file is write-only, so its old content could not be kept: it now "
                      "holds part of the new one.";
    QTest::newRow("in place over a longer file") << "longer"
                                                 << "";
    QTest::newRow("40 link hops") << "40 hops"
                                  << "";
    QTest::newRow("41 link hops") << "41 hops" << QString::fromLocal8Bit(std::strerror(ELOOP));
    QTest::newRow("stranger's link in a sticky folder")
            << "sticky link" << QString::fromLocal8Bit(std::strerror(EACCES));
    QTest::newRow("name ending in a slash")
            << "slash"
            << "A name that ends in a slash names a folder, and this is a file.";
    QTest::newRow("kernel attribute file")
            << "sysfs"
            << "This is a file of the kernel, not one that holds data.";
    QTest::newRow("stranger's set-user file in a sticky folder")
            << "setuid"
            << "Writing this file would clear its set-user or set-group bit, which only its owner "
               "can set again.";
    QTest::newRow("own set-group file of a group the owner is not in")
            << "setgid, not in group"
            << "Writing this file would clear its set-group bit, which its owner can set again "
               "only as a member of its group.";
    QTest::newRow("/dev/stdout into a pipe") << "stdout"
                                             << "This is a named pipe (FIFO), not a file.";
}

void TestFileSystem::theLayerTellsAndKeeps()
{
    // The companion saves a device file; what it finds there is kept or saved as the row says.
    QFETCH(QString, kind);
    QFETCH(QString, error);
    const QString folder =
            dir.filePath(QStringLiteral("layer ") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    QString target = folder + QStringLiteral("/old.ocf");
    QString changed = target; // the file whose bytes the save writes
    QString kept; // a file that keeps its bytes
    QString wrapper;
    mode_t mode = 0644;
    if (kind.startsWith(QLatin1String("write-only"))) {
        // Its owner may write it, not read it: the save, in place, must not need to.
        if (!isRoot())
            QSKIP("only root runs the save as a second user");
        QCOMPARE(::chmod(native(dir.path()).constData(), 0755), 0);
        QVERIFY(writeBytes(target, previous));
        QCOMPARE(::chown(native(folder).constData(), Nobody, Nobody), 0);
        QCOMPARE(::chown(native(target).constData(), Nobody, Nobody), 0);
        mode = 0200;
        QCOMPARE(::chmod(native(target).constData(), mode), 0);
        wrapper = AsNobody;
        if (kind.endsWith(QLatin1String("limit"))) // the write stops after 300 bytes
            wrapper = QStringLiteral("exec prlimit --fsize=300 ") + AsNobody.mid(5);
    } else if (kind == QLatin1String("longer")) {
        // A second hard link keeps it in place; the old tail must go.
        QVERIFY(writeBytes(target, QByteArray(1500, 'o')));
        QCOMPARE(::link(native(target).constData(),
                        native(folder + QStringLiteral("/other.ocf")).constData()),
                 0);
    } else if (kind.endsWith(QLatin1String(" hops"))) {
        const int hops = kind.left(2).toInt();
        QVERIFY(writeBytes(changed, previous));
        for (int i = hops; i >= 1; --i)
            QVERIFY(QFile::link(i == hops ? QStringLiteral("old.ocf")
                                          : QStringLiteral("l%1").arg(i + 1),
                                folder + QStringLiteral("/l%1").arg(i)));
        target = folder + QStringLiteral("/l1");
        if (!error.isEmpty())
            std::swap(kept, changed);
    } else if (kind == QLatin1String("sticky link")) {
        // Root follows no link of a third user in a sticky folder anyone may write.
        if (!isRoot())
            QSKIP("only root makes links of other users");
        QCOMPARE(::chmod(native(folder).constData(), 01777), 0);
        kept = dir.filePath(QStringLiteral("roots-own.ocf"));
        QVERIFY(writeBytes(kept, previous));
        target = folder + QStringLiteral("/link.ocf");
        QVERIFY(QFile::link(kept, target));
        QCOMPARE(::lchown(native(target).constData(), Stranger, Stranger), 0);
        changed.clear();
    } else if (kind == QLatin1String("setuid")) {
        // Written in place by a second user, as no rename may replace it: the kernel would clear
        // the bit.
        if (!isRoot())
            QSKIP("only root makes files of other users");
        QCOMPARE(::chmod(native(dir.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(native(folder).constData(), 01777), 0);
        QVERIFY(writeBytes(target, previous));
        QCOMPARE(::chown(native(target).constData(), Stranger, Stranger), 0);
        QCOMPARE(::chmod(native(target).constData(), 04766), 0);
        wrapper = AsNobody;
        kept = target;
        changed.clear();
    } else if (kind == QLatin1String("setgid, not in group")) {
        // Its owner writes it in place; the kernel clears the bit, and only a member of the group
        // may set it again.
        if (!isRoot())
            QSKIP("only root makes files of other users");
        QCOMPARE(::chmod(native(dir.path()).constData(), 0755), 0);
        QVERIFY(writeBytes(target, previous));
        QCOMPARE(::chown(native(folder).constData(), Nobody, Nobody), 0);
        QCOMPARE(::chown(native(target).constData(), Nobody, Stranger), 0);
        QCOMPARE(::chmod(native(target).constData(), 02774), 0);
        wrapper = AsNobody;
        kept = target;
        changed.clear();
    } else if (kind == QLatin1String("slash")) {
        QVERIFY(writeBytes(target, previous));
        kept = target;
        changed.clear();
        target += QLatin1Char('/');
    } else if (kind == QLatin1String("sysfs")) {
        target = QStringLiteral("/sys/kernel/uevent_seqnum");
        if (!QFileInfo::exists(target))
            QSKIP("no /sys here");
        changed.clear();
    } else if (kind == QLatin1String("stdout")) {
        target = QStringLiteral("/dev/stdout"); // the test reads the companion through a pipe
        changed.clear();
    }
    const QByteArray keptBefore = kept.isEmpty() ? QByteArray() : readBytes(kept);
    struct stat was
    {
    };
    if (!changed.isEmpty())
        QCOMPARE(::stat(native(changed).constData(), &was), 0);

    const QString shown = save(Actor::Companion, target, wrapper);
    if (error.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QCOMPARE(readBytes(changed), defaultImage());
    } else {
        QCOMPARE(shown, QStringLiteral("dunex-ocf: %1: %2\n").arg(displayPath(target), error));
        QCOMPARE(lastExit, 1);
    }
    if (!changed.isEmpty()) {
        struct stat info
        {
        };
        QCOMPARE(::stat(native(changed).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode);
        // Written in place: the same file.
        if (kind.startsWith(QLatin1String("write-only")) || kind == QLatin1String("longer"))
            QCOMPARE(info.st_ino, was.st_ino);
    }
    if (kind == QLatin1String("write-only, limit"))
        QCOMPARE(readBytes(changed), defaultImage().left(300) + QByteArray(212, char(0x5A)));
    if (!kept.isEmpty()) {
        QCOMPARE(readBytes(kept), keptBefore);
        if (kind == QLatin1String("setuid"))
            QCOMPARE(metadata(kept),
                     QStringLiteral("type 100000 uid 65533 gid 65533 mode 4766 links 1"));
        if (kind == QLatin1String("setgid, not in group"))
            QCOMPARE(metadata(kept),
                     QStringLiteral("type 100000 uid 65534 gid 65533 mode 2774 links 1"));
    }
    for (const QString &entry : entries(folder))
        QVERIFY2(!entry.startsWith(QLatin1String(".dx")), qPrintable(entry));
}

void TestFileSystem::killedSavesLeaveNoTemporaries_data()
{
    QTest::addColumn<QString>("medium");
    QTest::newRow("ext4") << "ext4";
    QTest::newRow("tmpfs") << "tmpfs";
    QTest::newRow("FAT32") << "FAT32";
    QTest::newRow("exFAT") << "exFAT";
}

void TestFileSystem::killedSavesLeaveNoTemporaries()
{
    // Saves killed at random moments around their writes; the next save that ends cleans up,
    // where a save was not already without a named temporary.
    QFETCH(QString, medium);
    QString home;
    if (medium == QLatin1String("ext4")) {
        home = ext4Mount;
        if (home.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no ext4 on a loop device: ") + ext4Skip));
    } else if (medium == QLatin1String("tmpfs")) {
        home = dir.filePath(QStringLiteral("killed-tmpfs"));
        QDir().mkpath(home);
        if (!run(QStringLiteral("mount"),
                 { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                   QStringLiteral("size=1m"), QStringLiteral("tmpfs"), home })
                     .isEmpty())
            QSKIP("no rights to mount a tmpfs");
    } else {
        const bool fat = medium == QLatin1String("FAT32");
        home = fat ? fatMount : exfatMount;
        if (home.isEmpty())
            QSKIP(qPrintable(fat ? fatSkip : exfatSkip));
    }
    const auto unmount = qScopeGuard([&] {
        if (medium == QLatin1String("tmpfs"))
            run(QStringLiteral("umount"), { home });
    });
    const QString folder = home + QStringLiteral("/killed-") + medium;
    QVERIFY(QDir().mkpath(folder));
    // Anyone but root saves in place where the file system keeps attributes: no temporaries.
    if (!isRoot() && ::listxattr(native(folder).constData(), nullptr, 0) >= 0)
        QSKIP("saved in place here by anyone but root");
    const QString target = folder + QStringLiteral("/old.ocf");
    QVERIFY(writeBytes(target, previous));
    const QString program = QStringLiteral(DUNEX_OCF_PATH);
    const QStringList args{ QStringLiteral("defaults"), QStringLiteral("-o"), target };

    // Each save is killed the moment a temporary name appears in the folder.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(::inotify_add_watch(watch, native(folder).constData(), IN_CREATE | IN_MOVED_TO) >= 0);
    constexpr int Runs = DUNEX_SANITIZED ? 20 : 40;
    int killed = 0, left = 0;
    for (int i = 0; i < Runs; ++i) {
        QProcess save;
        save.start(program, args);
        QVERIFY(save.waitForStarted());
        bool seen = false;
        pollfd ready{ watch, POLLIN, 0 };
        while (!seen && ::poll(&ready, 1, 5000) > 0) {
            alignas(inotify_event) char events[4096];
            const ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                if (event->len > 0 && QByteArray(event->name).startsWith(".dx"))
                    seen = true;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
            if (seen)
                ::kill(pid_t(save.processId()), SIGKILL);
            else if (save.state() == QProcess::NotRunning)
                break;
        }
        save.waitForFinished(30000);
        killed += save.exitStatus() == QProcess::CrashExit;
        const QByteArray now = readBytes(target);
        QVERIFY(now == previous || now == defaultImage());
        left = std::max<int>(left, int(entries(folder).size()) - 1);
    }
    QVERIFY(killed > 0);
    QCOMPARE(save(Actor::Companion, target), QString());
    qInfo("%s: %d of %d saves killed with a temporary name there, at most %d left at once",
          qPrintable(medium), killed, Runs, left);
    QCOMPARE(entries(folder), QStringList{ QStringLiteral("old.ocf") });
    QCOMPARE(readBytes(target), defaultImage());
}

void TestFileSystem::captionEscapesControlCharacters()
{
    const QString name = dir.filePath(QStringLiteral("two\nlines.ocf"));
    QVERIFY(writeBytes(name, defaultImage()));
    QCOMPARE(loadInWindow(name), QString());
    QCOMPARE(f.main()->windowTitle(),
             ProgramTitle() + QStringLiteral(" - \"") + dir.path()
                     + QStringLiteral("/two\\nlines.ocf\""));
}

QTEST_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
