// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Times the main window's interactions in process: the four windows as the program creates
// them, offscreen, the main window shown. Each figure is the median over many repetitions after
// a warm-up, in milliseconds: "handler" is the call alone, "with paint" adds what the event loop
// does right after it: the posted events and the repaint of the widgets that changed.
//
// Usage: bench_interactions [repetitions [name part]]   (default 500, every interaction); the
// name part picks the interactions to run, e.g. for a profile of one of them.
#include "tests/support/dialoganswers.h"
#include "model/devicefile.h"
#include "ui/common/dialogs.h"
#include "ui/common/picture.h"
#include "ui/info/aboutbox.h"
#include "ui/info/infobox.h"
#include "ui/main/comparebox.h"
#include "ui/main/dunexbox.h"
#include "ui/main/windowset.h"
#include "ui/report/printbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace dunex;
using namespace dunex::ui;

namespace {

struct Figures
{
    double handlerMs;
    double paintedMs;
};

double median(std::vector<qint64> &v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return (n % 2 ? double(v[n / 2]) : (double(v[n / 2 - 1]) + double(v[n / 2])) / 2.0) / 1e6;
}

// Runs step(i) warm-up + reps times; the odd and even steps may differ (two languages, two
// modes), so both are in every median.
Figures measure(QWidget *window, int reps, const std::function<void(int)> &step)
{
    const int warmUp = std::max(20, reps / 10);
    for (int i = 0; i < warmUp; ++i) {
        step(i);
        QCoreApplication::processEvents();
    }
    std::vector<qint64> handler, painted;
    handler.reserve(std::size_t(reps));
    painted.reserve(std::size_t(reps));
    QElapsedTimer timer;
    for (int i = 0; i < reps; ++i) {
        timer.start();
        step(i);
        const qint64 called = timer.nsecsElapsed();
        QCoreApplication::sendPostedEvents(); // layouts, palette and font changes
        QEvent paint(QEvent::UpdateRequest); // paints what is marked dirty, as the loop would
        QCoreApplication::sendEvent(window, &paint);
        const qint64 done = timer.nsecsElapsed();
        QCoreApplication::processEvents(); // whatever is left, untimed
        handler.push_back(called);
        painted.push_back(done);
    }
    return { median(handler), median(painted) };
}

// Times one first opening: "handler" is the call that opens, "with paint" adds the posted
// events and the paint of what it opened. Closes it again, untimed.
struct Opening
{
    qint64 handlerNs;
    qint64 paintedNs;
};

Opening timeOpening(const std::function<QWidget *()> &open, const std::function<void()> &close)
{
    QElapsedTimer timer;
    timer.start();
    QWidget *opened = open();
    const qint64 called = timer.nsecsElapsed();
    QCoreApplication::sendPostedEvents();
    opened->repaint();
    const qint64 done = timer.nsecsElapsed();
    close();
    QCoreApplication::processEvents();
    return { called, done };
}

// The offscreen platform says at every opening of a list that it cannot raise a window or grab
// the keyboard; the figures do not need to hear it.
QtMessageHandler defaultHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    defaultHandler = qInstallMessageHandler(quietOffscreen);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    DialogAnswers::install();
    const int reps = argc > 1 ? std::max(1, atoi(argv[1])) : 500;

    WindowSet windows;
    TDunexBox &box = *windows.DunexBox;
    box.show();
    for (int i = 0; i < 200 && !(box.windowHandle() && box.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();

    // Valid device files: the defaults, and a second one in another language and mode.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.ocf"));
    const QString other = dir.filePath(QStringLiteral("other.ocf"));
    {
        ParameterSet params;
        params.SetDefaults();
        QString error = saveDeviceFile(file, dunex::FillSDdata(params));
        params.Language = params.Language == 0 ? 2 : 0;
        params.AmpMode = params.AmpMode == 2 ? 4 : 2;
        if (error.isEmpty())
            error = saveDeviceFile(other, dunex::FillSDdata(params));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(error));
            return 1;
        }
    }

    auto *mode1 = box.findChild<QRadioButton *>(QStringLiteral("RadioButton1"));
    auto *mode3 = box.findChild<QRadioButton *>(QStringLiteral("RadioButton3"));
    if (!mode1 || !mode3) {
        std::fprintf(stderr, "mode buttons not found\n");
        return 1;
    }
    TPrintBox &print = *windows.PrintBox;

    struct Case
    {
        const char *name;
        std::function<void(int)> step;
    };
    auto *flagGB = box.findChild<dunex::ui::Picture *>(QStringLiteral("ImageGB"));
    auto *flagDE = box.findChild<dunex::ui::Picture *>(QStringLiteral("ImageDE"));
    const Case cases[] = {
        { "ParaSet", [&](int) { box.ParaSet(); } },
        { "ChangeLanguage (flag click GB/DE)", [&](int i) { (i % 2 ? flagDE : flagGB)->click(); } },
        { "mode change (RadioButton1/3 click)", [&](int i) { (i % 2 ? mode3 : mode1)->click(); } },
        { "load + present (loaddata)", [&](int) { box.loaddata(file); } },
        { "load + present, two files in turn", [&](int i) { box.loaddata(i % 2 ? other : file); } },
        { "report (fillpage + view)", [&](int) { print.fillpage(); } },
        { "SwapStyle", [&](int) { box.SwapStyle(); } },
        { "open a list again (ComboBox1)",
          [&](int) {
              auto *list = box.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
              list->showPopup();
              list->hidePopup();
          } },
        // The compare window open beside the other file: its operating mode taken (one step, both
        // windows shown again) and undone, in turn.
        { "take a row / undo (compare window open)",
          [&](int i) {
              // Beside the file the window does not show, so the mode differs.
              if (!box.compareBox()->isVisible())
                  box.compareWith(box.state().ConfigFileName == other ? file : other);
              if (i % 2)
                  box.Undo();
              else
                  box.compareBox()->take(parameter(&ParameterSet::AmpMode));
          } },
        // Qt's own floor for anything that changes the whole window.
        { "(reference: repaint of the whole window)", [&](int) { box.update(); } },
    };

    std::printf("%-41s %12s %14s\n", "interaction", "handler ms", "with paint ms");
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    // Each list opened for the first time in the session: once per list, so the median is over
    // the ten lists; "with paint" includes painting the open list.
    if (QStringLiteral("open a list").contains(only, Qt::CaseInsensitive)) {
        std::vector<qint64> handler, painted;
        for (QComboBox *list : box.findChildren<QComboBox *>()) {
            const Opening o = timeOpening(
                    [list] {
                        list->showPopup();
                        return list->view()->window();
                    },
                    [list] { list->hidePopup(); });
            handler.push_back(o.handlerNs);
            painted.push_back(o.paintedNs);
        }
        std::printf("%-41s %12.3f %14.3f\n", "open a list (first time, each list once)",
                    median(handler), median(painted));
    }
    // The other windows shown for the first time in the session, once each.
    if (QStringLiteral("show a window").contains(only, Qt::CaseInsensitive)) {
        for (QWidget *window : std::initializer_list<QWidget *>{
                     windows.InfoBox.get(), windows.AboutBox.get(), windows.PrintBox.get() }) {
            const Opening o = timeOpening(
                    [window] {
                        window->show();
                        return window;
                    },
                    [window] { window->hide(); });
            std::printf("%-41s %12.3f %14.3f\n",
                        qPrintable(QStringLiteral("show a window (first time): ")
                                   + QString::fromLatin1(window->metaObject()->className())
                                             .section(QStringLiteral("::"), -1)),
                        double(o.handlerNs) / 1e6, double(o.paintedNs) / 1e6);
        }
    }
    for (const Case &c : cases) {
        if (!QString::fromLatin1(c.name).contains(only, Qt::CaseInsensitive))
            continue;
        const Figures f = measure(&box, reps, c.step);
        std::printf("%-41s %12.3f %14.3f\n", c.name, f.handlerMs, f.paintedMs);
        std::fflush(stdout);
    }
    return 0;
}
