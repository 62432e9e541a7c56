// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/main/colorscheme.h"

#include "ui/common/look.h"
#include "ui/main/dunexbox.h"
#include "ui_dunexbox.h"

#include <QApplication>
#include <QPalette>

#include <array>

namespace dunex::ui {

namespace {

struct Rgb
{
    int red, green, blue;
};

// Off, white, red, green, yellow, blue, cyan, magenta, orange, pink, soft red, soft green, soft
// blue; "Demo" follows and shows the system's window colour.
constexpr Rgb DisplayColors[] = {
    { 0, 0, 0 },       { 255, 255, 255 }, { 255, 0, 0 },     { 0, 255, 0 },   { 255, 255, 0 },
    { 0, 0, 255 },     { 0, 255, 255 },   { 255, 0, 255 },   { 240, 128, 0 }, { 240, 0, 128 },
    { 240, 128, 128 }, { 128, 240, 128 }, { 128, 128, 240 },
};
constexpr int DemoSwatch = int(std::size(DisplayColors));

} // namespace

ColorScheme darkScheme()
{
    return { QColor(64, 64, 80), QColor(96, 96, 112), QColor(255, 255, 255) };
}

ColorScheme lightScheme()
{
    const QPalette system = QApplication::palette();
    // No control colour: the controls keep their own default.
    return { system.color(QPalette::Button), QColor(), system.color(QPalette::WindowText) };
}

QColor switchedOffGrey()
{
    return QColor(0x80, 0x80, 0x80);
}

QColor colorSwatch(int index)
{
    if (index == DemoSwatch)
        return QApplication::palette().color(QPalette::Window);
    if (index < 0 || index > DemoSwatch)
        return {};
    const Rgb &c = DisplayColors[index];
    return QColor(c.red, c.green, c.blue);
}

// --- the main window's toggle between the dark and the light scheme ---------------------------

bool TDunexBox::isDarkScheme() const
{
    return palette().color(QPalette::Window) == darkScheme().SchemeBackColor;
}

void TDunexBox::SwapStyle()
{
    m_scheme = isDarkScheme() ? lightScheme() : darkScheme();
    recolourControls();
    m_model.schemeRecoloured();
    Q_EMIT schemeChanged(m_scheme.SchemeBackColor, m_scheme.SchemeFontColor);
}

void TDunexBox::recolourControls()
{
    const QColor &back = m_scheme.SchemeBackColor;
    const QColor &font = m_scheme.SchemeFontColor;
    // Groups and the controls on them take the scheme's background too, but let the face below
    // show through: the style tints a group's face, and a filled control would stand out.
    const auto recolour = [&](QWidget *w) {
        setWidgetColors(w, back, font);
        w->setAutoFillBackground(false);
    };

    for (QLabel *label :
         { ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7,
           ui->Label8, ui->Label9, ui->Label10, ui->Label11, ui->Label12, ui->Label13, ui->Label14,
           ui->Label15, ui->Label16, ui->Label9a, ui->Label9b, ui->Label44 })
        recolour(label);
    setWidgetColors(this, back, font);
    for (QLabel *label : { ui->StaticText1, ui->StaticText2 })
        setFontColor(label, font);
    for (QGroupBox *group :
         { ui->GroupBox2, ui->GroupBox3, ui->GroupBox4, ui->GroupBox5, ui->GroupBox6 })
        recolour(group);

    // Each control takes the focus once, enabled for the moment, so that it repaints in the new
    // colours; the hidden debug list is never focused.
    for (QComboBox *box :
         { ui->ColorBox1, ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4, ui->ComboBox5,
           ui->ComboBox6, ui->ComboBox7, ui->ComboBox8, ui->ComboBox9 }) {
        setWidgetColors(box, m_scheme.SchemeControlColor, font);
        if (box->isHidden())
            continue;
        const bool enabled = box->isEnabled();
        box->setEnabled(true);
        box->setFocus();
        box->setEnabled(enabled);
    }
    for (QSlider *bar : { ui->TrackBar3, ui->TrackBar2, ui->TrackBar1 }) {
        const bool enabled = bar->isEnabled();
        bar->setEnabled(true);
        recolour(bar);
        bar->setFocus();
        bar->setEnabled(enabled);
    }
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
                 ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->RadioButton1, ui->RadioButton2,
                 ui->RadioButton3, ui->RadioButton4, ui->RadioButton5, ui->RadioButton6,
                 ui->RadioButton7 })
        recolour(button);
}

void TDunexBox::FormDblClick()
{
    SwapStyle();
    update();
    repaint();
}

} // namespace dunex::ui
