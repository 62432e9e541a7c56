// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// The languages of the interface, in the order of the codes the device file stores. Every list,
// check and command that knows languages reads them here; the catalogue holds one text per row
// of this table.

#include <QLocale>

#include <array>
#include <iterator>

namespace dunex {

struct LanguageRow
{
    const char *code; // ISO 639-1
    const char *ownName; // the flag's hint: the language as it names itself
    const char *englishName;
    const char *flag; // the flag picture of the main window that switches to it
    const char *flagPicture;
    const char *qtCatalogue; // Qt's own texts; nullptr: Qt speaks it without one
    QLocale::Language locale;
    QLocale::Territory territory;
};

inline constexpr LanguageRow Languages[] = {
    { "en", "english", "English", "ImageGB", ":/img/flag_gb.svg", nullptr, QLocale::English,
      QLocale::UnitedKingdom },
    { "de", "deutsch", "German", "ImageDE", ":/img/flag_de.svg", "qtbase_de", QLocale::German,
      QLocale::Germany },
    { "fr", "français", "French", "ImageFR", ":/img/flag_fr.svg", "qtbase_fr", QLocale::French,
      QLocale::France },
    { "es", "español", "Spanish", "ImageES", ":/img/flag_es.svg", "qtbase_es", QLocale::Spanish,
      QLocale::Spain },
};

inline constexpr int LanguageCount = int(std::size(Languages));

constexpr bool isLanguage(int language)
{
    return language >= 0 && language < LanguageCount;
}

// One field of every language, in the order of the table.
template<auto Field>
constexpr auto languageColumn()
{
    std::array<const char *, LanguageCount> column{};
    for (int i = 0; i < LanguageCount; ++i)
        column[std::size_t(i)] = Languages[i].*Field;
    return column;
}

} // namespace dunex
