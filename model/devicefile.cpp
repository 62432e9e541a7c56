// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "model/devicefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dunex {

namespace {

QString describe(const QString &path, const QString &reason)
{
    // The system names its reasons in English; they are shown in the interface's language
    // wherever the program has the words (texts already translated pass unchanged).
    const QByteArray source = reason.toUtf8();
    return QCoreApplication::translate("DeviceFile", "%1: %2")
            .arg(displayPath(path), QCoreApplication::translate("DeviceFile", source.constData()));
}

QString tr(const char *text)
{
    return QCoreApplication::translate("DeviceFile", text);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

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

// Every image starts from this one: the header, and the fixed bytes around the parameters.
// The parameter bytes with a mask start at zero, so that their bits can be added in.
constexpr DeviceImage BlankImage = [] {
    DeviceImage image{};
    image.fill(0xFF);
    image[0] = DeviceMagic;
    image[1] = DeviceCode;
    image[2] = FormatVersion;
    for (int offset = HeaderSize; offset < DeviceImageSize; ++offset) {
        if (const std::optional<quint8> fixed = fixedByte(offset))
            image[std::size_t(offset)] = *fixed;
    }
    for (const Parameter &row : Parameters) {
        if (row.mask)
            image[std::size_t(row.offset)] = 0;
    }
    return image;
}();

} // namespace

DeviceImage FillSDdata(const ParameterSet &params, const char *textField)
{
    DeviceImage image = BlankImage;
    for (const Parameter &row : Parameters) {
        quint8 &byte = image[std::size_t(row.offset)];
        byte = row.mask ? quint8(byte + params.*row.member) : params.*row.member;
    }

    // The text and its terminating zero; the field's last byte is always zero.
    constexpr std::size_t MaxTextLength = TextFieldSize - 1;
    const std::size_t length =
            textField ? std::min<std::size_t>(std::strlen(textField), MaxTextLength) : 0;
    std::copy_n(textField, length, image.begin() + TextFieldOffset);
    image[TextFieldOffset + length] = 0;
    image[TextFieldOffset + MaxTextLength] = 0;
    return image;
}

void Filldata(const DeviceImage &image, ParameterSet &params)
{
    if (image[0] != DeviceMagic)
        return;
    for (const Parameter &row : Parameters) {
        const quint8 byte = image[std::size_t(row.offset)];
        params.*row.member = row.mask ? quint8(byte & row.mask) : byte;
    }
}

HeaderStatus validateHeader(const DeviceImage &image)
{
    if (image[0] != DeviceMagic)
        return HeaderStatus::FileFaulty;
    if (image[1] != DeviceCode)
        return HeaderStatus::WrongDeviceFile;
    if (image[2] != FormatVersion)
        return HeaderStatus::WrongVersion;
    return HeaderStatus::Ok;
}

QString readImage(QIODevice &device, DeviceImage &image)
{
    const qint64 wanted = DeviceImageSize;
    char *out = reinterpret_cast<char *>(image.data());
    qint64 total = 0;
    while (total < wanted) {
        const qint64 n = device.read(out + total, wanted - total);
        if (n < 0)
            return device.errorString();
        if (n == 0)
            break; // end of the file
        total += n;
    }
    if (total < DeviceImageSize)
        return QCoreApplication::translate("DeviceFile",
                                           "The file holds only %1 of the 512 bytes of a device "
                                           "file.")
                .arg(total);
    return {};
}

ReadResult readDeviceFile(const QString &path)
{
    ReadResult result;
    const auto fail = [&](const QString &reason) {
        result.status = ReadResult::IoError;
        result.errorString = describe(path, reason);
        return result;
    };
    if (path.isEmpty())
        return result; // nothing to do
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat info
    {
    };
    if (::stat(nativePath.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return result; // nothing to do
        return fail(systemReason(errno));
    }
    // Only a regular file is read: a named pipe or a terminal would wait for data forever.
    if (const QString kind = notAFile(info.st_mode); !kind.isEmpty())
        return fail(kind);
    // Opened without waiting, and checked again, in case the name was replaced in between.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(systemReason(errno));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        const QString kind = notAFile(info.st_mode);
        ::close(fd);
        return fail(kind.isEmpty() ? systemReason(error) : kind);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    const QString error = readImage(file, result.image);
    if (!error.isEmpty())
        return fail(error);
    result.status = ReadResult::Ok;
    return result;
}

namespace {

// Writes all bytes, however many calls the device needs; empty error on success.
QString writeAll(QIODevice &device, const char *data, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const qint64 n = device.write(data + total, size - total);
        if (n <= 0)
            return device.errorString().isEmpty()
                    ? QCoreApplication::translate("DeviceFile", "Write error")
                    : device.errorString();
        total += n;
    }
    return {};
}

QByteArray imageBytes(const DeviceImage &image)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(image.data()), DeviceImageSize);
}

} // namespace

QString writeImage(QIODevice &device, const DeviceImage &image)
{
    return writeAll(device, reinterpret_cast<const char *>(image.data()), DeviceImageSize);
}

QString saveDeviceFile(const QString &path, const DeviceImage &image)
{
    return saveFile(path, imageBytes(image));
}

QString saveFile(const QString &path, const QByteArray &data)
{
    if (path.isEmpty())
        return describe(path, tr("No file name given."));
    // An existing target must be a plain file (a link is followed): a device or a pipe would be
    // replaced by a regular file.
    struct stat target
    {
    };
    const bool exists = ::stat(QFile::encodeName(path).constData(), &target) == 0;
    if (exists) {
        if (const QString kind = notAFile(target.st_mode); !kind.isEmpty())
            return describe(path, kind);
    }

    // The new content goes to a temporary file beside the target, which replaces the target only
    // when everything reached the disk. Where the folder takes no new file but the file itself is
    // writable, the file is written in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return describe(path, file.errorString());
    const auto fail = [&](const QString &reason) {
        file.cancelWriting();
        return describe(path, reason);
    };
    if (const QString error = writeAll(file, data.constData(), data.size()); !error.isEmpty())
        return fail(error);
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (::fsync(file.handle()) != 0)
        return fail(systemReason(errno));
    if (exists) {
        // A replacement keeps the owner and group of the file it replaces (root saving a user's
        // file). Only the owner or root may do so; for anyone else the file becomes theirs.
        struct stat written
        {
        };
        if (::fstat(file.handle(), &written) == 0
            && (written.st_uid != target.st_uid || written.st_gid != target.st_gid)) {
            if (::fchown(file.handle(), target.st_uid, target.st_gid) != 0) {
                // At least the group, where it is one of the saver's; else nothing more to do.
                [[maybe_unused]] const int groupOnly =
                        ::fchown(file.handle(), uid_t(-1), target.st_gid);
            }
        }
    }
    if (!file.commit())
        return describe(path, file.errorString());
    return {};
}

void reportFileSizeLimitAsError()
{
    // Beyond the file-size limit a write fails with "File too large" instead of ending the
    // program.
    std::signal(SIGXFSZ, SIG_IGN);
}

QString displayPath(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    const auto needsEscape = [](QChar c) {
        const QChar::Category category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line
                || category == QChar::Separator_Paragraph;
    };
    if (!native.startsWith(QLatin1Char('"'))
        && std::none_of(native.begin(), native.end(), needsEscape))
        return native;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : native) {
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
            if (needsEscape(c))
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}

} // namespace dunex
