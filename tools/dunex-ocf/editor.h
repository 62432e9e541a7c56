// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

// The editor's model without a window, for the commands that must do what the window does: `set`
// changes a loaded file by the window's rules, `report` builds the print window's report.

#include "parameters.h"

#include "model/devicefile.h"
#include "model/editormodel.h"

#include <QString>
#include <QStringList>

#include <span>

namespace dunex::ocf {

class Editor
{
public:
    // As the editor starts: the defaults presented.
    Editor();

    // Takes over a device file whose header passed the check, as the window's load does.
    void load(const DeviceImage &image, const QString &path);

    // Several settings as one edit by the window's rules, whatever their order.
    EditOutcome applySettings(std::span<const Setting> settings, bool raw);

    // Switches the interface language as a click on its flag does.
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
