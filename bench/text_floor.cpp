// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The text floor of the start-up and memory figures: what any Qt Widgets window that shows text
// costs. The bare 680 x 420 window plus one label and one list box, with the editor's style and
// typeface set-up. Like the editor, with DUNEX_QUIT_AFTER_FIRST_PAINT=1 it ends at the window's
// first paint.
#include "app/firstpaint.h"
#include "ui/common/typefaces.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    dunex::ui::registerTypefaces();

    QWidget window;
    window.setFixedSize(680, 420);
    window.setFont(dunex::ui::designFont(QStringLiteral("Tahoma"), 11));
    QLabel label(QStringLiteral("Brightness"), &window);
    label.setGeometry(16, 16, 120, 16);
    QComboBox list(&window);
    list.addItems({ QStringLiteral("off"), QStringLiteral("dark"), QStringLiteral("bright") });
    list.setGeometry(16, 40, 120, 21);

    dunex::quitAfterFirstPaintIfAsked(&window);
    window.show();
    return QApplication::exec();
}
