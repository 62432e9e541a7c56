// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/main/colorscheme.h"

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

} // namespace dunex::ui
