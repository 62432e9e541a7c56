// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"
#include "console.h"
#include "editor.h"
#include "parameters.h"
#include "reading.h"

#include <vector>

namespace dunex::ocf {

namespace {

// Whether the window offers a value only among its hidden controls, so that set takes it with
// --raw alone.
bool needsRaw(const Parameter &p, quint8 code)
{
    // Tried with a standby time, so that the controls it disables are in use.
    const Parameter *standby = findParameter(QStringLiteral("StandbyTime"));
    // The test editor starts from a default parameter set packed into an image, with no path, so
    // the file being set plays no part in the answer.
    ParameterSet params;
    params.SetDefaults();
    Editor editor;
    editor.load(FillSDdata(params), QString());
    // The standby setting comes first and the tested value second; both are applied as one edit
    // without raw.
    const Setting settings[] = {
        { standby, parseValue(*standby, QStringLiteral("1h"), false).code }, { &p, code }
    };
    // refused is the index of a refused setting or negative, so a refusal of either setting
    // counts.
    return editor.applySettings(settings, false).refused >= 0;
}

class SetCommand final : public Command
{
public:
    // The long description is nullptr because description() below builds it, listing every value.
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

    // For each parameter the help lists the first text of every choice, marked "(--raw)" where
    // needsRaw refuses it. needsRaw builds a fresh editor for every choice, so the help costs one
    // edit per listed value.
    QString description() const override
    {
        QString text = QStringLiteral(
                "Changes parameters of FILE in place (atomically) or writes the result to "
                "--output,\nand prints one line per parameter that changed; a change that follows "
                "from another\nnames its cause. A FILE that the changes leave as it is stays "
                "untouched (\"FILE: nothing\nchanged\"). NAME is a parameter name in any case; "
                "VALUE is a value text of any\nlanguage in any case (Brightness=bright, "
                "Brightness=dunkel, StandbyTime=1h), a\nnumber in the parameter's unit with a "
                "decimal point or comma (PeakHoldTime=5 is\n5.0 sek, SwitchLevel=0.1mWatt), for a "
                "Yes/No parameter also 1/0, on/off, true/false,\nand for Language also its code, "
                "own name or English name (de, deutsch, German).\nWith --raw a whole number is a "
                "code, also one that no list holds, and a value that\nthe window only offers "
                "among its hidden controls is taken.\nThe changes are one edit by the window's "
                "rules, whatever their order; every other\nbyte of the file stays as it "
                "was.\n\nParameters and their values (English):\n");
        for (const Parameter &p : parameters()) {
            QStringList values;
            for (const Choice &c : choices(p)) {
                // An address is named by its number and its device.
                QString shown =
                        p.names.empty() && !p.items.empty() ? c.texts.value(1) : c.texts.first();
                // texts.value(1) gives an empty text for a choice with fewer than two texts.
                if (needsRaw(p, c.code))
                    shown += QStringLiteral(" (--raw)");
                values << shown;
            }
            // A parameter with no choices takes any code, and that is possible only with --raw.
            text += QStringLiteral("  %1: %2\n")
                            .arg(QLatin1String(p.name),
                                 values.isEmpty() ? QStringLiteral("any code 0..255 (--raw)")
                                                  : values.join(QStringLiteral(", ")));
        }
        // Removes the newline after the last parameter line.
        text.chop(1);
        return text;
    }

private:
    int run(const Invocation &call) const override
    {
        const QString path = call.arguments().first();
        // Without --output the result replaces FILE itself.
        const QString target = call.isSet("output") ? call.value("output") : path;
        // A nonzero result is the exit code to return when the target is a terminal.
        if (const int refused = refuseBinaryOnTerminal(target))
            return refused;
        const bool raw = call.isSet("raw");

        // Every argument is read before anything is loaded or written.
        const QStringList assignments = call.arguments().mid(1);
        std::vector<Setting> settings;
        for (const QString &argument : assignments) {
            // The "<= 0" test refuses both a missing '=' (-1) and an empty name ("=5" gives 0).
            // For "Brightness=bright", equals is 10, so the name is "Brightness" and the value is
            // "bright".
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
            // Names are compared by Parameter pointer, so two spellings that findParameter maps to
            // the same parameter, such as "brightness" and "Brightness", count as named twice.
            for (const Setting &s : settings) {
                if (s.row == p)
                    return fail(ExitUsage,
                                QStringLiteral("%1: %2 is named twice")
                                        .arg(argument, QLatin1String(p->name)));
            }
            const Value value = parseValue(*p, argument.mid(equals + 1), raw);
            if (!value.error.isEmpty())
                return fail(ExitUsage, argument + QStringLiteral(": ") + value.error);
            // One setting per assignment, in argument order, so an index into settings is also an
            // index into assignments.
            settings.push_back({ p, value.code });
        }

        // The file is read only after every argument has passed, so a bad argument leaves it
        // unread and unwritten.
        DeviceImage image;
        QString error;
        if (!readDevice(path, image, error))
            return fail(ExitBadFile, error);

        // One edit by the window's rules, on the file as the window shows it.
        Editor editor;
        editor.load(image, path);
        // With raw, applySettings is also told to accept codes that the window offers only among
        // its hidden controls.
        const EditOutcome outcome = editor.applySettings(settings, raw);
        if (outcome.refused >= 0)
            return fail(ExitBadFile,
                        assignments.at(outcome.refused)
                                + QStringLiteral(": the window does not allow this change now (its "
                                                 "control is disabled); --raw writes the code "
                                                 "anyway"));

        // Only what the edit wrote reaches the file; every other byte stays as it was.
        const DeviceImage written = EditorModel::written(image, outcome);
        // A file that would get its own bytes back is not touched: its inode and time stay.
        if (written == image && target == path && path != QLatin1String("-")) {
            // The skip above applies only to an in-place edit of a named file; --output or "-" is
            // always written, even when nothing changed.
            if (!call.isSet("quiet"))
                out() << displayPath(path) << ": nothing changed" << Qt::endl;
            return ExitOk;
        }
        // An empty text means the write succeeded; otherwise it is the message.
        if (const QString e = writeDeviceOutput(target, written); !e.isEmpty())
            return fail(ExitBadFile, e);

        if (!call.isSet("quiet")) {
            // Beside a device file on standard output, the changes go to standard error.
            QTextStream &lines = target == QLatin1String("-") ? err() : out();
            // Both images are unpacked with parametersOf. A change the outcome lists whose stored
            // code ends up the same is skipped, so only real differences are printed.
            const ParameterSet a = parametersOf(image), b = parametersOf(written);
            for (const SettingChange &c : outcome.changes) {
                const Parameter &p = *c.row;
                // p.member points at this parameter's field in ParameterSet, so one loop covers
                // every parameter.
                if (a.*p.member == b.*p.member)
                    continue;
                lines << changeText(p, a.*p.member, b.*p.member);
                // cause is the parameter whose change led to this one; it is printed as "(follows
                // Name)".
                if (c.cause)
                    lines << " (follows " << c.cause->name << ")";
                lines << Qt::endl;
            }
        }
        return ExitOk;
    }
};

} // namespace

const Command &setCommand()
{
    // One instance, built on the first call.
    static const SetCommand command;
    return command;
}

} // namespace dunex::ocf
