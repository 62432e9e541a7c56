// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "model/editormodel.h"

#include "text/catalogue.h"

#include <algorithm>

namespace dunex {

namespace {

using P = ParameterSet;

// The text of a value label before its bar first moves.
const QString DesignValueText = QStringLiteral("xxx");
// The switch-level value while the standby time is "never".
const QString SwitchedOffValueText = QStringLiteral("xxxxx");

constexpr bool isPresented(const Parameter &row)
{
    return row.presentedAt > 0;
}

// Every control that shows a parameter is presented, except the expert controls.
static_assert(std::all_of(std::begin(Parameters), std::end(Parameters), [](const Parameter &row) {
    const bool shows = row.control == Control::List || row.control == Control::Switch
            || row.control == Control::Bar;
    return isPresented(row) == (shows && !row.expert);
}));

// The rows the presentation sets after the language, in the order of their steps.
constexpr auto PresentationOrder = [] {
    std::array<const Parameter *,
               std::count_if(std::begin(Parameters), std::end(Parameters), isPresented)>
            order{};
    auto next = order.begin();
    for (const Parameter &row : Parameters) {
        if (isPresented(row))
            *next++ = &row;
    }
    std::sort(order.begin(), order.end(), [](const Parameter *a, const Parameter *b) {
        return a->presentedAt < b->presentedAt;
    });
    return order;
}();

constexpr const Parameter &Modes = parameter(&P::AmpMode);
constexpr const Parameter &StandbyList = parameter(&P::StandbyTime);
constexpr const Parameter &ColourList = parameter(&P::DisplayColor);
constexpr const Parameter &BrightnessList = parameter(&P::Brightness);
constexpr const Parameter &SwitchLevelBar = parameter(&P::SwitchLevel);
constexpr const Parameter &CountdownBox = parameter(&P::ShowCountdown);
constexpr const Parameter &DevicePictureBox = []() -> const Parameter & {
    for (const Parameter &row : Parameters) {
        if (row.coupling == Coupling::DevicePicture)
            return row;
    }
    throw "no parameter shows on the device picture";
}();

// The place of a setting in an edit of several, so that their order does not matter: the standby
// time first (it unlocks the switch level and the countdown), the countdown after the switch level
// (a move of the bar checks it), the brightness first when it switches the display on (it unlocks
// the colour) and last when it switches it off (the colour is kept).
int editRank(const Setting &setting)
{
    const Parameter &row = *setting.row;
    if (row.coupling == Coupling::Standby && row.control == Control::List)
        return 0;
    if (row.coupling == Coupling::Brightness) // "off" is the first position
        return setting.code == codeAt(row.codes, 0) ? 3 : 0;
    return &row == &CountdownBox ? 2 : 1;
}

// The row of the power table and wiring diagram of a mode button; the expert mode has none.
int modeRow(int button)
{
    return button < int(ModeCodes.size()) - 1 ? button : -1;
}

int lastPosition(const Parameter &row)
{
    return valueCount(row) - 1;
}

} // namespace

EditorModel::EditorModel(EditorState &state, QObject *parent) : QObject(parent), m_state(state)
{
    viewOf(SwitchLevelBar).enabled = false;
    viewOf(CountdownBox).enabled = false;
    for (const Parameter &row : Parameters) {
        if (row.control == Control::Bar) {
            viewOf(row).position = row.coupling == Coupling::Standby ? 3 : 0;
            m_valueTexts[indexOf(row)] =
                    row.coupling == Coupling::Standby ? SwitchedOffValueText : DesignValueText;
        }
    }
    m_codeLabel = DesignValueText;
}

// --- actions ---------------------------------------------------------------------------------

LoadOutcome EditorModel::start(std::optional<QByteArrayView> file, const QString &fileName)
{
    defaults();
    LoadOutcome outcome;
    if (file)
        outcome = load(*file, fileName);
    schemeRecoloured();
    present();
    // The scheme took the loaded mode's mark away; it is marked again.
    if (file && outcome.status == LoadOutcome::Loaded)
        remarkMode();
    return outcome;
}

void EditorModel::defaults()
{
    m_state.SetDefaults();
}

void EditorModel::present()
{
    ParameterSet &p = m_state.params;

    // The language first. A language the program does not have keeps the one in force.
    if (p.Language >= LanguageCount)
        p.Language = quint8(m_textLanguage);
    setLanguage(p.Language);

    for (const Parameter *presented : PresentationOrder) {
        const Parameter &row = *presented;
        const quint8 code = p.*row.member;
        switch (row.control) {
        case Control::List:
            // A code that no item stands for keeps the selection.
            if (row.codes.empty())
                selectItem(row, code);
            else if (const auto position = positionOfCode(row.codes, code))
                selectItem(row, *position);
            break;
        case Control::Switch:
            // A code that is neither on nor off keeps the box.
            if (row.anyBitChecks)
                setChecked(row, (code & row.mask) != 0);
            else if (code == 0 || code == row.onCode)
                setChecked(row, code == row.onCode);
            break;
        case Control::Bar:
            if (const auto position = positionOfCode(row.codes, code))
                setPosition(row, *position);
            // A bar that did not move shows the value of its position, never the design text.
            if (m_valueTexts[indexOf(row)] == DesignValueText)
                m_valueTexts[indexOf(row)] = listItem(row.values, 0, view(row).position);
            break;
        default:
            break;
        }
    }

    // The standby rule and the colour list follow the lists.
    listChanged(StandbyList);
    listChanged(ColourList);

    // The mode button last.
    if (const auto button = positionOfCode(ModeCodes, p.AmpMode))
        checkMode(*button);
}

LoadOutcome EditorModel::load(QByteArrayView bytes, const QString &fileName)
{
    DeviceImage image{};
    if (bytes.size() < DeviceImageSize) {
        return { LoadOutcome::Refused, HeaderStatus::FileFaulty,
                 text(TxtFileFaulty, m_state.params.Language) };
    }
    std::copy_n(reinterpret_cast<const quint8 *>(bytes.data()), DeviceImageSize, image.begin());
    if (const HeaderStatus status = validateHeader(image); status != HeaderStatus::Ok)
        return { LoadOutcome::Refused, status, text(refusalText(status), m_state.params.Language) };
    load(image, fileName);
    return {};
}

DeviceImage EditorModel::written(DeviceImage file, const EditOutcome &outcome)
{
    for (const SettingChange &change : outcome.changes)
        storeParameter(file, *change.row, change.after);
    return file;
}

void EditorModel::load(const DeviceImage &image, const QString &fileName)
{
    m_state.ConfigFileName = fileName;
    Filldata(image, m_state.params);
    present();
}

bool EditorModel::pick(const Parameter &row, int index)
{
    if (row.control != Control::List || !usable(row) || index < 0 || index >= itemCount(row))
        return false;
    viewOf(row).position = index;
    listChanged(row); // also when the item was already selected, as a pick in the list does
    return true;
}

bool EditorModel::move(const Parameter &row, int position)
{
    if (row.control != Control::Bar || !usable(row))
        return false;
    setPosition(row, position);
    return true;
}

bool EditorModel::check(const Parameter &row, bool checked)
{
    if (row.control != Control::Switch || !usable(row))
        return false;
    setChecked(row, checked);
    return true;
}

bool EditorModel::selectMode(int button)
{
    const int expertButton = int(ModeCodes.size()) - 1;
    if (button < 0 || button > expertButton
        || (button == expertButton && !(m_expertShown && m_expertModeEnabled)))
        return false;
    checkMode(button);
    return true;
}

EditOutcome EditorModel::applySettings(std::span<const Setting> settings, bool raw)
{
    std::vector<std::size_t> order(settings.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&settings](std::size_t a, std::size_t b) {
        return editRank(settings[a]) < editRank(settings[b]);
    });

    const Snapshot before = snapshot();
    const ParameterSet shown = m_state.params;
    EditOutcome outcome;
    std::array<const Parameter *, std::size(Parameters)> causes{};
    std::array<bool, std::size(Parameters)> named{}, decided{};
    for (const std::size_t i : order) {
        const Setting &setting = settings[i];
        const ParameterSet previous = m_state.params;
        if (!applySetting(setting, raw)) {
            restore(before);
            return { false, int(i), {} };
        }
        named[indexOf(*setting.row)] = true;
        for (const Parameter &row : Parameters) {
            if (previous.*row.member != m_state.params.*row.member && !causes[indexOf(row)])
                causes[indexOf(row)] = setting.row;
        }
        // The standby rule decides the switch level and the countdown, whatever they showed.
        if (setting.row->coupling == Coupling::Standby) {
            decided[indexOf(SwitchLevelBar)] = true;
            decided[indexOf(CountdownBox)] = true;
            for (const Parameter *row : { &SwitchLevelBar, &CountdownBox }) {
                if (!causes[indexOf(*row)])
                    causes[indexOf(*row)] = setting.row;
            }
        }
    }
    for (const Parameter &row : Parameters) {
        const std::size_t at = indexOf(row);
        const quint8 was = shown.*row.member, now = m_state.params.*row.member;
        if (named[at] || decided[at] || was != now)
            outcome.changes.push_back({ &row, was, now, named[at] ? nullptr : causes[at] });
    }
    return outcome;
}

bool EditorModel::applySetting(const Setting &setting, bool raw)
{
    const Parameter &row = *setting.row;
    quint8 &param = m_state.params.*row.member;
    // The control position that stands for the code, if any.
    std::optional<int> position;
    if (!row.codes.empty())
        position = positionOfCode(row.codes, setting.code);
    else if (row.control != Control::None && setting.code < valueCount(row))
        position = setting.code;
    if (row.control == Control::Switch)
        position =
                setting.code == 0 || setting.code == row.onCode ? std::optional(0) : std::nullopt;

    const int expertButton = int(ModeCodes.size()) - 1;
    const bool enabled = row.control == Control::Modes && position == expertButton
            ? m_expertModeEnabled
            : view(row).enabled;
    if (position && !enabled) {
        if (!raw)
            return false;
        param = setting.code; // behind the disabled control
        return true;
    }
    switch (position ? row.control : Control::None) {
    case Control::List:
        // The hidden expert list takes its item as a pick would once it is shown.
        viewOf(row).position = *position;
        listChanged(row);
        break;
    case Control::Bar:
        setPosition(row, *position);
        break;
    case Control::Switch:
        setChecked(row, setting.code != 0);
        break;
    case Control::Modes:
        checkMode(*position);
        break;
    case Control::Flags:
        setLanguage(*position);
        break;
    case Control::None:
        break;
    }
    // A named value stands, also where the control already showed it (a partial bit set).
    param = setting.code;
    return true;
}

void EditorModel::setLanguage(int language)
{
    m_state.params.Language = quint8(language);
    changeLanguage();
}

void EditorModel::toggleExpert()
{
    m_expertShown = !m_expertShown;
    m_expertModeEnabled = !m_expertModeEnabled;
}

// --- what the controls show ------------------------------------------------------------------

bool EditorModel::devicePictureOff() const
{
    return view(DevicePictureBox).checked;
}

int EditorModel::itemCount(const Parameter &row) const
{
    if (row.control != Control::List)
        return 0;
    // The lists named by the catalogue are filled by the language switch, the others by the form.
    if (row.values != ListNone && !m_listsFilled)
        return 0;
    return valueCount(row);
}

bool EditorModel::usable(const Parameter &row) const
{
    return view(row).enabled && (!row.expert || m_expertShown);
}

QString EditorModel::valueText(const Parameter &row) const
{
    return m_valueTexts[indexOf(row)];
}

ReportInputs EditorModel::reportInputs() const
{
    const auto at = [this](quint8 ParameterSet::*member) {
        return view(parameter(member)).position;
    };
    ReportInputs in;
    in.language = m_state.params.Language;
    in.configFileName = m_state.ConfigFileName;
    in.ampMode = m_state.params.AmpMode;
    in.rc5Address = at(&P::Rc5Address);
    in.onOffCommand = at(&P::RcOnOffCommand);
    in.brightness = at(&P::Brightness);
    in.displayColor = at(&P::DisplayColor);
    in.textRemain = at(&P::TextRemainTime);
    in.fallBack = at(&P::FallBackSpeed);
    in.peakHold = at(&P::PeakHoldTime);
    in.impedance = at(&P::SpeakerImpedance);
    in.standby = at(&P::StandbyTime);
    in.switchLevel = at(&P::SwitchLevel);
    in.showCountdown = view(CountdownBox).checked;
    in.powerOnState = at(&P::PowerOnState);
    return in;
}

// --- the program's settings of controls ------------------------------------------------------

void EditorModel::selectItem(const Parameter &row, int index)
{
    if (index >= 0 && index < itemCount(row))
        viewOf(row).position = index;
}

void EditorModel::setChecked(const Parameter &row, bool checked)
{
    if (view(row).checked == checked)
        return;
    viewOf(row).checked = checked;
    switchChanged(row);
}

void EditorModel::setPosition(const Parameter &row, int position)
{
    position = std::clamp(position, 0, lastPosition(row));
    if (view(row).position == position)
        return;
    viewOf(row).position = position;
    barChanged(row);
}

void EditorModel::checkMode(int button)
{
    const int before = view(Modes).position;
    if (before == button)
        return;
    viewOf(Modes).position = button;
    // The button that loses its check reports first, the new one last.
    if (before >= 0)
        modeChanged(before);
    modeChanged(button);
}

// --- change rules ----------------------------------------------------------------------------

void EditorModel::listChanged(const Parameter &row)
{
    quint8 &param = m_state.params.*row.member;
    const int index = view(row).position;
    if (row.codes.empty()) {
        if (index >= 0 && index <= 255)
            param = quint8(index);
    } else if (const auto code = codeAt(row.codes, index)) {
        param = *code;
    }
    couple(row);
    if (row.showsCode)
        m_codeLabel = QString::number(param);
}

void EditorModel::barChanged(const Parameter &row)
{
    const int position = view(row).position;
    quint8 &param = m_state.params.*row.member;
    if (const auto code = codeAt(row.codes, position))
        param = *code;
    m_valueTexts[indexOf(row)] = listItem(row.values, 0, position);
    if (row.showsCode)
        m_codeLabel = QString::number(param);
    couple(row);
}

void EditorModel::switchChanged(const Parameter &row)
{
    m_state.params.*row.member = view(row).checked ? row.onCode : 0;
    couple(row); // the device picture follows the box by itself
}

void EditorModel::modeChanged(int button)
{
    m_schematic = modeRow(button);
    m_state.params.AmpMode = ModeCodes[std::size_t(button)];
    if (m_schematic >= 0) { // the expert mode keeps the highlighted row
        m_markedRow = m_schematic;
        Q_EMIT modeSelected(m_schematic);
    }
}

void EditorModel::couple(const Parameter &row)
{
    switch (row.coupling) {
    case Coupling::Standby:
        standbyRule();
        break;
    case Coupling::Brightness:
        brightnessRule();
        break;
    default:
        break;
    }
}

void EditorModel::standbyRule()
{
    if (m_state.params.StandbyTime == 0) {
        setPosition(SwitchLevelBar, 0); // runs the bar's rule when the bar moves
        viewOf(SwitchLevelBar).enabled = false;
        m_valueTexts[indexOf(SwitchLevelBar)] = SwitchedOffValueText;
        m_switchLevelGrey = true;
        setChecked(CountdownBox, false);
        viewOf(CountdownBox).enabled = false;
    } else {
        viewOf(SwitchLevelBar).enabled = true;
        m_valueTexts[indexOf(SwitchLevelBar)] =
                listItem(SwitchLevelBar.values, 0, view(SwitchLevelBar).position);
        m_switchLevelGrey = false;
        viewOf(CountdownBox).enabled = true;
        setChecked(CountdownBox, true);
    }
}

void EditorModel::brightnessRule()
{
    if (view(BrightnessList).position == 0) {
        const quint8 kept = m_state.params.DisplayColor;
        viewOf(ColourList).enabled = false;
        selectItem(ColourList, 0);
        m_state.params.DisplayColor = kept;
    } else {
        viewOf(ColourList).enabled = true;
        selectItem(ColourList, m_state.params.DisplayColor);
    }
}

void EditorModel::changeLanguage()
{
    m_textLanguage = m_state.params.Language;
    m_listsFilled = true;
    Q_EMIT languageChanged(m_textLanguage);
}

// --- history -----------------------------------------------------------------------------------

EditorModel::Snapshot EditorModel::snapshot() const
{
    return { m_state.params, m_views,     m_valueTexts,   m_switchLevelGrey, m_listsFilled,
             m_codeLabel,    m_schematic, m_textLanguage, m_markedRow };
}

void EditorModel::restore(const Snapshot &snapshot)
{
    const bool relabel =
            snapshot.textLanguage != m_textLanguage || snapshot.listsFilled != m_listsFilled;
    const bool remark = snapshot.markedRow != m_markedRow;
    m_state.params = snapshot.params;
    m_views = snapshot.views;
    m_valueTexts = snapshot.valueTexts;
    m_switchLevelGrey = snapshot.switchLevelGrey;
    m_listsFilled = snapshot.listsFilled;
    m_codeLabel = snapshot.codeLabel;
    m_schematic = snapshot.schematic;
    m_textLanguage = snapshot.textLanguage;
    m_markedRow = snapshot.markedRow;
    if (relabel) {
        Q_EMIT languageChanged(m_textLanguage);
    }
    if (remark)
        Q_EMIT modeSelected(m_markedRow); // -1: the mark goes, as it was
}

void EditorModel::remarkMode()
{
    if (m_schematic < 0)
        return;
    m_markedRow = m_schematic;
    Q_EMIT modeSelected(m_markedRow);
}

void EditorModel::factorySettings()
{
    m_state.params.SetDefaults();
    present();
    brightnessRule();
}

void EditorModel::takeOver(const DeviceImage &image)
{
    Filldata(image, m_state.params);
    present();
    brightnessRule();
}

} // namespace dunex
