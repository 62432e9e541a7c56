// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include <span>

namespace dunex::ui {

// A picture rendered when the program was built (tools/bake_pictures.cpp writes the table from
// resources/images/baked.list): premultiplied ARGB pixels at device pixel ratio 1, one row after
// the other, packed. The packed words are a sequence of
//   n (below BakedRun) followed by n pixels as they are, or
//   BakedRun | n followed by one pixel that stands n times.
// Packed, the pictures take a seventh of the room in the program; the pages the program maps
// at start-up shrink by as much.
struct BakedPicture
{
    const char16_t *resource; // ":/img/NAME.svg"
    int width;
    int height;
    int defaultWidth; // the SVG's own size
    int defaultHeight;
    const quint32 *packed;
    int packedLength; // words
};

inline constexpr quint32 BakedRun = 0x80000000u;

std::span<const BakedPicture> bakedPictures();

} // namespace dunex::ui
