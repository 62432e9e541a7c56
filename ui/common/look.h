#pragma once

#include <QColor>

class QWidget;

namespace dunex::ui {

// Sets the background and text colour of a widget; an invalid colour restores the default.
void setWidgetColors(QWidget *widget, const QColor &backColor, const QColor &fontColor);

// Sets only the background colour.
void setBackColor(QWidget *widget, const QColor &color);

// Sets only the text colour.
void setFontColor(QWidget *widget, const QColor &color);

// Centres a window on its screen the first time it is shown; afterwards it stays where the
// user leaves it.
void centreOnFirstShow(QWidget *window);

} // namespace dunex::ui
