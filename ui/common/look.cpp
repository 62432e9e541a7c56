#include "ui/common/look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QVariant>
#include <QWidget>

#include <span>

namespace dunex::ui {

namespace {

constexpr QPalette::ColorRole BackRoles[] = { QPalette::Window, QPalette::Base, QPalette::Button };
constexpr QPalette::ColorRole FontRoles[] = { QPalette::WindowText, QPalette::Text,
                                              QPalette::ButtonText };
constexpr QPalette::ColorGroup Groups[] = { QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled };

// Gives the roles one colour, or, for an invalid colour, the widget's default colours back.
void setRoles(QPalette &palette, const QPalette &defaults,
              std::span<const QPalette::ColorRole> roles, const QColor &color)
{
    for (const QPalette::ColorRole role : roles) {
        for (const QPalette::ColorGroup group : Groups)
            palette.setColor(group, role, color.isValid() ? color : defaults.color(group, role));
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

void setRoles(QWidget *widget, std::span<const QPalette::ColorRole> roles, const QColor &color)
{
    QPalette palette = widget->palette();
    setRoles(palette, QApplication::palette(widget), roles, color);
    applyPalette(widget, palette);
}

} // namespace

void setFontColor(QWidget *widget, const QColor &color)
{
    setRoles(widget, FontRoles, color);
}

void setWidgetColors(QWidget *widget, const QColor &backColor, const QColor &fontColor)
{
    if (!widget)
        return;
    // One palette change for both: every palette change travels through all the children, and a
    // combo box with a popup rebuilds the popup's palette each time.
    QPalette palette = widget->palette();
    const QPalette defaults = QApplication::palette(widget);
    setRoles(palette, defaults, BackRoles, backColor);
    setRoles(palette, defaults, FontRoles, fontColor);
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

} // namespace dunex::ui
