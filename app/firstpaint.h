// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace dunex {

// Start-up measurement (bench/run.sh): with DUNEX_QUIT_AFTER_FIRST_PAINT=1 the program ends at
// the first paint of the given window, so a timer around the process sees the time to the first
// picture on screen. The benchmark's bare reference window uses the same hook.
inline void quitAfterFirstPaintIfAsked(QWidget *window)
{
    struct QuitAfterFirstPaint : QObject
    {
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                QCoreApplication::exit(0);
            return QObject::eventFilter(watched, event);
        }
    };
    if (qEnvironmentVariableIntValue("DUNEX_QUIT_AFTER_FIRST_PAINT") == 1)
        window->installEventFilter(new QuitAfterFirstPaint(window));
}

} // namespace dunex
