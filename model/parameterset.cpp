#include "model/parameterset.h"

#include <algorithm>

namespace dunex {

void ParameterSet::SetDefaults()
{
    DebugLevel = 1;
    Language = 1;
    Rc5Address = 19;
    Brightness = 160;
    DisplayColor = 1;
    TextRemainTime = 25;
    ExtraSetting1 = 0;
    FallBackSpeed = 10;
    PeakHoldTime = 25;
    ButtonLightOffFlag = 0;
    EmergencyStopFlags = 28;
    SwitchLevel = 5;
    StandbyTime = 0;
    ShowCountdown = 0;
    PowerOnState = 1;
    AmpMode = 1;
    SpeakerImpedance = 8;
    ExtraSetting2 = 1;
    RcOnOffCommand = 12;
    RcInfoCommand = 15;
}

void EditorState::SetDefaults()
{
    params.SetDefaults();
    ConfigFileName = QString::fromLatin1(DefaultConfigFileName);
}

std::optional<int> positionOfCode(std::span<const quint8> table, quint8 code)
{
    const auto it = std::find(table.begin(), table.end(), code);
    if (it == table.end())
        return std::nullopt;
    return int(it - table.begin());
}

std::optional<quint8> codeAt(std::span<const quint8> table, int position)
{
    if (position < 0 || position >= int(table.size()))
        return std::nullopt;
    return table[std::size_t(position)];
}

} // namespace dunex
