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
    ++m_languageSwitches;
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
        ++m_languageSwitches;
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

EditorModel::EditOutcome EditorModel::applySettings(std::span<const Setting> settings, bool raw)
{
    const ParameterSet before = m_state.params;
    EditOutcome outcome;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const Parameter &row = *settings[i].row;
        const quint8 code = settings[i].code;
        const auto position = [&]() -> std::optional<int> {
            if (!row.codes.empty())
                return positionOfCode(row.codes, code);
            if (code < valueCount(row))
                return int(code);
            return std::nullopt;
        }();
        bool done = false;
        switch (row.control) {
        case Control::List:
            done = position ? pick(row, *position) : false;
            break;
        case Control::Bar:
            done = position ? move(row, *position) : false;
            break;
        case Control::Switch:
            if (code == 0 || code == row.onCode)
                done = check(row, code != 0);
            break;
        case Control::Modes:
            done = position ? selectMode(*position) : false;
            break;
        case Control::Flags:
            if (code < LanguageCount) {
                setLanguage(code);
                done = true;
            }
            break;
        default:
            break;
        }
        if (!done && !position && row.control != Control::Flags && usable(row)) {
            m_state.params.*row.member = code; // a code no position stands for, as it is
            done = true;
        }
        if (!done && raw) {
            m_state.params.*row.member = code;
            done = true;
        }
        if (!done && outcome.refused < 0)
            outcome.refused = int(i);
    }
    for (const Parameter &row : Parameters) {
        const quint8 was = before.*row.member;
        const quint8 now = m_state.params.*row.member;
        if (was != now)
            outcome.changes.push_back({ &row, was, now, nullptr });
    }
    outcome.applied = !outcome.changes.empty();
    return outcome;
}

void EditorModel::factorySettings()
{
    m_state.params.SetDefaults();
    present();
    brightnessRule();
}

} // namespace dunex
