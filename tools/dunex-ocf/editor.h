// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// The editor's model without a window, for the commands that must do what the window does: `set`
// changes a loaded file by the window's rules and saves it as the window saves, `report` builds
// the print window's report.

#include "parameters.h"

#include "model/devicefile.h"
#include "model/editormodel.h"

#include <QString>
#include <QStringList>

namespace dunex::ocf {

class Editor
{
public:
    // As the editor starts: the defaults presented.
    Editor();

    // Takes over a device file whose header passed the check, as the window's load does.
    void load(const DeviceImage &image, const QString &path);

    // Changes a parameter as a user would in the window: through its control, so every rule of
    // the window applies. A code without a list item (raw) is stored as it is. Refused (the
    // reason returned) when the control is disabled in the present state, unless raw.
    QString apply(const Parameter &p, const Value &value, bool raw);

    ParameterSet &params() { return m_state.params; }
    const ParameterSet &params() const { return m_state.params; }

    // The device file the window would save now.
    DeviceImage image() const;

    // Switches the interface language as a click on a flag does (0 English .. 3 Spanish).
    void setLanguage(int language);

    // The print window's report of the present state, and one line for every parameter of the
    // report whose code in the image no list item names, with what the report shows instead.
    QString reportHtml() const;
    QStringList unnamedInReport(const DeviceImage &image) const;

private:
    EditorState m_state;
    EditorModel m_model{ m_state };
};

// Writes the report as a one-page PDF with half-inch margins to path, as the print window prints
// it. Needs a QGuiApplication.
QString writeReportPdf(const QString &html, const QString &path);

} // namespace dunex::ocf
