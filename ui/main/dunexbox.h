#pragma once

#include "model/devicefile.h"
#include "model/parameterset.h"
#include "ui/main/colorscheme.h"
#include "ui/report/report.h"

#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QCheckBox;
class QLabel;
class QSlider;
class QRadioButton;
class QButtonGroup;

namespace Ui {
class TDunexBox;
}

namespace dunex::ui {

class TInfoBox;
class TAboutBox;
class TPrintBox;

// The main configuration window: every device setting in one fixed-size window.
class TDunexBox : public QWidget
{
    Q_OBJECT
public:
    explicit TDunexBox(EditorState &state, QWidget *parent = nullptr);
    ~TDunexBox() override;

    // The auxiliary windows, created right after this one.
    void attachWindows(TInfoBox *info, TAboutBox *about, TPrintBox *print);

    EditorState &state() { return m_state; }
    ParameterSet &params() { return m_state.params; }

    // Creation and first showing.
    void FormCreate();
    void FormShow();
    // The file named by the first argument after the program name is loaded when the window is
    // first shown: after the scheme and the defaults are in place, before the window appears.
    void setStartupArguments(const QStringList &arguments);

    void SetDefaults();

    // Device file.
    void FillSDdata();
    void Filldata();
    void savedata(const QString &FileName); // throws IoError
    void loaddata(const QString &FileName); // throws IoError
    const DeviceImage &deviceImage() const { return m_image; }

    // Presentation of the whole parameter set.
    void ParaSet();

    // Editing handlers.
    void ColorBox1Change();
    void CheckBox1Change();
    void CheckBox2Change();
    void CheckBox3Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox4Change();
    void ComboBox5Change();
    void ComboBox6Change();
    void ComboBox7Change();
    void ComboBox8Change();
    void ComboBox9Change();
    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar3Change();

    // Operating modes.
    void RadioButton1Change();
    void RadioButton2Change();
    void RadioButton3Change();
    void RadioButton4Change();
    void RadioButton5Change();
    void RadioButton6Change();
    void RadioButton7Change();

    // Commands.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void Image2Click();
    void Image4Click();
    void Image3DblClick();

    // Colour scheme.
    void SwapStyle();
    void FormDblClick();
    bool isDarkScheme() const;

    // Language.
    void ChangeLanguage();
    void ImageGBClick();
    void ImageDEClick();
    void ImageFRClick();
    void ImageESClick();

    // The state of the controls the report reads.
    ReportInputs reportInputs() const;

    // The file filter of both file dialogs.
    static QString fileFilter();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct ComboBinding;
    struct TrackBinding;
    struct CheckBinding;
    struct ModeBinding;
    struct ListBinding;
    static const ComboBinding Combos[];
    static const TrackBinding Tracks[];
    static const CheckBinding Checks[];
    static const ModeBinding Modes[];
    static const ListBinding LanguageLists[];

    void connectControls();
    void setUpKeyboardAndAccess();
    std::vector<std::pair<QLabel *, QWidget *>> accessibleLabels() const;
    void applyFonts();
    void runCombo(const ComboBinding &binding);
    void runTrack(const TrackBinding &binding);
    void runCheck(const CheckBinding &binding);
    void runMode(const ModeBinding &binding);
    void standbyCoupling();
    void brightnessCoupling();
    void pictureSwap();
    void setLabel44(quint8 value);
    void setLanguage(int language);
    void setSchematic(int picture);
    QIcon swatchIcon(int index) const;

    QScopedPointer<Ui::TDunexBox> ui;
    EditorState &m_state;
    ColorScheme m_scheme;
    DeviceImage m_image{};
    QButtonGroup *m_modeGroup = nullptr;
    TInfoBox *m_info = nullptr;
    TAboutBox *m_about = nullptr;
    TPrintBox *m_print = nullptr;
    int m_interfaceLanguage = 1; // the language the texts are in
    std::optional<QString> m_startupFile;
};

} // namespace dunex::ui
