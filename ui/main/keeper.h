// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/keptstate.h"
#include "model/parameterset.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace dunex::ui {

class KeptWriter;

// Keeps the window's unsaved edits in the user's state folder: while the settings differ from
// the file they were loaded from or saved as (or from the factory settings), at most once every
// 200 ms after edits come in, and at once when the window closes or the program is asked to end
// (SIGTERM, SIGHUP, SIGINT). Coming back to that file's settings, or saving, drops the kept file.
// The writing and its sync run on a thread of their own, so the window never waits for the disk,
// except on the way out.
class StateKeeper : public QObject
{
    Q_OBJECT
public:
    static constexpr int Interval = 200; // ms

    explicit StateKeeper(EditorState &state, QObject *parent = nullptr);
    ~StateKeeper() override;

    // Where the settings came from: what they were when loaded, saved or started, the file a save
    // goes back to and the name the caption shows.
    struct Origin
    {
        ParameterSet params;
        QString saveTarget;
        QString captionName;
        bool operator==(const Origin &) const = default;
    };
    const Origin &origin() const { return m_origin; }
    void setOrigin(const Origin &origin);

    // The settings on show become the origin, and keeping begins.
    void begin(const QString &saveTarget = {}, const QString &captionName = {});
    // The settings changed: kept after the interval.
    void changed();
    // A load is about to replace the settings: unsaved edits are handed over to the folder as a
    // state that any window may restore, and this window keeps under a new name from now on.
    void handOver();
    // The settings were saved to this file.
    void saved(const QString &path);
    // The settings of this kept file were taken over: it goes once the window's own state is
    // kept.
    void adopt(const QString &path);
    // Keeps what is on show now and waits until it is on disk.
    void flush();
    // Asked to end by a signal: flushes, then ends by that signal as the program would have.
    void endBySignal(int signal);

    // The file this window keeps its state in (empty until first written).
    QString keptPath() const;

private:
    void keep(bool handingOver = false);

    EditorState &m_state;
    Origin m_origin;
    bool m_begun = false;
    QTimer m_timer;
    QString m_folder;
    QString m_name;
    bool m_kept = false; // the file exists or is being written
    QString m_adopted;
    std::unique_ptr<KeptWriter> m_writer;
};

} // namespace dunex::ui
