#include "ui/common/look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QWidget>

#include <span>

namespace dunex::ui {

namespace {

constexpr QPalette::ColorRole BackRoles[] = {QPalette::Window, QPalette::Base, QPalette::Button};
constexpr QPalette::ColorRole FontRoles[] = {QPalette::WindowText, QPalette::Text,
                                             QPalette::ButtonText};
constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive,
                                           QPalette::Disabled};

// Gives the roles one colour, or, for an invalid colour, the widget's default colours back.
void setRoles(QPalette &palette, const QPalette &defaults,
              std::span<const QPalette::ColorRole> roles, const QColor &color)
{
    for (const QPalette::ColorRole role : roles) {
        for (const QPalette::ColorGroup group : Groups)
            palette.setColor(group, role, color.isValid() ? color : defaults.color(group, role));
    }
}

void setRoles(QWidget *widget, std::span<const QPalette::ColorRole> roles, const QColor &color)
{
    QPalette palette = widget->palette();
    setRoles(palette, QApplication::palette(widget), roles, color);
    widget->setPalette(palette);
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
    widget->setPalette(palette);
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
