// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"
#include "console.h"

namespace dunex::ocf {

namespace {

class DefaultsCommand final : public Command
{
public:
    DefaultsCommand()
        : Command("defaults", "write the factory-default device file",
                  "Writes the factory-default device file to FILE, or to standard output (never to "
                  "a\n"
                  "terminal) when no FILE is named.",
                  { outputOption("FILE", false) }, {})
    {
    }

private:
    int run(const Invocation &call) const override
    {
        // Without -o the target is "-", standard output.
        const QString target = call.isSet("output") ? call.value("output") : QStringLiteral("-");
        // Checked before the image is built, so a refused terminal gets nothing written.
        if (const int refused = refuseBinaryOnTerminal(target))
            return refused;
        ParameterSet params;
        // SetDefaults fills the set, and FillSDdata turns it into the image that is written.
        params.SetDefaults();
        // A failed save is exit 1; the error text comes from writeOutput.
        if (const QString error = writeDeviceOutput(target, FillSDdata(params)); !error.isEmpty())
            return fail(ExitBadFile, error);
        return ExitOk;
    }
};

} // namespace

const Command &defaultsCommand()
{
    static const DefaultsCommand command;
    return command;
}

} // namespace dunex::ocf
