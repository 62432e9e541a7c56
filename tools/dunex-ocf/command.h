// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// A command of the companion: its name, what it does, its options and arguments, and what it
// runs. The one parser reads a command line against this description, answers --help and refuses
// what does not fit before the command runs.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <span>
#include <utility>
#include <vector>

namespace dunex::ocf {

struct Option
{
    const char *name; // the long name
    const char *letter = nullptr; // the short name, if any
    const char *description = nullptr;
    const char *value = nullptr; // the name of its value in the help; none: a switch
    bool required = false; // a command line without it is wrong usage
};

// The options that several commands take.
inline constexpr Option JsonOption{ .name = "json", .description = "Print one JSON object." };
constexpr Option outputOption(const char *value, bool required)
{
    return { .name = "output",
             .letter = "o",
             .description = "The file to write; - is standard output.",
             .value = value,
             .required = required };
}

struct Argument
{
    const char *name; // as the usage line shows it
    const char *description;
    const char *noun; // what it is, in an error message: "file"
    bool many = false; // one or more
    bool optional = false; // none or one
};

// A command line that fits its command: what the command reads of it.
class Invocation
{
public:
    Invocation(const QCommandLineParser &parser, const QString &helpFor)
        : m_parser(parser), m_helpFor(helpFor)
    {
    }

    QStringList arguments() const { return m_parser.positionalArguments(); }
    bool isSet(const char *option) const { return m_parser.isSet(QLatin1String(option)); }
    QString value(const char *option) const { return m_parser.value(QLatin1String(option)); }

    // Wrong usage found by the command itself: the message, the usage line, exit code 2.
    int misuse(const QString &message) const;

private:
    const QCommandLineParser &m_parser;
    QString m_helpFor;
};

class Command
{
public:
    virtual ~Command() = default;
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    QString name() const { return QLatin1String(m_name); }
    // One line in the program's help.
    QString summary() const { return QLatin1String(m_summary); }
    // The arguments and required options after the name: "FILE -o OUT".
    QString synopsis() const;
    // The text at the top of the command's help.
    virtual QString description() const { return QString::fromUtf8(m_description); }
    std::span<const Option> options() const { return m_options; }
    std::span<const Argument> arguments() const { return m_arguments; }

    // Whether this command line needs Qt's fonts (a PDF), and so a QGuiApplication.
    virtual bool needsFonts(const QStringList &) const { return false; }

    // Reads the command line (the program's path first) and runs the command on it; returns the
    // exit code.
    int execute(const QStringList &commandLine) const;

protected:
    Command(const char *name, const char *summary, const char *description,
            std::vector<Option> options, std::vector<Argument> arguments)
        : m_name(name),
          m_summary(summary),
          m_description(description),
          m_options(std::move(options)),
          m_arguments(std::move(arguments))
    {
    }

    virtual int run(const Invocation &call) const = 0;

private:
    // What is wrong with the number of arguments given, or nothing.
    QString countFault(qsizetype given) const;

    const char *m_name;
    const char *m_summary;
    const char *m_description;
    std::vector<Option> m_options;
    std::vector<Argument> m_arguments;
};

// Every command, in the order the help lists them.
std::span<const Command *const> commands();
const Command *findCommand(const QString &name);

// Prints the message, the usage line of the parser's help and where to find more on standard
// error; returns the exit code of wrong usage.
int usageError(const QCommandLineParser &parser, const QString &message, const QString &helpFor);

} // namespace dunex::ocf
