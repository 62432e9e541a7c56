// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"
#include "console.h"
#include "editor.h"
#include "parameters.h"
#include "reading.h"

#include <algorithm>
#include <map>

namespace dunex::ocf {

namespace {

// The place of a change within one edit, so that the result does not depend on the order of the
// assignments: the standby time first (it unlocks the switch level and the countdown, which then
// take their own values), the brightness last (switching the display off keeps the colour).
int editRank(const Parameter &p)
{
    if (p.coupling == Coupling::Standby && p.control == Control::List)
        return 0;
    return p.coupling == Coupling::Brightness ? 2 : 1;
}

// Writes one parameter into an image; a parameter that shares its byte keeps the other's bits.
void store(DeviceImage &image, const Parameter &p, quint8 code)
{
    quint8 &byte = image[std::size_t(p.offset)];
    byte = p.mask ? quint8((byte & ~p.mask) | (code & p.mask)) : code;
}

class SetCommand final : public Command
{
public:
    SetCommand()
        : Command("set", "change parameters as the editor's window would", nullptr,
                  { { .name = "raw",
                      .description = "A whole number is a code (0..255), also one that no list "
                                     "holds." },
                    { .name = "quiet",
                      .letter = "q",
                      .description = "Print no line for the changes." },
                    outputOption("FILE", false) },
                  { { "FILE", "A device file.", "file" },
                    { "NAME=VALUE", "The changes, made as one edit.", "NAME=VALUE", true } })
    {
    }

    QString description() const override
    {
        QString text = QStringLiteral(
                "Changes parameters of FILE in place (atomically) or writes the result to "
                "--output,\nand prints one line per parameter that changed; a change that follows "
                "from another\nnames its cause. NAME is a parameter name in any case; VALUE is a "
                "value text of any\nlanguage (Brightness=bright, Brightness=dunkel, "
                "StandbyTime=1h) or a\nnumber in the parameter's unit (PeakHoldTime=5 is 5.0 sek). "
                "With --raw a whole\nnumber is a code, also one that no list holds.\nThe changes "
                "are one edit by the window's rules, whatever their order; every other\nbyte of "
                "the file stays as it was.\n\nParameters and their values (English):\n");
        for (const Parameter &p : parameters()) {
            QStringList values;
            for (const Choice &c : choices(p))
                values << c.texts.first();
            text += QStringLiteral("  %1: %2\n")
                            .arg(QLatin1String(p.name),
                                 values.isEmpty() ? QStringLiteral("any code 0..255 (--raw)")
                                                  : values.join(QStringLiteral(", ")));
        }
        text.chop(1);
        return text;
    }

private:
    int run(const Invocation &call) const override
    {
        const QString path = call.arguments().first();
        const QString target = call.isSet("output") ? call.value("output") : path;
        if (const int refused = refuseBinaryOnTerminal(target))
            return refused;
        return change(path, call.arguments().mid(1), call.isSet("raw"), call.isSet("quiet"),
                      target);
    }

    static int change(const QString &path, const QStringList &assignments, bool raw, bool quiet,
                      const QString &target)
    {
        // Every argument is read before anything is loaded or written.
        struct Change
        {
            QString argument;
            const Parameter *parameter;
            Value value;
        };
        std::vector<Change> changes;
        for (const QString &argument : assignments) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            if (equals <= 0)
                return fail(ExitUsage, QStringLiteral("%1: expected NAME=VALUE").arg(argument));
            const QString name = argument.left(equals);
            const Parameter *p = findParameter(name);
            if (!p)
                return fail(ExitUsage,
                            QStringLiteral("%1: no parameter is named \"%2\" (\"%3 set --help\" "
                                           "lists them)")
                                    .arg(argument, name, Program));
            for (const Change &c : changes) {
                if (c.parameter == p)
                    return fail(ExitUsage,
                                QStringLiteral("%1: %2 is named twice")
                                        .arg(argument, QLatin1String(p->name)));
            }
            const Value value = parseValue(*p, argument.mid(equals + 1), raw);
            if (!value.error.isEmpty())
                return fail(ExitUsage, argument + QStringLiteral(": ") + value.error);
            changes.push_back({ argument, p, value });
        }
        std::stable_sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) {
            return editRank(*a.parameter) < editRank(*b.parameter);
        });

        DeviceImage image;
        QString error;
        if (!readDevice(path, image, error))
            return fail(ExitBadFile, error);
        ParameterSet stored;
        Filldata(image, stored);

        // The edit runs on the window's rules, from the file as the window shows it.
        Editor editor;
        editor.load(image, path);
        const ParameterSet shown = editor.params();
        std::map<const Parameter *, QString> causes; // a change nobody named: the one that made it
        for (const Change &c : changes) {
            const ParameterSet before = editor.params();
            if (const QString e = editor.apply(*c.parameter, c.value, raw); !e.isEmpty())
                return fail(ExitBadFile, c.argument + QStringLiteral(": ") + e);
            // A named value stands, also where the control already showed it (a partial bit set).
            editor.params().*c.parameter->member = c.value.code;
            for (const Parameter &p : parameters()) {
                if (&p != c.parameter && before.*p.member != editor.params().*p.member
                    && !causes.count(&p))
                    causes[&p] = QLatin1String(c.parameter->name);
            }
        }
        // The standby rule decides the switch level and the countdown whenever the standby time
        // or the switch level is edited: they are written as it decides, also where the window
        // already showed the file's value otherwise.
        std::vector<const Parameter *> decided;
        for (const Change &c : changes) {
            if (c.parameter->coupling != Coupling::Standby)
                continue;
            for (auto member : { &ParameterSet::SwitchLevel, &ParameterSet::ShowCountdown }) {
                const Parameter &p = parameter(member);
                decided.push_back(&p);
                if (editor.params().*member != stored.*member && !causes.count(&p))
                    causes[&p] = QLatin1String(c.parameter->name);
            }
            break;
        }
        for (const Change &c : changes)
            causes.erase(c.parameter);

        // Only what the edit changed reaches the file; everything else stays as it was.
        DeviceImage edited = image;
        for (const Parameter &p : parameters()) {
            const quint8 code = editor.params().*p.member;
            if (code != shown.*p.member
                || std::find(decided.begin(), decided.end(), &p) != decided.end())
                store(edited, p, code);
        }
        if (const QString e = writeDeviceOutput(target, edited); !e.isEmpty())
            return fail(ExitBadFile, e);

        if (!quiet) {
            // Beside a device file on standard output, the changes go to standard error.
            QTextStream &lines = target == QLatin1String("-") ? err() : out();
            ParameterSet written;
            Filldata(edited, written);
            for (const Parameter &p : parameters()) {
                const quint8 a = stored.*p.member, b = written.*p.member;
                if (a == b)
                    continue;
                lines << p.name << ": " << a << ' ' << valueText(p, a) << " -> " << b << ' '
                      << valueText(p, b);
                if (const auto cause = causes.find(&p); cause != causes.end())
                    lines << " (follows " << cause->second << ")";
                lines << Qt::endl;
            }
        }
        return ExitOk;
    }
};

} // namespace

const Command &setCommand()
{
    static const SetCommand command;
    return command;
}

} // namespace dunex::ocf
