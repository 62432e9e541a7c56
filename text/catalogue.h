// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "text/languages.h"

#include <QString>

namespace dunex {

// Rows: one text per language (0 English, 1 German, 2 French, 3 Spanish).
enum Txt : int {
    TxtNone = -1,
    TxtFileFaulty,
    TxtWrongDeviceFile,
    TxtWrongVersion,
    TxtEnergy,
    TxtDisplay,
    TxtRemoteControl,
    TxtBrightness,
    TxtColor,
    TxtTextRemainTime,
    TxtStandbyAfter,
    TxtAfterDeviceOff,
    TxtIfDysfunction,
    TxtEmergencyStop,
    TxtAfterPowerOn,
    TxtRc5Code,
    TxtLoad,
    TxtSave,
    TxtPrint,
    TxtCancel,
    TxtButtonLightOff,
    TxtShowCountdown,
    TxtFallBackSpeed,
    TxtPeakHoldTime,
    TxtVuIndicator,
    TxtAmplifier,
    TxtSpeaker,
    TxtImpedance,
    TxtOnOffButton,
    TxtInfoButton,
    TxtSwitchLevel,
    TxtConfiguration,
    TxtYes,
    TxtNo,
    // This program's additions beside the device's texts: the window menu.
    TxtMenuUndo,
    TxtMenuRedo,
    TxtMenuFactorySettings,
    TxtMenuOpen,
    TxtMenuSave,
    TxtMenuPrint,
    TxtMenuPowerTable,
    TxtMenuColourScheme,
    TxtMenuExpertControls,
    TxtMenuAbout,
    // Unsaved edits kept: the window menu's item and the message when they are gone.
    TxtMenuRestoreKept,
    TxtKeptGone,
    // Recent files, saving back and comparing with another file.
    TxtMenuSaveAs,
    TxtMenuOpenRecent,
    TxtRecentNone,
    TxtRecentGone,
    TxtMenuCompareFile,
    TxtMenuCompareSaved,
    TxtCompareTitle,
    TxtCompareSetting,
    TxtCompareThisWindow,
    TxtCompareTake,
    TxtCompareTakeAll,
    TxtCompareClose,
    TxtCompareNone,
    TxtCompareOne,
    TxtCompareMany,
    TxtCompareDiffers,
    TxtCompareMode,
    TxtCompareLanguage,
    // What a screen reader is told of a change the window made by itself.
    TxtSayUndo,
    TxtSayRedo,
    TxtSayFactorySettings,
    TxtSayLanguage,
    TxtSayExpertShown,
    TxtSayExpertHidden,
    TxtSayChecked,
    TxtSayUnchecked,
    TxtCount
};

// Language lists (stored language-major) and fixed lists (the same in every language).
enum List : int {
    ListNone = -1,
    ListStandbyTimes,
    ListPowerOnStates,
    ListBrightness,
    ListTextRemain,
    ListColorNames,
    ListModeNames,
    ListFallBackValues,
    ListPeakHoldValues,
    ListImpedances,
    ListPowerLevels,
    ListRcCommandNames,
    ListCount
};

// Lookups are total. A language the program does not have reads English; a key or an index outside
// its table yields an empty text.
QString text(Txt key, int language);
QString listItem(List key, int language, int index);
int listCount(List key);

QString ProgramTitle();
QString ProgramVersion();

} // namespace dunex
