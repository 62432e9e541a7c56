// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "console.h"

#include "model/safefile.h"

#include <QIODevice>

#include <cstdio>

#include <unistd.h>

namespace dunex::ocf {

// The stream is built on first use and shared by every command; it buffers, so any bytes written
// straight to standardOutput() must come after a flush of it.
QTextStream &out()
{
    static QTextStream stream(&standardOutput());
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int fail(int code, const QString &message)
{
    // Flushing first keeps results already printed ahead of the error line when both streams reach
    // the same place.
    out().flush();
    err() << Program << ": " << message << Qt::endl;
    return code;
}

QString writeOutput(const QString &path, const QByteArray &data)
{
    if (path == QLatin1String("-")) {
        out().flush();
        // Flushed just before, so buffered text and these raw bytes keep their order.
        standardOutput().write(data); // a failure is reported when the program ends
        // An empty text means success; callers test the result with isEmpty().
        return {};
    }
    return saveFile(path, data); // the core's save, as the window saves
}

QString writeDeviceOutput(const QString &path, const DeviceImage &image)
{
    return writeOutput(path,
                       QByteArray(reinterpret_cast<const char *>(image.data()), DeviceImageSize));
}

int refuseBinaryOnTerminal(const QString &target)
{
    // ExitOk is 0, so callers treat any nonzero result as the refusal and return it.
    if (target != QLatin1String("-") || !::isatty(STDOUT_FILENO))
        return ExitOk;
    return fail(ExitUsage,
                QStringLiteral("standard output is a terminal, and a device file is binary: "
                               "redirect it or name a file with -o"));
}

} // namespace dunex::ocf
