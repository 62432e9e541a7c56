// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/tick.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace dunex::ui {

namespace {

// Twice the area a polygon encloses, positive when it turns as Qt's ellipses do (right, bottom,
// left, top: clockwise on the screen).
qreal turning(const QPolygonF &polygon)
{
    qreal sum = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon.at(i);
        const QPointF b = polygon.at((i + 1) % polygon.size());
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

} // namespace

QPainterPath tickOutline(const QRect &rect, qreal width)
{
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal w = box.width();
    const qreal h = box.height();
    const QPointF tick[] = { { box.left() + w * 0.24, box.top() + h * 0.52 },
                             { box.left() + w * 0.42, box.top() + h * 0.72 },
                             { box.left() + w * 0.78, box.top() + h * 0.30 } };
    const qreal radius = width / 2;
    QPainterPath path;
    // Every piece turns the same way, so that where they overlap they join, never cancel.
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 2; ++i) {
        const QPointF along = tick[i + 1] - tick[i];
        const qreal length = std::sqrt(QPointF::dotProduct(along, along));
        const QPointF across = QPointF(-along.y(), along.x()) * (radius / length);
        QPolygonF band(
                { tick[i] + across, tick[i + 1] + across, tick[i + 1] - across, tick[i] - across });
        if (turning(band) < 0)
            std::reverse(band.begin(), band.end());
        path.addPolygon(band);
        path.closeSubpath();
    }
    for (const QPointF &point : tick)
        path.addEllipse(point, radius, radius);
    // One outline round the whole mark: a pixel that two pieces cover in part is covered as
    // much as the mark covers it, not as the two pieces' coverage added up. The outline is
    // worked out eight times as large, so that the straight pieces it makes of the circles are
    // short against a pixel.
    const QTransform up = QTransform::fromScale(8, 8);
    return up.inverted().map(up.map(path).simplified());
}

void drawTick(QPainter *painter, const QRect &rect, const QColor &color, qreal width)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillPath(tickOutline(rect, width), color);
    painter->restore();
}

} // namespace dunex::ui
