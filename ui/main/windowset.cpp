// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/main/windowset.h"

#include "text/catalogue.h"
#include "ui/common/dialogs.h"
#include "ui/common/look.h"
#include "ui/info/aboutbox.h"
#include "ui/info/infobox.h"
#include "ui/main/dunexbox.h"
#include "ui/report/printbox.h"

namespace dunex::ui {

WindowSet::WindowSet(const QStringList &arguments)
{
    installLook(); // once, before the first window
    // Only the main window gets the shared state; because state is declared before DunexBox, it is
    // constructed before it and destroyed after it.
    DunexBox = std::make_unique<TDunexBox>(state);
    InfoBox = std::make_unique<TInfoBox>();
    AboutBox = std::make_unique<TAboutBox>();
    PrintBox = std::make_unique<TPrintBox>();

    TDunexBox *main = DunexBox.get();
    TInfoBox *info = InfoBox.get();
    TAboutBox *about = AboutBox.get();
    TPrintBox *print = PrintBox.get();
    // The info and print windows follow the main window's language through these signals.
    QObject::connect(main, &TDunexBox::languageChanged, info, &TInfoBox::setLanguage);
    QObject::connect(main, &TDunexBox::languageChanged, print, &TPrintBox::setLanguage);
    QObject::connect(main, &TDunexBox::schemeChanged, info, &TInfoBox::applyScheme);
    QObject::connect(main, &TDunexBox::modeSelected, info, &TInfoBox::highlightRow);
    QObject::connect(main, &TDunexBox::infoRequested, info, &TInfoBox::showAndRaise);
    // The about and print windows are each the context of their lambda, so the connection ends if
    // that window is destroyed; each request refreshes the content before the window runs modally.
    QObject::connect(main, &TDunexBox::aboutRequested, about, [about] {
        about->setVersionText(ProgramVersion());
        Dialogs::execModal(about);
    });
    QObject::connect(main, &TDunexBox::printRequested, print, [print] {
        print->fillpage();
        Dialogs::execModal(print);
    });
    // The report reads the main window's inputs when fillpage runs, not now, through a raw pointer
    // that stays valid while DunexBox is held.
    print->setReportSource([main] { return main->reportInputs(); });

    // The start-up load waits until every window exists, so the loaded values reach all of them.
    main->setStartupArguments(arguments);
}

// Defined here, where all four window types are complete, as unique_ptr needs to delete them.
WindowSet::~WindowSet() = default;

} // namespace dunex::ui
