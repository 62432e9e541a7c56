// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// Edits that were not saved, kept in the user's state folder so that closing the window, a
// signal or a crash loses nothing. Each window keeps one file under a name of its own; a file
// whose window has ended can be restored by any later one.
//
// A kept file holds a magic, a format version, the time, the process that keeps it (so that
// another window leaves it alone while that process lives), the device image on show, the image
// of the file it was loaded from or saved as (or the factory settings), the name the save dialog
// proposes, the file it would be saved back to and the name the caption shows, and a checksum.

#include "model/devicefile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace dunex {

struct KeptState
{
    QDateTime time; // when it was kept, UTC
    qint64 pid = 0; // the process that keeps it; 0: none any more
    qint64 processStart = 0; // that process's start time, as the kernel counts it
    DeviceImage image{}; // what the window shows
    DeviceImage origin{}; // what it was loaded from or saved as, or the factory settings
    QString configFileName; // the name the save dialog proposes
    QString saveTarget; // the file a save writes back to; empty: none
    QString captionName; // the file name the caption shows; empty: none

    bool operator==(const KeptState &) const = default;
};

// The folder: $XDG_STATE_HOME/dunex, else ~/.local/state/dunex (a relative XDG_STATE_HOME counts
// as unset).
QString keptStateFolder();

// The kept file's bytes, and back. Nothing when the bytes are not a kept state of this format
// (with the reason in `why`), or the image does not start like a device file.
QByteArray encodeKeptState(const KeptState &state);
std::optional<KeptState> decodeKeptState(const QByteArray &bytes, QString *why = nullptr);

// A name for this process's file, unique to it: the process id and a random part.
QString newKeptStateName();

// The start time of a running process, as the kernel counts it; 0 when there is no such
// process.
qint64 processStartTime(qint64 pid);

// Whether the process that keeps this state still runs.
bool keeperRuns(const KeptState &state);

// Writes a state into the folder through the file layer, creating the folder (mode 0700) when
// needed. An empty text on success, otherwise the path and the reason.
QString writeKeptState(const QString &folder, const QString &name, const QByteArray &bytes);

struct KeptFile
{
    QString path;
    KeptState state;
};

// The states in the folder that no running window keeps, newest first, at most `limit`. Every
// other file (hidden temporary files aside) is ignored with one line on standard error, once a
// process for each file.
std::vector<KeptFile> listKeptStates(const QString &folder, int limit = 10);

// Reads one kept file; nothing when it is gone or not a kept state, with the reason in `why`.
std::optional<KeptState> readKeptState(const QString &path, QString *why = nullptr);

} // namespace dunex
