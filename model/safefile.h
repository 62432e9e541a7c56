// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// The one road by which both programs write and read files.
//
// The path that is checked is the path that is written: the folder is resolved once by the
// kernel, the last component is opened without following links, and a final link chain is
// followed step by step relative to the folder the kernel found. Only regular files are written or
// read, and none on the kernel's own file systems. A save by root, a new file and a file on a file
// system without extended attributes (FAT, exFAT) replace the file atomically through a file that
// gets a short temporary name beside it only for the rename (where the file system has no unnamed
// files, for the whole save, and a killed save's is removed by the next), carrying over owner,
// group, mode and every extended attribute (access lists included) of the very file it replaces.
// Anyone but root cannot read every attribute (the trusted ones are hidden from them), so their
// saves over an existing file are written in place, where the file keeps them all; so is every
// file where a rename would break something (the folder takes no new file, the file has other hard
// links, it belongs to someone else in a sticky folder, its attributes cannot be copied, the disk
// is full and the bytes fit where the old ones are). In place is never truncated first: on any
// failure the old bytes are put back (a write-only file's cannot be read, and its message says so).

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace dunex {

// Saves the bytes to path. An empty text on success, otherwise the path and the reason. On any
// failure the previous file stays byte for byte as it was and no temporary file is left.
QString saveFile(const QString &path, const QByteArray &data);

struct FileRead
{
    enum Status { Missing, Ok, IoError };
    Status status = Missing;
    QByteArray data;
    QString errorString; // path and reason when status is IoError
};

// Reads at most `limit` bytes of a regular file without ever waiting for data. A path that names
// nothing is Missing; anything but a regular file, a name that is not valid UTF-8 and a file that
// does not end like a file (a kernel file of size 0 that keeps giving data, or one that has no
// data ready) are IoError.
FileRead readFile(const QString &path, qint64 limit);

// Empty when the path can be handed to the system as it is; otherwise why not (its bytes are not
// valid UTF-8, or it holds a zero character).
QString invalidName(const QString &path);

// The text of a failure: the path as displayPath shows it and the reason, translated where the
// program has the words.
QString describeFailure(const QString &path, const QString &reason);

// What the system calls an error number.
QString systemReason(int error);

// Standard output as a device that remembers its first failed write. Programs write all their
// output through it and end with finishStandardOutput.
QIODevice &standardOutput();

// Flushes standard output. When any write to it failed, prints "<program>: standard output:
// <reason>" on standard error and returns 1; otherwise returns status.
int finishStandardOutput(const QString &program, int status);

// Makes sure standard input, output and error are open, so that no file the program opens later
// takes their place: a closed one is replaced by /dev/null opened for reading, on which a write
// fails.
void guardStandardStreams();

// The command line's arguments as text. Bytes that are not valid UTF-8 become lone surrogates
// (U+DC80 to U+DCFF), which no file name can hold: such a name is refused, never mapped to another.
QString argumentText(const char *argument);

// A path as it is shown in messages and line-oriented output: as it is, or, when it holds line
// breaks or other control characters (or starts with a quote), in double quotes with C escapes,
// so that a name can never split or forge a line.
QString displayPath(const QString &path);

// The whole command line as such text, before an application object exists (which would need a
// display for the editor), so that --help and --version answer without one.
QStringList argumentList(int argc, char *argv[]);

} // namespace dunex
