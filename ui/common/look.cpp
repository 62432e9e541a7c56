// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/look.h"

#include "ui/common/accessible.h"
#include "ui/common/language.h"
#include "ui/common/tick.h"
#include "ui/common/typefaces.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <span>

namespace dunex::ui {

namespace {

constexpr QPalette::ColorRole BackRoles[] = { QPalette::Window, QPalette::Base, QPalette::Button };
constexpr QPalette::ColorRole FontRoles[] = { QPalette::WindowText, QPalette::Text,
                                              QPalette::ButtonText };
constexpr QPalette::ColorGroup LiveGroups[] = { QPalette::Active, QPalette::Inactive };

// Gives the roles one colour while the control is live and another while it is disabled; an
// invalid colour gives the widget's default colours back.
void setRoles(QPalette &palette, const QPalette &defaults,
              std::span<const QPalette::ColorRole> roles, const QColor &color,
              const QColor &disabledColor)
{
    for (const QPalette::ColorRole role : roles) {
        for (const QPalette::ColorGroup group : LiveGroups)
            palette.setColor(group, role, color.isValid() ? color : defaults.color(group, role));
        palette.setColor(QPalette::Disabled, role,
                         color.isValid() ? disabledColor
                                         : defaults.color(QPalette::Disabled, role));
    }
}

// The style caches the faces it draws under keys made from the palette's identity, and those keys
// are never forgotten; a fresh palette at every scheme change would leave a new set of keys
// behind each time. So a widget gets back the very palette it had before whenever the colours
// come out the same: complete (every role set, so it is taken as it is instead of being resolved
// into a new copy) and shared with the one kept on the widget.
void applyPalette(QWidget *widget, QPalette palette)
{
    constexpr int RoleCount = int(QPalette::NColorRoles) * int(QPalette::NColorGroups);
    palette.setResolveMask((QPalette::ResolveMask(1) << RoleCount) - 1);
    static constexpr char Kept[] = "dunexPalettes";
    QVariantList kept = widget->property(Kept).toList();
    for (const QVariant &v : std::as_const(kept)) {
        if (v.value<QPalette>() == palette) {
            widget->setPalette(v.value<QPalette>());
            return;
        }
    }
    // A scheme and its counterpart, plus the odd highlight: a handful at most.
    if (kept.size() >= 4)
        kept.removeFirst();
    kept.append(QVariant::fromValue(palette));
    widget->setProperty(Kept, kept);
    widget->setPalette(palette);
}

QColor blend(const QColor &from, const QColor &to, qreal amount)
{
    const auto mix = [amount](int a, int b) { return qRound(a + (b - a) * amount); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// Where a painter's logical pixels fall on the device. Lines are drawn on whole device pixels, a
// one-pixel line as thick at every place: at a fractional device pixel ratio a one-pixel pen on
// logical coordinates falls between device pixels, and the backing store's clip (each widget's
// rectangle in the window, every edge rounded to the nearest device pixel) cuts off whatever
// spills over.
class DevicePixels
{
public:
    explicit DevicePixels(const QPainter *painter) : m_transform(painter->deviceTransform())
    {
        m_aligned = m_transform.type() <= QTransform::TxScale && m_transform.m11() > 0
                && qFuzzyCompare(m_transform.m11(), m_transform.m22());
        m_scale = m_aligned ? m_transform.m11() : 1.0;
    }

    // Lines can be placed on device pixels: no rotation or shear.
    bool aligned() const { return m_aligned; }
    qreal scale() const { return m_scale; }

    // How many device pixels a one-pixel line takes.
    int line() const { return qMax(1, qRound(m_scale)); }

    // The whole device pixels of a logical rectangle: each edge rounded to the nearest device
    // pixel, as the backing store rounds the widget's rectangle.
    QRect map(const QRect &logical) const
    {
        const auto x = [this](int v) { return qRound(v * m_scale + m_transform.dx()); };
        const auto y = [this](int v) { return qRound(v * m_scale + m_transform.dy()); };
        const int left = x(logical.left());
        const int top = y(logical.top());
        return QRect(left, top, x(logical.left() + logical.width()) - left,
                     y(logical.top() + logical.height()) - top);
    }

    // Switches the painter to device coordinates (the caller saves and restores it).
    void toDevice(QPainter *painter) const
    {
        painter->setWorldTransform(m_transform.inverted() * painter->worldTransform());
    }

private:
    QTransform m_transform;
    qreal m_scale = 1.0;
    bool m_aligned = false;
};

// A frame of lines a thickness wide just inside a rectangle of device pixels: four filled strips,
// without antialiasing.
void fillFrame(QPainter *painter, const QRect &r, int thickness, const QBrush &brush)
{
    const int t = qMin(thickness, qMin(r.width(), r.height()) / 2);
    if (t <= 0) {
        painter->fillRect(r, brush);
        return;
    }
    painter->fillRect(QRect(r.left(), r.top(), r.width(), t), brush);
    painter->fillRect(QRect(r.left(), r.bottom() - t + 1, r.width(), t), brush);
    painter->fillRect(QRect(r.left(), r.top() + t, t, r.height() - 2 * t), brush);
    painter->fillRect(QRect(r.right() - t + 1, r.top() + t, t, r.height() - 2 * t), brush);
}

} // namespace

QColor disabledText(const QColor &fontColor, const QColor &backColor)
{
    return blend(fontColor, backColor, 0.5);
}

void setFontColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    const QColor back = palette.color(QPalette::Active, QPalette::Window);
    setRoles(palette, QApplication::palette(widget), FontRoles, color, disabledText(color, back));
    applyPalette(widget, palette);
}

void setWidgetColors(QWidget *widget, const QColor &backColor, const QColor &fontColor)
{
    if (!widget)
        return;
    // One palette change for both: every palette change travels through all the children, and a
    // combo box with a popup rebuilds the popup's palette each time.
    QPalette palette = widget->palette();
    const QPalette defaults = QApplication::palette(widget);
    setRoles(palette, defaults, BackRoles, backColor, backColor);
    const QColor back = backColor.isValid() ? backColor : defaults.color(QPalette::Window);
    setRoles(palette, defaults, FontRoles, fontColor, disabledText(fontColor, back));
    applyPalette(widget, palette);
    // A colour of its own needs a filled background; the default look is the parent's.
    widget->setAutoFillBackground(backColor.isValid());
}

namespace {

void centreOnScreen(QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

class CentreOnFirstShow : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            centreOnScreen(static_cast<QWidget *>(watched));
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreOnFirstShow(QWidget *window)
{
    window->installEventFilter(new CentreOnFirstShow(window));
}

void CaptionGroup::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    option.fontMetrics = QFontMetrics(bold);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

void FramedGroup::paintEvent(QPaintEvent *)
{
    // Each side is a filled strip between the corners; each corner is two antialiased
    // eighth-circle arcs, one drawn with each side it joins. The order (bottom, right, left,
    // top) sets how the arcs blend where they meet. Drawn in device pixels, the line one device
    // pixel per whole logical pixel.
    QPainter painter(this);
    const DevicePixels device(&painter);
    QRectF area = rect();
    qreal t = 1;
    if (device.aligned()) {
        area = device.map(rect());
        t = device.line();
        device.toDevice(&painter);
    }
    const qreal Radius = 2 * t;
    const qreal Arc = 2 * Radius - t; // the arc's box: the pen on the centres of its pixels
    const qreal w = area.width();
    const qreal h = area.height();
    painter.translate(area.topLeft());
    const QColor line = palette().color(QPalette::Mid);
    QPen pen(line, t, Qt::SolidLine, Qt::SquareCap);

    painter.setRenderHint(QPainter::Antialiasing);
    const auto side = [&](const QRectF &strip) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(line);
        painter.drawRect(strip);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
    };
    const auto arc = [&](qreal x, qreal y, int start, int span) {
        painter.drawArc(QRectF(x, y, Arc, Arc), start * 16, span * 16);
    };
    const qreal near = t / 2;
    const qreal farX = w - Radius * 2 + t / 2;
    const qreal farY = h - Radius * 2 + t / 2;
    side(QRectF(Radius, h - t, w - 2 * Radius, t)); // bottom
    arc(near, farY, -90, -45);
    arc(farX, farY, -90, 45);
    side(QRectF(w - t, Radius, t, h - 2 * Radius)); // right
    arc(farX, near, 45, -45);
    arc(farX, farY, 315, 45);
    side(QRectF(0, Radius, t, h - 2 * Radius)); // left
    arc(near, near, 135, 45);
    arc(near, farY, 180, 45);
    side(QRectF(Radius, 0, w - 2 * Radius, t)); // top
    arc(near, near, 135, -45);
    arc(farX, near, 45, 45);
}

// --- lists ------------------------------------------------------------------------------------

// Rows of a fixed height in the list's palette: a flat row, the icon (a colour swatch) and the
// text, the current row in the highlight.
class ListRows : public QStyledItemDelegate
{
public:
    ListRows(int rowHeight, QObject *parent) : QStyledItemDelegate(parent), m_rowHeight(rowHeight)
    {
    }

    void setRowHeight(int rowHeight) { m_rowHeight = rowHeight; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (m_rowHeight > 0)
            size.setHeight(m_rowHeight);
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const bool current = item.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        const QPalette &palette = item.palette;
        const QPalette::ColorGroup group =
                item.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
        painter->save();
        painter->fillRect(item.rect,
                          palette.brush(group, current ? QPalette::Highlight : QPalette::Base));
        QRect text = item.rect.adjusted(2, 0, -2, 0);
        if (!item.icon.isNull()) {
            const QSize size = item.decorationSize;
            const QRect icon(QPoint(text.left(), text.top() + (text.height() - size.height()) / 2),
                             size);
            item.icon.paint(painter, icon);
            text.setLeft(icon.right() + 5);
        }
        painter->setFont(item.font);
        painter->setPen(palette.color(group, current ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
        painter->restore();
    }

private:
    int m_rowHeight;
};

namespace {

constexpr int MaxVisibleRows = 20;

} // namespace

void DropDownList::setRowHeight(int pixels)
{
    m_rowHeight = pixels;
    if (!m_rows)
        return;
    // Already open once: the popup lays its rows out again.
    m_rows->setRowHeight(pixels);
    view()->doItemsLayout();
}

bool DropDownList::popupBuilt() const
{
    return findChild<QAbstractItemView *>() != nullptr;
}

void DropDownList::showPopup()
{
    // Every way of opening ends here: a click, Alt+Down, F4, Space and a screen reader's "show
    // menu". The popup is built now, and measured with its rows, so it gets them first.
    if (m_rowHeight > 0 && !m_rows) {
        m_rows = new ListRows(m_rowHeight, this);
        setItemDelegate(m_rows);
    }
    if (m_pictureSize.isValid())
        setIconSize(m_pictureSize);
    // A long list scrolls rather than covering the window.
    setMaxVisibleItems(MaxVisibleRows);
    QComboBox::showPopup();
    // Screen readers name the open list as the list.
    view()->setAccessibleName(accessibleName());
    // As wide as its longest item beside the scroll bar, from the face's left edge.
    QAbstractItemView *list = view();
    QWidget *popup = list->window();
    const QScrollBar *scroller = list->verticalScrollBar();
    const int need = list->sizeHintForColumn(modelColumn())
            + (scroller->isVisible() ? scroller->width() : 0) + popup->width()
            - list->viewport()->width();
    if (popup->width() < need)
        popup->resize(need, popup->height());
}

void DropDownList::setPictureSize(const QSize &size)
{
    if (size == pictureSize())
        return;
    m_pictureSize = size;
    if (popupBuilt())
        setIconSize(size);
    updateGeometry();
    update();
}

QSize DropDownList::pictureSize() const
{
    return m_pictureSize.isValid() ? m_pictureSize : iconSize();
}

void DropDownList::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    option->iconSize = pictureSize();
}

QSize DropDownList::sizeHint() const
{
    m_sizeWorkedOut = true;
    return QComboBox::sizeHint();
}

void DropDownList::changeEvent(QEvent *event)
{
    // A combo box builds its popup at every font change, only to hand it the new font and to
    // forget the size it worked out in the old one. A popup built later takes the list's font
    // anyway; so while there is no popup, no size in the old font and no line edit, the change
    // is only the face's.
    if (event->type() == QEvent::FontChange && !popupBuilt() && !m_sizeWorkedOut && !isEditable()) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

// --- the style --------------------------------------------------------------------------------

namespace {

constexpr int ComboArrowWidth = 16;
constexpr int ComboTextIndent = 3;

QColor lineColor(const QPalette &palette)
{
    return blend(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.4);
}

// A bar's groove (a track five pixels high through the middle of the groove, filled up to the
// handle's centre) and its handle, outlined by a pen centred on the pixels of their edges: on
// whole device pixels, the painter switched to device coordinates where it can be.
struct BarShapes
{
    BarShapes(QPainter *painter, const QRect &groove, const QRect &handleRect)
    {
        const QRect trackRect(groove.left(), groove.center().y() - 2, groove.width(), 5);
        const QRect inside = handleRect.adjusted(1, 1, -1, -1);
        QRect t = trackRect, h = inside;
        int centre = handleRect.center().x();
        const DevicePixels device(painter);
        if (device.aligned()) {
            t = device.map(trackRect);
            h = device.map(inside);
            centre = device.map(QRect(centre, 0, 1, 1)).left();
            line = device.line();
            radius = 2 * device.scale();
            device.toDevice(painter);
        }
        const qreal half = line / 2;
        track = QRectF(t).adjusted(half, half, -half, -half);
        filled = track;
        filled.setRight(centre);
        handle = QRectF(h).adjusted(half, half, -half, -half);
    }

    qreal line = 1;
    qreal radius = 2;
    QRectF track;
    QRectF filled;
    QRectF handle;
};

// Room above the ascent for the accents of capitals ("É"), which the faces draw higher than
// their ascent.
int accentRoom(const QFontMetrics &fm)
{
    return qMax(0, -fm.tightBoundingRect(QStringLiteral("\u00C9\u00C0\u00D1")).top() - fm.ascent());
}

// A check box's square or a radio button's ring, its mark inside.
void drawIndicator(bool radio, const QStyleOption *option, QPainter *painter)
{
    const QPalette &palette = option->palette;
    const bool live = option->state & QStyle::State_Enabled;
    const QColor back = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const DevicePixels device(painter);
    painter->save();
    QRect square = option->rect;
    qreal scale = 1;
    if (device.aligned()) {
        square = device.map(option->rect);
        scale = device.scale();
        device.toDevice(painter);
    }
    const qreal line = device.aligned() ? device.line() : 1;
    const QRectF box = QRectF(square).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(controlLine(palette, live), line));
    // A locked one is filled with a tint of the text colour, a live one with the base.
    painter->setBrush(live ? palette.color(QPalette::Active, QPalette::Base)
                           : blend(back, text, 0.15));
    if (radio)
        painter->drawEllipse(box);
    else
        painter->drawRoundedRect(box, 2 * scale, 2 * scale);
    const QColor mark = live ? text : palette.color(QPalette::Disabled, QPalette::WindowText);
    const qreal w = box.width();
    const qreal h = box.height();
    if (radio) {
        if (option->state & QStyle::State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(mark);
            painter->drawEllipse(box.center(), w / 4.5, h / 4.5);
        }
    } else if (option->state & QStyle::State_NoChange) {
        painter->setPen(QPen(mark, 2 * scale, Qt::SolidLine, Qt::RoundCap));
        painter->drawLine(QPointF(box.left() + w * 0.28, box.center().y()),
                          QPointF(box.right() - w * 0.28, box.center().y()));
    } else if (option->state & QStyle::State_On) {
        drawTick(painter, square, mark, 2 * scale);
    }
    painter->restore();
}

void drawArrowDown(QPainter *painter, const QRect &rect, const QColor &color)
{
    const QPointF c = QRectF(rect).center();
    const QPointF points[] = { { c.x() - 3.5, c.y() - 1.5 },
                               { c.x() + 3.5, c.y() - 1.5 },
                               { c.x(), c.y() + 2.0 } };
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawPolygon(points, 3);
    painter->restore();
}

} // namespace

QColor controlLine(const QPalette &palette, bool enabled)
{
    return blend(palette.color(QPalette::Active, QPalette::Window),
                 palette.color(QPalette::Active, QPalette::WindowText), enabled ? 0.7 : 0.4);
}

QColor focusColor(const QPalette &palette)
{
    return palette.color(QPalette::Active, QPalette::WindowText);
}

void drawFocusMark(QPainter *painter, const QRect &rect, const QPalette &palette, int lines)
{
    const DevicePixels device(painter);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (device.aligned()) {
        const QRect r = device.map(rect);
        device.toDevice(painter);
        fillFrame(painter, r, lines * device.line(), focusColor(palette));
    } else {
        painter->setPen(QPen(focusColor(palette), 1));
        painter->setBrush(Qt::NoBrush);
        for (int i = 0; i < lines; ++i)
            painter->drawRect(rect.adjusted(i, i, -1 - i, -1 - i));
    }
    painter->restore();
}

DunexStyle::DunexStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

void DunexStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
        drawIndicator(element == PE_IndicatorRadioButton, option, painter);
        return;
    case PE_FrameFocusRect:
        drawFocusMark(painter, option->rect, option->palette);
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace {

bool isFocusFrame(const QStyleOption *option, const QWidget *widget)
{
    return qobject_cast<const QFocusFrame *>(widget)
            || (option && qobject_cast<const QFocusFrame *>(option->styleObject));
}

} // namespace

namespace {

// Bold Tahoma is the regular face emboldened by FreeType, by a 24th of the pixel size. On a
// screen of a higher device pixel ratio the glyphs are the logical size's, scaled, and the
// emboldening is still a 24th of the logical size in device pixels: the strokes lose weight
// (bold 1.33x the ink of regular at 1.5, 1.25x at 2, against 1.5x at 1). The missing width is
// made up with a second copy of the text a little to the right; a third more than the missing
// width, as the glyphs' positions round part of it away.
//
// The bitmap face's strikes are not emboldened at all: its bold is the strike drawn twice, a pixel
// apart.
qreal missingEmboldening(const QPainter *painter)
{
    const QFont &font = painter->font();
    if (!font.bold())
        return 0;
    const QString family = QFontInfo(font).family();
    if (isBitmapFace(family))
        return 1;
    if (family != QLatin1String("Tahoma"))
        return 0;
    const DevicePixels device(painter);
    if (!device.aligned() || device.scale() <= 1)
        return 0;
    const qreal scale = device.scale();
    return QFontInfo(font).pixelSize() * (scale - 1) / 18 / scale;
}

} // namespace

void DunexStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
                              const QPalette &palette, bool enabled, const QString &text,
                              QPalette::ColorRole textRole) const
{
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    if (const qreal shift = missingEmboldening(painter); shift > 0) {
        painter->save();
        painter->translate(shift, 0);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        painter->restore();
    }
}

void DunexStyle::polish(QPalette &palette)
{
    QProxyStyle::polish(palette);
    // White text on the highlight (a hovered menu item, the current row of an open list) at
    // 5.29:1; the usual blue gives 3.69:1.
    for (const QPalette::ColorGroup group : LiveGroups)
        if (palette.color(group, QPalette::Highlight) == QColor(0x30, 0x8c, 0xc6))
            palette.setColor(group, QPalette::Highlight, QColor(0x28, 0x70, 0xa8));
}

int DunexStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                            const QWidget *widget) const
{
    // A picture's or a link's focus mark: one line round it, a pixel clear of it.
    if ((metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
        && isFocusFrame(option, widget))
        return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int DunexStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    // A list opens below its face (above it only where the screen ends), not over it.
    if (hint == SH_ComboBox_Popup)
        return 0;
    // A greyed menu item in plain grey, without the light shadow that blurs it on dark ground.
    if (hint == SH_EtchDisabledText && qobject_cast<const QMenu *>(widget))
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void DunexStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    if (element == CE_FocusFrame) {
        drawFocusMark(painter, option->rect, option->palette);
        return;
    }
    if (element == CE_PushButton) {
        // Fusion only tints the frame of a focused button; the focus mark inside it shows
        // instead, the one mark of the focus.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton plain = *button;
            // Fusion outlines a default button as it does a focused one.
            if (plain.state & State_HasFocus)
                plain.features &= ~QStyleOptionButton::DefaultButton;
            plain.state &= ~State_HasFocus;
            QProxyStyle::drawControl(element, &plain, painter, widget);
        } else {
            QProxyStyle::drawControl(element, option, painter, widget);
        }
        if (option->state & State_HasFocus && option->state & State_Enabled) {
            QPalette mark = option->palette;
            mark.setColor(QPalette::Active, QPalette::WindowText,
                          option->palette.color(QPalette::Active, QPalette::ButtonText));
            drawFocusMark(painter, option->rect.adjusted(3, 3, -3, -3), mark);
        }
        return;
    }
    if (element == CE_ComboBoxLabel) {
        // A text longer than the face ends in an ellipsis rather than in half a letter; the open
        // list is as wide as its longest item and shows it whole.
        if (const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            QStyleOptionComboBox shown = *box;
            QRect room = subControlRect(CC_ComboBox, box, SC_ComboBoxEditField, widget);
            if (!box->currentIcon.isNull() && !box->editable) {
                // The picture painted by its icon onto this painter, on the device pixels the
                // painter has: a picture made for the widget's ratio would be smoothed onto a
                // device of another. The text then stands where it stands beside a picture.
                const int beside = box->iconSize.width() + 4;
                const QRect field = alignedRect(box->direction, Qt::AlignLeft | Qt::AlignVCenter,
                                                QSize(beside, room.height()), room);
                box->currentIcon.paint(
                        painter, alignedRect(box->direction, Qt::AlignCenter, box->iconSize, field),
                        Qt::AlignCenter,
                        box->state & State_Enabled ? QIcon::Normal : QIcon::Disabled);
                shown.currentIcon = QIcon();
                shown.rect.translate(box->direction == Qt::RightToLeft ? -beside : beside, 0);
                room.setLeft(room.left() + beside);
            } else if (!box->currentIcon.isNull()) {
                room.setLeft(room.left() + box->iconSize.width() + 4);
            }
            shown.currentText =
                    box->fontMetrics.elidedText(box->currentText, Qt::ElideRight, room.width());
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QRect DunexStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                 SubControl sub, const QWidget *widget) const
{
    if (control == CC_ComboBox) {
        const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (box && !box->editable) {
            const QRect r = box->rect;
            switch (sub) {
            case SC_ComboBoxArrow:
                return visualRect(box->direction, r,
                                  QRect(r.right() - ComboArrowWidth, r.top() + 1, ComboArrowWidth,
                                        r.height() - 2));
            case SC_ComboBoxEditField:
                return visualRect(box->direction, r,
                                  QRect(r.left() + ComboTextIndent, r.top() + 1,
                                        r.width() - ComboTextIndent - ComboArrowWidth - 2,
                                        r.height() - 2));
            case SC_ComboBoxFrame:
                return r;
            default:
                break;
            }
        }
    }
    if (control == CC_GroupBox) {
        const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (group && !(group->subControls & SC_GroupBoxCheckBox)) {
            const QRect r = group->rect;
            const bool titled = !group->text.isEmpty();
            const int accent = titled ? accentRoom(group->fontMetrics) : 0;
            const int textHeight = titled ? group->fontMetrics.height() : 0;
            switch (sub) {
            case SC_GroupBoxLabel: {
                const int width = group->fontMetrics.horizontalAdvance(group->text);
                return visualRect(group->direction, r,
                                  QRect(r.left() + 8, r.top(), width + 4, accent + textHeight));
            }
            case SC_GroupBoxFrame:
                return r.adjusted(0, accent + textHeight / 2, 0, 0);
            default:
                break;
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

void DunexStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                    QPainter *painter, const QWidget *widget) const
{
    if (control == CC_ComboBox) {
        const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (box && !box->editable) {
            // A flat face in the list's own colour, a thin frame, an arrow.
            const QPalette &palette = box->palette;
            const QRect r = box->rect;
            const bool focused = box->state & State_HasFocus && box->state & State_Enabled;
            const QColor frame = blend(palette.color(QPalette::Button),
                                       palette.color(QPalette::ButtonText), 0.6);
            const DevicePixels device(painter);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            if (device.aligned()) {
                // Face and frame on the same device pixels: no face outside the frame.
                const QRect d = device.map(r);
                device.toDevice(painter);
                painter->fillRect(d, palette.button());
                fillFrame(painter, d, device.line(), frame);
            } else {
                painter->fillRect(r, palette.button());
                painter->setPen(frame);
                painter->drawRect(r.adjusted(0, 0, -1, -1));
            }
            painter->restore();
            // Focused: the frame twice as thick, in the focus colour.
            if (focused) {
                QPalette focus = palette;
                focus.setColor(QPalette::Active, QPalette::WindowText,
                               palette.color(QPalette::Active, QPalette::ButtonText));
                drawFocusMark(painter, r, focus, 2);
            }
            drawArrowDown(painter, subControlRect(control, box, SC_ComboBoxArrow, widget),
                          palette.color(QPalette::ButtonText));
            return;
        }
    }
    if (control == CC_Slider && !(option->state & State_Enabled)) {
        // A locked bar: the groove and the handle only outlined in the greyed text colour.
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (bar && bar->orientation == Qt::Horizontal) {
            const QPalette &palette = bar->palette;
            const QColor grey = palette.color(QPalette::Disabled, QPalette::WindowText);
            const QRect groove = subControlRect(control, bar, SC_SliderGroove, widget);
            const QRect handle = subControlRect(control, bar, SC_SliderHandle, widget);
            painter->save();
            const BarShapes shapes(painter, groove, handle);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QPen(grey, shapes.line));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(shapes.track, shapes.radius, shapes.radius);
            painter->setBrush(palette.color(QPalette::Disabled, QPalette::Window));
            painter->drawRoundedRect(shapes.handle, shapes.radius, shapes.radius);
            painter->restore();
            return;
        }
    }
    if (control == CC_Slider && option->state & State_Enabled) {
        // A live bar: the groove outlined and filled up to the handle in the control line, the
        // handle outlined in it; a focused bar framed in the focus colour.
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (bar && bar->orientation == Qt::Horizontal) {
            const QPalette &palette = bar->palette;
            const QColor line = controlLine(palette, true);
            const QRect groove = subControlRect(control, bar, SC_SliderGroove, widget);
            const QRect handle = subControlRect(control, bar, SC_SliderHandle, widget);
            painter->save();
            const BarShapes shapes(painter, groove, handle);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QPen(line, shapes.line));
            painter->setBrush(palette.color(QPalette::Active, QPalette::Window));
            painter->drawRoundedRect(shapes.track, shapes.radius, shapes.radius);
            painter->setBrush(line);
            painter->drawRoundedRect(shapes.filled, shapes.radius, shapes.radius);
            painter->setBrush(blend(palette.color(QPalette::Active, QPalette::Window),
                                    palette.color(QPalette::Active, QPalette::WindowText), 0.2));
            painter->drawRoundedRect(shapes.handle, shapes.radius, shapes.radius);
            painter->restore();
            if (bar->state & State_HasFocus)
                drawFocusMark(painter, bar->rect, palette);
            return;
        }
    }
    if (control == CC_ToolButton) {
        // The mark round the whole button, instead of the one the common style draws inside it.
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
            QStyleOptionToolButton plain = *button;
            plain.state &= ~State_HasFocus;
            QProxyStyle::drawComplexControl(control, &plain, painter, widget);
        } else {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
        if (option->state & State_HasFocus && option->state & State_Enabled)
            drawFocusMark(painter, option->rect, option->palette);
        return;
    }
    if (control == CC_GroupBox) {
        const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (group && !(group->subControls & SC_GroupBoxCheckBox)) {
            // The frame's top line runs through the middle of the caption, which clears it.
            const QRect frame = subControlRect(control, group, SC_GroupBoxFrame, widget);
            const QRect label = subControlRect(control, group, SC_GroupBoxLabel, widget);
            painter->save();
            if (!group->text.isEmpty())
                painter->setClipRegion(QRegion(group->rect).subtracted(label));
            painter->setRenderHint(QPainter::Antialiasing, true);
            const DevicePixels device(painter);
            QRectF outline = frame;
            qreal line = 1;
            if (device.aligned()) {
                outline = device.map(frame);
                line = device.line();
                device.toDevice(painter);
            }
            painter->setPen(QPen(lineColor(group->palette), line));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(outline.adjusted(line / 2, line / 2, -line / 2, -line / 2),
                                     2 * line, 2 * line);
            painter->restore();
            if (!group->text.isEmpty())
                proxy()->drawItemText(painter, label,
                                      Qt::AlignHCenter | Qt::AlignBottom | Qt::TextShowMnemonic,
                                      group->palette, group->state & State_Enabled, group->text,
                                      QPalette::WindowText);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// --- set-up -----------------------------------------------------------------------------------

void installLook()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    registerTypefaces();
    // Every window is laid out for Tahoma at 11 pixels.
    QApplication::setFont(designFont(QStringLiteral("Tahoma"), 11));
    QApplication::setStyle(new DunexStyle);
    // Qt's own file dialog, in the interface language; a desktop's dialog would speak the
    // desktop's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    installAccessibility();
    setInterfaceLanguage(1);
}

} // namespace dunex::ui
