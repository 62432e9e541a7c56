// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/picture.h"

#include "ui/common/bakedpictures.h"
#include "ui/common/modules.h"
#include "ui/common/svgimage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace dunex::ui {

namespace {

// Searches the build-time table one entry at a time for an exact match of resource name, width and
// height; a size that was not baked, even one pixel off, gives nullptr and sends the caller to the
// SVG path.
const BakedPicture *findBaked(QStringView resource, QSize size)
{
    for (const BakedPicture &baked : bakedPictures()) {
        if (baked.width == size.width() && baked.height == size.height()
            && resource == QStringView(baked.resource))
            return &baked;
    }
    return nullptr;
}

// Counts every call of svgImage in this process, whether or not the module produced any pixels;
// picturesDrawnFromSvg reads it back.
int drawnFromSvg = 0;

// A picture drawn from its SVG, through the SVG module; transparent when the module is missing.
QImage svgImage(const QString &resource, QSize pixelSize)
{
    ++drawnFromSvg;
    QImage image;
    // When the module cannot be loaded or renders nothing, the null image is replaced below by a
    // fully transparent one of the asked pixel size.
    if (const auto *svg = moduleInterface<SvgDrawing>(SvgModule))
        image = svg->render(resource, pixelSize);
    if (image.isNull()) {
        image = QImage(pixelSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image;
}

// Returns an invalid QSize when the SVG module is missing.
QSize svgDefaultSize(const QString &resource)
{
    const auto *svg = moduleInterface<SvgDrawing>(SvgModule);
    return svg ? svg->defaultSize(resource) : QSize();
}

} // namespace

int picturesDrawnFromSvg()
{
    return drawnFromSvg;
}

// The packed data is a sequence of headers. The BakedRun bit marks a run and the other bits give a
// pixel count. A run header is followed by one pixel, written count times. Any other header is
// followed by count pixels that are copied as they are. A run header of count 4 thus fills four
// pixels from two entries, and a copy header of count 3 uses four entries.
QImage bakedPicture(QStringView resource, QSize size)
{
    const BakedPicture *baked = findBaked(resource, size);
    if (!baked)
        return {};
    QImage image(baked->width, baked->height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // The rows follow each other without padding in an image of 32-bit pixels.
    auto *out = reinterpret_cast<quint32 *>(image.bits());
    const qsizetype room = qsizetype(baked->width) * baked->height;
    qsizetype filled = 0;
    for (int i = 0; i < baked->packedLength;) {
        const quint32 header = baked->packed[i++];
        const qsizetype count = header & ~BakedRun;
        const bool run = header & BakedRun;
        // A header that would write past the image, or read past the packed data, gives a null
        // image rather than a partial one.
        if (count > room - filled || i + (run ? 1 : count) > baked->packedLength)
            return {};
        if (run) {
            std::fill_n(out + filled, count, baked->packed[i]);
            ++i;
        } else {
            std::copy_n(baked->packed + i, count, out + filled);
            i += int(count);
        }
        filled += count;
    }
    // Data that ends before every pixel is written also gives a null image, so an image that is
    // returned is covered in full.
    return filled == room ? image : QImage();
}

QPixmap renderPicture(const QString &resource, QSize size, qreal devicePixelRatio)
{
    if (resource.isEmpty() || size.isEmpty())
        return {};
    // The key holds the resource, the logical size and the ratio, so the same picture at 24x24 on
    // ratios 1 and 2 is cached twice.
    const QString key = QStringLiteral("dunex:%1:%2x%3@%4")
                                .arg(resource)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // Pixmaps of premultiplied ARGB as drawn, even for a picture without transparent pixels: no
    // conversion, and the pixels are not copied again.
    QImage image;
    // Baked pixels exist only at ratio 1. At any other ratio, or for an unbaked size, the SVG is
    // drawn at device pixels: 24x24 at ratio 1.5 becomes 36x36.
    if (devicePixelRatio == 1.0)
        image = bakedPicture(resource, size);
    if (image.isNull())
        image = svgImage(resource, (QSizeF(size) * devicePixelRatio).toSize());
    pixmap = QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection);
    // With the ratio set, the 36x36 pixmap lays out as 24x24 logical pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // The global cache may drop the entry when it is full; the next call then renders the picture
    // again.
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon pictureIcon(const QString &resource)
{
    return QIcon(new PictureIconEngine(resource));
}

QSize PictureIconEngine::defaultSize()
{
    // Only a valid size is kept. An invalid one, from a missing SVG module, is not stored, so the
    // lookup runs again at the next call.
    if (m_defaultSize.isValid())
        return m_defaultSize;
    // A baked entry of the resource at any size carries the picture's default size, so the SVG
    // module is not loaded just to learn it.
    for (const BakedPicture &baked : bakedPictures()) {
        if (m_resource == QStringView(baked.resource)) {
            m_defaultSize = QSize(baked.defaultWidth, baked.defaultHeight);
            return m_defaultSize;
        }
    }
    m_defaultSize = svgDefaultSize(m_resource);
    return m_defaultSize;
}

QSize PictureIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    QSize actual = defaultSize();
    // Scaling keeps the aspect ratio inside the asked box: a 48x32 picture asked for at 24x24
    // comes out as 24x16. An unknown or empty size gives an invalid QSize, which pixmap() treats
    // as nothing to draw.
    if (!actual.isEmpty())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual.isEmpty() ? QSize() : actual;
}

QPixmap PictureIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const QSize actual = actualSize(size, mode, state);
    if (actual.isEmpty())
        return {};
    // Drawn at ratio 1 because the asked size is already in device pixels, as paint() passes it.
    const QPixmap normal = renderPicture(m_resource, actual, 1.0);
    // Without a QApplication there is no widget style to derive the other modes from, so the
    // normal picture serves every mode.
    if (mode == QIcon::Normal || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return normal;
    // Disabled, active and selected as Qt draws them from the normal picture.
    const QString key = QStringLiteral("dunex-icon:%1:%2x%3:%4:%5")
                                .arg(m_resource)
                                .arg(actual.width())
                                .arg(actual.height())
                                .arg(int(mode))
                                .arg(QGuiApplication::palette().cacheKey());
    // The key includes the palette's cache key, so a new palette gives freshly generated pictures
    // instead of ones tinted from the old colours.
    QPixmap generated;
    if (QPixmapCache::find(key, &generated))
        return generated;
    QStyleOption option(0);
    option.palette = QGuiApplication::palette();
    generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
    // When the style returns nothing, the normal picture is used and is cached under this mode's
    // key as well.
    if (generated.isNull())
        generated = normal;
    QPixmapCache::insert(key, generated);
    return generated;
}

void PictureIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                              QIcon::State state)
{
    QSize pixels = rect.size();
    // The rect is in logical pixels. Asking for device pixels keeps the picture sharp: a 16x16
    // rect on a ratio 2 device asks for 32x32, which drawPixmap fits back into the rect.
    if (painter->device())
        pixels *= painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(pixels, mode, state));
}

QString PictureIconEngine::key() const
{
    return QStringLiteral("dunexpicture");
}

Picture::Picture(QWidget *parent) : ClickableLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // Accepting the left press makes this label receive the matching release; at this point only
    // the flag records the press.
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs both the press and the release on this label. A release outside its rectangle
    // only clears the flag, so dragging off the label cancels the click.
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    // Keys act only when the label can take the focus; with NoFocus they go on to QLabel and from
    // there to the parents.
    if (focusPolicy() != Qt::NoFocus
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
            || event->key() == Qt::Key_Enter)) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    // The style draws the mark on the frame, in the margin it gives the frame.
    if (!m_focusFrame)
        m_focusFrame = new QFocusFrame(this);
    // Attaches the frame to this label so that it follows the label's geometry.
    m_focusFrame->setWidget(this);
}

void ClickableLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    // The QPointer turns null when the frame is deleted, so the next focusInEvent makes a new
    // frame. Deleting a null pointer does nothing.
    delete m_focusFrame;
}

void Picture::setPicture(const QString &resource)
{
    m_resource = resource;
    refresh();
}

void Picture::refresh()
{
    // An empty resource clears the shown pixmap at once, because there is nothing to render later.
    if (m_resource.isEmpty()) {
        clear();
        return;
    }
    // Drawn at the next paint: a picture that is never on screen is never rendered.
    m_stale = true;
    update();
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

void Picture::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // A new size marks the picture stale, so the next paint renders it at that size.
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

LinkLabel::LinkLabel(QWidget *parent) : ClickableLabel(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // StrongFocus lets both Tab and a click give the link the focus, so that Space, Return and
    // Enter reach keyPressEvent.
    setCursor(Qt::PointingHandCursor);
}

} // namespace dunex::ui
