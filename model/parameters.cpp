// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "model/parameters.h"

namespace dunex {

void ParameterSet::SetDefaults()
{
    for (const Parameter &row : Parameters)
        this->*row.member = row.defaultCode;
}

void EditorState::SetDefaults()
{
    params.SetDefaults();
    ConfigFileName = QString::fromLatin1(DefaultConfigFileName);
}

} // namespace dunex
