#include "ui/main/windowset.h"

#include "ui/info/aboutbox.h"
#include "ui/info/infobox.h"
#include "ui/main/dunexbox.h"
#include "ui/report/printbox.h"

namespace dunex::ui {

WindowSet::WindowSet(const QStringList &arguments)
{
    DunexBox = std::make_unique<TDunexBox>(state);
    InfoBox = std::make_unique<TInfoBox>();
    AboutBox = std::make_unique<TAboutBox>();
    PrintBox = std::make_unique<TPrintBox>();
    DunexBox->attachWindows(InfoBox.get(), AboutBox.get(), PrintBox.get());
    // The start-up load waits until every window exists, so the loaded values reach all of them.
    DunexBox->setStartupArguments(arguments);
}

WindowSet::~WindowSet() = default;

} // namespace dunex::ui
