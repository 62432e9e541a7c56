#include "ui/main/dunexbox.h"

#include "text/catalogue.h"
#include "ui/common/dialogs.h"
#include "ui/common/look.h"
#include "ui/main/colorscheme.h"
#include "ui/info/aboutbox.h"
#include "ui/info/infobox.h"
#include "ui/report/printbox.h"
#include "ui_dunexbox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>
#include <QPainter>

#include <array>
#include <span>

namespace dunex::ui {

namespace {

const QColor StandbyOffGrey = switchedOffGrey();
const QString DesignValueText = QStringLiteral("xxx");

// The six wiring diagrams, in the order of the picture list.
QString ImageList1(int picture)
{
    return QStringLiteral(":/img/mode%1.svg").arg(picture);
}

// The message of a refused header.
Txt refusal(HeaderStatus status)
{
    switch (status) {
    case HeaderStatus::WrongDeviceFile:
        return TxtWrongDeviceFile;
    case HeaderStatus::WrongVersion:
        return TxtWrongVersion;
    default:
        return TxtFileFaulty;
    }
}

// Selects an item from code: no change event, and an index outside the list keeps the selection.
void selectItem(QComboBox *box, int index)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

} // namespace

// A list whose item index (or code table position) is a parameter.
struct TDunexBox::ComboBinding
{
    QComboBox *Ui::TDunexBox::*box;
    quint8 ParameterSet::*param;
    std::span<const quint8> codes; // empty: the item index is the code
    bool writesCodeLabel;
    void (TDunexBox::*coupling)(); // runs after the parameter, before the code label
};

struct TDunexBox::TrackBinding
{
    QSlider *Ui::TDunexBox::*bar;
    quint8 ParameterSet::*param;
    std::span<const quint8> codes;
    QLabel *Ui::TDunexBox::*valueLabel;
    List values;
};

struct TDunexBox::CheckBinding
{
    QCheckBox *Ui::TDunexBox::*box;
    quint8 ParameterSet::*param;
    quint8 checkedCode;
    void (TDunexBox::*effect)();
};

struct TDunexBox::ModeBinding
{
    QRadioButton *Ui::TDunexBox::*button;
    quint8 ampMode;
    int picture; // -1: no picture and no row (expert mode)
};

struct TDunexBox::ListBinding
{
    QComboBox *Ui::TDunexBox::*box;
    List list;
};

namespace {

using U = Ui::TDunexBox;
using P = ParameterSet;

enum ComboId { Cb1, Cb2, Cb3, Cb4, Cb5, Cb6, Cb7, Cb8, Cb9, Color1 };

} // namespace

const TDunexBox::ComboBinding TDunexBox::Combos[] = {
    {&U::ComboBox1, &P::StandbyTime, StandbyCodes, true, &TDunexBox::standbyCoupling},
    {&U::ComboBox2, &P::DebugLevel, {}, true, nullptr},
    {&U::ComboBox3, &P::Rc5Address, {}, true, nullptr},
    {&U::ComboBox4, &P::PowerOnState, {}, false, nullptr},
    {&U::ComboBox5, &P::SpeakerImpedance, ImpedanceCodes, true, nullptr},
    {&U::ComboBox6, &P::Brightness, BrightnessCodes, true, &TDunexBox::brightnessCoupling},
    {&U::ComboBox7, &P::RcOnOffCommand, Rc5CommandCodes, true, nullptr},
    {&U::ComboBox8, &P::TextRemainTime, TextRemainCodes, true, nullptr},
    {&U::ComboBox9, &P::RcInfoCommand, Rc5CommandCodes, true, nullptr},
    {&U::ColorBox1, &P::DisplayColor, {}, false, nullptr},
};

const TDunexBox::TrackBinding TDunexBox::Tracks[] = {
    {&U::TrackBar1, &P::FallBackSpeed, FallBackCodes, &U::Label1, ListFallBackValues},
    {&U::TrackBar2, &P::PeakHoldTime, PeakHoldCodes, &U::Label2, ListPeakHoldValues},
    {&U::TrackBar3, &P::SwitchLevel, SwitchLevelCodes, &U::Label3, ListPowerLevels},
};

const TDunexBox::CheckBinding TDunexBox::Checks[] = {
    {&U::CheckBox1, &P::ShowCountdown, 1, nullptr},
    {&U::CheckBox2, &P::ButtonLightOffFlag, 2, nullptr},
    {&U::CheckBox3, &P::EmergencyStopFlags, 28, nullptr},
};

const TDunexBox::ModeBinding TDunexBox::Modes[] = {
    {&U::RadioButton1, 1, 0}, {&U::RadioButton2, 6, 1}, {&U::RadioButton3, 2, 2},
    {&U::RadioButton4, 3, 3}, {&U::RadioButton5, 4, 4}, {&U::RadioButton6, 5, 5},
    {&U::RadioButton7, 0, -1},
};

// The lists rebuilt on a language switch, in this order.
const TDunexBox::ListBinding TDunexBox::LanguageLists[] = {
    {&U::ComboBox1, ListStandbyTimes}, {&U::ComboBox4, ListPowerOnStates},
    {&U::ComboBox5, ListImpedances},   {&U::ComboBox6, ListBrightness},
    {&U::ComboBox7, ListRcCommandNames}, {&U::ComboBox9, ListRcCommandNames},
    {&U::ComboBox8, ListTextRemain},   {&U::ColorBox1, ListColorNames},
};

TDunexBox::TDunexBox(EditorState &state, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::TDunexBox)
    , m_state(state)
{
    // The window's font is in place before the controls are made, so they take it on as they
    // are created instead of each reacting to a change later (a list box builds its popup on
    // every font change). The style draws group captions in the bold of this font.
    QFont plain(QStringLiteral("Tahoma"));
    plain.setPixelSize(11);
    setFont(plain);
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(680, 420);
    setWindowIcon(QIcon(QStringLiteral(":/img/app_icon.svg")));
    centreOnFirstShow(this);

    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    for (const ModeBinding &m : Modes)
        m_modeGroup->addButton((*ui).*m.button);

    ui->Image4->setPicture(QStringLiteral(":/img/device_on.svg"));
    ui->Image2->setPicture(QStringLiteral(":/img/device_off.svg"));
    ui->ImageGB->setPicture(QStringLiteral(":/img/flag_gb.svg"));
    ui->ImageDE->setPicture(QStringLiteral(":/img/flag_de.svg"));
    ui->ImageFR->setPicture(QStringLiteral(":/img/flag_fr.svg"));
    ui->ImageES->setPicture(QStringLiteral(":/img/flag_es.svg"));
    ui->SpeedButton1->setIcon(QIcon(QStringLiteral(":/img/btn_info.svg")));
    ui->SpeedButton2->setIcon(QIcon(QStringLiteral(":/img/btn_load.svg")));
    ui->SpeedButton3->setIcon(QIcon(QStringLiteral(":/img/btn_save.svg")));
    ui->SpeedButton4->setIcon(QIcon(QStringLiteral(":/img/btn_print.svg")));
    for (Picture *flag : {ui->ImageGB, ui->ImageDE, ui->ImageFR, ui->ImageES, ui->Image2, ui->Image4})
        flag->setFocusPolicy(Qt::TabFocus);

    applyFonts();
    connectControls();
    setUpKeyboardAndAccess();
    FormCreate();
}

TDunexBox::~TDunexBox() = default;

void TDunexBox::applyFonts()
{
    // Pixel heights, which a form cannot hold. The few controls with a font of their own.
    QFont value(QStringLiteral("Arial"));
    value.setPixelSize(12);
    value.setBold(true);
    QFont debug(QStringLiteral("MS Sans Serif"));
    debug.setPixelSize(11);

    for (QLabel *label : {ui->Label1, ui->Label2, ui->Label3, ui->StaticText1, ui->StaticText2}) {
        label->setFont(value);
        setFontColor(label, StandbyOffGrey);
    }
    ui->ComboBox2->setFont(debug);
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->setEditable(false);
        box->setMaxVisibleItems(16);
    }
    ui->ColorBox1->setIconSize(QSize(14, 12));
}

void TDunexBox::connectControls()
{
    const auto combo = [this](QComboBox *box, void (TDunexBox::*handler)()) {
        connect(box, &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
    };
    combo(ui->ComboBox1, &TDunexBox::ComboBox1Change);
    combo(ui->ComboBox2, &TDunexBox::ComboBox2Change);
    combo(ui->ComboBox3, &TDunexBox::ComboBox3Change);
    combo(ui->ComboBox4, &TDunexBox::ComboBox4Change);
    combo(ui->ComboBox5, &TDunexBox::ComboBox5Change);
    combo(ui->ComboBox6, &TDunexBox::ComboBox6Change);
    combo(ui->ComboBox7, &TDunexBox::ComboBox7Change);
    combo(ui->ComboBox8, &TDunexBox::ComboBox8Change);
    combo(ui->ComboBox9, &TDunexBox::ComboBox9Change);
    combo(ui->ColorBox1, &TDunexBox::ColorBox1Change);

    connect(ui->TrackBar1, &QSlider::valueChanged, this, &TDunexBox::TrackBar1Change);
    connect(ui->TrackBar2, &QSlider::valueChanged, this, &TDunexBox::TrackBar2Change);
    connect(ui->TrackBar3, &QSlider::valueChanged, this, &TDunexBox::TrackBar3Change);
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TDunexBox::CheckBox1Change);
    connect(ui->CheckBox2, &QCheckBox::toggled, this, &TDunexBox::CheckBox2Change);
    connect(ui->CheckBox3, &QCheckBox::toggled, this, &TDunexBox::CheckBox3Change);

    // An exclusive group reports the button losing its check first, the new one last.
    const std::array<void (TDunexBox::*)(), 7> modeHandlers{
        &TDunexBox::RadioButton1Change, &TDunexBox::RadioButton2Change,
        &TDunexBox::RadioButton3Change, &TDunexBox::RadioButton4Change,
        &TDunexBox::RadioButton5Change, &TDunexBox::RadioButton6Change,
        &TDunexBox::RadioButton7Change};
    for (std::size_t i = 0; i < modeHandlers.size(); ++i)
        connect((*ui).*Modes[i].button, &QRadioButton::toggled, this,
                [this, h = modeHandlers[i]] { (this->*h)(); });

    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TDunexBox::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TDunexBox::SpeedButton2Click);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &TDunexBox::SpeedButton3Click);
    connect(ui->SpeedButton4, &QToolButton::clicked, this, &TDunexBox::SpeedButton4Click);
    connect(ui->Image2, &Picture::clicked, this, &TDunexBox::Image2Click);
    connect(ui->Image4, &Picture::clicked, this, &TDunexBox::Image4Click);
    connect(ui->Image3, &Picture::doubleClicked, this, &TDunexBox::Image3DblClick);
    connect(ui->ImageGB, &Picture::clicked, this, &TDunexBox::ImageGBClick);
    connect(ui->ImageDE, &Picture::clicked, this, &TDunexBox::ImageDEClick);
    connect(ui->ImageFR, &Picture::clicked, this, &TDunexBox::ImageFRClick);
    connect(ui->ImageES, &Picture::clicked, this, &TDunexBox::ImageESClick);
}

std::vector<std::pair<QLabel *, QWidget *>> TDunexBox::accessibleLabels() const
{
    return {
        {ui->Label10, ui->ComboBox6}, {ui->Label11, ui->ColorBox1}, {ui->Label12, ui->ComboBox8},
        {ui->Label7, ui->TrackBar1},  {ui->Label8, ui->TrackBar2},  {ui->Label9b, ui->ComboBox5},
        {ui->Label4, ui->ComboBox1},  {ui->Label5, ui->TrackBar3},  {ui->Label6, ui->ComboBox4},
        {ui->Label13, ui->ComboBox3}, {ui->Label14, ui->ComboBox7}, {ui->Label15, ui->ComboBox9},
        {ui->StaticText3, ui->ComboBox2},
    };
}

void TDunexBox::setUpKeyboardAndAccess()
{
    // The standard shortcuts run exactly what the three file buttons run.
    const std::pair<QKeySequence::StandardKey, void (TDunexBox::*)()> shortcuts[] = {
        {QKeySequence::Open, &TDunexBox::SpeedButton2Click},
        {QKeySequence::Save, &TDunexBox::SpeedButton3Click},
        {QKeySequence::Print, &TDunexBox::SpeedButton4Click},
    };
    for (const auto &[key, handler] : shortcuts)
        connect(new QShortcut(key, this), &QShortcut::activated, this, handler);
    setAcceptDrops(true);

    // Screen readers name a list or a bar after the caption of its label (see ChangeLanguage).
    for (const auto &[label, control] : accessibleLabels())
        label->setBuddy(control);
    ui->SpeedButton1->setAccessibleName(QStringLiteral("Max Power Info"));
    for (Picture *picture : {ui->ImageGB, ui->ImageDE, ui->ImageFR, ui->ImageES, ui->Image2})
        picture->setAccessibleName(picture->toolTip());
    ui->Image4->setAccessibleName(ui->Image2->toolTip());

    // Tab order: group by group, then the commands and the flags.
    QWidget *const order[] = {
        ui->ComboBox6,    ui->ColorBox1,    ui->ComboBox8,    ui->TrackBar1,    ui->TrackBar2,
        ui->ComboBox5,    ui->ComboBox1,    ui->CheckBox1,    ui->TrackBar3,    ui->ComboBox4,
        ui->CheckBox2,    ui->ComboBox3,    ui->ComboBox7,    ui->ComboBox9,    ui->SpeedButton1,
        ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4, ui->RadioButton5,
        ui->RadioButton6, ui->RadioButton7, ui->CheckBox3,    ui->ComboBox2,    ui->Image4,
        ui->Image2,       ui->SpeedButton2, ui->SpeedButton3, ui->SpeedButton4, ui->ImageGB,
        ui->ImageDE,      ui->ImageFR,      ui->ImageES,
    };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

namespace {

// The first local file of a drop; other addresses are ignored.
QString droppedFile(const QMimeData *data)
{
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

} // namespace

void TDunexBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TDunexBox::dropEvent(QDropEvent *event)
{
    // Loaded as the load button loads the name its dialog returns.
    const QString name = droppedFile(event->mimeData());
    if (name.isEmpty())
        return;
    event->acceptProposedAction();
    guarded(this, [&] { loaddata(name); });
}

void TDunexBox::attachWindows(TInfoBox *info, TAboutBox *about, TPrintBox *print)
{
    m_info = info;
    m_about = about;
    m_print = print;
    if (m_print)
        m_print->setReportSource([this] { return reportInputs(); });
}

// --- start-up ---------------------------------------------------------------------------------

void TDunexBox::FormCreate()
{
    setWindowTitle(ProgramTitle());
    SetDefaults();
    setSchematic(0);
}

void TDunexBox::setStartupArguments(const QStringList &arguments)
{
    if (arguments.size() >= 2)
        m_startupFile = arguments.at(1); // further arguments are ignored
}

void TDunexBox::FormShow()
{
    SwapStyle();
    ParaSet();
}

void TDunexBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    // The window is not on screen yet: a refused file's message comes first.
    if (m_startupFile) {
        const QString name = *std::exchange(m_startupFile, std::nullopt);
        guarded(this, [&] { loaddata(name); });
    }
}

void TDunexBox::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Closing the main window ends the program, also while another window is open.
    QCoreApplication::quit();
}

void TDunexBox::SetDefaults()
{
    m_state.SetDefaults();
}

// --- device file ------------------------------------------------------------------------------

void TDunexBox::FillSDdata()
{
    m_image = dunex::FillSDdata(m_state.params);
}

void TDunexBox::Filldata()
{
    dunex::Filldata(m_image, m_state.params);
}

void TDunexBox::savedata(const QString &FileName)
{
    FillSDdata();
    const QString error = saveDeviceFile(FileName, m_image);
    if (!error.isEmpty())
        throw IoError(error);
}

void TDunexBox::loaddata(const QString &FileName)
{
    const ReadResult read = readDeviceFile(FileName);
    if (read.status == ReadResult::Missing)
        return;
    if (read.status == ReadResult::IoError)
        throw IoError(read.errorString);
    m_image = read.image;
    if (const HeaderStatus status = validateHeader(m_image); status != HeaderStatus::Ok) {
        // In the language in force before the load; one message, nothing changes.
        Dialogs::errorBox(this, text(refusal(status), m_state.params.Language));
        return;
    }
    // The save dialog proposes the loaded file itself, wherever the working folder goes; the
    // caption names it as it was given.
    m_state.ConfigFileName = QFileInfo(FileName).absoluteFilePath();
    setWindowTitle(ProgramTitle() + QStringLiteral(" - ") + FileName);
    Filldata();
    ParaSet();
}

// --- presentation -----------------------------------------------------------------------------

void TDunexBox::ParaSet()
{
    ParameterSet &p = m_state.params;

    // 1: language first. A language the program does not have keeps the one in force.
    if (p.Language >= LanguageCount)
        p.Language = quint8(m_interfaceLanguage);
    setLanguage(p.Language);

    // 2-4: lists whose item index is the code.
    selectItem(ui->ComboBox3, p.Rc5Address);
    selectItem(ui->ComboBox4, p.PowerOnState);
    selectItem(ui->ColorBox1, p.DisplayColor);

    // 5-7: check boxes; a change runs their handler.
    if (p.ShowCountdown <= 1)
        ui->CheckBox1->setChecked(p.ShowCountdown == 1);
    if (p.ButtonLightOffFlag == 0 || p.ButtonLightOffFlag == 2)
        ui->CheckBox2->setChecked(p.ButtonLightOffFlag == 2);
    ui->CheckBox3->setChecked((p.EmergencyStopFlags & EmergencyStopMask) != 0);

    // 8-12, 15: lists through their code tables.
    for (const ComboId id : {Cb6, Cb8, Cb5, Cb7, Cb9, Cb1}) {
        const ComboBinding &b = Combos[id];
        if (const auto pos = positionOfCode(b.codes, p.*b.param))
            selectItem((*ui).*b.box, *pos);
    }

    // 13, 14, 16: track bars through their code tables; a move runs their handler.
    for (const TrackBinding &t : Tracks) {
        QSlider *bar = (*ui).*t.bar;
        if (const auto pos = positionOfCode(t.codes, p.*t.param))
            bar->setValue(*pos);
        // A bar that did not move shows the value of its position, never the design text.
        QLabel *label = (*ui).*t.valueLabel;
        if (t.values != ListPowerLevels && label->text() == DesignValueText)
            label->setText(listItem(t.values, 0, bar->value()));
    }

    // 17, 18.
    ComboBox1Change();
    ColorBox1Change();

    // 19: the mode button last.
    for (const ModeBinding &m : Modes)
        if (m.ampMode == p.AmpMode)
            ((*ui).*m.button)->setChecked(true);
}

// --- editing handlers -------------------------------------------------------------------------

void TDunexBox::runCombo(const ComboBinding &b)
{
    quint8 &param = m_state.params.*b.param;
    const int index = ((*ui).*b.box)->currentIndex();
    if (b.codes.empty()) {
        if (index >= 0 && index <= 255)
            param = quint8(index);
    } else if (const auto code = codeAt(b.codes, index)) {
        param = *code;
    }
    if (b.coupling)
        (this->*b.coupling)();
    if (b.writesCodeLabel)
        setLabel44(param);
}

void TDunexBox::setLabel44(quint8 value)
{
    ui->Label44->setText(QString::number(value));
}

void TDunexBox::ColorBox1Change() { runCombo(Combos[Color1]); }
void TDunexBox::ComboBox2Change() { runCombo(Combos[Cb2]); }
void TDunexBox::ComboBox3Change() { runCombo(Combos[Cb3]); }
void TDunexBox::ComboBox4Change() { runCombo(Combos[Cb4]); }
void TDunexBox::ComboBox5Change() { runCombo(Combos[Cb5]); }
void TDunexBox::ComboBox7Change() { runCombo(Combos[Cb7]); }
void TDunexBox::ComboBox8Change() { runCombo(Combos[Cb8]); }
void TDunexBox::ComboBox9Change() { runCombo(Combos[Cb9]); }

void TDunexBox::ComboBox1Change() { runCombo(Combos[Cb1]); }
void TDunexBox::ComboBox6Change() { runCombo(Combos[Cb6]); }

void TDunexBox::runTrack(const TrackBinding &t)
{
    const int pos = ((*ui).*t.bar)->value();
    quint8 &param = m_state.params.*t.param;
    if (const auto code = codeAt(t.codes, pos))
        param = *code;
    ((*ui).*t.valueLabel)->setText(listItem(t.values, 0, pos));
    setLabel44(param);
}

void TDunexBox::TrackBar1Change() { runTrack(Tracks[0]); }
void TDunexBox::TrackBar2Change() { runTrack(Tracks[1]); }

void TDunexBox::TrackBar3Change()
{
    runTrack(Tracks[2]);
    standbyCoupling();
}

void TDunexBox::runCheck(const CheckBinding &c)
{
    m_state.params.*c.param = ((*ui).*c.box)->isChecked() ? c.checkedCode : 0;
}

void TDunexBox::CheckBox1Change() { runCheck(Checks[0]); }
void TDunexBox::CheckBox3Change() { runCheck(Checks[2]); }

void TDunexBox::CheckBox2Change()
{
    runCheck(Checks[1]);
    pictureSwap();
}

void TDunexBox::pictureSwap()
{
    const bool lightOff = ui->CheckBox2->isChecked();
    ui->Image4->setVisible(!lightOff);
    ui->Image2->setVisible(lightOff);
}

void TDunexBox::standbyCoupling()
{
    if (m_state.params.StandbyTime == 0) {
        ui->TrackBar3->setValue(0); // runs TrackBar3Change when the bar moves
        ui->TrackBar3->setEnabled(false);
        ui->Label3->setText(QStringLiteral("xxxxx"));
        setFontColor(ui->Label3, StandbyOffGrey);
        ui->CheckBox1->setChecked(false);
        ui->CheckBox1->setEnabled(false);
    } else {
        ui->TrackBar3->setEnabled(true);
        ui->Label3->setText(listItem(ListPowerLevels, 0, ui->TrackBar3->value()));
        setFontColor(ui->Label3, m_scheme.SchemeFontColor);
        ui->CheckBox1->setEnabled(true);
        ui->CheckBox1->setChecked(true);
    }
}

void TDunexBox::brightnessCoupling()
{
    if (ui->ComboBox6->currentIndex() == 0) {
        const quint8 kept = m_state.params.DisplayColor;
        ui->ColorBox1->setEnabled(false);
        selectItem(ui->ColorBox1, 0);
        m_state.params.DisplayColor = kept;
    } else {
        ui->ColorBox1->setEnabled(true);
        selectItem(ui->ColorBox1, m_state.params.DisplayColor);
    }
}

// --- operating modes --------------------------------------------------------------------------

void TDunexBox::setSchematic(int picture)
{
    ui->Image1->setPicture(picture >= 0 ? ImageList1(picture) : QString());
}

void TDunexBox::runMode(const ModeBinding &m)
{
    setSchematic(m.picture);
    m_state.params.AmpMode = m.ampMode;
    if (m.picture < 0 || !m_info)
        return; // the expert mode keeps the highlighted row
    m_info->ClearBG(m_scheme.SchemeBackColor, m_scheme.SchemeFontColor);
    const QPalette system = QApplication::palette();
    setWidgetColors(m_info->rowLabel(m.picture + 1), system.color(QPalette::Highlight),
                    system.color(QPalette::HighlightedText));
}

void TDunexBox::RadioButton1Change() { runMode(Modes[0]); }
void TDunexBox::RadioButton2Change() { runMode(Modes[1]); }
void TDunexBox::RadioButton3Change() { runMode(Modes[2]); }
void TDunexBox::RadioButton4Change() { runMode(Modes[3]); }
void TDunexBox::RadioButton5Change() { runMode(Modes[4]); }
void TDunexBox::RadioButton6Change() { runMode(Modes[5]); }
void TDunexBox::RadioButton7Change() { runMode(Modes[6]); }

// --- commands ---------------------------------------------------------------------------------

QString TDunexBox::fileFilter()
{
    return QStringLiteral("Orvel Config File (*.ocf);;alle (*.*)");
}

void TDunexBox::SpeedButton1Click()
{
    if (m_info)
        m_info->showAndRaise();
}

void TDunexBox::SpeedButton2Click()
{
    guarded(this, [this] {
        const QString name = Dialogs::openFileName(this, fileFilter());
        if (!name.isEmpty())
            loaddata(name);
    });
}

void TDunexBox::SpeedButton3Click()
{
    guarded(this, [this] {
        const QString name = Dialogs::saveFileName(this, fileFilter(), m_state.ConfigFileName);
        if (!name.isEmpty())
            savedata(name);
    });
}

void TDunexBox::SpeedButton4Click()
{
    if (!m_print)
        return;
    m_print->fillpage();
    Dialogs::execModal(m_print);
}

void TDunexBox::Image2Click()
{
    Image4Click();
}

void TDunexBox::Image4Click()
{
    if (!m_about)
        return;
    m_about->setVersionText(ProgramVersion());
    Dialogs::execModal(m_about);
}

void TDunexBox::Image3DblClick()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui->ComboBox2, ui->Label44, ui->StaticText3,
                                                       ui->RadioButton7})
        w->setVisible(w->isHidden());
    ui->RadioButton7->setEnabled(!ui->RadioButton7->isEnabled());
}

// --- colour scheme ----------------------------------------------------------------------------

bool TDunexBox::isDarkScheme() const
{
    return palette().color(QPalette::Window) == darkScheme().SchemeBackColor;
}

void TDunexBox::SwapStyle()
{
    ColorScheme &s = m_scheme;
    s = isDarkScheme() ? lightScheme() : darkScheme();
    const QColor &back = s.SchemeBackColor;
    const QColor &font = s.SchemeFontColor;
    // Groups and the controls on them take the scheme's background too, but let the face below
    // show through: the style tints a group's face, and a filled control would stand out.
    const auto recolour = [&](QWidget *w) {
        setWidgetColors(w, back, font);
        w->setAutoFillBackground(false);
    };

    for (int i = 1; i <= 16; ++i)
        if (auto *label = findChild<QLabel *>(QStringLiteral("Label%1").arg(i)))
            recolour(label);
    for (QLabel *label : {ui->Label9a, ui->Label9b, ui->Label44})
        recolour(label);
    setWidgetColors(this, back, font);
    for (QLabel *label : {ui->StaticText1, ui->StaticText2})
        setFontColor(label, font);
    for (QGroupBox *group : {ui->GroupBox2, ui->GroupBox3, ui->GroupBox4, ui->GroupBox5,
                             ui->GroupBox6})
        recolour(group);

    for (QComboBox *box : {ui->ColorBox1, ui->ComboBox1, ui->ComboBox2, ui->ComboBox3,
                           ui->ComboBox4, ui->ComboBox5, ui->ComboBox6, ui->ComboBox7,
                           ui->ComboBox8, ui->ComboBox9}) {
        setWidgetColors(box, s.SchemeControlColor, font);
        if (box->isHidden())
            continue; // the hidden debug list is never focused
        const bool enabled = box->isEnabled();
        box->setEnabled(true);
        box->setFocus();
        box->setEnabled(enabled);
    }
    for (QSlider *bar : {ui->TrackBar3, ui->TrackBar2, ui->TrackBar1}) {
        const bool enabled = bar->isEnabled();
        bar->setEnabled(true);
        recolour(bar);
        bar->setFocus();
        bar->setEnabled(enabled);
    }
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->RadioButton1, ui->RadioButton2,
             ui->RadioButton3, ui->RadioButton4, ui->RadioButton5, ui->RadioButton6,
             ui->RadioButton7})
        recolour(button);

    if (m_info)
        m_info->applyScheme(back, font);
}

void TDunexBox::FormDblClick()
{
    SwapStyle();
    update();
    repaint();
}

void TDunexBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only the window's own surface toggles, never a control or a group.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        event->accept();
        FormDblClick();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// --- language ---------------------------------------------------------------------------------

void TDunexBox::ImageGBClick() { setLanguage(0); }
void TDunexBox::ImageDEClick() { setLanguage(1); }
void TDunexBox::ImageFRClick() { setLanguage(2); }
void TDunexBox::ImageESClick() { setLanguage(3); }

void TDunexBox::setLanguage(int language)
{
    m_state.params.Language = quint8(language);
    ChangeLanguage();
}

QIcon TDunexBox::swatchIcon(int index) const
{
    QPixmap swatch(ui->ColorBox1->iconSize());
    swatch.fill(colorSwatch(index));
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

void TDunexBox::ChangeLanguage()
{
    const int lang = m_state.params.Language;
    m_interfaceLanguage = lang;

    struct Caption
    {
        QWidget *widget;
        Txt key;
    };
    const Caption groups[] = {
        {ui->GroupBox2, TxtVuIndicator}, {ui->GroupBox3, TxtDisplay},
        {ui->GroupBox4, TxtEnergy},      {ui->GroupBox5, TxtAmplifier},
        {ui->GroupBox6, TxtRemoteControl},
    };
    for (const Caption &c : groups)
        static_cast<QGroupBox *>(c.widget)->setTitle(text(c.key, lang));

    const Caption labels[] = {
        {ui->Label4, TxtStandbyAfter},   {ui->Label5, TxtSwitchLevel},
        {ui->Label6, TxtAfterPowerOn},   {ui->Label7, TxtFallBackSpeed},
        {ui->Label8, TxtPeakHoldTime},   {ui->Label9, TxtAfterDeviceOff},
        {ui->Label9a, TxtSpeaker},       {ui->Label9b, TxtImpedance},
        {ui->Label10, TxtBrightness},    {ui->Label11, TxtColor},
        {ui->Label12, TxtTextRemainTime}, {ui->Label13, TxtRc5Code},
        {ui->Label14, TxtOnOffButton},   {ui->Label15, TxtInfoButton},
        {ui->Label16, TxtIfDysfunction},
    };
    for (const Caption &c : labels) {
        auto *label = static_cast<QLabel *>(c.widget);
        label->setText(text(c.key, lang));
        label->adjustSize();
    }

    const Caption hints[] = {
        {ui->SpeedButton2, TxtLoad}, {ui->SpeedButton3, TxtSave}, {ui->SpeedButton4, TxtPrint}};
    for (const Caption &c : hints) {
        c.widget->setToolTip(text(c.key, lang));
        c.widget->setAccessibleName(c.widget->toolTip());
    }

    const Caption checks[] = {{ui->CheckBox1, TxtShowCountdown},
                              {ui->CheckBox2, TxtButtonLightOff},
                              {ui->CheckBox3, TxtEmergencyStop}};
    for (const Caption &c : checks) {
        auto *box = static_cast<QCheckBox *>(c.widget);
        box->setText(text(c.key, lang));
        box->resize(qMax(75, box->sizeHint().width()), box->height());
    }
    for (int i = 0; i < 7; ++i) {
        QRadioButton *button = (*ui).*Modes[std::size_t(i)].button;
        button->setText(listItem(ListModeNames, lang, i));
        button->resize(qMax(87, button->sizeHint().width()), button->height());
    }

    // 2, 3: the power table's rows and the print window's buttons, also while hidden.
    if (m_info)
        for (int row = 1; row <= 6; ++row)
            m_info->rowLabel(row)->setText(listItem(ListModeNames, lang, row - 1));
    if (m_print)
        m_print->setButtonTexts(text(TxtPrint, lang), text(TxtCancel, lang));

    // 4: the lists in the new language, keeping the selected index; no handler runs. A list
    // that already holds its full count is relabelled in place, which ends the same way as
    // clearing and refilling it, without rebuilding the popup each time.
    for (const ListBinding &l : LanguageLists) {
        QComboBox *box = (*ui).*l.box;
        const QSignalBlocker blocker(box);
        const int n = listCount(l.list);
        if (box->count() == n) {
            for (int i = 0; i < n; ++i)
                box->setItemText(i, listItem(l.list, lang, i));
            continue;
        }
        const int selected = box->currentIndex();
        box->clear();
        for (int i = 0; i < n; ++i) {
            box->addItem(listItem(l.list, lang, i));
            if (l.list == ListColorNames)
                box->setItemIcon(i, swatchIcon(i));
        }
        box->setCurrentIndex(selected < n ? selected : -1);
    }

    for (const auto &[label, control] : accessibleLabels())
        control->setAccessibleName(label->text());
    ui->ComboBox5->setAccessibleName(ui->Label9a->text() + QLatin1Char(' ') + ui->Label9b->text());

    // 5: redraw the schematic.
    ui->Image1->hide();
    ui->Image1->show();
}

// --- report -----------------------------------------------------------------------------------

ReportInputs TDunexBox::reportInputs() const
{
    ReportInputs in;
    in.language = m_state.params.Language;
    in.configFileName = m_state.ConfigFileName;
    in.ampMode = m_state.params.AmpMode;
    in.rc5Address = ui->ComboBox3->currentIndex();
    in.onOffCommand = ui->ComboBox7->currentIndex();
    in.brightness = ui->ComboBox6->currentIndex();
    in.displayColor = ui->ColorBox1->currentIndex();
    in.textRemain = ui->ComboBox8->currentIndex();
    in.fallBack = ui->TrackBar1->value();
    in.peakHold = ui->TrackBar2->value();
    in.impedance = ui->ComboBox5->currentIndex();
    in.standby = ui->ComboBox1->currentIndex();
    in.switchLevel = ui->TrackBar3->value();
    in.showCountdown = ui->CheckBox1->isChecked();
    in.powerOnState = ui->ComboBox4->currentIndex();
    return in;
}

} // namespace dunex::ui
