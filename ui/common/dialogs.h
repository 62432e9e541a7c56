// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>

class QDialog;
class QFileDialog;
class QWidget;

namespace dunex::ui {

// Every modal dialog of the program goes through here, so that tests can give the answers in
// advance and never block.
class Dialogs
{
public:
    // File dialogs; an empty result means the user cancelled.
    static QString openFileName(QWidget *parent, const QString &filter);
    static QString saveFileName(QWidget *parent, const QString &filter, const QString &preset);

    // The "ERROR" box of a refused file: one OK button.
    static void errorBox(QWidget *parent, const QString &text);

    // The report of a failed load or save: names the file and the reason.
    static void reportError(QWidget *parent, const QString &text);

    // Every message box of the program has one look: the icon of its kind, room around the
    // text and a width that holds its title, one OK button.
    static constexpr int MessageMinimumWidth = 320;
    static constexpr int MessagePadding = 16;
    static std::unique_ptr<QMessageBox> messageBox(QWidget *parent, QMessageBox::Icon icon,
                                                   const QString &title, const QString &text);

    // The file dialog of the program: Qt's own, in the interface language (type names, dates)
    // and with columns that hold what they show.
    static std::unique_ptr<QFileDialog> fileDialog(QWidget *parent, bool save,
                                                   const QString &filter, const QString &preset);

    // Shows a dialog modally and returns its result.
    static int execModal(QDialog *dialog);

    // Answers given instead of showing a dialog. Use only for testing: the program itself never
    // sets any, and nothing is kept of what it shows.
    class Answers
    {
    public:
        virtual ~Answers() = default;
        // save: the save dialog, which proposes the preset; otherwise the open dialog.
        virtual QString nextFileName(bool save, const QString &filter, const QString &preset) = 0;
        // refusal: the "ERROR" box; otherwise the report of a failed load or save.
        virtual void nextMessage(const QString &title, const QString &text, bool refusal) = 0;
        virtual int nextModalResult(QDialog *dialog) = 0;
    };
    // Null: the real dialogs.
    static void setAnswers(Answers *answers);
};

} // namespace dunex::ui
