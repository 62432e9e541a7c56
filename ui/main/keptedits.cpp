// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Bringing kept edits back: the window menu's "Restore unsaved changes" (one item, or a submenu
// of the newest ten when several are kept) and --recover, which restores the newest.

#include "model/keptstate.h"
#include "model/safefile.h"
#include "text/catalogue.h"
#include "ui/common/dialogs.h"
#include "ui/main/dunexbox.h"
#include "ui/main/history.h"
#include "ui/main/keeper.h"

#include <QAction>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>

#include <cstdio>

namespace dunex::ui {

namespace {

constexpr int ShownStates = 10;

// "Dunex.ocf (17.12.26 16:45)": the file and the time, in the interface language.
QString keptLabel(const KeptState &state)
{
    const QString file = state.captionName.isEmpty() ? state.configFileName : state.captionName;
    QString name = QFileInfo(file).fileName();
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    return name + QStringLiteral(" (")
            + QLocale().toString(state.time.toLocalTime(), QLocale::ShortFormat) + QLatin1Char(')');
}

ParameterSet settingsOf(const DeviceImage &image)
{
    ParameterSet params;
    Filldata(image, params);
    return params;
}

} // namespace

void TDunexBox::addRestoreItem(QMenu *menu)
{
    m_restoreAction = new QAction(this);
    m_restoreAction->setObjectName(QStringLiteral("ActionRestoreKept"));
    connect(m_restoreAction, &QAction::triggered, this,
            [this] { RestoreKept(m_restoreAction->data().toString()); });
    // Beside the factory settings: both put other settings on show as one step.
    const QList<QAction *> actions = menu->actions();
    const auto factory = std::find_if(actions.begin(), actions.end(), [](QAction *action) {
        return action->objectName() == QLatin1String("ActionFactorySettings");
    });
    QAction *before =
            factory != actions.end() && factory + 1 != actions.end() ? *(factory + 1) : nullptr;
    menu->insertAction(before, m_restoreAction);
    // The folder is looked at only when the menu opens, never at start-up.
    connect(menu, &QMenu::aboutToShow, this, &TDunexBox::fillRestoreItem);
}

void TDunexBox::fillRestoreItem()
{
    const std::vector<KeptFile> kept = listKeptStates(keptStateFolder(), ShownStates);
    const QString title = text(TxtMenuRestoreKept, m_model.textLanguage());
    QMenu *submenu = m_restoreAction->menu();
    // French sets a space before the colon.
    const QString colon =
            m_model.textLanguage() == 2 ? QStringLiteral(" : ") : QStringLiteral(": ");
    if (kept.size() < 2) {
        m_restoreAction->setMenu(nullptr);
        delete submenu;
        m_restoreAction->setEnabled(!kept.empty());
        m_restoreAction->setText(kept.empty() ? title : title + colon + keptLabel(kept[0].state));
        m_restoreAction->setData(kept.empty() ? QString() : kept[0].path);
        return;
    }
    if (!submenu) {
        submenu = new QMenu(m_menu);
        submenu->setObjectName(QStringLiteral("RestoreKeptMenu"));
        submenu->setAttribute(Qt::WA_WindowPropagation);
        m_restoreAction->setMenu(submenu);
    }
    submenu->clear();
    for (const KeptFile &file : kept) {
        QAction *item = submenu->addAction(keptLabel(file.state));
        const QString path = file.path;
        connect(item, &QAction::triggered, this, [this, path] { RestoreKept(path); });
    }
    m_restoreAction->setEnabled(true);
    m_restoreAction->setText(title);
    m_restoreAction->setData(QString());
}

void TDunexBox::setCaptionName(const QString &name)
{
    setWindowTitle(name.isEmpty() ? ProgramTitle()
                                  : ProgramTitle() + QStringLiteral(" - ") + displayPath(name));
}

bool TDunexBox::RestoreKept(const QString &path)
{
    QString why;
    const std::optional<KeptState> kept = readKeptState(path, &why);
    if (!kept) {
        Dialogs::reportError(this,
                             text(TxtKeptGone, m_model.textLanguage()) + QLatin1Char('\n')
                                     + displayPath(path));
        return false;
    }
    const StateKeeper::Origin before = m_keeper->origin();
    const StateKeeper::Origin after{ settingsOf(kept->origin), kept->saveTarget,
                                     kept->captionName };
    const QString nameBefore = m_state.ConfigFileName;
    const QString nameAfter = kept->configFileName;
    m_history->runWith([this, &kept] { m_model.takeOver(kept->image); },
                       [this, before, after, nameBefore, nameAfter](bool redo) {
                           m_state.ConfigFileName = redo ? nameAfter : nameBefore;
                           const StateKeeper::Origin &origin = redo ? after : before;
                           setCaptionName(origin.captionName);
                           m_keeper->setOrigin(origin);
                           setSaveTarget(origin.saveTarget); // Save writes back there
                       });
    // The file goes once this window keeps the settings itself.
    m_keeper->adopt(path);
    mirror();
    return true;
}

void TDunexBox::recoverNewest()
{
    const std::vector<KeptFile> kept = listKeptStates(keptStateFolder(), 1);
    if (kept.empty()) {
        std::fprintf(stderr, "dunex: no unsaved changes are kept\n");
        std::fflush(stderr);
        return;
    }
    RestoreKept(kept.front().path);
}

} // namespace dunex::ui
