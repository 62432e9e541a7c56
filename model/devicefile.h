// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/parameters.h"
#include "model/parameterset.h"
#include "model/safefile.h"

#include <QString>

#include <array>

class QIODevice;

namespace dunex {

inline constexpr int DeviceImageSize = 512;
using DeviceImage = std::array<quint8, DeviceImageSize>;

inline constexpr quint8 DeviceMagic = 0xAF;
inline constexpr quint8 DeviceCode = 3;
inline constexpr quint8 FormatVersion = 1;

// The identifying text this editor writes into the text field of every file it saves: the
// program and its version ("Orvel Dunex Editor V1.00b").
inline constexpr auto EditorTextField = "Orvel Dunex Editor V" DUNEX_VERSION;

// Pack: the whole image is rebuilt from the parameter set; the text field is cut to 31 characters.
// Parameters that share a byte are added into it.
DeviceImage FillSDdata(const ParameterSet &params, const char *textField = EditorTextField);

// Unpack: copies the parameter bytes only when byte 0 holds the magic; otherwise changes nothing.
void Filldata(const DeviceImage &image, ParameterSet &params);

// Writes one parameter into an image; a parameter that shares its byte keeps the other's bits.
void storeParameter(DeviceImage &image, const Parameter &row, quint8 code);

enum class HeaderStatus { Ok, FileFaulty, WrongDeviceFile, WrongVersion };

// Checks magic, device code and version in this order and names the first failure.
HeaderStatus validateHeader(const DeviceImage &image);

// The message of a refused header (TxtFileFaulty for any fault other than the device and version).
Txt refusalText(HeaderStatus status);

// Result of reading a device file.
struct ReadResult
{
    enum Status { Missing, Ok, IoError };
    Status status = Missing;
    DeviceImage image{};
    QString errorString; // path and the system's reason when status is IoError
};

// Reads the first 512 bytes through the file layer (readFile). A path that names no file is
// Missing (nothing to do); anything the layer refuses, a file that cannot be opened or one that
// holds fewer than 512 bytes is IoError. Never waits for data. Bytes after 512 are never read.
ReadResult readDeviceFile(const QString &path);

// Reads an image from an open device; empty error on success.
QString readImage(QIODevice &device, DeviceImage &image);

// Writes the image to an open device; empty error on success.
QString writeImage(QIODevice &device, const DeviceImage &image);

// Saves a device file through the file layer (saveFile).
QString saveDeviceFile(const QString &path, const DeviceImage &image);

// Makes a write beyond the process's file-size limit fail like any other write instead of ending
// the program. Called once at start by every program that saves.
void reportFileSizeLimitAsError();

} // namespace dunex
