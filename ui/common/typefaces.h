// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QStringList>

namespace dunex::ui {

// The windows were laid out for Tahoma, MS Sans Serif, Arial and Courier New. Debian ships faces
// with the same metrics (fonts-wine: Tahoma, MS Sans Serif; fonts-liberation2:
// Liberation Sans for Arial, Liberation Mono for Courier New). They are registered with the
// program from their installed files, so the designed widths hold whatever the desktop's own font
// set-up is, and "Arial" and "Courier New" are answered by their Liberation twins where the
// machine has no face of that name.
//
// Registers the faces once (a face the machine has as a font of its own already is used as it
// is); returns the files that were not found (empty when all are there).
QStringList registerTypefaces();

// The folders searched for the face files, in order.
QStringList typefaceFolders();

// fonts-wine's Tahoma Bold has the stroke weight of the regular face and only wider spacing: it
// does not read as bold. So it is not registered, and bold Tahoma is the regular face emboldened
// by FreeType (half again the ink, the regular face's widths, the same in a PDF).
//
// MS Sans Serif has bitmap strikes only (cells of 13, 16 and 20 pixels), which do not scale: on a
// screen with a device pixel ratio other than 1 its letters would come out tiny and spread apart.
// There it is replaced by Tahoma of the same design size. Its bold is the strike drawn twice, a
// pixel apart, by the style (the font engine does not embolden a bitmap strike).
inline constexpr char BitmapFace[] = "MS Sans Serif";
bool isBitmapFace(const QString &family);

// The Tahoma pixel size that stands in for the bitmap face at a requested pixel size.
int scalablePixelSize(int pixelSize);

// A face of the design at a pixel height, hinted the same way on every machine whatever its
// desktop's font settings: crisp lines, the faces' own glyph widths (metric compatible with the
// designed faces). The bitmap face is replaced by a scalable one at a device pixel ratio other
// than 1; a ratio of 0 means the application's.
QFont designFont(const QString &family, int pixelSize, bool bold = false,
                 qreal devicePixelRatio = 0);

} // namespace dunex::ui
