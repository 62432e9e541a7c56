// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace dunex {

// The editor's command line: -h/--help and -V/--version print and end the program, any other
// argument is the device file to open, and "--" ends the options. Whatever follows the file name
// changes nothing.

// Called before the window system is set up, so that help and version work without a display.
// Returns the exit status when the program is done; nothing when it goes on. Qt's own options
// (-platform, -style, ...) are left for the application object to take out first.
std::optional<int> answerHelpOrVersion(int argc, char *argv[]);

struct EditorArguments
{
    std::optional<int> exitStatus; // set: wrong usage (reported on standard error), or help
    QString file; // empty: start with the factory defaults
};

// The arguments left after the application object took out Qt's own options.
EditorArguments parseEditorArguments(const QStringList &arguments);

// Without a window system the window cannot open: one line on standard error and the exit status,
// instead of Qt's abort. Nothing when a display may be there.
std::optional<int> refuseWithoutDisplay(int argc, char *argv[]);

// Around the application object's construction: a display that is named but cannot be reached
// ends the program with one line, "dunex: cannot open a display (NAME)", and exit status 1.
void watchForUnreachableDisplay(bool watch);

} // namespace dunex
