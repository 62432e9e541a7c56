// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"
#include "console.h"
#include "reading.h"

namespace dunex::ocf {

namespace {

class CheckCommand final : public Command
{
public:
    CheckCommand()
        : Command("check", "check the header of each file; one line per file",
                  "Checks the header of each file and prints one line per file: \"PATH: ok\" or "
                  "\"PATH: REASON\".",
                  {}, { { "FILE", "Device files.", "file", true } })
    {
    }

private:
    int run(const Invocation &call) const override
    {
        const QStringList files = call.arguments();
        int bad = 0;
        for (const QString &path : files) {
            DeviceImage image;
            QString error;
            qint64 size = 0;
            if (!readInput(path, image, error, &size)) {
                // Results go to standard output, a file that cannot be read is an error.
                fail(ExitBadFile, error);
                ++bad;
                continue;
            }
            const QString fault = headerFault(image);
            out() << displayPath(path) << ": " << (fault.isEmpty() ? QStringLiteral("ok") : fault);
            // The device reads the first 512 bytes only; what follows never reaches it.
            if (size > DeviceImageSize)
                out() << " (" << size << " bytes; the device reads only the first "
                      << DeviceImageSize << ")";
            out() << Qt::endl;
            if (!fault.isEmpty())
                ++bad;
        }
        if (bad > 0)
            return fail(
                    ExitBadFile,
                    QStringLiteral("%1 of %2 files failed the check").arg(bad).arg(files.size()));
        return ExitOk;
    }
};

} // namespace

const Command &checkCommand()
{
    static const CheckCommand command;
    return command;
}

} // namespace dunex::ocf
