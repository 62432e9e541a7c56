// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace dunex::ui {

// Puts every text on screen into one language (0 English, 1 German, 2 French, 3 Spanish): the
// program's own messages beyond the text catalogue and Qt's dialogs (file, print, message box)
// through Qt's translations. Runs with every language switch of the main window.
void setInterfaceLanguage(int language);

// The language set last.
int interfaceLanguage();

// The program's own message for an English source text in a language; the source text itself
// when the program has no translation (for tests).
QString programMessage(const char *context, const char *source, int language);

} // namespace dunex::ui
