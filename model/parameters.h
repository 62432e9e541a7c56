// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/parameterset.h"
#include "text/catalogue.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace dunex {

// The text field of the device image; the header takes its first three bytes.
inline constexpr int HeaderSize = 3;
inline constexpr int TextFieldOffset = 64;
inline constexpr int TextFieldSize = 32;

inline constexpr quint8 ButtonLightMask = 0x02;
inline constexpr quint8 EmergencyStopMask = 0x1C;

// English names of the codes that no catalogue list names.
inline constexpr const char *LanguageNames[] = { "English", "German", "French", "Spanish" };
inline constexpr const char *DebugLevelNames[] = { "Off", "Level1", "Level2" };
// The RC-5 system addresses: the address, two blanks and the device that listens to it.
inline constexpr const char *Rc5AddressItems[] = {
    "00  TV 1",
    "01  TV 2",
    "02  Teletext",
    "03  Video VD",
    "04  Video LV",
    "05  VCR 1",
    "06  VCR 2",
    "07  Experiment",
    "08  Sat 1",
    "09  Camera",
    "10  Sat 2",
    "11   ",
    "12  Video CD",
    "13  Camcorder",
    "14   ",
    "15   ",
    "16  Audio Amplifier",
    "17  Tuner",
    "18  Cassette Recorder",
    "19  Audio Pre-Amp",
    "20  CD player ",
    "21  Phono ",
    "22  SatA",
    "23  DCC, MD, DAT",
    "24   ",
    "25   ",
    "26  CDR",
    "27   ",
    "28   ",
    "29  Light 1 ",
    "30  Light 2 ",
    "31  Telephone",
};

// How the main window edits a parameter.
enum class Control : quint8 {
    None, // no control: the editor carries the byte
    List, // a drop-down list: item i stands for the code at position i
    Bar, // a track bar: position i stands for the code at position i
    Switch, // a check box: checked stores the "on" code, unchecked 0
    Modes, // one radio button per code, in the order of the codes
    Flags, // one flag picture per language
};

// What an edit of the parameter does to other controls.
enum class Coupling : quint8 {
    None,
    Standby, // the standby time decides whether the switch level and the countdown can be set
    Brightness, // "off" locks the colour list and shows "Off", keeping the colour
    DevicePicture, // the device picture shows the button light on or off
};

// One parameter of the device: everything the device file, the defaults, the companion, the
// catalogue and the main window know about it.
struct Parameter
{
    const char *name; // as the companion shows it
    int offset; // byte in the device image
    quint8 ParameterSet::*member;
    quint8 defaultCode;
    std::span<const quint8>
            codes = {}; // position i stands for item i; empty: the code is the index
    List values = ListNone; // the catalogue list naming the items
    int valueCount = 0; // without a code table: how many codes there are; 0: any byte
    quint8 mask = 0; // the bits of a byte shared with another parameter; 0: the whole byte
    quint8 onCode = 0; // a switch: the code that stands for "on"; 0: no switch
    std::span<const char *const> names = {}; // fixed English names of the codes
    // A list's own items, the same in every language: the window fills the list with them once.
    std::span<const char *const> items = {};
    const char *unit = nullptr; // after the value text

    // The control of the main window.
    Control control = Control::None;
    const char *object = nullptr; // its object name (Modes, Flags: objects)
    std::span<const char *const> objects = {}; // Modes, Flags: one control per value
    Txt caption = TxtNone; // the catalogue text that names the control
    const char *label = nullptr; // the label above the control that shows the caption
    Coupling coupling = Coupling::None;
    bool showsCode = false; // an edit shows the stored code in the code label
    bool expert = false; // hidden until the expert controls are shown; never presented
    bool anyBitChecks = false; // a switch is shown checked for any bit of its mask
    int presentedAt = 0; // the step of the presentation that sets the control (after the
                         // language, before the mode); 0: none
    const char *valueLabel = nullptr; // a bar: the label beside it that shows its value
};

inline constexpr const char *ModeButtons[] = { "RadioButton1", "RadioButton2", "RadioButton3",
                                               "RadioButton4", "RadioButton5", "RadioButton6",
                                               "RadioButton7" };
inline constexpr const char *LanguageFlags[] = { "ImageGB", "ImageDE", "ImageFR", "ImageES" };

// Every parameter, in the order of the parameter set. Adding a parameter is one row here (and its
// control in the main window's form).
inline constexpr Parameter Parameters[] = {
    { .name = "AmpMode",
      .offset = 48,
      .member = &ParameterSet::AmpMode,
      .defaultCode = 1,
      .codes = ModeCodes,
      .values = ListModeNames,
      .control = Control::Modes,
      .objects = ModeButtons,
      .caption = TxtAmplifier },
    { .name = "Language",
      .offset = 16,
      .member = &ParameterSet::Language,
      .defaultCode = 1,
      .valueCount = LanguageCount,
      .names = LanguageNames,
      .control = Control::Flags,
      .objects = LanguageFlags },
    { .name = "Rc5Address",
      .offset = 17,
      .member = &ParameterSet::Rc5Address,
      .defaultCode = 19,
      .items = Rc5AddressItems,
      .control = Control::List,
      .object = "ComboBox3",
      .caption = TxtRc5Code,
      .label = "Label13",
      .showsCode = true,
      .presentedAt = 2 },
    { .name = "DisplayColor",
      .offset = 19,
      .member = &ParameterSet::DisplayColor,
      .defaultCode = 1,
      .values = ListColorNames,
      .valueCount = 14,
      .control = Control::List,
      .object = "ColorBox1",
      .caption = TxtColor,
      .label = "Label11",
      .presentedAt = 4 },
    { .name = "Brightness",
      .offset = 18,
      .member = &ParameterSet::Brightness,
      .defaultCode = 160,
      .codes = BrightnessCodes,
      .values = ListBrightness,
      .control = Control::List,
      .object = "ComboBox6",
      .caption = TxtBrightness,
      .label = "Label10",
      .coupling = Coupling::Brightness,
      .showsCode = true,
      .presentedAt = 8 },
    { .name = "FallBackSpeed",
      .offset = 22,
      .member = &ParameterSet::FallBackSpeed,
      .defaultCode = 10,
      .codes = FallBackCodes,
      .values = ListFallBackValues,
      .unit = "dB/sek",
      .control = Control::Bar,
      .object = "TrackBar1",
      .caption = TxtFallBackSpeed,
      .label = "Label7",
      .showsCode = true,
      .presentedAt = 13,
      .valueLabel = "Label1" },
    { .name = "PeakHoldTime",
      .offset = 23,
      .member = &ParameterSet::PeakHoldTime,
      .defaultCode = 25,
      .codes = PeakHoldCodes,
      .values = ListPeakHoldValues,
      .unit = "sek",
      .control = Control::Bar,
      .object = "TrackBar2",
      .caption = TxtPeakHoldTime,
      .label = "Label8",
      .showsCode = true,
      .presentedAt = 14,
      .valueLabel = "Label2" },
    { .name = "ButtonLightOffFlag",
      .offset = 28,
      .member = &ParameterSet::ButtonLightOffFlag,
      .defaultCode = 0,
      .mask = ButtonLightMask,
      .onCode = ButtonLightMask,
      .control = Control::Switch,
      .object = "CheckBox2",
      .caption = TxtButtonLightOff,
      .coupling = Coupling::DevicePicture,
      .presentedAt = 6 },
    { .name = "EmergencyStopFlags",
      .offset = 28,
      .member = &ParameterSet::EmergencyStopFlags,
      .defaultCode = 28,
      .mask = EmergencyStopMask,
      .onCode = EmergencyStopMask,
      .control = Control::Switch,
      .object = "CheckBox3",
      .caption = TxtEmergencyStop,
      .anyBitChecks = true,
      .presentedAt = 7 },
    { .name = "SwitchLevel",
      .offset = 24,
      .member = &ParameterSet::SwitchLevel,
      .defaultCode = 5,
      .codes = SwitchLevelCodes,
      .values = ListPowerLevels,
      .control = Control::Bar,
      .object = "TrackBar3",
      .caption = TxtSwitchLevel,
      .label = "Label5",
      .coupling = Coupling::Standby,
      .showsCode = true,
      .presentedAt = 16,
      .valueLabel = "Label3" },
    { .name = "StandbyTime",
      .offset = 25,
      .member = &ParameterSet::StandbyTime,
      .defaultCode = 0,
      .codes = StandbyCodes,
      .values = ListStandbyTimes,
      .control = Control::List,
      .object = "ComboBox1",
      .caption = TxtStandbyAfter,
      .label = "Label4",
      .coupling = Coupling::Standby,
      .showsCode = true,
      .presentedAt = 15 },
    { .name = "TextRemainTime",
      .offset = 20,
      .member = &ParameterSet::TextRemainTime,
      .defaultCode = 25,
      .codes = TextRemainCodes,
      .values = ListTextRemain,
      .control = Control::List,
      .object = "ComboBox8",
      .caption = TxtTextRemainTime,
      .label = "Label12",
      .showsCode = true,
      .presentedAt = 9 },
    { .name = "ShowCountdown",
      .offset = 26,
      .member = &ParameterSet::ShowCountdown,
      .defaultCode = 0,
      .onCode = 1,
      .control = Control::Switch,
      .object = "CheckBox1",
      .caption = TxtShowCountdown,
      .presentedAt = 5 },
    { .name = "DebugLevel",
      .offset = 15,
      .member = &ParameterSet::DebugLevel,
      .defaultCode = 1,
      .names = DebugLevelNames,
      .items = DebugLevelNames,
      .control = Control::List,
      .object = "ComboBox2",
      .label = "StaticText3",
      .showsCode = true,
      .expert = true },
    { .name = "ExtraSetting1",
      .offset = 21,
      .member = &ParameterSet::ExtraSetting1,
      .defaultCode = 0 },
    { .name = "PowerOnState",
      .offset = 29,
      .member = &ParameterSet::PowerOnState,
      .defaultCode = 1,
      .values = ListPowerOnStates,
      .valueCount = 3,
      .control = Control::List,
      .object = "ComboBox4",
      .caption = TxtAfterPowerOn,
      .label = "Label6",
      .presentedAt = 3 },
    { .name = "SpeakerImpedance",
      .offset = 30,
      .member = &ParameterSet::SpeakerImpedance,
      .defaultCode = 8,
      .codes = ImpedanceCodes,
      .values = ListImpedances,
      .control = Control::List,
      .object = "ComboBox5",
      .caption = TxtImpedance,
      .label = "Label9b",
      .showsCode = true,
      .presentedAt = 10 },
    { .name = "ExtraSetting2",
      .offset = 31,
      .member = &ParameterSet::ExtraSetting2,
      .defaultCode = 1 },
    { .name = "RcOnOffCommand",
      .offset = 32,
      .member = &ParameterSet::RcOnOffCommand,
      .defaultCode = 12,
      .codes = Rc5CommandCodes,
      .values = ListRcCommandNames,
      .control = Control::List,
      .object = "ComboBox7",
      .caption = TxtOnOffButton,
      .label = "Label14",
      .showsCode = true,
      .presentedAt = 11 },
    { .name = "RcInfoCommand",
      .offset = 33,
      .member = &ParameterSet::RcInfoCommand,
      .defaultCode = 15,
      .codes = Rc5CommandCodes,
      .values = ListRcCommandNames,
      .control = Control::List,
      .object = "ComboBox9",
      .caption = TxtInfoButton,
      .label = "Label15",
      .showsCode = true,
      .presentedAt = 12 },
};

// The label beside the device picture that shows the code of the last edit.
inline constexpr const char *CodeLabel = "Label44";

// What the expert controls show and hide: the controls of the expert rows and their labels, the
// button of the expert mode (the last mode) and the code label.
inline constexpr auto ExpertObjects = [] {
    constexpr auto count = [] {
        std::size_t n = 1;
        for (const Parameter &row : Parameters)
            n += row.expert ? (row.label ? 2 : 1) : (row.control == Control::Modes ? 1 : 0);
        return n;
    }();
    std::array<const char *, count> objects{};
    auto next = objects.begin();
    for (const Parameter &row : Parameters) {
        if (row.expert) {
            *next++ = row.object;
            if (row.label)
                *next++ = row.label;
        } else if (row.control == Control::Modes) {
            *next++ = row.objects.back();
        }
    }
    *next = CodeLabel;
    return objects;
}();

// The row of a parameter.
constexpr const Parameter &parameter(quint8 ParameterSet::*member)
{
    for (const Parameter &row : Parameters) {
        if (row.member == member)
            return row;
    }
    throw "not a parameter"; // never reached for a member of the set; fails compilation
}

constexpr int offsetOf(quint8 ParameterSet::*member)
{
    return parameter(member).offset;
}

// How many values a parameter has: its code table's size, or its count of index codes.
constexpr int valueCount(const Parameter &row)
{
    if (!row.codes.empty())
        return int(row.codes.size());
    if (!row.items.empty())
        return int(row.items.size());
    return row.names.empty() ? row.valueCount : int(row.names.size());
}

// The position of a row in the table.
constexpr std::size_t indexOf(const Parameter &row)
{
    return std::size_t(&row - Parameters);
}

// The byte every saved image holds at an offset whatever the parameters are, or nothing for
// the header, the parameter bytes and the text field.
// Bytes between the header and the first parameter and between the last parameter and the text
// field are zero; every other byte is 0xFF.
constexpr std::optional<quint8> fixedByte(int offset)
{
    if (offset < HeaderSize
        || (offset >= TextFieldOffset && offset < TextFieldOffset + TextFieldSize))
        return std::nullopt;
    int first = TextFieldOffset;
    int last = 0;
    for (const Parameter &row : Parameters) {
        if (row.offset == offset)
            return std::nullopt;
        first = std::min(first, row.offset);
        last = std::max(last, row.offset);
    }
    const bool zero = offset < first || (offset > last && offset < TextFieldOffset);
    return zero ? quint8(0) : quint8(0xFF);
}

} // namespace dunex
