#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <stdexcept>

class QDialog;
class QWidget;

namespace dunex::ui {

// An input/output failure that leaves a handler; reported in one place (reportError).
class IoError : public std::runtime_error
{
public:
    explicit IoError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Every modal dialog of the program goes through here, so tests can preset the answers and
// never block.
class Dialogs
{
public:
    // File dialogs; an empty result means the user cancelled.
    static QString openFileName(QWidget *parent, const QString &filter);
    static QString saveFileName(QWidget *parent, const QString &filter, const QString &preset);

    // The "ERROR" box of a refused file: no icon, one OK button.
    static void errorBox(QWidget *parent, const QString &text);

    // The central report for errors that escape a handler: names the file and the reason.
    static void reportError(QWidget *parent, const QString &text);

    // Shows a dialog modally and returns its result.
    static int execModal(QDialog *dialog);

    // --- test seam ---
    struct Shown
    {
        QString kind; // "error", "report", "open", "save", "modal"
        QString title;
        QString text;
    };
    static void setTestMode(bool on);
    static bool testMode();
    // Answers for the next file dialogs, in order; an empty text cancels.
    static void queueFileName(const QString &name);
    // Called instead of a modal exec in test mode; returns the dialog's result. By default the
    // dialog is rejected.
    static void setModalHandler(std::function<int(QDialog *)> handler);
    static const std::deque<Shown> &shown();
    static void clearShown();
    static QString lastSavePreset();
    static QString lastFilter();
};

// Runs a handler and sends what escapes it to the central report: nothing crosses the event loop.
template<typename F>
void guarded(QWidget *parent, F &&f)
{
    try {
        f();
    } catch (const IoError &e) {
        Dialogs::reportError(parent, e.message());
    } catch (const std::exception &e) {
        Dialogs::reportError(parent, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace dunex::ui
