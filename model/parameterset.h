// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace dunex {

// The twenty one-byte device parameters. Nothing here range-checks a value: a loaded file is
// taken over byte for byte and stays so until a control rewrites it.
struct ParameterSet
{
    quint8 AmpMode = 0;
    quint8 Language = 0;
    quint8 Rc5Address = 0;
    quint8 DisplayColor = 0;
    quint8 Brightness = 0;
    quint8 FallBackSpeed = 0;
    quint8 PeakHoldTime = 0;
    quint8 ButtonLightOffFlag = 0;
    quint8 EmergencyStopFlags = 0;
    quint8 SwitchLevel = 0;
    quint8 StandbyTime = 0;
    quint8 TextRemainTime = 0;
    quint8 ShowCountdown = 0;
    quint8 DebugLevel = 0;
    quint8 ExtraSetting1 = 0;
    quint8 PowerOnState = 0;
    quint8 SpeakerImpedance = 0;
    quint8 ExtraSetting2 = 0;
    quint8 RcOnOffCommand = 0;
    quint8 RcInfoCommand = 0;

    bool operator==(const ParameterSet &) const = default;

    // The factory defaults (the parameter table's default codes).
    void SetDefaults();
};

inline constexpr auto DefaultConfigFileName = "Dunex.ocf";

// Code tables: position i of a table stands for item index or track-bar position i of the
// parameter's control.
inline constexpr std::array<quint8, 4> BrightnessCodes{ 0, 40, 80, 160 };
inline constexpr std::array<quint8, 5> FallBackCodes{ 32, 15, 10, 7, 6 };
inline constexpr std::array<quint8, 11> PeakHoldCodes{ 0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50 };
inline constexpr std::array<quint8, 5> ImpedanceCodes{ 2, 4, 6, 8, 16 };
inline constexpr std::array<quint8, 8> StandbyCodes{ 0, 72, 48, 24, 12, 6, 3, 1 };
inline constexpr std::array<quint8, 7> SwitchLevelCodes{ 5, 20, 35, 50, 65, 80, 95 };
inline constexpr std::array<quint8, 3> TextRemainCodes{ 5, 25, 50 };
// The operating modes in the order of the mode buttons and of the mode names.
inline constexpr std::array<quint8, 7> ModeCodes{ 1, 6, 2, 3, 4, 5, 0 };
inline constexpr std::array<quint8, 43> Rc5CommandCodes{
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,  17,  32,  33,  34, 35,
    44, 46, 48, 50, 52, 53, 54, 55, 79, 80, 81, 82, 83, 85, 86, 87, 107, 108, 109, 110, 255
};

// Position of a code in its table, or nothing when no entry equals it.
std::optional<int> positionOfCode(std::span<const quint8> table, quint8 code);

// The code at a position, read safely: a position outside the table yields nothing.
std::optional<quint8> codeAt(std::span<const quint8> table, int position);

// The item of the mode names for an AmpMode code, or -1 for a code without a mode.
int modeTextIndex(int ampMode);

// Everything the editor remembers while it runs: owned once by the application and reached by
// every window.
struct EditorState
{
    ParameterSet params;
    QString ConfigFileName;

    // Parameter defaults and the default file name.
    void SetDefaults();
};

} // namespace dunex
