// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/main/recentfiles.h"

#include "model/devicefile.h"
#include "model/safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cstdio>

namespace dunex::ui {

namespace {

// The most that readList asks readFile to read, 256 * 1024 = 262144 bytes.
constexpr qint64 ReadLimit = 256 * 1024;
// The key of the JSON object whose array holds the paths.
const QLatin1String ListKey("recentFiles");

// The list on disk; an unreadable or foreign file counts as an empty list, with one line on
// standard error.
QStringList readList()
{
    const QString path = RecentFiles::location();
    const FileRead read = readFile(path, ReadLimit);
    if (read.status == FileRead::Missing)
        return {};
    QStringList list;
    if (read.status == FileRead::Ok) {
        const QJsonDocument doc = QJsonDocument::fromJson(read.data);
        // A document that is not an object gives an empty object here, so the loop adds nothing;
        // entries that are not strings, or are empty strings, are dropped.
        for (const QJsonValue &value : doc.object().value(ListKey).toArray()) {
            if (value.isString() && !value.toString().isEmpty())
                list << value.toString();
        }
        // Only an object document counts as a list, and it is cut to Limit entries: ten stored
        // paths come back as the first eight.
        if (doc.isObject())
            return list.mid(0, RecentFiles::Limit);
    }
    std::fprintf(stderr, "dunex: %s: not a list of recent files, ignored\n",
                 qPrintable(displayPath(path)));
    return {};
}

} // namespace

RecentFiles::RecentFiles()
{
    m_writer.setMaxThreadCount(1); // the changes are written in the order they come
}

RecentFiles::~RecentFiles()
{
    // Queued changes finish before the pool and this object go away.
    m_writer.waitForDone();
}

QString RecentFiles::location()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/dunex/recent-files.json");
}

QStringList RecentFiles::files()
{
    // Waits for every queued change, so the read sees all that add and remove asked for.
    m_writer.waitForDone();
    return readList();
}

void RecentFiles::add(const QString &path)
{
    change(path, true);
}

void RecentFiles::remove(const QString &path)
{
    change(path, false);
}

void RecentFiles::change(const QString &path, bool add)
{
    // The task captures path and add by value and calls only free and static functions, so it
    // keeps no reference to this object.
    m_writer.start([path, add] {
        QStringList list = readList();
        const QStringList before = list;
        // Removing before prepending moves a duplicate to the top: with [a, b, c], adding b gives
        // [b, a, c].
        list.removeAll(path);
        if (add)
            list.prepend(path);
        list = list.mid(0, Limit);
        // Removing an absent path, or adding the path already first, leaves the list equal, so
        // nothing is written.
        if (list == before)
            return;
        const QString file = location();
        // Makes the configuration folder for the file before saving.
        QDir().mkpath(QFileInfo(file).path());
        QJsonObject object;
        object.insert(ListKey, QJsonArray::fromStringList(list));
        const QString error = saveFile(file, QJsonDocument(object).toJson());
        // A failed save is reported only on standard error, never in a window.
        if (!error.isEmpty())
            std::fprintf(stderr, "dunex: %s\n", qPrintable(error));
    });
}

} // namespace dunex::ui
