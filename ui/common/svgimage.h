// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QString>

namespace dunex::ui {

// Draws an SVG file over the whole of a transparent image of the given pixel size (premultiplied
// ARGB, device pixel ratio 1). An unreadable file gives a transparent image of that size.
// The one way the program turns a picture into pixels, both when it is built (the windows'
// pictures at the sizes they show them) and at run time for any other size.
QImage renderSvgImage(const QString &file, QSize pixelSize);

} // namespace dunex::ui
