// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/editormodel.h"

#include <QString>

namespace dunex::ui {

using dunex::ReportInputs;

QString MakeBoolText(bool value, int language);

// The one-page HTML report, one line without line breaks.
QString buildReportHtml(const ReportInputs &in);

} // namespace dunex::ui
