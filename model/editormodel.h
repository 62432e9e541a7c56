// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// The editor without its widgets: the parameter set and what every control of the main window
// shows, with the editing rules that join them. The window mirrors it into its widgets; the
// companion edits files with it.

#include "model/devicefile.h"
#include "model/parameters.h"
#include "model/parameterset.h"

#include <QObject>
#include <QString>

#include <QByteArrayView>

#include <array>
#include <span>
#include <vector>

namespace dunex {

// What the report reads off the main window at the moment it is built. -1: no selection.
struct ReportInputs
{
    int language = 1;
    QString configFileName;
    int ampMode = 1;
    int rc5Address = -1; // ComboBox3 index
    int onOffCommand = -1; // ComboBox7 index
    int brightness = -1; // ComboBox6 index
    int displayColor = -1; // ColorBox1 index
    int textRemain = -1; // ComboBox8 index
    int fallBack = 0; // TrackBar1 position
    int peakHold = 0; // TrackBar2 position
    int impedance = -1; // ComboBox5 index
    int standby = -1; // ComboBox1 index
    int switchLevel = 0; // TrackBar3 position
    bool showCountdown = false; // CheckBox1
    int powerOnState = -1; // ComboBox4 index
};

// What one control shows.
struct ControlView
{
    int position = -1; // a list: the selected item (-1: none); a bar: its position; modes: the
                       // checked button (-1: none)
    bool checked = false; // a switch
    bool enabled = true;

    bool operator==(const ControlView &) const = default;
};

// One setting of an edit of several at once: a parameter and the code to store.
struct Setting
{
    const Parameter *row;
    quint8 code;
};

// A parameter that an edit wrote.
struct SettingChange
{
    const Parameter *row;
    quint8 before;
    quint8 after;
    // The named setting whose rule wrote it; nullptr: named itself.
    const Parameter *cause = nullptr;
};

struct EditOutcome
{
    bool applied = true; // false: nothing changed
    int refused = -1; // the first setting whose control cannot be used, by its place in the edit
    // Every parameter the edit wrote, in the order of the table: the named ones, those a rule
    // changed, and the switch level and countdown whenever the standby rule decided them (they
    // may keep their code).
    std::vector<SettingChange> changes;
};

// What a load made of a file's bytes.
struct LoadOutcome
{
    enum Status { Loaded, Refused };
    Status status = Loaded;
    HeaderStatus header = HeaderStatus::Ok;
    QString message; // a refusal's text, in the language in force before the load
};

class EditorModel : public QObject
{
    Q_OBJECT
public:
    // The controls start as the window's form lays them out: the language lists empty, the check
    // boxes and mode buttons unchecked, the switch level at position 3, the countdown and the
    // switch level disabled, the expert controls hidden.
    explicit EditorModel(EditorState &state, QObject *parent = nullptr);

    EditorState &state() { return m_state; }
    const EditorState &state() const { return m_state; }
    ParameterSet &params() { return m_state.params; }

    // --- actions ---------------------------------------------------------------------------

    // The whole start-up: the factory defaults, the file of the command line when one was read
    // (its outcome returned), the value labels in the first scheme's colours, and every control
    // presented.
    LoadOutcome start(std::optional<QByteArrayView> file = std::nullopt,
                      const QString &fileName = {});
    // The factory defaults and the default file name; no control changes.
    void defaults();
    // Every control from the parameter set, the language first; the controls' change rules may
    // rewrite parameters on the way.
    void present();
    // The bytes of a device file, under that file name: the header is checked (a file shorter
    // than an image is a faulty one); a good image is taken over and presented, a refused one
    // changes nothing.
    LoadOutcome load(QByteArrayView bytes, const QString &fileName);
    // Takes over an image that passed the header check, under that file name, and presents it.
    void load(const DeviceImage &image, const QString &fileName);

    // Several settings as one edit, by the rules of the controls, whatever their order: each
    // goes where no later rule undoes it. A code that a control stands for goes through it, so its
    // rules apply, and is then stored as named; a code no control position stands for is stored as
    // it is. A setting whose control cannot be used at its turn refuses the whole edit, unless raw:
    // then its code is stored behind the control. The hidden expert list is set without being
    // shown.
    EditOutcome applySettings(std::span<const Setting> settings, bool raw = false);
    // A file with what an edit wrote, every other byte as it was.
    static DeviceImage written(DeviceImage file, const EditOutcome &outcome);

    // A user's edits. Each returns false, and changes nothing, when the control cannot be used
    // now (disabled, hidden, or no such item).
    bool pick(const Parameter &row, int index);
    bool move(const Parameter &row, int position);
    bool check(const Parameter &row, bool checked);
    bool selectMode(int button); // 0..6 in the order of the mode buttons
    // A click on a flag: the language and every text switch, also to the language in force.
    void setLanguage(int language);
    // The double-click that shows or hides the expert controls.
    void toggleExpert();
    // The colour scheme gave the value labels its text colour and the power table's rows its
    // colours: the grey of a switched-off switch level returns with the next standby rule, the
    // marked row with the next mode change.
    void schemeRecoloured()
    {
        m_switchLevelGrey = false;
        m_markedRow = -1;
    }

    // --- what the controls show ------------------------------------------------------------

    const ControlView &view(const Parameter &row) const { return m_views[indexOf(row)]; }
    // The items a list holds now: the language lists are empty until the first language switch.
    int itemCount(const Parameter &row) const;
    // Enabled and visible, so a user can reach it.
    bool usable(const Parameter &row) const;
    // The text beside a bar, and whether the switch level's text is the grey "switched off" one.
    QString valueText(const Parameter &row) const;
    bool switchLevelGrey() const { return m_switchLevelGrey; }
    QString codeLabel() const { return m_codeLabel; }
    bool expertShown() const { return m_expertShown; }
    bool expertModeEnabled() const { return m_expertModeEnabled; }
    // The device picture shows the buttons' light switched off after the Dunex is off.
    bool devicePictureOff() const;
    // The wiring diagram on show (-1: none).
    int schematic() const { return m_schematic; }
    // The language the texts are in, and how often they were switched.
    int textLanguage() const { return m_textLanguage; }
    ReportInputs reportInputs() const;

    // --- history ---------------------------------------------------------------------------

    // Everything a user's edit can change: the parameters and what the controls show. The
    // expert controls' visibility and the file name are not part of it.
    struct Snapshot
    {
        ParameterSet params;
        std::array<ControlView, std::size(Parameters)> views;
        std::array<QString, std::size(Parameters)> valueTexts;
        bool switchLevelGrey = true;
        bool listsFilled = false;
        QString codeLabel;
        int schematic = 0;
        int textLanguage = 1;
        int markedRow = -1;

        bool operator==(const Snapshot &) const = default;
    };
    Snapshot snapshot() const;
    // Puts a snapshot back; the texts switch language and the power table marks its row again
    // where they differ from what is on show.
    void restore(const Snapshot &snapshot);
    // The factory settings presented, the file name kept; the colour list follows the
    // brightness as a pick of the brightness makes it.
    void factorySettings();
    // The settings of an image presented as the factory settings are, the file name kept.
    void takeOver(const DeviceImage &image);
    // The row of the power table marked now (-1: none).
    int markedRow() const { return m_markedRow; }
    // Marks the row of the mode on show again, after the colour scheme took every mark away.
    void remarkMode();

Q_SIGNALS:
    // Every text is now in this language.
    void languageChanged(int language);
    // The mode of a row of the power table (0..5) was chosen.
    void modeSelected(int row);

private:
    ControlView &viewOf(const Parameter &row) { return m_views[indexOf(row)]; }

    // What the program does to a control; a check box, a bar or a mode button runs its change
    // rule when its state changes, a list never.
    void selectItem(const Parameter &row, int index);
    void setChecked(const Parameter &row, bool checked);
    void setPosition(const Parameter &row, int position);
    void checkMode(int button);

    // The change rules.
    void listChanged(const Parameter &row);
    void barChanged(const Parameter &row);
    void switchChanged(const Parameter &row);
    void modeChanged(int button);
    void couple(const Parameter &row);
    void standbyRule();
    void brightnessRule();
    void changeLanguage();
    // One setting of applySettings; false when its control cannot be used.
    bool applySetting(const Setting &setting, bool raw);

    EditorState &m_state;
    std::array<ControlView, std::size(Parameters)> m_views;
    std::array<QString, std::size(Parameters)> m_valueTexts;
    bool m_switchLevelGrey = true;
    bool m_listsFilled = false;
    QString m_codeLabel;
    bool m_expertShown = false;
    bool m_expertModeEnabled = false;
    int m_schematic = 0;
    int m_textLanguage = 1;
    int m_markedRow = -1;
};

} // namespace dunex
