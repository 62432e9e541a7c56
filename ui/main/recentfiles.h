// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThreadPool>

namespace dunex::ui {

// The files last loaded or saved, newest first, kept in the user's configuration folder
// ($XDG_CONFIG_HOME/dunex/recent-files.json, else ~/.config/dunex/recent-files.json) so that
// every window and every later start sees them. Nothing of it is read at start-up. Changes are
// written through the file layer on a worker thread, one after the other, so a slow disk never
// holds up the window.
class RecentFiles
{
public:
    static constexpr int Limit = 8;

    RecentFiles();
    ~RecentFiles(); // waits for the changes still being written

    // The list as it is now, after every change asked for so far.
    QStringList files();
    // Puts a file (by its absolute path) at the top; the oldest beyond the limit goes.
    void add(const QString &path);
    void remove(const QString &path);

    // Where the list is kept.
    static QString location();

private:
    void change(const QString &path, bool add);

    QThreadPool m_writer;
};

} // namespace dunex::ui
