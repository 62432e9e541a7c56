// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// What every command prints and writes: the two text streams, the error line, the exit codes and
// the output files.

#include "model/devicefile.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>

namespace dunex::ocf {

enum ExitCode { ExitOk = 0, ExitBadFile = 1, ExitUsage = 2 };

inline const QString Program = QStringLiteral("dunex-ocf");

// Standard output (every failed write is reported when the program ends) and standard error.
QTextStream &out();
QTextStream &err();

// Prints "dunex-ocf: MESSAGE" on standard error and returns the exit code.
int fail(int code, const QString &message);

// Writes data to a file atomically, or to standard output for "-"; an error text on failure.
QString writeOutput(const QString &path, const QByteArray &data);
QString writeDeviceOutput(const QString &path, const DeviceImage &image);

// A device file is binary: written to a terminal it would only garble the screen. The refusal
// (exit code 2) when the target is "-" and standard output is a terminal, otherwise ExitOk.
int refuseBinaryOnTerminal(const QString &target);

} // namespace dunex::ocf
