// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/devicefile.h"
#include "model/parameters.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <utility>

// Device images and files for tests, built from the parameter table.

inline dunex::ParameterSet defaultParameters()
{
    dunex::ParameterSet params;
    params.SetDefaults();
    return params;
}

inline QByteArray imageBytes(const dunex::DeviceImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.data()), dunex::DeviceImageSize);
}

// An image of the first 512 bytes of data, zero behind a shorter one.
inline dunex::DeviceImage imageOf(const QByteArray &data)
{
    dunex::DeviceImage image{};
    std::copy_n(data.constData(), std::min<qsizetype>(data.size(), dunex::DeviceImageSize),
                image.begin());
    return image;
}

// The factory-default device file.
inline QByteArray defaultImage()
{
    return imageBytes(dunex::FillSDdata(defaultParameters()));
}

// An image with the bytes of some parameters replaced.
inline QByteArray
withParameters(QByteArray data,
               std::initializer_list<std::pair<quint8 dunex::ParameterSet::*, int>> bytes)
{
    for (const auto &[member, byte] : bytes)
        data[dunex::offsetOf(member)] = char(byte);
    return data;
}

// The default file with one parameter's byte replaced.
inline QByteArray defaultImageWith(quint8 dunex::ParameterSet::*member, int byte)
{
    return withParameters(defaultImage(), { { member, byte } });
}

inline bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Writes a file into a temporary folder and returns its path.
inline QString fileIn(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    if (!writeBytes(path, data))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
