// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QProxyStyle>

#include <initializer_list>

class QLabel;
class QSlider;
class QWidget;

namespace dunex::ui {

class ListRows;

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

// A group box whose caption is drawn in the bold of its own font, so the controls on it keep
// the plain font they were created with.
class CaptionGroup : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A group drawn as a plain frame, one pixel in the palette's mid tone with rounded corners: the
// style's shaded group face would set the labels' own background apart from the group's.
class FramedGroup : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A drop-down list drawn as designed: rows of a fixed height, in the list's own colours (the
// colour scheme's, through its palette), the selected row in the highlight.
//
// Its popup (frame, list view, scrollers) is built when the list first opens, however it is
// opened, rather than with the window: a window of lists nobody opens starts up without them.
// The popup takes the list's font and palette as it is built and follows every later change.
class DropDownList : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    // The height of a row in the open list; 0 keeps the style's height.
    void setRowHeight(int pixels);

    void showPopup() override;
    QSize sizeHint() const override;

    // The size of the pictures beside the items, on the face and in the open list. QComboBox
    // builds its whole popup only to hand a new size to the popup's list; here the popup gets
    // the size when it is built. These hide QComboBox's own pair: call them on a DropDownList.
    void setIconSize(const QSize &size);
    QSize iconSize() const;

protected:
    void changeEvent(QEvent *event) override;
    void initStyleOption(QStyleOptionComboBox *option) const override;

private:
    bool popupBuilt() const;

    int m_rowHeight = 0;
    QSize m_iconSize; // invalid: the style's size
    ListRows *m_rows = nullptr; // handed to the popup when it first opens
    mutable bool m_sizeWorkedOut = false;
};

// The lines that make a control out: check-box and radio indicators, bar grooves and handles,
// list frames. At least 3:1 against the background of a live control, dimmer on a locked one.
QColor controlLine(const QPalette &palette, bool enabled);

// The focus mark of every control that takes the focus: the text colour, which stands out from
// the background by far more than 3:1 in both schemes.
QColor focusColor(const QPalette &palette);

// Draws the focus mark just inside a rectangle, a number of lines thick, on whole device pixels.
void drawFocusMark(QPainter *painter, const QRect &rect, const QPalette &palette, int lines = 1);

// Fusion with flat list faces, indicators and bars whose lines stand out, a focus mark that can
// be seen, greyed disabled bars, lists that open below their face, and group frames whose top
// line runs through the middle of the caption, clear of the first row of controls.
class DunexStyle : public QProxyStyle
{
public:
    DunexStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void polish(QPalette &palette) override;
    using QProxyStyle::polish;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};

} // namespace dunex::ui
