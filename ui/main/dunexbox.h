// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/devicefile.h"
#include "model/parameterset.h"
#include "ui/main/colorscheme.h"
#include "ui/report/report.h"

#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <span>

class QCheckBox;
class QLabel;
class QSlider;
class QRadioButton;
class QButtonGroup;

namespace Ui {
class TDunexBox;
}

namespace dunex::ui {

class DropDownList;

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

    // Creation and first showing.
    void FormCreate();
    void FormShow();
    // The file named by the first argument after the program name is loaded when the window is
    // first shown: after the scheme and the defaults are in place, before the window appears.
    void setStartupArguments(const QStringList &arguments);

    void SetDefaults();

    // Device file. Neither shows a message: the commands report what they return.
    void FillSDdata();
    void Filldata();
    QString savedata(const QString &FileName); // empty on success, else the file and the reason
    LoadResult loaddata(const QString &FileName);
    const DeviceImage &deviceImage() const { return m_image; }

    // Presentation of the whole parameter set.
    void ParaSet();

    // The two editing handlers the presentation runs by name; every other control runs the
    // handler of its row in the binding tables.
    void ComboBox1Change();
    void ColorBox1Change();

    // Commands.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void Image2Click();
    void Image4Click();
    void Image3DblClick();

    // Colour scheme (colorscheme.cpp).
    void SwapStyle();
    void FormDblClick();
    bool isDarkScheme() const;

    // Language (languageswitch.cpp).
    void ChangeLanguage();
    void ImageGBClick();
    void ImageDEClick();
    void ImageFRClick();
    void ImageESClick();

    // The state of the controls the report reads.
    ReportInputs reportInputs() const;

    // The file filter of both file dialogs.
    static QString fileFilter();

Q_SIGNALS:
    // Every text is now in this language (0 English, 1 German, 2 French, 3 Spanish).
    void languageChanged(int language);
    // The colour scheme changed to these background and text colours.
    void schemeChanged(const QColor &backColor, const QColor &fontColor);
    // An operating mode with a row in the power table (0..5) was selected.
    void modeSelected(int row);
    // The commands of the info, about and print buttons.
    void infoRequested();
    void aboutRequested();
    void printRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // A list whose item index (or position in the parameter's code table) is a parameter.
    struct ListRow
    {
        DropDownList *Ui::TDunexBox::*box;
        quint8 ParameterSet::*param;
        bool showsCode; // the code label shows the new code
        bool presented; // the presentation selects the parameter's item
        void (TDunexBox::*coupling)() = nullptr; // after the parameter, before the code label
    };

    // A track bar whose position in the parameter's code table is the parameter.
    struct BarRow
    {
        QSlider *Ui::TDunexBox::*bar;
        quint8 ParameterSet::*param;
        QLabel *Ui::TDunexBox::*valueLabel;
        void (TDunexBox::*coupling)() = nullptr; // after the code label
    };

    // A check box that stores the parameter's "on" code or zero.
    struct SwitchRow
    {
        QCheckBox *Ui::TDunexBox::*box;
        quint8 ParameterSet::*param;
        bool anyBitChecks; // shown checked for any of its bits, not only for the "on" code
        void (TDunexBox::*coupling)() = nullptr;
    };

    // A mode button; the buttons follow the order of ModeCodes.
    struct ModeRow
    {
        QRadioButton *Ui::TDunexBox::*button;
        int row; // row of the power table and wiring diagram; -1: none (expert mode)
    };

    static const ListRow Lists[];
    static const BarRow Bars[];
    static const SwitchRow Switches[];
    static const ModeRow Modes[];
    // The tables as the parts of the window in other files see them.
    static std::span<const ListRow> listRows();
    static std::span<const ModeRow> modeRows();

    static const ListRow &listRow(DropDownList *Ui::TDunexBox::*box);
    void connectControls();
    void connectRows();
    void applyFonts();
    void listChanged(const ListRow &row);
    void barChanged(const BarRow &row);
    void switchChanged(const SwitchRow &row);
    void modeChanged(const ModeRow &row);
    void standbyCoupling();
    void brightnessCoupling();
    void devicePictureSwap();
    void showCode(quint8 code);
    void setLanguage(int language);
    void setSchematic(int picture);
    void load(const QString &FileName);
    void recolourControls();
    void setCaptions(int language);

    QScopedPointer<Ui::TDunexBox> ui;
    EditorState &m_state;
    ColorScheme m_scheme;
    DeviceImage m_image{};
    QButtonGroup *m_modeGroup = nullptr;
    int m_interfaceLanguage = 1; // the language the texts are in
    std::optional<QString> m_startupFile;
};

} // namespace dunex::ui
