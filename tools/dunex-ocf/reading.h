// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// Reading the device files the commands are given.

#include "model/devicefile.h"
#include "model/parameterset.h"

#include <QString>

namespace dunex::ocf {

// Reads a device file, "-" from standard input; on failure "path: reason" in error. size, when
// given, receives the whole input's length in bytes (standard input is read to its end for it).
bool readInput(const QString &path, DeviceImage &image, QString &error, qint64 *size = nullptr);

// The header fault of an image in English with what was found ("Wrong device file! (byte 1 is 4,
// expected 3)"), or an empty text for a good header.
QString headerFault(const DeviceImage &image);

// A readable device file with a good header, or the reason why not.
bool readDevice(const QString &path, DeviceImage &image, QString &error);

// The parameters stored in an image, unpacked even when the magic is wrong so that a faulty file
// can still be looked at.
ParameterSet parametersOf(const DeviceImage &image);

} // namespace dunex::ocf
