// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The reference program of the start-up and memory figures: a bare Qt Widgets application that
// shows one empty 680 x 420 window. Like the editor, with DUNEX_QUIT_AFTER_FIRST_PAINT=1 it ends
// at the window's first paint.
#include "app/firstpaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(680, 420);
    dunex::quitAfterFirstPaintIfAsked(&window);
    window.show();
    return QApplication::exec();
}
