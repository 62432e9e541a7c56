// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/tick.h"

#include <QPainter>

namespace dunex::ui {

void strokeTick(QPainter *painter, const QRect &rect, const QColor &color, qreal width)
{
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal w = box.width();
    const qreal h = box.height();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    const QPointF tick[] = { { box.left() + w * 0.24, box.top() + h * 0.52 },
                             { box.left() + w * 0.42, box.top() + h * 0.72 },
                             { box.left() + w * 0.78, box.top() + h * 0.30 } };
    painter->drawPolyline(tick, 3);
    painter->restore();
}

} // namespace dunex::ui
