// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

class QColor;
class QPainter;
class QPainterPath;
class QRect;

namespace dunex::ui {

// The check mark of a checked check box whose square fills `rect`: a short stroke down and a
// long one up, two pixels wide (or `width`), with round ends, from 24%/52% of the box down to
// 42%/72% and up to 78%/30%. Its outline: the two strokes' bands and a circle at each end and at
// the bend, filled as one shape. Filling it needs none of the trigonometry of a stroke's round
// ends and joins (the maths library's code and tables, brought into memory for this one mark).
QPainterPath tickOutline(const QRect &rect, qreal width = 2);

// The check mark filled, antialiased, in `color`.
void drawTick(QPainter *painter, const QRect &rect, const QColor &color, qreal width = 2);

} // namespace dunex::ui
