// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// The editor's own windows, offscreen, for the commands that must do what the window does:
// `set` changes a loaded file through the window's controls and saves it as the window saves,
// `report` builds the print window's report.

#include "parameters.h"

#include "model/devicefile.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace dunex::ui {
struct WindowSet;
}

namespace dunex::ocf {

class Editor
{
public:
    // Needs a QApplication.
    Editor();
    ~Editor();

    // Loads a file as the editor does when it is started with it. The caller has checked that
    // the file is a readable device file; an empty text on success, otherwise the reason.
    QString load(const QString &path);

    // Changes a parameter as a user would in the window: through its control, so every rule of
    // the window applies. A code without a list item (raw) is stored as it is. Refused (the
    // reason returned) when the control is disabled in the present state, unless raw.
    QString apply(const Parameter &p, const Value &value, bool raw);

    // The device file the window would save now.
    DeviceImage image() const;

    // Switches the interface language as a click on a flag does (0 English .. 3 Spanish).
    void setLanguage(int language);

    // The print window's report of the present state.
    QString reportHtml();

private:
    // The windows switch the program's messages to their language; the companion speaks English.
    static void keepMessagesEnglish();

    std::unique_ptr<ui::WindowSet> m_windows;
};

// Writes the report as a one-page PDF with half-inch margins to path, as the print window prints
// it.
QString writeReportPdf(const QString &html, const QString &path);

} // namespace dunex::ocf
