// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QStringList>

namespace dunex::ui {

// The windows were laid out for Tahoma, MS Sans Serif, Arial and Courier New. Debian ships faces
// with the same metrics (fonts-wine: Tahoma, Tahoma Bold, MS Sans Serif; fonts-liberation2:
// Liberation Sans for Arial, Liberation Mono for Courier New). They are registered with the
// program from their installed files, so the designed widths hold whatever the desktop's own font
// set-up is, and "Arial" and "Courier New" are answered by their Liberation twins where the
// machine has no face of that name.
//
// Registers the faces once; returns the files that were not found (empty when all are there).
QStringList registerTypefaces();

// The folders searched for the face files, in order.
QStringList typefaceFolders();

// A face of the design at a pixel height, hinted the same way on every machine whatever its
// desktop's font settings: crisp lines, the faces' own glyph widths (metric compatible with the
// designed faces), no bitmap strikes.
QFont designFont(const QString &family, int pixelSize, bool bold = false);

} // namespace dunex::ui
