// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

namespace dunex::ui {

// Printing and drawing SVG need Qt's print and SVG libraries, which the start-up does not: they
// live in two small modules of the program, loaded when first needed. Installed, the modules are
// in the program's private library folder (<libdir>/dunex, found from where the program is);
// elsewhere (the tests in the build tree) the dynamic loader's own search finds them.
inline constexpr char PrintModule[] = "libdunex-print.so";
inline constexpr char SvgModule[] = "libdunex-svg.so";

// The address of a function of a module, loading the module the first time; nullptr, with a
// warning that names the module and the reason, when it cannot be loaded.
void *moduleFunction(const char *module, const char *function);

} // namespace dunex::ui
