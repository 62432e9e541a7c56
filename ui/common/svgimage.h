// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace dunex::ui {

// The picture in an SVG file (or resource) drawn on a transparent premultiplied ARGB image of
// the given pixel size; a transparent image when the file cannot be read.
QImage renderSvgImage(const QString &file, QSize pixelSize);

// The same, and the picture's own size, as the SVG module (ui/common/svgmodule.cpp) offers them
// to the program, which loads it when it first needs an SVG drawn.
using RenderSvgFunction = void(const QString &file, QSize pixelSize, QImage *image);
using SvgDefaultSizeFunction = void(const QString &file, QSize *size);
inline constexpr char RenderSvgName[] = "dunexRenderSvg";
inline constexpr char SvgDefaultSizeName[] = "dunexSvgDefaultSize";

} // namespace dunex::ui
