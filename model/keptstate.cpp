// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "model/keptstate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace dunex {

namespace {

// Every kept file begins with these bytes; decoding checks them first, so a foreign file is
// reported as "not a file of kept changes" rather than as damaged.
constexpr char Magic[] = "DUNEX KEPT\n";
// The literal's terminating zero is left out, so the magic is its eleven characters, newline
// included.
constexpr int MagicSize = sizeof Magic - 1;
// Decoding refuses any other version and names the one it found.
constexpr quint16 Version = 1;
// The SHA-256 digest is 32 bytes, appended last by encodeKeptState.
constexpr int HashSize = 32; // SHA-256 over everything before it
// Far more than a state with three names of the longest length a path may have.
constexpr qint64 SizeLimit = 64 * 1024;

// Callers may pass no `why`; the reason is then dropped.
void setWhy(QString *why, const char *reason)
{
    if (why)
        *why = QString::fromLatin1(reason);
}

QByteArray hashOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

QString keptStateFolder()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = !state.isEmpty() && QDir::isAbsolutePath(state)
            ? state
            : QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/dunex");
}

// Layout: the magic, then a Qt 6.0 data stream appended after it (version, milliseconds since the
// epoch, pid, start time, both images as raw bytes without a length, the three names), then the
// digest of all of that; decoding must read the same fields in the same order.
QByteArray encodeKeptState(const KeptState &state)
{
    QByteArray bytes(Magic, MagicSize);
    {
        // The stream lives in its own scope, so it is gone before the digest is appended to the
        // same array.
        QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        out.setVersion(QDataStream::Qt_6_0);
        out << Version << state.time.toMSecsSinceEpoch() << state.pid << state.processStart;
        out.writeRawData(reinterpret_cast<const char *>(state.image.data()), DeviceImageSize);
        out.writeRawData(reinterpret_cast<const char *>(state.origin.data()), DeviceImageSize);
        out << state.configFileName << state.saveTarget << state.captionName;
    }
    bytes += hashOf(bytes);
    return bytes;
}

std::optional<KeptState> decodeKeptState(const QByteArray &bytes, QString *why)
{
    if (!bytes.startsWith(QByteArrayView(Magic, MagicSize))) {
        setWhy(why, "not a file of kept changes");
        return std::nullopt;
    }
    const QByteArrayView body = QByteArrayView(bytes).first(bytes.size() - HashSize);
    // A file too short for a magic, a version and a digest, or any byte of the body changed, gives
    // "damaged".
    if (bytes.size() < MagicSize + 2 + HashSize || hashOf(body) != bytes.right(HashSize)) {
        setWhy(why, "damaged");
        return std::nullopt;
    }
    // The stream reads from just after the magic, so the version is the first thing it sees.
    QByteArray payload = body.sliced(MagicSize).toByteArray();
    QDataStream in(&payload, QIODevice::ReadOnly);
    in.setVersion(QDataStream::Qt_6_0);
    quint16 version = 0;
    in >> version;
    if (version != Version) {
        if (why)
            *why = QStringLiteral("kept in format %1, which this version does not read")
                           .arg(version);
        return std::nullopt;
    }
    KeptState state;
    qint64 time = 0;
    in >> time >> state.pid >> state.processStart;
    in.readRawData(reinterpret_cast<char *>(state.image.data()), DeviceImageSize);
    in.readRawData(reinterpret_cast<char *>(state.origin.data()), DeviceImageSize);
    in >> state.configFileName >> state.saveTarget >> state.captionName;
    // A truncated file sets an error status and trailing bytes leave the stream short of its end;
    // both count as damaged.
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        setWhy(why, "damaged");
        return std::nullopt;
    }
    // Both images must start like a device file, or the state is refused even with a good
    // checksum.
    if (validateHeader(state.image) != HeaderStatus::Ok
        || validateHeader(state.origin) != HeaderStatus::Ok) {
        setWhy(why, "holds no device settings");
        return std::nullopt;
    }
    state.time = QDateTime::fromMSecsSinceEpoch(time, Qt::UTC);
    return state;
}

// The pid in decimal, then a random 32-bit number as eight zero-padded hex digits, e.g. 4242 and
// 0xbeef give "4242-0000beef.kept".
QString newKeptStateName()
{
    return QStringLiteral("%1-%2.kept")
            .arg(::getpid())
            .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// A pid of zero or below, or one without a readable stat file, gives 0.
qint64 processStartTime(qint64 pid)
{
    if (pid <= 0)
        return 0;
    // A kernel file: read as it is, not through the file layer, which takes ordinary files only.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's name, which may hold blanks and parentheses itself; the
    // start time is field 22, the 20th after it.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields.at(19).toLongLong() : 0;
}

bool keeperRuns(const KeptState &state)
{
    // Comparing the start time as well keeps a pid reused by an unrelated process from counting as
    // the keeper.
    return state.pid > 0 && processStartTime(state.pid) == state.processStart;
}

QString writeKeptState(const QString &folder, const QString &name, const QByteArray &bytes)
{
    // Permissions are set only when the folder is created here; an existing folder keeps its mode.
    if (!QFileInfo::exists(folder)) {
        // The folder holds the owner's settings: no one else reads it.
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return saveFile(folder + QLatin1Char('/') + name, bytes);
}

std::optional<KeptState> readKeptState(const QString &path, QString *why)
{
    // One byte beyond the limit is asked for, so a file larger than the limit shows up as too
    // large instead of being cut short.
    const FileRead read = readFile(path, SizeLimit + 1);
    if (read.status != FileRead::Ok) {
        if (why)
            *why = read.status == FileRead::Missing ? QStringLiteral("it is gone")
                                                    : read.errorString;
        return std::nullopt;
    }
    if (read.data.size() > SizeLimit) {
        setWhy(why, "too large for a file of kept changes");
        return std::nullopt;
    }
    return decodeKeptState(read.data, why);
}

std::vector<KeptFile> listKeptStates(const QString &folder, int limit)
{
    // Kept for the whole process, so each bad path is reported once however often the folder is
    // listed.
    static QSet<QString> reported;
    std::vector<KeptFile> found;
    // Hidden names are the file layer's temporary files while a window writes.
    const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        QString why;
        std::optional<KeptState> state = readKeptState(entry.filePath(), &why);
        if (!state) {
            // A file that is gone by now is skipped without a message.
            if (!entry.exists())
                continue; // ended its keeping while the folder was read
            if (!reported.contains(entry.filePath())) {
                reported.insert(entry.filePath());
                std::fprintf(stderr, "%s: ignoring %s in the folder of kept changes: %s\n",
                             qPrintable(QCoreApplication::applicationName()),
                             qPrintable(displayPath(entry.filePath())), qPrintable(why));
                std::fflush(stderr);
            }
            continue;
        }
        // Only states whose keeper no longer runs are offered.
        if (!keeperRuns(*state))
            found.push_back({ entry.filePath(), std::move(*state) });
    }
    // The sort is stable, so states with equal times keep the folder's order.
    std::stable_sort(found.begin(), found.end(), [](const KeptFile &a, const KeptFile &b) {
        return a.state.time > b.state.time;
    });
    if (found.size() > std::size_t(limit))
        found.resize(std::size_t(limit));
    return found;
}

} // namespace dunex
