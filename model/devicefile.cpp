// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "model/devicefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dunex {

namespace {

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

void storeParameter(DeviceImage &image, const Parameter &row, quint8 code)
{
    quint8 &byte = image[std::size_t(row.offset)];
    byte = row.mask ? quint8((byte & ~row.mask) | (code & row.mask)) : code;
}

Txt refusalText(HeaderStatus status)
{
    switch (status) {
    case HeaderStatus::WrongDeviceFile:
        return TxtWrongDeviceFile;
    case HeaderStatus::WrongVersion:
        return TxtWrongVersion;
    default:
        return TxtFileFaulty;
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
    // Bytes after the first 512 are never needed, so never read.
    const FileRead read = readFile(path, DeviceImageSize);
    if (read.status == FileRead::Missing)
        return result; // nothing to do
    result.status = ReadResult::IoError;
    if (read.status == FileRead::IoError) {
        result.errorString = read.errorString;
        return result;
    }
    QBuffer buffer;
    buffer.setData(read.data);
    buffer.open(QIODevice::ReadOnly);
    if (const QString error = readImage(buffer, result.image); !error.isEmpty()) {
        result.errorString = describeFailure(path, error);
        return result;
    }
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

void reportFileSizeLimitAsError()
{
    // Beyond the file-size limit a write fails with "File too large" instead of ending the
    // program.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace dunex
