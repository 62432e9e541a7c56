// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"

namespace dunex::ocf {

namespace {

// "help" and "help COMMAND" are answered by the program as --help is (main.cpp); what reaches
// this command is a name that no command has.
class HelpCommand final : public Command
{
public:
    HelpCommand()
        : Command("help", "show the program's help, or a command's",
                  "Shows the program's help, or the help of COMMAND as \"COMMAND --help\" does.",
                  {}, { { "COMMAND", "A command.", "command", false, true } })
    {
    }

private:
    int run(const Invocation &call) const override
    {
        return call.misuse(QStringLiteral("unknown command \"%1\"").arg(call.arguments().value(0)));
    }
};

} // namespace

const Command &helpCommand()
{
    static const HelpCommand command;
    return command;
}

} // namespace dunex::ocf
