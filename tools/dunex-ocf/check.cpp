// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"
#include "console.h"
#include "editor.h"
#include "parameters.h"
#include "reading.h"

#include <algorithm>

namespace dunex::ocf {

namespace {

// Every value of a good image that the window would not show as the file holds it.
QStringList strictNotes(const QString &path, const DeviceImage &image)
{
    // Loads the image into a fresh Editor together with its path, so the window's own rules judge
    // the values. The notes from unnamedInReport come first.
    Editor editor;
    editor.load(image, path);
    QStringList notes = editor.unnamedInReport(image);
    const ParameterSet params = parametersOf(image);
    // Each parameter whose value no list names is then added, unless a note already starts with
    // "name:", so one value is never reported twice.
    for (const Parameter &p : parameters()) {
        const QString name = QLatin1String(p.name) + QLatin1Char(':');
        const bool noted = std::any_of(notes.begin(), notes.end(),
                                       [&name](const QString &n) { return n.startsWith(name); });
        // For a parameter named X holding code 9, the note reads "X: code 9 has no list item".
        if (!noted && !knownValueText(p, params.*p.member))
            notes << QStringLiteral("%1 code %2 has no list item").arg(name).arg(params.*p.member);
    }
    return notes;
}

class CheckCommand final : public Command
{
public:
    CheckCommand()
        : Command("check", "check the header of each file; one line per file",
                  "Checks the header of each file and prints one line per file: \"PATH: ok\" or "
                  "\"PATH: REASON\".",
                  { { .name = "strict",
                      .description = "Also fail a file holding a value that the window shows "
                                     "otherwise: a code that no list holds, or one the window's "
                                     "rules rewrite (named on standard error)." } },
                  { { "FILE", "Device files.", "file", true } })
    {
    }

private:
    // Every file is checked even after a failure; the exit code reports the failures only at the
    // end.
    int run(const Invocation &call) const override
    {
        const QStringList files = call.arguments();
        int bad = 0;
        for (const QString &path : files) {
            DeviceImage image;
            QString error;
            qint64 size = 0;
            // An unreadable file is reported on standard error through fail and counts as bad, but
            // the remaining files are still checked.
            if (!readInput(path, image, error, &size)) {
                // Results go to standard output, a file that cannot be read is an error.
                fail(ExitBadFile, error);
                ++bad;
                continue;
            }
            QString fault = headerFault(image);
            // Strict notes are gathered only for a file whose header is fine, so a bad header is
            // reported on its own.
            if (fault.isEmpty() && call.isSet("strict")) {
                const QStringList notes = strictNotes(path, image);
                for (const QString &note : notes)
                    err() << Program << ": " << displayPath(path) << ": " << note << Qt::endl;
                // Several notes collapse into one reason on the result line, while the notes
                // themselves go to standard error.
                if (!notes.isEmpty())
                    fault = notes.size() == 1
                            ? QStringLiteral("1 value differs from what the window shows")
                            : QStringLiteral("%1 values differ from what the window shows")
                                      .arg(notes.size());
            }
            out() << displayPath(path) << ": " << (fault.isEmpty() ? QStringLiteral("ok") : fault);
            // The device reads the first 512 bytes only; what follows never reaches it.
            if (size > DeviceImageSize)
                out() << " (" << size << " bytes; the device reads only the first "
                      << DeviceImageSize << ")";
            out() << Qt::endl;
            if (!fault.isEmpty())
                ++bad;
        }
        // For example, three files with one header fault end with "1 of 3 files failed the check"
        // and exit code ExitBadFile.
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
    // Built once, on the first call; every caller gets the same object.
    static const CheckCommand command;
    return command;
}

} // namespace dunex::ocf
