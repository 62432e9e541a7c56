// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace dunex::ui {

// The default browser: program path and a parameter text in which "%s" stands for the address.
struct BrowserCommand
{
    QString path;
    QString params;
};

// $BROWSER when set, otherwise the platform's opener (xdg-open on Linux).
BrowserCommand defaultBrowser();

// The arguments for the browser: the parameter text is split into words as a shell would split
// them, but nothing is expanded; the first "%s" is replaced by the address, or, without one, the
// address is put in front of the parameter text.
QStringList browserArguments(const QString &params, const QString &address);

// Starts the browser on the address without waiting. Empty result on success, else the reason.
QString launchBrowser(const BrowserCommand &browser, const QString &address);

} // namespace dunex::ui
