// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/safefile.h"

#include <QString>
#include <QStringList>

namespace dunex {

// The command line as text before an application object exists (which would need a display for
// the editor), so that --help and --version answer without one. A name that is not UTF-8 stays
// recognisable as such, so that it is refused instead of becoming another name.
inline QStringList argumentList(int argc, char *argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << argumentText(argv[i]);
    return list;
}

} // namespace dunex
