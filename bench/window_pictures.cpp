// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Writes a picture of every window in its states to a folder: the main window in both colour
// schemes, the four languages, the seven modes, the device switched off and on, every open list,
// and the three other windows. Two builds are compared with bench/compare_windows.sh, so a change
// that must not alter what the user sees can be shown to leave every pixel as it was.
//
// usage: bench_window_pictures FOLDER
#include "ui/common/picture.h"
#include "ui/info/aboutbox.h"
#include "ui/info/infobox.h"
#include "ui/main/dunexbox.h"
#include "ui/main/windowset.h"
#include "ui/report/printbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

using namespace dunex::ui;

namespace {

QString folder;
int written = 0;

void save(QWidget *widget, const QString &name)
{
    QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    ++written;
}

template<typename T>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "no control %s\n", name);
        std::exit(1);
    }
    return found;
}

void openLists(QWidget *window, const QString &prefix)
{
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        if (!box->isVisible() || !box->isEnabled())
            continue;
        box->showPopup();
        QCoreApplication::processEvents();
        save(box->view()->window(), prefix + QStringLiteral("-list-") + box->objectName());
        box->hidePopup();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    WindowSet set({ QStringLiteral("dunex") });
    TDunexBox *main = set.DunexBox.get();
    main->show();
    if (!QTest::qWaitForWindowExposed(main))
        return 1;

    const char *flags[] = { "ImageGB", "ImageDE", "ImageFR", "ImageES" };
    const char *modes[] = { "RadioButton1", "RadioButton2", "RadioButton3",
                            "RadioButton4", "RadioButton5", "RadioButton6" };
    // DUNEX_PICTURES_LIGHT_FIRST=1: the light scheme before the other windows are first shown.
    const bool lightFirst = qEnvironmentVariableIntValue("DUNEX_PICTURES_LIGHT_FIRST") == 1;
    if (lightFirst)
        main->SwapStyle();
    const QStringList schemes = lightFirst
            ? QStringList{ QStringLiteral("light"), QStringLiteral("dark") }
            : QStringList{ QStringLiteral("dark"), QStringLiteral("light") };
    for (const QString &scheme : schemes) {
        save(main, scheme + QStringLiteral("-start"));
        for (const char *flag : flags) {
            child<Picture>(main, flag)->click();
            const QString prefix = scheme + QLatin1Char('-') + QLatin1String(flag);
            save(main, prefix);
            set.InfoBox->show();
            save(set.InfoBox.get(), prefix + QStringLiteral("-info"));
            set.InfoBox->hide();
            set.AboutBox->show();
            save(set.AboutBox.get(), prefix + QStringLiteral("-about"));
            set.AboutBox->hide();
            set.PrintBox->show();
            save(set.PrintBox.get(), prefix + QStringLiteral("-print"));
            set.PrintBox->hide();
        }
        for (const char *mode : modes) {
            child<QRadioButton>(main, mode)->click();
            save(main, scheme + QLatin1Char('-') + QLatin1String(mode));
        }
        // The hidden debug controls, and the device switched the other way.
        main->Image3DblClick();
        save(main, scheme + QStringLiteral("-debug"));
        openLists(main, scheme);
        main->Image3DblClick();
        for (QCheckBox *box : main->findChildren<QCheckBox *>()) {
            box->click();
            save(main, scheme + QStringLiteral("-") + box->objectName());
            box->click();
        }
        main->SwapStyle();
    }
    std::printf("%d pictures in %s\n", written, qPrintable(folder));
    return 0;
}
