// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The SVG module: the one part of the program that needs Qt's SVG library, loaded when a picture
// is first drawn from its SVG (ui/common/modules.h).
#include "ui/common/svgimage.h"

#include <QSvgRenderer>

#include <type_traits>

extern "C" Q_DECL_EXPORT void dunexRenderSvg(const QString &file, QSize pixelSize, QImage *image)
{
    *image = dunex::ui::renderSvgImage(file, pixelSize);
}

extern "C" Q_DECL_EXPORT void dunexSvgDefaultSize(const QString &file, QSize *size)
{
    *size = QSvgRenderer(file).defaultSize();
}

// The program checks the entry points' types against the header's.
static_assert(std::is_same_v<decltype(dunexRenderSvg), dunex::ui::RenderSvgFunction>);
static_assert(std::is_same_v<decltype(dunexSvgDefaultSize), dunex::ui::SvgDefaultSizeFunction>);
