// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/common/dialogs.h"

#include <QDialog>
#include <QString>

#include <deque>
#include <functional>

// The answers of the program's dialogs in a test, and what the program showed. Installed once
// per test program; every call is static.
class DialogAnswers : public dunex::ui::Dialogs::Answers
{
public:
    struct Shown
    {
        QString kind; // "error", "report", "open", "save", "modal"
        QString title;
        QString text;
    };

    // From now on no dialog blocks: file dialogs take the next name, modal windows the result
    // of the modal handler (rejected without one).
    static void install() { dunex::ui::Dialogs::setAnswers(&self()); }

    // The name the next file dialog returns; more names queue up. An empty name cancels, and
    // so does a dialog without a name given.
    static void setNextFileName(const QString &name) { self().m_names.push_back(name); }
    static void setModalHandler(std::function<int(QDialog *)> handler)
    {
        self().m_modal = std::move(handler);
    }

    static const std::deque<Shown> &shown() { return self().m_shown; }
    static QString lastSavePreset() { return self().m_lastSavePreset; }
    static QString lastFilter() { return self().m_lastFilter; }
    // Forgets what was shown and the names not yet used.
    static void clearShown()
    {
        DialogAnswers &s = self();
        s.m_shown.clear();
        s.m_names.clear();
        s.m_lastSavePreset.clear();
        s.m_lastFilter.clear();
    }

    QString nextFileName(bool save, const QString &filter, const QString &preset) override
    {
        m_lastFilter = filter;
        if (save)
            m_lastSavePreset = preset;
        m_shown.push_back({ save ? QStringLiteral("save") : QStringLiteral("open"),
                            {},
                            save ? preset : QString() });
        if (m_names.empty())
            return {};
        QString name = m_names.front();
        m_names.pop_front();
        return name;
    }
    void nextMessage(const QString &title, const QString &text, bool refusal) override
    {
        m_shown.push_back(
                { refusal ? QStringLiteral("error") : QStringLiteral("report"), title, text });
    }
    int nextModalResult(QDialog *dialog) override
    {
        m_shown.push_back({ QStringLiteral("modal"), dialog->windowTitle(), dialog->objectName() });
        return m_modal ? m_modal(dialog) : int(QDialog::Rejected);
    }

private:
    static DialogAnswers &self()
    {
        static DialogAnswers answers;
        return answers;
    }

    std::deque<QString> m_names;
    std::function<int(QDialog *)> m_modal;
    std::deque<Shown> m_shown;
    QString m_lastSavePreset;
    QString m_lastFilter;
};
