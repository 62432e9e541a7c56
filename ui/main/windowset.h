// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/parameterset.h"

#include <QStringList>

#include <memory>

namespace dunex::ui {

class TDunexBox;
class TInfoBox;
class TAboutBox;
class TPrintBox;

// The program's four windows, created once in a fixed order (the main window first) and kept
// until the end.
struct WindowSet
{
    EditorState state;
    std::unique_ptr<TDunexBox> DunexBox;
    std::unique_ptr<TInfoBox> InfoBox;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TPrintBox> PrintBox;

    // Creates the windows; the file named by the first argument after the program name is
    // loaded as the main window is first shown, which is the caller's step.
    explicit WindowSet(const QStringList &arguments = {});
    ~WindowSet();
};

} // namespace dunex::ui
