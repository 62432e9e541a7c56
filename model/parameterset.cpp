// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "model/parameterset.h"

#include <algorithm>

namespace dunex {

std::optional<int> positionOfCode(std::span<const quint8> table, quint8 code)
{
    // A linear search; the first matching position wins, and an empty table always yields nothing.
    const auto it = std::find(table.begin(), table.end(), code);
    if (it == table.end())
        return std::nullopt;
    return int(it - table.begin());
}

std::optional<quint8> codeAt(std::span<const quint8> table, int position)
{
    // Checked before indexing, so a negative or past-the-end position never reads outside the
    // table.
    if (position < 0 || position >= int(table.size()))
        return std::nullopt;
    return table[std::size_t(position)];
}

int modeTextIndex(int ampMode)
{
    // Without this check the cast would wrap, e.g. 257 becoming 1 and wrongly finding position 0.
    if (ampMode < 0 || ampMode > 255)
        return -1;
    // For example, code 6 gives 1 and code 7 gives -1.
    return positionOfCode(ModeCodes, quint8(ampMode)).value_or(-1);
}

} // namespace dunex
