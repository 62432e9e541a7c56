// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"
#include "console.h"
#include "parameters.h"
#include "reading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace dunex::ocf {

namespace {

class ShowCommand final : public Command
{
public:
    ShowCommand()
        : Command("show", "list the header and every parameter with its value",
                  "Prints the header and every parameter: name, code and English value.",
                  { JsonOption }, { { "FILE", "A device file.", "file" } })
    {
    }

private:
    // readInput is used here, not readDevice, so a file with a bad header is still listed in full.
    // Only after the listing is the fault reported, with ExitBadFile.
    int run(const Invocation &call) const override
    {
        const QString path = call.arguments().first();
        DeviceImage image;
        QString error;
        if (!readInput(path, image, error))
            return fail(ExitBadFile, error);
        // parametersOf unpacks even when the magic byte is wrong, so the values of a faulty file
        // are shown too.
        const ParameterSet params = parametersOf(image);
        const QString fault = headerFault(image);
        if (call.isSet("json"))
            printJson(path, image, params, fault);
        else
            printText(path, image, params);
        // The listing is flushed first, so it comes before the fault message on the other stream.
        out().flush();
        if (!fault.isEmpty())
            return fail(ExitBadFile, displayPath(path) + QStringLiteral(": ") + fault);
        return ExitOk;
    }

    static void printJson(const QString &path, const DeviceImage &image, const ParameterSet &params,
                          const QString &fault)
    {
        // Each entry holds the name, the code as an int, and the value text, which jsonValue makes
        // null for a code no value has.
        QJsonArray list;
        for (const Parameter &p : parameters()) {
            const quint8 code = params.*p.member;
            list.append(QJsonObject{ { QStringLiteral("name"), QString::fromLatin1(p.name) },
                                     { QStringLiteral("code"), int(code) },
                                     { QStringLiteral("value"), jsonValue(p, code) } });
        }
        const QJsonObject header{
            { QStringLiteral("magic"), int(image[0]) },
            { QStringLiteral("device"), int(image[1]) },
            { QStringLiteral("version"), int(image[2]) },
            { QStringLiteral("verdict"), fault.isEmpty() ? QStringLiteral("ok") : fault },
        };
        const QJsonObject document{ { QStringLiteral("file"), path },
                                    { QStringLiteral("header"), header },
                                    { QStringLiteral("parameters"), list } };
        out() << QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
    }

    static void printText(const QString &path, const DeviceImage &image, const ParameterSet &params)
    {
        // The name column is the longest parameter name plus two spaces; a longest name of 12
        // characters gives a width of 14. Codes are right-justified in 3 characters.
        int width = 0;
        for (const Parameter &p : parameters())
            width = std::max(width, int(qstrlen(p.name)));
        width += 2;
        const auto line = [width](const QString &name, const QString &code, const QString &value) {
            out() << name.leftJustified(width) << code.rightJustified(3);
            // The Device and Version lines have no value text, so they end after the code.
            if (!value.isEmpty())
                out() << "  " << value;
            out() << Qt::endl;
        };
        out() << QStringLiteral("File").leftJustified(width) << displayPath(path) << Qt::endl;
        // The magic is also shown as two upper-case hex digits, so 10 prints as "0x0A".
        line(QStringLiteral("Magic"), QString::number(image[0]),
             QStringLiteral("0x")
                     + QString::number(image[0], 16).toUpper().rightJustified(2, QLatin1Char('0')));
        line(QStringLiteral("Device"), QString::number(image[1]), QString());
        line(QStringLiteral("Version"), QString::number(image[2]), QString());
        out() << Qt::endl;
        for (const Parameter &p : parameters()) {
            const quint8 code = params.*p.member;
            // valueText prints "unknown code N" for a code that no value has.
            line(QString::fromLatin1(p.name), QString::number(code), valueText(p, code));
        }
    }
};

} // namespace

const Command &showCommand()
{
    // One instance, built on the first call.
    static const ShowCommand command;
    return command;
}

} // namespace dunex::ocf
