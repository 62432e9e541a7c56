// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "command.h"

#include "console.h"

#include <QCommandLineOption>

#include <limits>

namespace dunex::ocf {

namespace {

// The letter comes first, then the long name, both naming one option. If a value name is given,
// the option takes a value and the help shows that name; otherwise it is a switch.
QCommandLineOption toQt(const Option &o)
{
    QStringList names;
    if (o.letter)
        names << QLatin1String(o.letter);
    names << QLatin1String(o.name);
    return o.value
            ? QCommandLineOption(names, QString::fromUtf8(o.description), QLatin1String(o.value))
            : QCommandLineOption(names, QString::fromUtf8(o.description));
}

// "-o" when the option has a letter, else "--name".
QString shortest(const Option &o)
{
    if (o.letter)
        return QLatin1Char('-') + QLatin1String(o.letter);
    return QStringLiteral("--") + QLatin1String(o.name);
}

// "FILE", "FILE..." or "[COMMAND]".
QString syntax(const Argument &a)
{
    const QString name = QLatin1String(a.name) + (a.many ? QStringLiteral("...") : QString());
    return a.optional ? QLatin1Char('[') + name + QLatin1Char(']') : name;
}

// Numbers zero to four become words, with "no" for zero; larger numbers stay digits, so count(5)
// is "5".
QString count(int n)
{
    static const char *const words[] = { "no", "one", "two", "three", "four" };
    return n < int(std::size(words)) ? QLatin1String(words[n]) : QString::number(n);
}

} // namespace

int usageError(const QCommandLineParser &parser, const QString &message, const QString &helpFor)
{
    // The first line of Qt's help text is its usage line.
    const QString usage = parser.helpText().section(QLatin1Char('\n'), 0, 0);
    // Pending standard output is flushed first, so results already printed appear before the
    // message when both streams share a terminal.
    out().flush();
    err() << Program << ": " << message << '\n'
          << usage << '\n'
          << "Run '" << helpFor << " --help' for more." << Qt::endl;
    return ExitUsage;
}

int Invocation::misuse(const QString &message) const
{
    return usageError(m_parser, message, m_helpFor);
}

// Arguments come first, then each required option with its value name, as in "FILE -o OUT";
// options that are not required are left out.
QString Command::synopsis() const
{
    QStringList words;
    for (const Argument &a : m_arguments)
        words << syntax(a);
    for (const Option &o : m_options) {
        if (o.required)
            words << shortest(o) + QLatin1Char(' ') + QLatin1String(o.value);
    }
    return words.join(QLatin1Char(' '));
}

QString Command::countFault(qsizetype given) const
{
    // least counts the arguments that are not optional, and any argument marked many lifts the
    // upper bound. For example, a single many FILE argument gives least 1 and no limit, so zero
    // arguments fail.
    bool many = false;
    qsizetype least = 0;
    for (const Argument &a : m_arguments) {
        many = many || a.many;
        least += a.optional ? 0 : 1;
    }
    const qsizetype most =
            many ? std::numeric_limits<qsizetype>::max() : qsizetype(m_arguments.size());
    if (given >= least && given <= most)
        return {};
    if (most == 0)
        return QStringLiteral("%1 takes no arguments").arg(name());
    // The "at most" message applies only when a range exists and too many were given: one optional
    // argument with two given reads "takes at most one argument".
    if (least < most && given > most)
        return QStringLiteral("%1 takes at most %2 argument%3")
                .arg(name(), count(int(most)), most == 1 ? QString() : QStringLiteral("s"));

    // The arguments told by kind: "exactly two files", "a file and at least one NAME=VALUE".
    struct Group
    {
        QString noun;
        int count;
        bool many;
    };
    std::vector<Group> groups;
    // Consecutive arguments with the same noun merge into one group while the earlier one is not
    // many. The group takes the later argument's many flag, so FILE followed by FILE... becomes
    // "at least two files".
    for (const Argument &a : m_arguments) {
        if (!groups.empty() && groups.back().noun == QLatin1String(a.noun) && !groups.back().many) {
            ++groups.back().count;
            groups.back().many = a.many;
        } else {
            groups.push_back({ QLatin1String(a.noun), 1, a.many });
        }
    }
    QStringList parts;
    // A lone fixed group reads "exactly two files"; among several groups, a single item reads "a
    // file".
    for (const Group &g : groups) {
        const QString things = g.count == 1 ? g.noun : g.noun + QLatin1Char('s');
        if (g.many)
            parts << QStringLiteral("at least %1 %2").arg(count(g.count), things);
        else if (groups.size() == 1)
            parts << QStringLiteral("exactly %1 %2").arg(count(g.count), things);
        else
            parts << (g.count == 1 ? QStringLiteral("a ") + things
                                   : QStringLiteral("%1 %2").arg(count(g.count), things));
    }
    // The last part is joined with " and " and earlier parts with commas, as in "a file and at
    // least one NAME=VALUE".
    const QString last = parts.takeLast();
    const QString all = parts.isEmpty()
            ? last
            : parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("%1 needs %2").arg(name(), all);
}

int Command::execute(const QStringList &commandLine) const
{
    const QString helpFor = Program + QLatin1Char(' ') + name();
    QCommandLineParser parser;
    // -h and --help are added to every command before its own options.
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  QStringLiteral("Show this help and exit."));
    parser.addOption(help);
    for (const Option &o : m_options)
        parser.addOption(toQt(o));
    for (const Argument &a : m_arguments)
        parser.addPositionalArgument(QLatin1String(a.name), QString::fromUtf8(a.description),
                                     syntax(a));
    parser.setApplicationDescription(description());

    // parse treats the first element as the program's path; an unknown option makes it fail here.
    if (!parser.parse(commandLine))
        return usageError(parser, parser.errorText(), helpFor);
    // Help is answered before the argument count is checked, so --help works without the required
    // files.
    if (parser.isSet(help)) {
        out() << parser.helpText();
        out().flush();
        return ExitOk;
    }
    if (const QString fault = countFault(parser.positionalArguments().size()); !fault.isEmpty())
        return usageError(parser, fault, helpFor);
    for (const Option &o : m_options) {
        const QString name = QLatin1String(o.name);
        // A required option with an empty value is refused as if it were absent.
        if (o.required && parser.value(name).isEmpty())
            return usageError(parser,
                              QStringLiteral("%1 needs %2 %3")
                                      .arg(this->name(), shortest(o), QLatin1String(o.value)),
                              helpFor);
        // An option that takes a value but got an empty one, such as --output=, is refused.
        if (o.value && parser.isSet(name) && parser.value(name).isEmpty())
            return usageError(parser, QStringLiteral("--%1 needs a value").arg(name), helpFor);
    }
    // The Invocation keeps a reference to this local parser, so it is valid only while run
    // executes.
    return run(Invocation(parser, helpFor));
}

const Command *findCommand(const QString &name)
{
    // The comparison is exact and case-sensitive; the result is nullptr when no command has the
    // name.
    for (const Command *c : commands()) {
        if (c->name() == name)
            return c;
    }
    return nullptr;
}

} // namespace dunex::ocf
