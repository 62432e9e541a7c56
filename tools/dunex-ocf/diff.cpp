// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"
#include "console.h"
#include "parameters.h"
#include "reading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace dunex::ocf {

namespace {

class DiffCommand final : public Command
{
public:
    DiffCommand()
        : Command("diff", "list the parameters that differ between two files",
                  "Prints each parameter that differs, one line each (\"Brightness: 160 bright "
                  "-> 40 dark\").\nExit status: 0 equal, 1 different, 2 wrong usage or a file "
                  "that cannot be read.",
                  { JsonOption },
                  { { "A", "A device file.", "file" }, { "B", "Another device file.", "file" } })
    {
    }

private:
    int run(const Invocation &call) const override
    {
        const QString pathA = call.arguments().at(0), pathB = call.arguments().at(1);
        const bool json = call.isSet("json");
        DeviceImage a, b;
        QString error;
        // An unreadable file is exit 2, not 1, because 1 already means "different". The second
        // file is not read when the first fails, so error holds the text for the file that failed.
        if (!readDevice(pathA, a, error) || !readDevice(pathB, b, error))
            return fail(ExitUsage, error);
        const ParameterSet before = parametersOf(a), after = parametersOf(b);

        QJsonArray differences;
        bool differ = false;
        // Only the parameters listed by parameters() are compared, in that order, so the output
        // follows the parameter list.
        for (const Parameter &p : parameters()) {
            // p.member points to a field of ParameterSet, so the same field is read from both
            // sets.
            const quint8 codeA = before.*p.member, codeB = after.*p.member;
            if (codeA == codeB)
                continue;
            differ = true;
            if (json) {
                // Each side holds its raw code and its value text, or null when no text names the
                // code.
                const auto side = [&p](quint8 code) {
                    return QJsonObject{ { QStringLiteral("code"), int(code) },
                                        { QStringLiteral("value"), jsonValue(p, code) } };
                };
                differences.append(
                        QJsonObject{ { QStringLiteral("name"), QString::fromLatin1(p.name) },
                                     { QStringLiteral("a"), side(codeA) },
                                     { QStringLiteral("b"), side(codeB) } });
            } else {
                // Text mode prints as it goes, one changeText line each, such as "Brightness: 160
                // bright -> 40 dark".
                out() << changeText(p, codeA, codeB) << Qt::endl;
            }
        }
        // JSON is printed once, after the loop; with nothing different it has "equal" true and an
        // empty "differences" array.
        if (json) {
            const QJsonObject document{ { QStringLiteral("a"), pathA },
                                        { QStringLiteral("b"), pathB },
                                        { QStringLiteral("equal"), !differ },
                                        { QStringLiteral("differences"), differences } };
            out() << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
        }
        out().flush();
        return differ ? 1 : 0;
    }
};

} // namespace

const Command &diffCommand()
{
    static const DiffCommand command;
    return command;
}

} // namespace dunex::ocf
