// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include <span>

class QColor;
class QPainter;
class QRect;

namespace dunex::ui {

// The check mark of a checked check box whose square fills `rect`: a short stroke down and a
// long one up, two pixels wide (or `width`), with round ends. Drawn by the style, and by the build
// step that renders its coverage ahead of time (tools/bake_ticks.cpp), from this one description.
void strokeTick(QPainter *painter, const QRect &rect, const QColor &color, qreal width = 2);

// The coverage of the check mark in a square of `size` pixels, rendered when the program was
// built: one byte a pixel (0 to 255), one row after the other. Only sizes whose coverage is the
// same wherever the square stands on whole pixels are listed.
struct TickMask
{
    int size;
    const uchar *coverage;
};

std::span<const TickMask> tickMasks();

} // namespace dunex::ui
