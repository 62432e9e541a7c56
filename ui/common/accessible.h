// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <initializer_list>

class QButtonGroup;
class QLabel;
class QSlider;
class QWidget;

namespace dunex::ui {

// What screen readers are told beyond Qt's own: a picture that takes the focus is a button
// with a Press action, a link is a link with a Press action, a group is named by its own
// caption, and a bar with value texts (setValueText) reads them as its value. Return and Enter
// press a focused tool button as Space does.
void installAccessibility();

// Screen readers read a bar's value as the texts beside it ("60" "dB/sek"), not its position.
void setValueText(QSlider *bar, std::initializer_list<QLabel *> texts);

// Names a picture (a button for what pressing it does): an English text, read in the interface
// language when a screen reader asks (the program's messages in the context "Accessible"); its
// description likewise, when one is given.
void setSpokenName(QWidget *picture, const char *source, const char *description = nullptr);

// A picture that does something on a double click and takes no focus: a button whose Press
// action double-clicks it, for screen readers.
void pressDoubleClicks(QWidget *picture);

// A group of exclusive buttons as one stop of the keyboard: Tab reaches the checked button (the
// first one on show while none on show is checked), and the arrow keys check the next or
// previous button on show, round the group, as they move the focus.
void moveFocusByChecking(QButtonGroup *group);

} // namespace dunex::ui
