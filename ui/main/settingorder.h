// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/parameters.h"
#include "model/parameterset.h"

#include <QString>

namespace dunex::ui {

// The settings in the order the main window shows them: display, level meter, energy, amplifier,
// remote control, the expert list and the language. The compare window lists them so, and a
// screen reader hears the changes so.
inline constexpr quint8 ParameterSet::*WindowOrder[] = {
    &ParameterSet::Brightness,         &ParameterSet::DisplayColor,
    &ParameterSet::TextRemainTime,     &ParameterSet::FallBackSpeed,
    &ParameterSet::PeakHoldTime,       &ParameterSet::SpeakerImpedance,
    &ParameterSet::StandbyTime,        &ParameterSet::SwitchLevel,
    &ParameterSet::ShowCountdown,      &ParameterSet::PowerOnState,
    &ParameterSet::ButtonLightOffFlag, &ParameterSet::AmpMode,
    &ParameterSet::EmergencyStopFlags, &ParameterSet::Rc5Address,
    &ParameterSet::RcOnOffCommand,     &ParameterSet::RcInfoCommand,
    &ParameterSet::DebugLevel,         &ParameterSet::Language,
};

// A setting's name in a language: its caption in the window; the mode group and the flags,
// which have none, by what they choose; a setting without a caption by its own name.
QString settingCaption(const Parameter &row, int language);

} // namespace dunex::ui
