#pragma once

#include <QColor>
#include <QGroupBox>

class QWidget;

namespace dunex::ui {

// Sets the background and text colour of a widget; an invalid colour restores the default.
void setWidgetColors(QWidget *widget, const QColor &backColor, const QColor &fontColor);

// Sets only the text colour.
void setFontColor(QWidget *widget, const QColor &color);

// Centres a window on its screen the first time it is shown; afterwards it stays where the
// user leaves it.
void centreOnFirstShow(QWidget *window);

// A group box whose caption is drawn in the bold of its own font, so the controls on it keep
// the plain font they were created with.
class CaptionGroup : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace dunex::ui
