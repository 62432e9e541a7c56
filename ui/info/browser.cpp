// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/info/browser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace dunex::ui {

namespace {

const QString Placeholder = QStringLiteral("%s");

// The text of a command after its first word, as written (quotes and all).
QString restAfterFirstWord(const QString &command)
{
    const QString text = command.trimmed();
    int i = 0;
    bool quoted = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c.isSpace() && !quoted)
            break;
    }
    return text.mid(i).trimmed();
}

} // namespace

BrowserCommand defaultBrowser()
{
    // A user's own choice wins: the first word is the program, the rest its parameter text.
    const QString fromEnvironment = qEnvironmentVariable("BROWSER").trimmed();
    if (!fromEnvironment.isEmpty()) {
        const QStringList words = QProcess::splitCommand(fromEnvironment);
        if (!words.isEmpty()) {
            QString params = restAfterFirstWord(fromEnvironment);
            if (params.isEmpty())
                params = Placeholder;
            else if (!params.contains(Placeholder))
                params += QStringLiteral(" ") + Placeholder;
            return { words.constFirst(), params };
        }
    }
    // Otherwise the desktop's opener, which hands the address to the default browser.
#if defined(Q_OS_MACOS)
    return { QStandardPaths::findExecutable(QStringLiteral("open")), Placeholder };
#elif defined(Q_OS_WIN)
    // The Explorer hands an address given as its argument to the default browser.
    return { QStandardPaths::findExecutable(QStringLiteral("explorer")), Placeholder };
#else
    return { QStandardPaths::findExecutable(QStringLiteral("xdg-open")), Placeholder };
#endif
}

QStringList browserArguments(const QString &params, const QString &address)
{
    QStringList args = QProcess::splitCommand(params);
    for (QString &word : args) {
        const int at = word.indexOf(Placeholder);
        if (at >= 0) {
            word.replace(at, Placeholder.size(), address);
            return args;
        }
    }
    if (args.isEmpty())
        return { address };
    args.first().prepend(address);
    return args;
}

QString launchBrowser(const BrowserCommand &browser, const QString &address)
{
    if (browser.path.isEmpty())
        return QCoreApplication::translate("Browser", "No web browser found to open %1.")
                .arg(address);
    // A bare program name ("firefox") is looked up in the search path.
    QString path = browser.path;
    if (!path.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(path);
        if (found.isEmpty())
            return QCoreApplication::translate("Browser", "The web browser \"%1\" was not found.")
                    .arg(browser.path);
        path = found;
    }
    const QFileInfo program(path);
    if (!program.isFile() || !program.isExecutable())
        return QCoreApplication::translate("Browser",
                                           "The web browser \"%1\" is not an executable program.")
                .arg(browser.path);
    // Started directly, without a shell: the address and the parameters reach the browser as
    // plain arguments, whatever characters they hold.
    if (!QProcess::startDetached(path, browserArguments(browser.params, address)))
        return QCoreApplication::translate("Browser",
                                           "The web browser \"%1\" could not be started.")
                .arg(browser.path);
    return {};
}

} // namespace dunex::ui
