// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QFocusFrame>
#include <QLabel>
#include <QPointer>
#include <QPixmap>
#include <QString>

namespace dunex::ui {

// Renders an SVG resource at a logical size, crisp at the given device pixel ratio, once: the
// pixmap is cached. The windows' pictures at the sizes they show them were rendered when the
// program was built and are only unpacked here; any other is drawn from its SVG.
QPixmap renderPicture(const QString &resource, QSize size, qreal devicePixelRatio);

// The pixels of a picture rendered when the program was built, at a logical size and device
// pixel ratio 1, unpacked; a null image when it was not built at that size.
QImage bakedPicture(QStringView resource, QSize size);

// How many pictures were drawn from their SVG so far in this process.
int picturesDrawnFromSvg();

// An icon drawn from an SVG resource through renderPicture(): nothing is read before the icon is
// first painted, and no icon-engine plug-in is loaded.
QIcon pictureIcon(const QString &resource);

// The engine of pictureIcon(): the picture's own size scaled into the asked size keeping its
// aspect, other modes than Normal as the style generates them from it.
class PictureIconEngine : public QIconEngine
{
public:
    explicit PictureIconEngine(const QString &resource) : m_resource(resource) { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override { return new PictureIconEngine(*this); }
    QString key() const override;
    bool isNull() override { return m_resource.isEmpty(); }

private:
    QSize defaultSize();

    QString m_resource;
    QSize m_defaultSize; // read on first use
};

// A label that acts as a button: a left click released over it, and Space, Return or Enter while
// it has the focus, emit clicked(). While it has the focus, a focus mark runs round it, just
// outside, so that the picture or the text inside keeps its size and stays clear of the mark.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // What a click does, for the keyboard and for assistive technology.
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_pressed = false;
    QPointer<QFocusFrame> m_focusFrame;
};

// A picture control: shows an SVG resource scaled to its own size, and reports clicks and
// double-clicks. An empty resource shows nothing.
class Picture : public ClickableLabel
{
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);

    void setPicture(const QString &resource);
    QString picture() const { return m_resource; }
    bool isEmpty() const { return m_resource.isEmpty(); }

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QString m_resource;
    bool m_stale = false;
};

// A link: a text that takes the focus and is followed by a click, Space or Enter, and by a
// screen reader's press.
class LinkLabel : public ClickableLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);
};

} // namespace dunex::ui
