// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "reading.h"

#include "text/catalogue.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace dunex::ocf {

// Standard input is read straight through readImage, or first read whole into memory when a size
// is asked for; a named path goes through readDeviceFile, whose status picks the message. The
// header is not judged here; readDevice adds that check.
bool readInput(const QString &path, DeviceImage &image, QString &error, qint64 *size)
{
    // "-" is standard input; "./-" is a file of that name.
    if (path == QLatin1String("-")) {
        // A QFile wrapped around the already open stdin; if it cannot be opened, the reason comes
        // from errorString.
        QFile in;
        QString reason;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            reason = in.errorString();
        } else if (size) {
            // The whole stream, so that its length is known as a file's is.
            QByteArray all = in.readAll();
            *size = all.size();
            // readAll has used up the stream, so readImage reads the same bytes again from a
            // QBuffer over the copy held in memory.
            QBuffer buffer(&all);
            buffer.open(QIODevice::ReadOnly);
            reason = dunex::readImage(buffer, image);
        } else {
            reason = dunex::readImage(in, image);
        }
        // An empty reason from readImage means the image was read.
        if (reason.isEmpty())
            return true;
        error = QStringLiteral("standard input: ") + reason;
        return false;
    }
    // Only a named path gets here, so a file that is literally called "-" must be given as "./-".
    const ReadResult result = readDeviceFile(path);
    switch (result.status) {
    case ReadResult::Ok:
        image = result.image;
        if (size)
            *size = QFileInfo(path).size();
        return true;
    case ReadResult::Missing:
        error = QStringLiteral("%1: no such file").arg(displayPath(path));
        return false;
    case ReadResult::IoError:
        error = result.errorString; // already names the path
        return false;
    }
    // Reached only when status holds a value outside the three cases above.
    return false;
}

QString headerFault(const DeviceImage &image)
{
    // Language index 0, so the message stays in English whatever language the file itself selects.
    constexpr int English = 0;
    const auto found = [&image](Txt message, int offset, quint8 expected) {
        return QStringLiteral("%1 (byte %2 is %3, expected %4)")
                .arg(text(message, English))
                .arg(offset)
                .arg(image[std::size_t(offset)])
                .arg(expected);
    };
    // Each status is tied to one header byte: byte 0 against DeviceMagic, byte 1 against
    // DeviceCode, and byte 2 against FormatVersion.
    switch (validateHeader(image)) {
    case HeaderStatus::Ok:
        return {};
    case HeaderStatus::FileFaulty:
        return found(TxtFileFaulty, 0, DeviceMagic);
    case HeaderStatus::WrongDeviceFile:
        return found(TxtWrongDeviceFile, 1, DeviceCode);
    case HeaderStatus::WrongVersion:
        return found(TxtWrongVersion, 2, FormatVersion);
    }
    return {};
}

bool readDevice(const QString &path, DeviceImage &image, QString &error)
{
    if (!readInput(path, image, error))
        return false;
    // A file that reads but has a bad header is refused, and the fault gets the displayed path in
    // front of it.
    if (const QString fault = headerFault(image); !fault.isEmpty()) {
        error = displayPath(path) + QStringLiteral(": ") + fault;
        return false;
    }
    return true;
}

ParameterSet parametersOf(const DeviceImage &image)
{
    // Filldata works on a copy whose byte 0 is forced to DeviceMagic. The caller's image keeps its
    // real magic, which show still prints and headerFault still judges.
    DeviceImage copy = image;
    copy[0] = DeviceMagic;
    ParameterSet params;
    Filldata(copy, params);
    return params;
}

} // namespace dunex::ocf
