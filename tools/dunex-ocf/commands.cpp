// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"

namespace dunex::ocf {

// Each command is defined in its own file.
const Command &checkCommand();
const Command &showCommand();
const Command &setCommand();
const Command &diffCommand();
const Command &reportCommand();
const Command &defaultsCommand();
const Command &helpCommand();

std::span<const Command *const> commands()
{
    static const Command *const all[] = { &checkCommand(), &showCommand(),   &setCommand(),
                                          &diffCommand(),  &reportCommand(), &defaultsCommand(),
                                          &helpCommand() };
    return all;
}

} // namespace dunex::ocf
