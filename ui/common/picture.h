// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace dunex::ui {

// Renders an SVG resource at a logical size, crisp at the given device pixel ratio; cached.
QPixmap renderPicture(const QString &resource, QSize size, qreal devicePixelRatio);

// A picture control: shows an SVG resource scaled to its own size, and reports clicks and
// double-clicks. An empty resource shows nothing.
class Picture : public QLabel
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);

    void setPicture(const QString &resource);
    QString picture() const { return m_resource; }
    bool isEmpty() const { return m_resource.isEmpty(); }

    // What a click does, for the keyboard and for assistive technology.
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QString m_resource;
    bool m_pressed = false;
    bool m_stale = false;
};

} // namespace dunex::ui
