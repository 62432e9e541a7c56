// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/main/settingorder.h"

#include "text/catalogue.h"

namespace dunex::ui {

// Modes and Flags are tested before the caption, so they always get these two texts; a row whose
// caption is TxtNone falls back to its Latin-1 name.
QString settingCaption(const Parameter &row, int language)
{
    if (row.control == Control::Modes)
        return text(TxtCompareMode, language);
    if (row.control == Control::Flags)
        return text(TxtCompareLanguage, language);
    if (row.caption == TxtNone)
        return QString::fromLatin1(row.name);
    return text(row.caption, language);
}

} // namespace dunex::ui
