// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QGroupBox>
#include <QProxyStyle>

#include <initializer_list>

class QComboBox;
class QLabel;
class QSlider;
class QWidget;

namespace dunex::ui {

// The program's look, set up once before the first window: the designed typefaces, their
// pixel heights as the application font, the style, Qt's and the program's own texts in the
// interface language, and what screen readers are told about pictures and bars.
void installLook();

// Sets the background and text colour of a widget; an invalid colour restores the default.
// Disabled controls get a greyed text, halfway to their background.
void setWidgetColors(QWidget *widget, const QColor &backColor, const QColor &fontColor);

// Sets only the text colour.
void setFontColor(QWidget *widget, const QColor &color);

// The greyed text of a disabled control on its background.
QColor disabledText(const QColor &fontColor, const QColor &backColor);

// Centres a window on its screen the first time it is shown; afterwards it stays where the
// user leaves it.
void centreOnFirstShow(QWidget *window);

// A drop-down list drawn as designed: rows of a fixed height, in the list's own colours (the
// colour scheme's, through its palette), the selected row in the highlight.
void setListRows(QComboBox *box, int rowHeight);

// Screen readers read a bar's value as the texts beside it ("60" "dB/sek"), not its position.
void setValueText(QSlider *bar, std::initializer_list<QLabel *> texts);

// A group box whose caption is drawn in the bold of its own font, so the controls on it keep
// the plain font they were created with.
class CaptionGroup : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Fusion with flat list faces, greyed disabled bars and group frames whose top line runs
// through the middle of the caption, clear of the first row of controls.
class DunexStyle : public QProxyStyle
{
public:
    DunexStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};

} // namespace dunex::ui
