// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include <span>

namespace dunex::ui {

// A picture rendered when the program was built (tools/bake_pictures.cpp writes the table from
// resources/images/baked.list): premultiplied ARGB pixels, one row after the other, at device
// pixel ratio 1.
struct BakedPicture
{
    const char16_t *resource; // ":/img/NAME.svg"
    int width;
    int height;
    int defaultWidth; // the SVG's own size
    int defaultHeight;
    const quint32 *pixels;
};

std::span<const BakedPicture> bakedPictures();

} // namespace dunex::ui
