// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

namespace dunex::ui {

// What screen readers are told beyond Qt's own: a picture that takes the focus is a button
// with a Press action, and a bar with value texts (setValueText) reads them as its value.
void installAccessibility();

} // namespace dunex::ui
