// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/parameterset.h"
#include "text/catalogue.h"

#include <QtGlobal>

#include <algorithm>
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
inline constexpr int Rc5AddressCount = 32;

// One parameter of the device: everything the device file, the defaults, the companion and the
// catalogue know about it.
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
    const char *unit = nullptr; // after the value text
};

// Every parameter, in the order of the parameter set. Adding a parameter is one row here.
inline constexpr Parameter Parameters[] = {
    { "AmpMode", 48, &ParameterSet::AmpMode, 1, ModeCodes, ListModeNames },
    { "Language",
      16,
      &ParameterSet::Language,
      1,
      {},
      ListNone,
      LanguageCount,
      0,
      0,
      LanguageNames },
    { "Rc5Address", 17, &ParameterSet::Rc5Address, 19, {}, ListNone, Rc5AddressCount },
    { "DisplayColor", 19, &ParameterSet::DisplayColor, 1, {}, ListColorNames, 14 },
    { "Brightness", 18, &ParameterSet::Brightness, 160, BrightnessCodes, ListBrightness },
    { "FallBackSpeed",
      22,
      &ParameterSet::FallBackSpeed,
      10,
      FallBackCodes,
      ListFallBackValues,
      0,
      0,
      0,
      {},
      "dB/sek" },
    { "PeakHoldTime",
      23,
      &ParameterSet::PeakHoldTime,
      25,
      PeakHoldCodes,
      ListPeakHoldValues,
      0,
      0,
      0,
      {},
      "sek" },
    { "ButtonLightOffFlag",
      28,
      &ParameterSet::ButtonLightOffFlag,
      0,
      {},
      ListNone,
      0,
      ButtonLightMask,
      ButtonLightMask },
    { "EmergencyStopFlags",
      28,
      &ParameterSet::EmergencyStopFlags,
      28,
      {},
      ListNone,
      0,
      EmergencyStopMask,
      EmergencyStopMask },
    { "SwitchLevel", 24, &ParameterSet::SwitchLevel, 5, SwitchLevelCodes, ListPowerLevels },
    { "StandbyTime", 25, &ParameterSet::StandbyTime, 0, StandbyCodes, ListStandbyTimes },
    { "TextRemainTime", 20, &ParameterSet::TextRemainTime, 25, TextRemainCodes, ListTextRemain },
    { "ShowCountdown", 26, &ParameterSet::ShowCountdown, 0, {}, ListNone, 0, 0, 1 },
    { "DebugLevel", 15, &ParameterSet::DebugLevel, 1, {}, ListNone, 0, 0, 0, DebugLevelNames },
    { "ExtraSetting1", 21, &ParameterSet::ExtraSetting1, 0 },
    { "PowerOnState", 29, &ParameterSet::PowerOnState, 1, {}, ListPowerOnStates, 3 },
    { "SpeakerImpedance", 30, &ParameterSet::SpeakerImpedance, 8, ImpedanceCodes, ListImpedances },
    { "ExtraSetting2", 31, &ParameterSet::ExtraSetting2, 1 },
    { "RcOnOffCommand", 32, &ParameterSet::RcOnOffCommand, 12, Rc5CommandCodes,
      ListRcCommandNames },
    { "RcInfoCommand", 33, &ParameterSet::RcInfoCommand, 15, Rc5CommandCodes, ListRcCommandNames },
};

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
    return row.codes.empty() ? row.valueCount : int(row.codes.size());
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
