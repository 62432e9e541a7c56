// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

namespace dunex::ui {

// Colours of the scheme in force. An invalid QColor stands for "the control's default colour".
// All three are black until the first showing of the main window applies the dark scheme.
struct ColorScheme
{
    QColor SchemeBackColor{ Qt::black };
    QColor SchemeControlColor{ Qt::black };
    QColor SchemeFontColor{ Qt::black };
};

// The dark scheme the program opens in; the light scheme takes the system's colours.
ColorScheme darkScheme();
ColorScheme lightScheme();

// The text colour of a value whose control is switched off.
QColor switchedOffGrey();

// Swatch of a colour name of the display colour list; the last one ("Demo") is the system's
// window background.
QColor colorSwatch(int index);

} // namespace dunex::ui
