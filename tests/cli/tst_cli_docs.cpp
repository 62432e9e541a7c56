// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The bash completion and the manual page of dunex-ocf against the commands and options the
// binary itself lists in its help: every one appears, and nothing else.

#include "clitool.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>

using namespace dunex::test;

namespace {

// Option names as a set, sorted: "--output", "-o".
using Names = QStringList;
// Per command ("" for the program itself) the names of its options.
using Table = QMap<QString, Names>;

Names sorted(Names names)
{
    names.removeDuplicates();
    names.sort();
    return names;
}

QString readSource(const char *path)
{
    QFile file(QStringLiteral(DUNEX_SOURCE_DIR "/") + QLatin1String(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return QString::fromUtf8(file.readAll());
}

// The lines of a help text's section ("Options:", "Commands:") up to the next blank line.
QStringList section(const QString &help, const QString &title)
{
    const qsizetype at = help.indexOf(QLatin1Char('\n') + title + QLatin1Char('\n'));
    if (at < 0)
        return {};
    const QString rest = help.mid(at + title.size() + 2);
    return rest.left(rest.indexOf(QStringLiteral("\n\n"))).split(QLatin1Char('\n'));
}

// Each option's names as the help pairs them: "  -o, --output <OUT>  The file..." -> -o, --output
QList<Names> optionsInHelp(const QString &help)
{
    static const QRegularExpression line(QStringLiteral("^  (-[-\\w]+)(?:, (--[-\\w]+))?"));
    QList<Names> options;
    for (const QString &l : section(help, QStringLiteral("Options:"))) {
        if (const QRegularExpressionMatch m = line.match(l); m.hasMatch()) {
            Names names{ m.captured(1), m.captured(2) };
            names.removeAll(QString());
            options << names;
        }
    }
    return options;
}

// Roff without its escapes and fonts: "\-\-raw" -> "--raw", "\fIFILE\fR" -> "FILE".
QString plain(QString roff)
{
    static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
    return roff.replace(font, QString()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

Names optionTokens(const QString &text)
{
    static const QRegularExpression token(QStringLiteral("(?<![\\w-])(--?[a-zA-Z][-\\w]*)"));
    Names names;
    for (auto it = token.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// The part of a manual page between ".SH TITLE" and the next ".SH".
QString manSection(const QString &page, const QString &title)
{
    const qsizetype at = page.indexOf(QStringLiteral(".SH ") + title + QLatin1Char('\n'));
    if (at < 0)
        return {};
    const qsizetype from = page.indexOf(QLatin1Char('\n'), at) + 1;
    const qsizetype to = page.indexOf(QStringLiteral("\n.SH "), from);
    return page.mid(from, to < 0 ? -1 : to - from + 1);
}

} // namespace

class TestCliDocs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commandsListed_data();
    void commandsListed();
    void optionsListed_data();
    void optionsListed();

private:
    // Every name of the options named, as the binary pairs them; a name it does not know stays.
    Names allNames(const QString &command, const Names &some) const;

    QStringList m_commands; // as the binary lists them
    QMap<QString, QList<Names>> m_options; // as each command's --help lists them
    QStringList m_completionCommands, m_manSynopsisCommands, m_manCommands;
    Table m_completion, m_manSynopsis, m_manOptions;
};

void TestCliDocs::initTestCase()
{
    // The binary: the program's help names the commands, each command's help its options.
    const Result program = runTool({ QStringLiteral("--help") });
    QCOMPARE(program.exitCode, 0);
    for (const QString &l : section(program.out, QStringLiteral("Commands:"))) {
        static const QRegularExpression name(QStringLiteral("^  (\\w+)"));
        if (const QRegularExpressionMatch m = name.match(l); m.hasMatch())
            m_commands << m.captured(1);
    }
    QVERIFY2(m_commands.size() > 1, qPrintable(program.out));
    m_options.insert(QString(), optionsInHelp(program.out));
    for (const QString &command : std::as_const(m_commands)) {
        const Result help = runTool({ command, QStringLiteral("--help") });
        QCOMPARE(help.exitCode, 0);
        m_options.insert(command, optionsInHelp(help.out));
        QVERIFY(m_options.value(command).contains(Names{ "-h", "--help" }));
    }

    // The completion: the list of commands, what it offers before a command, and per command.
    const QString completion = readSource("packaging/completion/dunex-ocf");
    static const QRegularExpression commandList(QStringLiteral("local commands=\"([^\"]*)\""));
    m_completionCommands =
            commandList.match(completion).captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    static const QRegularExpression topLevel(QStringLiteral("compgen -W \"\\$commands ([^\"]*)\""));
    m_completion.insert(QString(), sorted(optionTokens(topLevel.match(completion).captured(1))));
    static const QRegularExpression base(QStringLiteral("local options=\"([^\"]*)\""));
    const Names common = optionTokens(base.match(completion).captured(1));
    for (const QString &command : std::as_const(m_completionCommands))
        m_completion.insert(command, sorted(common));
    static const QRegularExpression perCommand(
            QStringLiteral("^\\s+(\\w+)\\) options\\+=\"([^\"]*)\" ;;$"),
            QRegularExpression::MultilineOption);
    for (auto it = perCommand.globalMatch(completion); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        m_completion[m.captured(1)] = sorted(common + optionTokens(m.captured(2)));
    }

    // The manual page: its synopsis (one entry per line break), its commands and its options.
    const QString page = plain(readSource("packaging/man/dunex-ocf.1"));
    for (const QString &entry : manSection(page, QStringLiteral("SYNOPSIS"))
                                        .split(QStringLiteral(".br\n"), Qt::SkipEmptyParts)) {
        static const QRegularExpression head(QStringLiteral("^\\.B dunex-ocf(?: (\\w+))?\\n"));
        const QRegularExpressionMatch m = head.match(entry);
        QVERIFY2(m.hasMatch(), qPrintable(entry));
        const QString command = m.captured(1);
        if (!command.isEmpty())
            m_manSynopsisCommands << command;
        m_manSynopsis[command] += optionTokens(entry.mid(m.capturedLength()));
    }
    static const QRegularExpression commandItem(QStringLiteral("^\\.TP\\n\\.BI \"(\\w+)"),
                                                QRegularExpression::MultilineOption);
    for (auto it = commandItem.globalMatch(manSection(page, QStringLiteral("COMMANDS")));
         it.hasNext();)
        m_manCommands << it.next().captured(1);
    m_manOptions.insert(QString(), {});
    for (const QString &command : std::as_const(m_manCommands))
        m_manOptions.insert(command, {});
    // An option's item names the commands that take it (".BR set \", \" report :"); one that
    // names none is the program's.
    for (const QString &item : manSection(page, QStringLiteral("OPTIONS"))
                                       .split(QStringLiteral(".TP\n"), Qt::SkipEmptyParts)) {
        const Names names = optionTokens(item.section(QLatin1Char('\n'), 0, 0));
        if (names.isEmpty())
            continue; // the text after the last item
        static const QRegularExpression takers(QStringLiteral("^\\.BR? (.*) :$"),
                                               QRegularExpression::MultilineOption);
        QStringList commands;
        for (auto it = takers.globalMatch(item); it.hasNext();) {
            for (QString word : it.next().captured(1).split(QLatin1Char(' '))) {
                word.remove(QLatin1Char('"')).remove(QLatin1Char(','));
                if (!word.isEmpty())
                    commands << word;
            }
        }
        if (commands.isEmpty())
            commands << QString();
        for (const QString &command : std::as_const(commands))
            m_manOptions[command] += names;
    }
}

Names TestCliDocs::allNames(const QString &command, const Names &some) const
{
    Names names = some;
    for (const Names &option : m_options.value(command)) {
        if (std::any_of(option.begin(), option.end(),
                        [&some](const QString &n) { return some.contains(n); }))
            names += option;
    }
    return sorted(names);
}

void TestCliDocs::commandsListed_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("completion") << QStringLiteral("completion");
    QTest::newRow("manual synopsis") << QStringLiteral("synopsis");
    QTest::newRow("manual commands") << QStringLiteral("commands");
}

void TestCliDocs::commandsListed()
{
    QFETCH(QString, where);
    QStringList listed = where == QLatin1String("completion") ? m_completionCommands
            : where == QLatin1String("synopsis")              ? m_manSynopsisCommands
                                                              : m_manCommands;
    QStringList expected = m_commands;
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
}

void TestCliDocs::optionsListed_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("completion") << QStringLiteral("completion");
    QTest::newRow("manual synopsis") << QStringLiteral("synopsis");
    QTest::newRow("manual options") << QStringLiteral("options");
}

// For the program ("") and each command: the options documented are the binary's.
void TestCliDocs::optionsListed()
{
    QFETCH(QString, where);
    const Table &documented = where == QLatin1String("completion") ? m_completion
            : where == QLatin1String("synopsis")                   ? m_manSynopsis
                                                                   : m_manOptions;
    QCOMPARE(documented.keys(), QStringList{ QString() } + sorted(m_commands));
    for (const QString &command : documented.keys()) {
        Names expected;
        for (const Names &option : m_options.value(command))
            expected += option;
        // The completion offers every name of every option; the manual names each option in
        // either of its forms, and a command's --help once for all commands.
        Names listed = allNames(command, documented.value(command));
        if (where != QLatin1String("completion") && !command.isEmpty()) {
            expected.removeAll(QStringLiteral("-h"));
            expected.removeAll(QStringLiteral("--help"));
        }
        if (where == QLatin1String("completion"))
            listed = sorted(documented.value(command));
        QVERIFY2(
                listed == sorted(expected),
                qPrintable(QStringLiteral("%1: documented %2, the binary has %3")
                                   .arg(command.isEmpty() ? QStringLiteral("the program") : command,
                                        listed.join(QLatin1Char(' ')),
                                        sorted(expected).join(QLatin1Char(' ')))));
    }
}

QTEST_GUILESS_MAIN(TestCliDocs)
#include "tst_cli_docs.moc"
