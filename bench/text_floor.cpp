// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The text floor of the start-up and memory figures: what any Qt Widgets window that shows text
// costs. A plain Qt Widgets program, linked against Qt Widgets and nothing of ours: the bare
// 680 x 420 window plus one label and one list box, in the Fusion style, with the editor's six
// designed faces registered from their installed files the plain Qt way
// (QFontDatabase::addApplicationFont, Arial and Courier New answered by their Liberation twins)
// and its window face, Tahoma at 11 pixels with vertical hinting. Like the editor, with
// DUNEX_QUIT_AFTER_FIRST_PAINT=1 it ends at the window's first paint.
#include "app/firstpaint.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QStyleFactory>
#include <QWidget>

namespace {

void registerFaces()
{
    const QStringList folders =
            QStringLiteral(DUNEX_FONT_DIRS).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const char *file :
         { "tahoma.ttf", "ms_sans_serif.ttf", "LiberationSans-Regular.ttf",
           "LiberationSans-Bold.ttf", "LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf" }) {
        for (const QString &folder : folders) {
            const QFileInfo info(QDir(folder), QString::fromLatin1(file));
            if (info.isFile()) {
                QFontDatabase::addApplicationFont(info.absoluteFilePath());
                break;
            }
        }
    }
    if (!QFontDatabase::hasFamily(QStringLiteral("Arial")))
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    if (!QFontDatabase::hasFamily(QStringLiteral("Courier New")))
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    registerFaces();

    QWidget window;
    window.setFixedSize(680, 420);
    QFont face(QStringLiteral("Tahoma"));
    face.setPixelSize(11);
    face.setHintingPreference(QFont::PreferVerticalHinting);
    window.setFont(face);
    QLabel label(QStringLiteral("Brightness"), &window);
    label.setGeometry(16, 16, 120, 16);
    QComboBox list(&window);
    list.addItems({ QStringLiteral("off"), QStringLiteral("dark"), QStringLiteral("bright") });
    list.setGeometry(16, 40, 120, 21);

    dunex::quitAfterFirstPaintIfAsked(&window);
    window.show();
    return QApplication::exec();
}
