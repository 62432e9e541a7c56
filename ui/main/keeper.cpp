// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/main/keeper.h"

#include "model/devicefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace dunex::ui {

// The thread that writes and syncs the kept files. Only the newest job for a file waits: a state
// that a newer one replaced before it was written is never written.
class KeptWriter
{
public:
    struct Job
    {
        QString folder;
        QString name;
        QByteArray bytes; // empty: the file goes
        QString alsoRemove; // a file that goes once this job is done
    };

    // The thread starts at construction; m_thread is the last member, so the mutex, condition
    // variable and queue it uses are already built when run() begins.
    KeptWriter() : m_thread([this] { run(); }) { }

    ~KeptWriter()
    {
        {
            std::lock_guard lock(m_mutex);
            // Set under the lock so the worker cannot test the flag and then sleep past the
            // wake-up; run() still returns only once the queue is empty, so join waits for every
            // queued job.
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join(); // the newest job is done first
    }

    void post(Job job)
    {
        {
            std::lock_guard lock(m_mutex);
            // Only the last queued job is compared. For a job for the same file, the new one
            // replaces it and keeps the older alsoRemove unless it brings its own: [A(x)] plus A2
            // gives [A2(x)]. Across another file, [A, B] plus A2 gives [A, B, A2].
            if (!m_jobs.empty() && m_jobs.back().name == job.name) {
                if (job.alsoRemove.isEmpty())
                    job.alsoRemove = m_jobs.back().alsoRemove;
                m_jobs.back() = std::move(job);
            } else {
                m_jobs.push_back(std::move(job));
            }
        }
        // One condition variable serves both the worker and waitUntilDone, so every waiter is
        // woken.
        m_wake.notify_all();
    }

    void waitUntilDone()
    {
        std::unique_lock lock(m_mutex);
        // m_busy covers a job already taken off the queue but still being written; an empty queue
        // alone would return too early.
        m_wake.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_jobs.empty() || m_stop; });
            // Woken with no jobs only when stopping.
            if (m_jobs.empty())
                return;
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
            // The disk work runs unlocked, so post() can queue or replace jobs meanwhile.
            lock.unlock();
            work(job);
            lock.lock();
            m_busy = false;
            // Lets waitUntilDone see the finished job.
            m_wake.notify_all();
        }
    }

    static void work(const Job &job)
    {
        const QString path = job.folder + QLatin1Char('/') + job.name;
        if (job.bytes.isEmpty()) {
            QFile::remove(path);
        } else if (const QString error = writeKeptState(job.folder, job.name, job.bytes);
                   !error.isEmpty()) {
            std::fprintf(stderr, "%s: cannot keep the unsaved changes: %s\n",
                         qPrintable(QCoreApplication::applicationName()), qPrintable(error));
            std::fflush(stderr);
            return; // a file to go after it stays until a write succeeds
        }
        // Reached after a removal or a successful write.
        if (!job.alsoRemove.isEmpty())
            QFile::remove(job.alsoRemove);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

namespace {

// The signals that ask the program to end reach the event loop through a pipe to itself.
int signalPipe[2] = { -1, -1 };
constexpr int EndSignals[] = { SIGTERM, SIGHUP, SIGINT };

// Does only a write to the pipe, keeping errno as the interrupted code left it; the byte carries
// the signal number.
void onEndSignal(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    (void)!::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

StateKeeper::StateKeeper(EditorState &state, QObject *parent) : QObject(parent), m_state(state)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(Interval);
    connect(&m_timer, &QTimer::timeout, this, [this] { keep(); });

    // signalPipe is shared by the process, so only a keeper made while no pipe is open installs
    // the handlers.
    if (signalPipe[0] < 0
        && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            char byte = 0;
            if (::read(signalPipe[0], &byte, 1) == 1)
                endBySignal(byte);
        });
        struct sigaction action = {};
        action.sa_handler = onEndSignal;
        // Calls interrupted by these signals restart instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (int signal : EndSignals)
            ::sigaction(signal, &action, nullptr);
    }
}

StateKeeper::~StateKeeper()
{
    // The notifier child marks the keeper that opened the pipe; default handlers come back before
    // the pipe closes.
    if (signalPipe[0] >= 0 && findChild<QSocketNotifier *>()) {
        for (int signal : EndSignals)
            std::signal(signal, SIG_DFL);
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
    // A write under way is finished; m_writer's end waits for it.
}

void StateKeeper::setOrigin(const Origin &origin)
{
    m_origin = origin;
    // A new origin can make the settings differ or match, so a keep is scheduled.
    changed();
}

void StateKeeper::begin(const QString &saveTarget, const QString &captionName)
{
    m_origin = { m_state.params, saveTarget, captionName };
    m_begun = true;
    changed();
}

void StateKeeper::changed()
{
    // A running timer is not restarted, so steady edits never postpone the write: edits at 0, 50
    // and 150 ms give one keep at 200 ms.
    if (m_begun && !m_timer.isActive())
        m_timer.start();
}

void StateKeeper::handOver()
{
    if (!m_begun)
        return;
    m_timer.stop();
    // Written without this process's identity; clearing the name and m_kept makes the next keep
    // start a new file and leaves this one behind.
    keep(true);
    m_name.clear();
    m_kept = false;
}

void StateKeeper::saved(const QString &path)
{
    if (!m_begun)
        return;
    // Now the settings match the origin, so keep() removes a kept file, or does nothing if none
    // exists.
    m_origin.params = m_state.params;
    m_origin.saveTarget = path;
    m_timer.stop();
    keep();
}

void StateKeeper::adopt(const QString &path)
{
    m_adopted = path;
}

void StateKeeper::flush()
{
    if (!m_begun)
        return;
    m_timer.stop();
    keep();
    // No writer exists until the first keep posts a job.
    if (m_writer)
        m_writer->waitUntilDone();
}

void StateKeeper::endBySignal(int signal)
{
    flush();
    // With the default action back, raising the signal ends the process with that signal's status.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

QString StateKeeper::keptPath() const
{
    return m_name.isEmpty() ? QString() : m_folder + QLatin1Char('/') + m_name;
}

void StateKeeper::keep(bool handingOver)
{
    const bool differs = m_state.params != m_origin.params;
    // Nothing to write or remove. Otherwise differing settings are written and matching ones post
    // empty bytes, which remove the file.
    if (!differs && !m_kept && m_adopted.isEmpty())
        return;
    if (m_folder.isEmpty())
        m_folder = keptStateFolder();
    if (m_name.isEmpty())
        m_name = newKeptStateName();
    // An adopted path is handed to exactly one job.
    KeptWriter::Job job{ m_folder, m_name, {}, std::exchange(m_adopted, QString()) };
    if (differs) {
        KeptState state;
        state.time = QDateTime::currentDateTimeUtc();
        if (!handingOver) {
            // Worked out once for the process.
            static const qint64 self = ::getpid();
            static const qint64 start = processStartTime(self);
            state.pid = self;
            state.processStart = start;
        }
        state.image = FillSDdata(m_state.params);
        state.origin = FillSDdata(m_origin.params);
        state.configFileName = m_state.ConfigFileName;
        state.saveTarget = m_origin.saveTarget;
        state.captionName = m_origin.captionName;
        job.bytes = encodeKeptState(state);
    }
    // Set when the job is posted, before it is on disk.
    m_kept = differs;
    if (!m_writer)
        m_writer = std::make_unique<KeptWriter>();
    m_writer->post(std::move(job));
}

} // namespace dunex::ui
