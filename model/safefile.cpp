// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "model/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace dunex {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DeviceFile", text);
}

// An open file descriptor, closed when it goes.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) { }
    Fd(Fd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) { }
    Fd &operator=(Fd &&other) noexcept
    {
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() { reset(); }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// Names what a path leads to when it is not a plain file; empty for a regular file.
QString notAFile(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return tr("This is a folder, not a file.");
    if (S_ISFIFO(mode))
        return tr("This is a named pipe (FIFO), not a file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("This is a device, not a file.");
    if (S_ISSOCK(mode))
        return tr("This is a socket, not a file.");
    return tr("This is not a regular file.");
}

// Whether a file system is the kernel's view of itself, whose files hold no data of their own:
// writing one changes the system, and it takes no new file beside it.
bool kernelFileSystem(int fd)
{
    struct statfs info
    {
    };
    if (::fstatfs(fd, &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case SYSFS_MAGIC:
    case PROC_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case SECURITYFS_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case 0x62656570: // configfs
        return true;
    default:
        return false;
    }
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The kernel follows at most this many links in one path; so does the layer.
constexpr int MaxLinkHops = 40;

// A file named inside a folder that the kernel resolved.
struct Target
{
    Fd folder; // the folder, opened by the kernel (O_PATH)
    QByteArray name; // the last component inside it, never a link
    Fd node; // the file itself (O_PATH), when it exists
    struct stat info
    {
    }; // of the file, when it exists
};

void split(const QByteArray &path, QByteArray &folder, QByteArray &name)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? QByteArray("/") : path.left(slash);
        name = path.mid(slash + 1);
    }
}

// Resolves a path the way the kernel does, once: the folder by the kernel, the last component
// without following it, and a link there step by step relative to the folder it lies in. Returns
// the reason on failure.
QString resolve(const QByteArray &path, Target &target)
{
    QByteArray folder, name;
    split(path, folder, name);
    Fd base; // the folder a relative link is read against; none: the working folder
    for (int hops = 0;; ++hops) {
        const int at = base ? base.get() : AT_FDCWD;
        if (name.isEmpty() || name == "." || name == "..") {
            // The path names a folder; a file named with a slash after it is not one.
            const QByteArray whole = QByteArray(folder + '/' + name);
            Fd dir(::openat(at, whole.constData(), O_PATH | O_CLOEXEC));
            if (!dir) {
                if (errno == ENOTDIR && name.isEmpty())
                    return tr("A name that ends in a slash names a folder, and this is a file.");
                return systemReason(errno);
            }
            return tr("This is a folder, not a file.");
        }
        Fd dir(::openat(at, folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!dir) {
            if (hops > 0 && errno == ENOENT)
                return tr("The link leads into a folder that does not exist.");
            return systemReason(errno);
        }
        Fd node(::openat(dir.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!node) {
            if (errno != ENOENT)
                return systemReason(errno);
            target.folder = std::move(dir);
            target.name = name;
            return {}; // a new file
        }
        struct stat info
        {
        };
        if (::fstat(node.get(), &info) != 0)
            return systemReason(errno);
        if (!S_ISLNK(info.st_mode)) {
            target.folder = std::move(dir);
            target.name = name;
            target.node = std::move(node);
            target.info = info;
            return {};
        }
        if (hops >= MaxLinkHops)
            return systemReason(ELOOP);
        // As the kernel protects them: in a sticky folder that anyone may write, a link is only
        // followed when it belongs to the follower or to the folder's owner.
        struct stat folderInfo
        {
        };
        if (::fstat(dir.get(), &folderInfo) != 0)
            return systemReason(errno);
        if ((folderInfo.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH)
            && info.st_uid != ::geteuid() && info.st_uid != folderInfo.st_uid)
            return systemReason(EACCES);
        // A link of the kernel's own (/dev/stdout, /proc/self/fd/N) may lead to a pipe or a
        // socket, which has no name to follow: the kernel says what it is.
        if (kernelFileSystem(dir.get())) {
            Fd end(::openat(dir.get(), name.constData(), O_PATH | O_CLOEXEC));
            struct stat endInfo
            {
            };
            if (end && ::fstat(end.get(), &endInfo) == 0) {
                if (const QString kind = notAFile(endInfo.st_mode); !kind.isEmpty())
                    return kind;
            }
        }
        char buffer[PATH_MAX];
        const ssize_t length = ::readlinkat(node.get(), "", buffer, sizeof buffer);
        if (length < 0)
            return systemReason(errno);
        if (length == 0 || size_t(length) >= sizeof buffer)
            return systemReason(ENAMETOOLONG);
        const QByteArray link(buffer, length);
        split(link, folder, name);
        if (link.startsWith('/'))
            base.reset();
        else
            base = std::move(dir);
    }
}

// Opens the resolved file again with other flags and makes sure it is still the same file.
Fd reopen(const Target &target, int flags, QString &error)
{
    Fd fd(::openat(target.folder.get(), target.name.constData(),
                   flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) {
        error = systemReason(errno);
        return fd;
    }
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0) {
        error = systemReason(errno);
        return Fd();
    }
    if (!sameFile(info, target.info)) {
        error = tr("The file was replaced while it was being saved.");
        return Fd();
    }
    return fd;
}

// Writes all bytes at an offset; counts what reached the file. An empty text on success.
QString writeAllAt(int fd, const QByteArray &data, qint64 &written, int *reason = nullptr)
{
    written = 0;
    while (written < data.size()) {
        const ssize_t n = ::pwrite(fd, data.constData() + written, size_t(data.size() - written),
                                   off_t(written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (reason)
                *reason = errno;
            return systemReason(errno);
        }
        if (n == 0)
            return tr("Write error");
        written += n;
    }
    return {};
}

// Reads a whole regular file (at most limit + 1 bytes).
QString readAllAt(int fd, qint64 limit, QByteArray &data)
{
    data.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, off_t(data.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemReason(errno);
        }
        if (n == 0)
            return {};
        data.append(buffer, n);
        if (data.size() > limit)
            return tr("The file is too large to be rewritten in place.");
    }
}

void syncFolder(const Target &target)
{
    // The rename itself reaches the disk; a folder that cannot be opened for reading or a file
    // system that does not sync folders leaves it to the system.
    Fd folder(::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        (void)::fsync(folder.get());
}

// The names of the extended attributes of a file; false when they cannot be listed.
bool attributeNames(int fd, QList<QByteArray> &names)
{
    names.clear();
    ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP; // a file system without attributes has none
    QByteArray list(size, '\0');
    size = ::flistxattr(fd, list.data(), size_t(list.size()));
    if (size < 0)
        return false;
    list.truncate(size);
    for (const QByteArray &name : list.split('\0')) {
        if (!name.isEmpty())
            names << name;
    }
    return true;
}

// Whether the file's file system keeps extended attributes at all (FAT and exFAT keep none).
bool keepsAttributes(const Target &target)
{
    // A descriptor that only names the file lists nothing itself; its name in /proc leads the
    // kernel to the very file.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(target.node.get());
    if (::listxattr(self.constData(), nullptr, 0) >= 0)
        return true;
    return errno != ENOTSUP;
}

enum class Outcome { Done, Failed, InPlace };

// Gives the new file the owner, group, attributes and mode of the file it replaces. InPlace when
// any of them cannot be matched: the file is then written in place, where it keeps them all.
Outcome copyMetadata(int to, const Target &target, QString &error)
{
    const struct stat &old = target.info;
    struct stat now
    {
    };
    if (::fstat(to, &now) != 0) {
        error = systemReason(errno);
        return Outcome::Failed;
    }
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        // Only root may give a file away; a file system without owners gives every file the same.
        if (::fchown(to, old.st_uid, old.st_gid) != 0) {
            // Checked below, by what the file now carries.
        }
        if (::fstat(to, &now) != 0 || now.st_uid != old.st_uid || now.st_gid != old.st_gid)
            return Outcome::InPlace;
    }

    // Every extended attribute, access lists included, from the very file being replaced.
    // A file its owner keeps write-only is opened for writing: its attributes are read through
    // either.
    QString openError;
    Fd from = reopen(target, O_RDONLY, openError);
    if (!from)
        from = reopen(target, O_WRONLY, openError);
    if (!from)
        return Outcome::InPlace;
    QList<QByteArray> names, present;
    if (!attributeNames(from.get(), names) || !attributeNames(to, present))
        return Outcome::InPlace;
    for (const QByteArray &name : names) {
        ssize_t size = ::fgetxattr(from.get(), name.constData(), nullptr, 0);
        if (size < 0)
            return Outcome::InPlace;
        QByteArray value(size, '\0');
        size = ::fgetxattr(from.get(), name.constData(), value.data(), size_t(value.size()));
        if (size < 0 || ::fsetxattr(to, name.constData(), value.constData(), size_t(size), 0) != 0)
            return Outcome::InPlace;
    }
    // What the new file got from its folder alone (an inherited access list) goes again.
    for (const QByteArray &name : present) {
        if (!names.contains(name) && ::fremovexattr(to, name.constData()) != 0)
            return Outcome::InPlace;
    }

    // The mode last: changing the owner clears the set-user and set-group bits.
    if ((now.st_mode & 07777) != (old.st_mode & 07777))
        (void)::fchmod(to, old.st_mode & 07777);
    if (::fstat(to, &now) != 0 || (now.st_mode & 07777) != (old.st_mode & 07777)
        || now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        return Outcome::InPlace;
    return Outcome::Done;
}

constexpr int TemporaryLetters = 6;

QByteArray temporaryName()
{
    // Short, so that a target of the longest name the folder allows can be saved.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name(".dx", 3);
    for (int i = 0; i < TemporaryLetters; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

bool isTemporaryName(const QByteArray &name)
{
    if (name.size() != 3 + TemporaryLetters || !name.startsWith(".dx"))
        return false;
    return std::all_of(name.begin() + 3, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// A save that was killed leaves its named temporary behind. Every save holds a lock on its own
// while it lives, which the kernel drops when the process ends: a temporary of this user that
// nobody holds is left over, and goes.
void removeStaleTemporaries(const Target &target)
{
    const Fd listing(::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing)
        return;
    DIR *folder = ::fdopendir(::dup(listing.get()));
    if (!folder)
        return;
    QList<QByteArray> candidates;
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (isTemporaryName(name))
            candidates << name;
    }
    ::closedir(folder);
    for (const QByteArray &name : candidates) {
        const Fd fd(::openat(target.folder.get(), name.constData(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat info
        {
        };
        if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != ::geteuid() || info.st_nlink != 1)
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue; // a save in progress
        struct stat named
        {
        };
        if (::fstatat(target.folder.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && sameFile(named, info))
            ::unlinkat(target.folder.get(), name.constData(), 0);
    }
}

// Whether the new bytes fit into the room the old file already holds on the disk.
bool fitsInPlace(const Target &target, const QByteArray &data)
{
    return bool(target.node) && data.size() <= target.info.st_size
            && qint64(target.info.st_blocks) * 512 >= data.size();
}

enum class Temporary { Anonymous, Named };

// Writes a new file under a temporary name beside the target and renames it over the target.
// Where the file system allows it, the new file has no name until it is complete, so that a
// save killed on the way leaves nothing behind.
Outcome replaceAtomically(const Target &target, const QByteArray &data, QString &error, bool &retry)
{
    retry = false;
    const bool exists = bool(target.node);
    // A new file gets what the folder and the process give (umask, inherited access list);
    // a replacement starts private and gets its predecessor's metadata.
    const mode_t mode = exists ? 0600 : 0666;
    removeStaleTemporaries(target);
    QByteArray name;
    Fd fd(::openat(target.folder.get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    const Temporary kind = fd ? Temporary::Anonymous : Temporary::Named;
    int reason = 0;
    for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
        name = temporaryName();
        fd.reset(::openat(target.folder.get(), name.constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        reason = errno;
        if (fd)
            (void)::flock(fd.get(), LOCK_EX | LOCK_NB); // it is ours while we live
        else if (reason != EEXIST)
            break;
    }
    if (!fd) {
        if (exists && (reason == EACCES || reason == EPERM))
            return Outcome::InPlace; // the folder takes no new file
        if (exists && (reason == ENOSPC || reason == EDQUOT) && fitsInPlace(target, data))
            return Outcome::InPlace;
        error = reason == EEXIST ? tr("Every temporary name in this folder is taken.")
                                 : systemReason(reason);
        return Outcome::Failed;
    }
    bool named = kind == Temporary::Named;
    const auto discard = [&](Outcome outcome) {
        if (named)
            ::unlinkat(target.folder.get(), name.constData(), 0);
        return outcome;
    };
    qint64 written = 0;
    error = writeAllAt(fd.get(), data, written, &reason);
    if (!error.isEmpty()) {
        if ((reason == ENOSPC || reason == EDQUOT) && fitsInPlace(target, data)) {
            error.clear();
            return discard(Outcome::InPlace);
        }
        return discard(Outcome::Failed);
    }
    if (exists) {
        const Outcome metadata = copyMetadata(fd.get(), target, error);
        if (metadata != Outcome::Done)
            return discard(metadata);
    }
    if (::fsync(fd.get()) != 0) {
        reason = errno;
        if ((reason == ENOSPC || reason == EDQUOT) && fitsInPlace(target, data))
            return discard(Outcome::InPlace);
        error = systemReason(reason);
        return discard(Outcome::Failed);
    }
    if (kind == Temporary::Anonymous) {
        // The finished file gets its name for the moment of the rename.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd.get());
        bool linked = false;
        for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
            name = temporaryName();
            linked = ::linkat(AT_FDCWD, self.constData(), target.folder.get(), name.constData(),
                              AT_SYMLINK_FOLLOW)
                    == 0;
            reason = errno;
            if (!linked && reason != EEXIST)
                break;
        }
        if (!linked) {
            error = reason == EEXIST ? tr("Every temporary name in this folder is taken.")
                                     : systemReason(reason);
            return Outcome::Failed;
        }
        named = true;
    }
    if (::renameat(target.folder.get(), name.constData(), target.folder.get(),
                   target.name.constData())
        != 0) {
        reason = errno;
        if (exists && (reason == EPERM || reason == EACCES))
            return discard(Outcome::InPlace); // a sticky folder's file of another owner
        if (reason == ENOENT && kind == Temporary::Named)
            retry = true; // taken for a left-over by a save that started at the same moment
        error = systemReason(reason);
        return discard(Outcome::Failed);
    }
    syncFolder(target);
    return Outcome::Done;
}

// Whether the process is a member of a group, as the kernel asks when a file's owner sets its
// set-group bit.
bool inGroup(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    groups.resize(size_t(std::max(::getgroups(count, groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// The largest file that is rewritten in place: its old bytes are held to be put back.
constexpr qint64 InPlaceLimit = 64 * 1024 * 1024;

// Writes the new bytes over the old ones, shortens the file only after that succeeded, and puts
// the old bytes back on any failure.
QString writeInPlace(const Target &target, const QByteArray &data)
{
    // A write by anyone but the owner (or root) makes the kernel clear the set-user and the
    // set-group bit, which only the owner may set again: refused before anything is written.
    const mode_t mode = target.info.st_mode;
    if (::geteuid() != 0 && ::geteuid() != target.info.st_uid
        && ((mode & S_ISUID) || ((mode & S_ISGID) && (mode & S_IXGRP))))
        return tr("Writing this file would clear its set-user or set-group bit, which only its "
                  "owner can set again.");
    // Its owner may set the set-group bit again only as a member of the file's group.
    if (::geteuid() != 0 && ::geteuid() == target.info.st_uid && (mode & S_ISGID)
        && (mode & S_IXGRP) && !inGroup(target.info.st_gid))
        return tr("Writing this file would clear its set-group bit, which its owner can set again "
                  "only as a member of its group.");
    // A file its owner keeps write-only cannot be read back: its new bytes go over the old ones
    // in one write, and a failure on the way is said to have changed the file.
    const bool readable =
            ::faccessat(target.folder.get(), target.name.constData(), R_OK, AT_EACCESS) == 0;
    QString error;
    const Fd fd = reopen(target, readable ? O_RDWR : O_WRONLY, error);
    if (!fd)
        return error;
    QByteArray old;
    if (readable) {
        if (error = readAllAt(fd.get(), InPlaceLimit, old); !error.isEmpty())
            return error;
    }
    const qint64 oldSize = readable ? old.size() : qint64(target.info.st_size);

    qint64 written = 0;
    bool shortened = false;
    error = writeAllAt(fd.get(), data, written);
    if (error.isEmpty() && data.size() < oldSize) {
        if (::ftruncate(fd.get(), off_t(data.size())) == 0)
            shortened = true;
        else
            error = systemReason(errno);
    }
    if (error.isEmpty() && ::fsync(fd.get()) != 0) {
        error = systemReason(errno);
        written = data.size();
    }
    if (error.isEmpty()) {
        // A write by anyone but root clears the set-user and set-group bits; they come back.
        struct stat now
        {
        };
        if (::fstat(fd.get(), &now) == 0 && (now.st_mode & 07777) != (target.info.st_mode & 07777))
            (void)::fchmod(fd.get(), target.info.st_mode & 07777);
        return {};
    }

    // The system's reason in the interface language, then what became of the file.
    const auto withNote = [&error](const char *note) -> QString {
        return tr(error.toUtf8().constData()) + QLatin1Char(' ') + tr(note);
    };
    if (!readable) {
        if (written > 0 || shortened)
            return withNote("The file is write-only, so its old content could not be kept: it "
                            "now holds part of the new one.");
        return error;
    }

    // The old bytes go back where new ones went, and the old length.
    const qint64 spoiled = shortened ? oldSize : std::min(oldSize, written);
    qint64 restored = 0;
    bool intact = writeAllAt(fd.get(), old.left(spoiled), restored).isEmpty();
    struct stat now
    {
    };
    if (intact && (::fstat(fd.get(), &now) != 0 || now.st_size != oldSize))
        intact = ::ftruncate(fd.get(), off_t(oldSize)) == 0;
    if (intact)
        intact = ::fsync(fd.get()) == 0;
    return intact ? error : withNote("The old content could not be put back.");
}

// Standard output, written with the system's calls; the first failure is kept.
class StandardOutput : public QIODevice
{
public:
    StandardOutput() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        qint64 total = 0;
        while (total < size) {
            const ssize_t n = ::write(STDOUT_FILENO, data + total, size_t(size - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (m_failure == 0)
                    m_failure = n < 0 ? errno : EIO;
                setErrorString(systemReason(m_failure));
                return -1;
            }
            total += n;
        }
        return total;
    }

private:
    int m_failure = 0;
};

StandardOutput &stdoutDevice()
{
    static StandardOutput device;
    return device;
}

} // namespace

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString invalidName(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (QFile::decodeName(native) != path)
        return tr("This is not a valid UTF-8 name.");
    if (native.contains('\0'))
        return tr("A file name cannot hold a zero character.");
    return {};
}

QString describeFailure(const QString &path, const QString &reason)
{
    // The system names its reasons in English; they are shown in the interface's language
    // wherever the program has the words (texts already translated pass unchanged).
    const QByteArray source = reason.toUtf8();
    return QCoreApplication::translate("DeviceFile", "%1: %2")
            .arg(displayPath(path), QCoreApplication::translate("DeviceFile", source.constData()));
}

QString saveFile(const QString &path, const QByteArray &data)
{
    if (path.isEmpty())
        return describeFailure(path, tr("No file name given."));
    if (const QString bad = invalidName(path); !bad.isEmpty())
        return describeFailure(path, bad);
    Target target;
    if (const QString error = resolve(QFile::encodeName(path), target); !error.isEmpty())
        return describeFailure(path, error);
    if (kernelFileSystem(target.node ? target.node.get() : target.folder.get()))
        return describeFailure(path, tr("This is a file of the kernel, not one that holds data."));
    if (target.node) {
        if (const QString kind = notAFile(target.info.st_mode); !kind.isEmpty())
            return describeFailure(path, kind);
        // Whoever may not write the file may not replace it either.
        if (::faccessat(target.folder.get(), target.name.constData(), W_OK, AT_EACCESS) != 0)
            return describeFailure(path, systemReason(errno));
    }

    // Other hard links would keep the old content after a rename. Anyone but root may not read
    // every extended attribute of a file (the kernel hides the trusted ones from them), so a new
    // file of theirs could not carry them all over. Those files are written in place right away:
    // the file keeps its inode, and with it every attribute, its owner and its links. Where the
    // file system keeps no attributes (FAT, exFAT) there is nothing to lose, and the file is
    // replaced.
    const bool inPlace = target.node
            && (target.info.st_nlink > 1 || (::geteuid() != 0 && keepsAttributes(target)));
    QString error;
    if (!inPlace) {
        bool retry = false;
        Outcome outcome = replaceAtomically(target, data, error, retry);
        if (retry)
            outcome = replaceAtomically(target, data, error, retry);
        switch (outcome) {
        case Outcome::Done:
            return {};
        case Outcome::Failed:
            return describeFailure(path, error);
        case Outcome::InPlace:
            break;
        }
    }
    error = writeInPlace(target, data);
    return error.isEmpty() ? QString() : describeFailure(path, error);
}

FileRead readFile(const QString &path, qint64 limit)
{
    FileRead result;
    const auto fail = [&](const QString &reason) {
        result.status = FileRead::IoError;
        result.data.clear();
        result.errorString = describeFailure(path, reason);
        return result;
    };
    if (path.isEmpty())
        return result; // nothing to do
    if (const QString bad = invalidName(path); !bad.isEmpty())
        return fail(bad);
    const QByteArray native = QFile::encodeName(path);
    // The name is looked up once, without opening what it names: a named pipe or a terminal
    // would wait for data forever, and opening a device may already do something. Only the very
    // regular file found is then opened for reading, without waiting.
    const Fd node(::open(native.constData(), O_PATH | O_CLOEXEC));
    if (!node) {
        if (errno == ENOENT || errno == ENOTDIR)
            return result; // nothing to do
        return fail(systemReason(errno));
    }
    struct stat info
    {
    };
    if (::fstat(node.get(), &info) != 0)
        return fail(systemReason(errno));
    if (const QString kind = notAFile(info.st_mode); !kind.isEmpty())
        return fail(kind);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(node.get());
    Fd fd(::open(self.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd && errno == ENOENT) // a system without /proc: by name again, checked below
        fd.reset(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd)
        return fail(systemReason(errno));
    struct stat opened
    {
    };
    if (::fstat(fd.get(), &opened) != 0)
        return fail(systemReason(errno));
    if (!sameFile(opened, info))
        return fail(tr("The file was replaced while it was being read."));
    result.data.resize(limit);
    qint64 total = 0;
    while (total < limit) {
        const ssize_t n = ::read(fd.get(), result.data.data() + total, size_t(limit - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN)
                return fail(tr("This file has no data ready: it is not a file that ends."));
            return fail(systemReason(errno));
        }
        if (n == 0)
            break;
        total += n;
    }
    // A kernel file that claims to be empty and still gives data, or a file that grows while it
    // is read, may never end.
    if (total > info.st_size)
        return fail(tr("This file gives more than its size: it is not a file that ends."));
    result.data.truncate(total);
    result.status = FileRead::Ok;
    return result;
}

QIODevice &standardOutput()
{
    return stdoutDevice();
}

int finishStandardOutput(const QString &program, int status)
{
    std::fflush(stdout); // whatever went through the C library
    int failure = stdoutDevice().failure();
    if (failure == 0 && std::ferror(stdout))
        failure = EIO;
    if (failure == 0)
        return status;
    const QByteArray line = (program + QStringLiteral(": standard output: ") + systemReason(failure)
                             + QLatin1Char('\n'))
                                    .toLocal8Bit();
    (void)!::write(STDERR_FILENO, line.constData(), size_t(line.size()));
    return 1;
}

void guardStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", O_RDONLY | O_NOCTTY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

QString argumentText(const char *argument)
{
    const QByteArray bytes(argument);
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) == bytes)
        return text;
    // Valid sequences as they are, every other byte as a lone surrogate.
    QString result;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char c = p[i];
        int length = c < 0x80      ? 1
                : (c >> 5) == 0x6  ? 2
                : (c >> 4) == 0xE  ? 3
                : (c >> 3) == 0x1E ? 4
                                   : 0;
        if (length > 1 && i + length <= size) {
            const QByteArray piece(bytes.constData() + i, length);
            const QString decoded = QString::fromUtf8(piece);
            if (decoded.toUtf8() == piece) {
                result += decoded;
                i += length;
                continue;
            }
        } else if (length == 1) {
            result += QLatin1Char(char(c));
            ++i;
            continue;
        }
        result += QChar(ushort(0xDC00 + c));
        ++i;
    }
    return result;
}

QString displayPath(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    // A surrogate that is not half of a pair stands for a byte of a name that is not UTF-8.
    const auto lone = [&native](qsizetype i) {
        const QChar c = native.at(i);
        if (c.isHighSurrogate())
            return i + 1 >= native.size() || !native.at(i + 1).isLowSurrogate();
        if (c.isLowSurrogate())
            return i == 0 || !native.at(i - 1).isHighSurrogate();
        return false;
    };
    const auto needsEscape = [&](qsizetype i) {
        const QChar::Category category = native.at(i).category();
        return category == QChar::Other_Control || category == QChar::Separator_Line
                || category == QChar::Separator_Paragraph || lone(i);
    };
    bool plain = !native.startsWith(QLatin1Char('"'));
    for (qsizetype i = 0; plain && i < native.size(); ++i)
        plain = !needsEscape(i);
    if (plain)
        return native;
    QString quoted = QStringLiteral("\"");
    for (qsizetype i = 0; i < native.size(); ++i) {
        const QChar c = native.at(i);
        switch (c.unicode()) {
        case '\n':
            quoted += QLatin1String("\\n");
            break;
        case '\r':
            quoted += QLatin1String("\\r");
            break;
        case '\t':
            quoted += QLatin1String("\\t");
            break;
        case '"':
            quoted += QLatin1String("\\\"");
            break;
        case '\\':
            quoted += QLatin1String("\\\\");
            break;
        default:
            if (lone(i) && c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
                quoted +=
                        QStringLiteral("\\x%1").arg(c.unicode() - 0xDC00, 2, 16, QLatin1Char('0'));
            else if (needsEscape(i))
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}

QStringList argumentList(int argc, char *argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << argumentText(argv[i]);
    return list;
}

} // namespace dunex
