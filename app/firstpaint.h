// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace dunex {

// Start-up measurement (bench/run.sh): with DUNEX_QUIT_AFTER_FIRST_PAINT=1 the program ends at
// the first paint of the given window. With DUNEX_PRINT_FIRST_PAINT=1 as well, once that paint
// is done it prints the time on the monotonic clock, "first-paint NANOSECONDS", so the benchmark
// can tell the start-up from the ending. The benchmark's reference windows use the same hook.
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
    if (qEnvironmentVariableIntValue("DUNEX_QUIT_AFTER_FIRST_PAINT") != 1)
        return;
    window->installEventFilter(new QuitAfterFirstPaint(window));
    if (qEnvironmentVariableIntValue("DUNEX_PRINT_FIRST_PAINT") != 1)
        return;
    // The event loop ends after the paint that asked it to, and the whole window is drawn.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("first-paint %lld\n",
                    static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
    });
}

} // namespace dunex
