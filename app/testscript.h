// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/main/dunexbox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

namespace dunex {

// For tests that drive the real program from outside: DUNEX_TEST_SCRIPT holds a user's actions,
// separated by ";", which run once the window is shown, as its controls receive them:
// "pick OBJECT INDEX" (a list's item), "key OBJECT Left|Right" (a bar), "click OBJECT",
// "save PATH" (the settings saved as PATH, as a save does) and "close" (as the window's close
// button). Then the program prints "script-done" on standard output. Unset, nothing happens.
inline void runTestScriptIfAsked(ui::TDunexBox *window)
{
    const QString script = qEnvironmentVariable("DUNEX_TEST_SCRIPT");
    if (script.isEmpty())
        return;
    QTimer::singleShot(0, window, [window, script] {
        for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList words = step.trimmed().split(QLatin1Char(' '));
            const QString &verb = words.at(0);
            const QString object = words.value(1);
            if (!object.isEmpty() && verb != QLatin1String("save")
                && !window->findChild<QWidget *>(object)) {
                std::fprintf(stderr, "dunex: the test script names no control %s\n",
                             qPrintable(object));
                continue;
            }
            if (verb == QLatin1String("pick")) {
                auto *box = window->findChild<QComboBox *>(object);
                const int index = words.value(2).toInt();
                box->setCurrentIndex(index);
                Q_EMIT box->activated(index);
            } else if (verb == QLatin1String("key")) {
                const int key =
                        words.value(2) == QLatin1String("Left") ? Qt::Key_Left : Qt::Key_Right;
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QCoreApplication::sendEvent(window->findChild<QWidget *>(object), &press);
            } else if (verb == QLatin1String("click")) {
                QWidget *target = window->findChild<QWidget *>(object);
                if (auto *button = qobject_cast<QAbstractButton *>(target)) {
                    button->click();
                } else if (target) {
                    // A picture: pressed and released in its middle.
                    const QPointF middle = QRectF(target->rect()).center();
                    for (QEvent::Type type :
                         { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
                        QMouseEvent event(type, middle, target->mapToGlobal(middle), Qt::LeftButton,
                                          type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                           : Qt::NoButton,
                                          Qt::NoModifier);
                        QCoreApplication::sendEvent(target, &event);
                    }
                }
            } else if (verb == QLatin1String("save")) {
                window->savedata(step.trimmed().mid(5));
            } else if (verb == QLatin1String("close")) {
                window->close();
            }
        }
        std::printf("script-done\n");
        std::fflush(stdout);
    });
}

} // namespace dunex
