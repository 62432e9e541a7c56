// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The main window's menu: undo, redo, the factory settings, the recent files and every command of
// the window, opened by a right click, the Menu key or Shift+F10, with the shortcuts that run the
// same.

#include "text/catalogue.h"
#include "ui/main/dunexbox.h"
#include "ui/common/announce.h"
#include "ui/common/dialogs.h"
#include "ui/main/history.h"
#include "ui/main/recentfiles.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

namespace dunex::ui {

void TDunexBox::buildWindowMenu()
{
    m_history = new EditHistory(m_model, this);

    struct Item
    {
        const char *name;
        Txt key;
        void (TDunexBox::*handler)();
        QList<QKeySequence> keys;
        bool separatorBefore;
    };
    const Item items[] = {
        { "ActionUndo",
          TxtMenuUndo,
          &TDunexBox::Undo,
          { QKeySequence(Qt::CTRL | Qt::Key_Z) },
          false },
        { "ActionRedo",
          TxtMenuRedo,
          &TDunexBox::Redo,
          { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) },
          false },
        { "ActionFactorySettings", TxtMenuFactorySettings, &TDunexBox::FactorySettings, {}, true },
        { "ActionOpen", TxtMenuOpen, &TDunexBox::SpeedButton2Click, { QKeySequence::Open }, true },
        { "ActionOpenRecent", TxtMenuOpenRecent, nullptr, {}, false },
        { "ActionSave", TxtMenuSave, &TDunexBox::Save, { QKeySequence::Save }, false },
        { "ActionSaveAs",
          TxtMenuSaveAs,
          &TDunexBox::SpeedButton3Click,
          { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) },
          false },
        { "ActionPrint",
          TxtMenuPrint,
          &TDunexBox::SpeedButton4Click,
          { QKeySequence::Print },
          false },
        { "ActionCompareFile", TxtMenuCompareFile, &TDunexBox::CompareWithFile, {}, true },
        { "ActionCompareSaved", TxtMenuCompareSaved, &TDunexBox::CompareWithSaved, {}, false },
        { "ActionPowerTable", TxtMenuPowerTable, &TDunexBox::SpeedButton1Click, {}, true },
        { "ActionColourScheme", TxtMenuColourScheme, &TDunexBox::FormDblClick, {}, false },
        { "ActionExpertControls", TxtMenuExpertControls, &TDunexBox::Image3DblClick, {}, false },
        { "ActionAbout", TxtMenuAbout, &TDunexBox::Image4Click, {}, true },
    };
    for (const Item &item : items) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(item.name));
        action->setShortcuts(item.keys);
        // The shortcuts work in the whole window, with the menu closed.
        addAction(action);
        if (item.handler)
            connect(action, &QAction::triggered, this, item.handler);
        m_menuItems.push_back({ action, item.key, item.separatorBefore });
    }
    const auto itemNamed = [this](const char *name) {
        return findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    };
    m_undoAction = itemNamed("ActionUndo");
    m_redoAction = itemNamed("ActionRedo");
    m_expertAction = itemNamed("ActionExpertControls");
    // Comparing with the saved file needs one: loaded or saved in this window.
    m_compareSavedAction = itemNamed("ActionCompareSaved");
    m_compareSavedAction->setEnabled(!m_saveTarget.isEmpty());
    setCheckItem(m_expertAction);
    m_undoAction->setEnabled(false);
    m_redoAction->setEnabled(false);
    connect(m_history, &QUndoStack::canUndoChanged, m_undoAction, &QAction::setEnabled);
    connect(m_history, &QUndoStack::canRedoChanged, m_redoAction, &QAction::setEnabled);

    // The keys that open the menu where the keyboard is.
    auto *menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("ActionWindowMenu"));
    menuKey->setShortcuts({ QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10) });
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this,
            [this] { showWindowMenu(keyboardMenuPosition(), true); });

    setMenuTexts(m_model.textLanguage());
}

void TDunexBox::setMenuTexts(int language)
{
    for (const MenuItem &item : m_menuItems)
        item.action->setText(text(item.key, language));
    if (m_menu)
        m_menu->setAccessibleName(QCoreApplication::translate("Accessible", "Window menu"));
}

QPoint TDunexBox::keyboardMenuPosition() const
{
    // Over the middle of the control with the focus, else of the window.
    const QWidget *focus = focusWidget();
    if (focus && focus->isVisible())
        return focus->mapToGlobal(focus->rect().center());
    return mapToGlobal(rect().center());
}

void TDunexBox::showWindowMenu(const QPoint &globalPosition, bool fromKeyboard)
{
    QMenu *menu = windowMenu();
    if (menu->isVisible())
        return; // a key that the platform also reports as a menu request
    menu->popup(globalPosition);
    if (!fromKeyboard)
        return;
    // A screen reader then reads the item the keys start from.
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
            menu->setActiveAction(action);
            break;
        }
    }
}

QMenu *TDunexBox::windowMenu()
{
    // Built when first wanted: its items and their shortcuts work from the start without it.
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("WindowMenu"));
    // The menu takes the window's colours and font, in either scheme.
    m_menu->setAttribute(Qt::WA_WindowPropagation);
    for (const MenuItem &item : m_menuItems) {
        if (item.separatorBefore)
            m_menu->addSeparator();
        m_menu->addAction(item.action);
    }
    addRestoreItem(m_menu);
    // The recent files are read when their submenu opens, never before.
    m_recentMenu = new QMenu(m_menu);
    m_recentMenu->setObjectName(QStringLiteral("RecentMenu"));
    m_recentMenu->setAttribute(Qt::WA_WindowPropagation);
    findChild<QAction *>(QStringLiteral("ActionOpenRecent"), Qt::FindDirectChildrenOnly)
            ->setMenu(m_recentMenu);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &TDunexBox::fillRecentMenu);
    m_menu->setAccessibleName(QCoreApplication::translate("Accessible", "Window menu"));
    // The check mark follows the expert controls, however they were shown or hidden.
    connect(m_menu, &QMenu::aboutToShow, this,
            [this] { m_expertAction->setChecked(m_model.expertShown()); });
    return m_menu;
}

void TDunexBox::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    const bool fromKeyboard = event->reason() != QContextMenuEvent::Mouse;
    showWindowMenu(fromKeyboard ? keyboardMenuPosition() : event->globalPos(), fromKeyboard);
}

// --- recent files -----------------------------------------------------------------------------

RecentFiles &TDunexBox::recentFiles()
{
    if (!m_recent)
        m_recent = std::make_unique<RecentFiles>();
    return *m_recent;
}

void TDunexBox::fillRecentMenu()
{
    m_recentMenu->clear();
    const int language = m_model.textLanguage();
    const QStringList files = recentFiles().files();
    if (files.isEmpty()) {
        m_recentMenu->addAction(text(TxtRecentNone, language))->setEnabled(false);
        return;
    }
    int number = 0;
    for (const QString &path : files) {
        // Numbered for the keyboard; a file that is gone is shown, but cannot be chosen.
        ++number;
        QString shown = displayPath(path);
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *action = m_recentMenu->addAction(
                number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(shown) : shown);
        action->setObjectName(QStringLiteral("ActionRecent%1").arg(number));
        action->setEnabled(QFileInfo(path).isFile());
        connect(action, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
}

void TDunexBox::openRecent(const QString &path)
{
    const LoadResult result = loaddata(path);
    if (result.outcome == LoadResult::Missing) {
        // Moved or deleted since the list was made.
        recentFiles().remove(path);
        Dialogs::reportError(this,
                             text(TxtRecentGone, m_model.textLanguage()).arg(displayPath(path)));
    } else if (result.outcome == LoadResult::Refused) {
        Dialogs::errorBox(this, result.message);
    } else if (result.outcome == LoadResult::Failed) {
        Dialogs::reportError(this, result.message);
    }
}

// --- history ----------------------------------------------------------------------------------

void TDunexBox::edit(const std::function<void()> &action, int mergeKey, const Parameter *acted)
{
    const std::vector<SpokenSetting> before = spokenSettings();
    m_history->run(action, mergeKey);
    mirror();
    // The one acted on speaks for itself; what it switched on the way is told.
    announce(spokenChanges(before, acted));
}

void TDunexBox::Undo()
{
    const std::vector<SpokenSetting> before = spokenSettings();
    m_history->undo();
    mirror();
    const QString changes = spokenChanges(before);
    const int language = m_model.textLanguage();
    announce(changes.isEmpty() ? text(TxtMenuUndo, language)
                               : text(TxtSayUndo, language).arg(changes));
}

void TDunexBox::Redo()
{
    const std::vector<SpokenSetting> before = spokenSettings();
    m_history->redo();
    mirror();
    const QString changes = spokenChanges(before);
    const int language = m_model.textLanguage();
    announce(changes.isEmpty() ? text(TxtMenuRedo, language)
                               : text(TxtSayRedo, language).arg(changes));
}

void TDunexBox::FactorySettings()
{
    m_history->run([this] { m_model.factorySettings(); });
    mirror();
    announce(text(TxtSayFactorySettings, m_model.textLanguage()));
}

} // namespace dunex::ui
