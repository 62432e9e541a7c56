// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// dunex-shots: builds the editor's windows offscreen and saves a PNG of each.
//
//   dunex-shots [--scale F] [--language N] [--modes] [OUTDIR]
//
// --scale F     device pixel ratio of the shots (1, 2, ...); default 1
// --language N  interface language, 0 English, 1 German, 2 French, 3 Spanish; default German
// --modes       also shoot the main window once per operating mode, in both schemes
// --lists       also shoot the open address list and the open colour list, in both schemes
// --dialogs     also shoot the file dialog, an error box and the print preview in the
//               interface language
// --menu        also shoot the window menu opened on the window, in both schemes
// --focus       also shoot the main window once with each control that takes the focus focused,
//               in the order Tab visits them, in both schemes
// --compare     also shoot the compare window beside a file with a few other settings, in both
//               schemes
// OUTDIR        where the PNG files go; default the current directory

#include "model/parameterset.h"
#include "text/catalogue.h"
#include "ui/common/dialogs.h"
#include "ui/common/language.h"
#include "ui/common/picture.h"
#include "ui/info/aboutbox.h"
#include "ui/info/infobox.h"
#include "ui/main/comparebox.h"
#include "ui/main/dunexbox.h"
#include "ui/main/windowset.h"
#include "ui/report/printbox.h"
#include "ui/report/printing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPixmap>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct Options
{
    QByteArray scale = "1";
    std::optional<int> language;
    bool modes = false;
    bool lists = false;
    bool dialogs = false;
    bool menu = false;
    bool focus = false;
    bool compare = false;
    QString outDir = QStringLiteral(".");
};

void usage()
{
    std::fputs("usage: dunex-shots [--scale F] [--language 0..3] [--modes] [--lists] [--dialogs] "
               "[--menu] [--focus] [--compare] [OUTDIR]\n",
               stderr);
}

// Read before the application object exists: the scale factor must be in the environment then.
std::optional<Options> parseArguments(int argc, char *argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--scale") == 0 && i + 1 < argc) {
            options.scale = argv[++i];
            bool ok = false;
            const double value = options.scale.toDouble(&ok);
            if (!ok || value <= 0.0)
                return std::nullopt;
        } else if (std::strcmp(arg, "--language") == 0 && i + 1 < argc) {
            bool ok = false;
            const int value = QByteArray(argv[++i]).toInt(&ok);
            if (!ok || !dunex::isLanguage(value))
                return std::nullopt;
            options.language = value;
        } else if (std::strcmp(arg, "--modes") == 0) {
            options.modes = true;
        } else if (std::strcmp(arg, "--lists") == 0) {
            options.lists = true;
        } else if (std::strcmp(arg, "--dialogs") == 0) {
            options.dialogs = true;
        } else if (std::strcmp(arg, "--menu") == 0) {
            options.menu = true;
        } else if (std::strcmp(arg, "--focus") == 0) {
            options.focus = true;
        } else if (std::strcmp(arg, "--compare") == 0) {
            options.compare = true;
        } else if (arg[0] == '-') {
            return std::nullopt;
        } else {
            options.outDir = QString::fromLocal8Bit(arg);
        }
    }
    return options;
}

class Shooter
{
public:
    Shooter(const QString &outDir, const QByteArray &scale)
        : m_dir(outDir),
          m_suffix(scale == "1"
                           ? QString()
                           : QStringLiteral("@") + QString::fromLatin1(scale) + QStringLiteral("x"))
    {
    }

    bool shoot(QWidget *window, const QString &name)
    {
        if (!window->isVisible())
            window->show();
        settle();
        return save(window->grab(), name);
    }

    // Saves a picture under the name, with the scale's suffix ("@1.5x") where the scale is not 1.
    bool save(const QPixmap &picture, const QString &name)
    {
        const QString path = m_dir.filePath(name + m_suffix + QStringLiteral(".png"));
        const bool ok = picture.save(path);
        std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
        m_failed |= !ok;
        return ok;
    }

    // An empty picture of a size in logical pixels, at the scale of the shots.
    static QPixmap canvas(int width, int height)
    {
        const qreal ratio = qApp->devicePixelRatio();
        QPixmap picture((QSizeF(width, height) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::black);
        return picture;
    }

    bool failed() const { return m_failed; }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

private:
    QDir m_dir;
    QString m_suffix;
    bool m_failed = false;
};

// The operating-mode codes in the order of the mode buttons.
constexpr quint8 ModeCodes[] = { 1, 6, 2, 3, 4, 5 };

} // namespace

int main(int argc, char *argv[])
{
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    qputenv("QT_SCALE_FACTOR", options->scale);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(dunex::ui::pictureIcon(QStringLiteral(":/img/app_icon.svg")));

    if (!QDir().mkpath(options->outDir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(options->outDir));
        return 1;
    }
    Shooter shots(options->outDir, options->scale);

    dunex::ui::WindowSet windows;
    if (options->language)
        windows.state.params.Language = quint8(*options->language);
    dunex::ui::TDunexBox &main = *windows.DunexBox;
    main.show(); // the first showing applies the dark scheme and the parameter set
    Shooter::settle();

    const auto shootModes = [&](const QString &scheme) {
        if (!options->modes)
            return;
        const quint8 before = main.params().AmpMode;
        int index = 0;
        for (quint8 code : ModeCodes) {
            main.params().AmpMode = code;
            main.ParaSet();
            shots.shoot(&main, QStringLiteral("main_%1_mode%2").arg(scheme).arg(index++));
        }
        main.params().AmpMode = before;
        main.ParaSet();
    };

    // The open lists: the popup beside the window, shot together with it.
    const auto shootLists = [&](const QString &scheme) {
        if (!options->lists)
            return;
        for (const char *name : { "ComboBox3", "ColorBox1" }) {
            auto *box = main.findChild<QComboBox *>(QLatin1String(name));
            box->showPopup();
            Shooter::settle();
            QWidget *popup = box->view()->window();
            QPixmap both = Shooter::canvas(main.width() + popup->width() + 8,
                                           qMax(main.height(), popup->height()));
            QPainter painter(&both);
            painter.drawPixmap(0, 0, main.grab());
            painter.drawPixmap(main.width() + 8, 0, popup->grab());
            painter.end();
            shots.save(both, QStringLiteral("list_%1_%2").arg(scheme, QLatin1String(name)));
            box->hidePopup();
        }
    };

    // The window menu where a right click between the groups opens it, drawn onto the window.
    const auto shootMenu = [&](const QString &scheme) {
        if (!options->menu)
            return;
        QMenu *menu = main.windowMenu();
        // Moved left as far as a wide menu needs to stay on the window's picture.
        const QPoint at(qMin(389, main.width() - menu->sizeHint().width() - 4), 220);
        main.showWindowMenu(main.mapToGlobal(at));
        Shooter::settle();
        // A canvas as tall as the menu needs where it runs past the window's bottom edge.
        const QPixmap picture = menu->grab();
        const QSize size = picture.deviceIndependentSize().toSize();
        QPixmap both = Shooter::canvas(qMax(main.width(), at.x() + size.width()),
                                       qMax(main.height(), at.y() + size.height()));
        QPainter painter(&both);
        painter.drawPixmap(0, 0, main.grab());
        painter.drawPixmap(at, picture);
        painter.end();
        shots.save(both, QStringLiteral("menu_%1").arg(scheme));
        menu->hide();
    };

    // The focus tour: Tab from control to control.
    const auto shootFocus = [&](const QString &scheme) {
        if (!options->focus)
            return;
        const auto takesTab = [&main](const QWidget *w) {
            return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible()
                    && w->isEnabled() && w->window() == &main;
        };
        // The focus shows only in the active window; a popup or another window shot before may
        // have taken the activation.
        main.activateWindow();
        Shooter::settle();
        QWidget *start = main.focusWidget() ? main.focusWidget() : &main;
        QWidget *w = start;
        int step = 0;
        do {
            if (takesTab(w)) {
                w->setFocus(Qt::TabFocusReason);
                shots.shoot(&main,
                            QStringLiteral("focus_%1_%2_%3")
                                    .arg(scheme)
                                    .arg(step++, 2, 10, QLatin1Char('0'))
                                    .arg(w->objectName()));
            }
            w = w->nextInFocusChain();
        } while (w != start && step < 60);
        start->setFocus(Qt::TabFocusReason);
    };

    // The compare window beside a file with a standby time (which also checks the countdown), a
    // colour, an operating mode and a code no list holds.
    QTemporaryDir scratch;
    const auto shootCompare = [&](const QString &scheme) {
        if (!options->compare)
            return;
        const QString other = scratch.filePath(QStringLiteral("Dunex-living-room.ocf"));
        if (!main.compareBox()->isVisible()) {
            dunex::ParameterSet params;
            params.SetDefaults();
            params.StandbyTime = 12;
            params.SwitchLevel = 35;
            params.ShowCountdown = 1;
            params.DisplayColor = 3;
            params.AmpMode = 6;
            params.Rc5Address = 40;
            const bool written = dunex::saveDeviceFile(other, dunex::FillSDdata(params)).isEmpty();
            if (!written || !main.compareWith(other)) {
                std::fprintf(stderr, "FAILED to compare with %s\n", qPrintable(other));
                return;
            }
        }
        shots.shoot(main.compareBox(), QStringLiteral("compare_%1").arg(scheme));
    };

    // Dark scheme: as the program opens.
    shots.shoot(&main, QStringLiteral("main_dark"));
    shootCompare(QStringLiteral("dark"));
    shootModes(QStringLiteral("dark"));
    shootLists(QStringLiteral("dark"));
    shootMenu(QStringLiteral("dark"));
    shootFocus(QStringLiteral("dark"));
    shots.shoot(windows.InfoBox.get(), QStringLiteral("info_dark"));
    windows.InfoBox->hide();

    windows.AboutBox->setVersionText(dunex::ProgramVersion());
    shots.shoot(windows.AboutBox.get(), QStringLiteral("about"));
    windows.AboutBox->hide();

    windows.PrintBox->fillpage();
    shots.shoot(windows.PrintBox.get(), QStringLiteral("print"));
    windows.PrintBox->hide();

    if (options->dialogs) {
        const std::unique_ptr<QFileDialog> files = dunex::ui::Dialogs::fileDialog(
                &main, true, dunex::ui::TDunexBox::fileFilter(), QString());
        files->setDirectory(QDir::tempPath());
        shots.shoot(files.get(), QStringLiteral("dialog_save"));
        files->hide();
        const std::unique_ptr<QMessageBox> error = dunex::ui::Dialogs::messageBox(
                &main, QMessageBox::NoIcon, QStringLiteral("ERROR"),
                dunex::text(dunex::TxtFileFaulty, dunex::ui::interfaceLanguage()));
        shots.shoot(error.get(), QStringLiteral("dialog_error"));
        error->hide();
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog preview(&printer, &main);
        QObject::connect(
                &preview, &QPrintPreviewDialog::paintRequested, &preview,
                [&](QPrinter *p) { dunex::ui::printReport(windows.PrintBox->reportHtml(), p); });
        dunex::ui::TPrintBox::opensReadable(&preview);
        shots.shoot(&preview, QStringLiteral("dialog_preview"));
        preview.hide();
    }

    // Light scheme: the toggle of a double-click on the window.
    main.SwapStyle();
    shots.shoot(&main, QStringLiteral("main_light"));
    shootModes(QStringLiteral("light"));
    shootLists(QStringLiteral("light"));
    shootMenu(QStringLiteral("light"));
    shootFocus(QStringLiteral("light"));
    shootCompare(QStringLiteral("light"));
    shots.shoot(windows.InfoBox.get(), QStringLiteral("info_light"));
    windows.InfoBox->hide();

    return shots.failed() ? 1 : 0;
}
