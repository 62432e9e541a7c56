// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace dunex {

// The editor's command line: -h/--help and -V/--version print and end the program, --recover
// restores the newest kept unsaved changes, --compare OTHER opens the compare window with OTHER,
// any other argument is the device file to open, and "--" ends the options. Whatever follows the
// file name
// changes nothing.

// Called before the window system is set up, so that help and version work without a display.
// Returns the exit status when the program is done; nothing when it goes on. Qt's own options
// (-platform, -style, ...) are left for the application object to take out first.
std::optional<int> answerHelpOrVersion(int argc, char *argv[]);

struct EditorArguments
{
    std::optional<int> exitStatus; // set: wrong usage (reported on standard error), or help
    QString file; // empty: start with the factory defaults
    bool recover = false; // --recover: the newest kept unsaved changes are restored
    QString compare; // --compare OTHER: the file the compare window opens with at start
};

// The arguments left after the application object took out Qt's own options.
EditorArguments parseEditorArguments(const QStringList &arguments);

// Around the application object's construction: without a display it can reach (none named, or
// one that does not answer) the program ends with one line, "dunex: cannot open a display (…)",
// and exit status 1, instead of Qt's notes and abort.
void watchForUnreachableDisplay(bool watch);

} // namespace dunex
