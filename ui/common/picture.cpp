// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace dunex::ui {

QPixmap renderPicture(const QString &resource, QSize size, qreal devicePixelRatio)
{
    if (resource.isEmpty() || size.isEmpty())
        return {};
    const QString key = QStringLiteral("dunex:%1:%2x%3@%4")
                                .arg(resource)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QSvgRenderer renderer(resource);
    pixmap = QPixmap((QSizeF(size) * devicePixelRatio).toSize());
    pixmap.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

Picture::Picture(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void Picture::setPicture(const QString &resource)
{
    m_resource = resource;
    refresh();
}

void Picture::refresh()
{
    if (m_resource.isEmpty()) {
        clear();
        return;
    }
    // Drawn at the next paint: a picture that is never on screen is never rendered.
    m_stale = true;
    update();
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void Picture::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        Q_EMIT doubleClicked();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

void Picture::keyPressEvent(QKeyEvent *event)
{
    if (focusPolicy() != Qt::NoFocus
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
            || event->key() == Qt::Key_Enter)) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void Picture::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void Picture::paintEvent(QPaintEvent *event)
{
    // Render once, and again for a screen with another pixel ratio.
    if (!m_resource.isEmpty() && (m_stale || pixmap().devicePixelRatio() != devicePixelRatioF())) {
        m_stale = false;
        setPixmap(renderPicture(m_resource, size(), devicePixelRatioF()));
    }
    QLabel::paintEvent(event);
}

} // namespace dunex::ui
