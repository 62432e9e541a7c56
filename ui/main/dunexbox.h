// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/devicefile.h"
#include "model/editormodel.h"
#include "model/parameterset.h"
#include "ui/main/colorscheme.h"
#include "ui/report/report.h"

#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QMenu;
class QRadioButton;
class QButtonGroup;

namespace Ui {
class TDunexBox;
}

namespace dunex::ui {

class Announcer;
class EditHistory;
class StateKeeper;
class RecentFiles;
class TCompareBox;

// What a load did.
struct LoadResult
{
    enum Outcome { Loaded, Missing, Refused, Failed };
    Outcome outcome = Missing;
    QString message; // Refused: the refusal in the language in force; Failed: the file and reason
};

// The main configuration window: every device setting in one fixed-size window. It tells the
// other windows what they show by its signals; WindowSet connects them.
class TDunexBox : public QWidget
{
    Q_OBJECT
public:
    explicit TDunexBox(EditorState &state, QWidget *parent = nullptr);
    ~TDunexBox() override;

    EditorState &state() { return m_state; }
    ParameterSet &params() { return m_state.params; }
    const EditorModel &model() const { return m_model; }

    // Creation and first showing.
    void FormCreate();
    void FormShow();
    // The file named by the first argument after the program name is loaded when the window is
    // first shown: on the defaults, before the scheme and the presentation, and before the window
    // appears.
    void setStartupArguments(const QStringList &arguments);

    void SetDefaults();

    // Device file. Neither shows a message: the commands report what they return.
    void FillSDdata();
    QString savedata(const QString &FileName); // empty on success, else the file and the reason
    LoadResult loaddata(const QString &FileName);
    const DeviceImage &deviceImage() const { return m_image; }

    // Presentation of the whole parameter set.
    void ParaSet();

    // Commands.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    // Writes back, without a dialog, into the file last loaded or saved in this window; the save
    // dialog when there is none.
    void Save();
    void Image2Click();
    void Image4Click();
    void Image3DblClick();

    // Colour scheme (colorscheme.cpp).
    void SwapStyle();
    void FormDblClick();
    bool isDarkScheme() const;

    // Language (languageswitch.cpp).
    void ChangeLanguage();

    // The state of the controls the report reads.
    ReportInputs reportInputs() const;

    // The file filter of both file dialogs.
    static QString fileFilter();

    // Undo and redo of the user's edits, one step a user's action; a load starts a new history
    // (windowmenu.cpp).
    EditHistory &history() const { return *m_history; }
    void Undo();
    void Redo();
    // The factory settings, presented as one step that undo takes back.
    void FactorySettings();
    // The window menu: undo, redo, the factory settings and every command of the window.
    QMenu *windowMenu();
    // Opened from the keyboard, the menu starts on its first item that can be chosen.
    void showWindowMenu(const QPoint &globalPosition, bool fromKeyboard = false);

    // Unsaved edits kept in the user's state folder (keptedits.cpp). The window keeps its own
    // while it differs from its file; restoring another's is one step that undo takes back,
    // caption and proposed file name included. False when the file is gone or not a kept state.
    StateKeeper &keeper() const { return *m_keeper; }
    bool RestoreKept(const QString &path);
    // The newest kept state is restored once the window is first shown (--recover).
    void setRecoverAtStart(bool recover) { m_recoverAtStart = recover; }
    // The file that Save writes back into: the one last loaded or saved in this window (empty:
    // none yet).
    QString saveTarget() const { return m_saveTarget; }
    void setSaveTarget(const QString &path) { m_saveTarget = path; }
    // The files last loaded or saved (recentfiles.cpp), made when first wanted.
    RecentFiles &recentFiles();
    // Loads a file of the recent list; a file that is gone is taken off it, with a message.
    void openRecent(const QString &path);

    // The compare window (comparebox.cpp), made when first wanted: compares this window with a
    // file and takes its settings over. Both return false when the file was refused (with the
    // message a load gives).
    TCompareBox *compareBox();
    bool compareWith(const QString &path);
    void CompareWithFile();
    void CompareWithSaved();
    // Opens the compare window with this file once the window is first shown.
    void setStartupCompare(const QString &path) { m_startupCompare = path; }
    // Several settings taken over as one step of the history, shown at once.
    void takeSettings(std::span<const Setting> settings);

Q_SIGNALS:
    // Every text is now in this language (0 English, 1 German, 2 French, 3 Spanish).
    void languageChanged(int language);
    // The colour scheme changed to these background and text colours.
    void schemeChanged(const QColor &backColor, const QColor &fontColor);
    // An operating mode with a row in the power table (0..5) was selected; -1: no row is marked.
    void modeSelected(int row);
    // The window shows other settings: an edit, undo, redo, a load.
    void settingsShown();
    // The commands of the info, about and print buttons.
    void infoRequested();
    void aboutRequested();
    void printRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void findControls();
    QWidget *control(const Parameter &row) const;
    void connectControls();
    void connectRows();
    void applyFonts();
    // Shows what the model holds in every control, none of them reporting it back.
    void mirror();
    void setLanguage(int language);
    bool load(const QString &FileName); // true when the file was taken over
    void recolourControls();
    void setCaptions(int language);
    // One user's action on the model as one step of the history, then shown; the changes it made
    // on the way to other settings than the one acted on are announced.
    void edit(const std::function<void()> &action, int mergeKey = 0,
              const Parameter *acted = nullptr);
    // What a screen reader is told of changes (announcements.cpp): every setting on show as its
    // caption and value in the interface language, by its row, and what changed between two such.
    struct SpokenSetting
    {
        QString state; // what the control shows, the same in every language
        QString text;
    };
    std::vector<SpokenSetting> spokenSettings() const;
    QString spokenChanges(const std::vector<SpokenSetting> &before,
                          const Parameter *except = nullptr) const;
    void announce(const QString &text);
    void buildWindowMenu();
    void setMenuTexts(int language);
    QPoint keyboardMenuPosition() const;
    void addRestoreItem(QMenu *menu);
    void fillRestoreItem();
    void setCaptionName(const QString &name);
    void recoverNewest();

    QScopedPointer<Ui::TDunexBox> ui;
    Announcer *m_announcer = nullptr;
    EditorState &m_state;
    EditorModel m_model;
    ColorScheme m_scheme;
    DeviceImage m_image{};
    // The working folder of the last load: a relative file name is proposed from it, wherever
    // a file dialog moved the working folder since.
    QString m_loadFolder;
    QButtonGroup *m_modeGroup = nullptr;
    std::array<QWidget *, std::size(Parameters)> m_controls{};
    std::array<QRadioButton *, ModeCodes.size()> m_modeButtons{};
    // What the widgets show of the model where setting it again would not be neutral.
    int m_shownSchematic = -2;
    bool m_shownLightOff = false;
    bool m_shownExpert = false;
    std::optional<QString> m_startupFile;
    EditHistory *m_history = nullptr;
    QMenu *m_menu = nullptr;
    struct MenuItem
    {
        QAction *action;
        Txt key;
        bool separatorBefore;
    };
    std::vector<MenuItem> m_menuItems;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_expertAction = nullptr;
    int m_drags = 0; // a merge key for each drag of a bar
    StateKeeper *m_keeper = nullptr;
    QAction *m_restoreAction = nullptr;
    bool m_recoverAtStart = false;
    QString m_saveTarget;
    std::unique_ptr<RecentFiles> m_recent;
    QMenu *m_recentMenu = nullptr;
    QAction *m_compareSavedAction = nullptr;
    TCompareBox *m_compare = nullptr;
    QString m_startupCompare;
    void fillRecentMenu();
    // A file was loaded or saved: it becomes the save target and tops the recent list.
    void fileUsed(const QString &path);
};

} // namespace dunex::ui
