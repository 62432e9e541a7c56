// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

namespace dunex::ui {

// The picture in an SVG file (or resource) drawn on a transparent premultiplied ARGB image of
// the given pixel size; a transparent image when the file cannot be read.
QImage renderSvgImage(const QString &file, QSize pixelSize);

// The same, and the picture's own size, as the SVG module (ui/common/svgmodule.cpp) offers them
// to the program, which loads it when it first needs an SVG drawn (ui/common/modules.h).
class SvgDrawing
{
public:
    virtual ~SvgDrawing() = default;
    virtual QImage render(const QString &file, QSize pixelSize) const = 0;
    virtual QSize defaultSize(const QString &file) const = 0;
};

} // namespace dunex::ui

Q_DECLARE_INTERFACE(dunex::ui::SvgDrawing, "de.orvel.dunex.SvgDrawing/1.0")
