// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

namespace dunex::ui {

// Printing and drawing SVG need Qt's print and SVG libraries, which the start-up does not: they
// live in two small plug-ins of the program, loaded when first needed. Installed, the plug-ins are
// in the program's private library folder (<libdir>/dunex, found from where the program is);
// elsewhere (the tests in the build tree) in a folder of the program's run path.
inline constexpr char PrintModule[] = "libdunex-print.so";
inline constexpr char SvgModule[] = "libdunex-svg.so";

// The plug-in object of a module, loading the module the first time; nullptr, with one warning
// that names the module and the reason, when it cannot be loaded.
QObject *moduleObject(const char *module);

// Warns once that a module does not offer an interface.
void warnModuleLacks(const char *module, const char *interfaceId);

// A module's interface: nullptr, warned about once, when the module cannot be loaded or is not
// the one the program expects (qobject_cast checks the interface's id, the loader Qt's version).
template<class Interface>
Interface *moduleInterface(const char *module)
{
    QObject *object = moduleObject(module);
    auto *found = qobject_cast<Interface *>(object);
    if (object && !found)
        warnModuleLacks(module, qobject_interface_iid<Interface *>());
    return found;
}

} // namespace dunex::ui
