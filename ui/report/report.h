// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace dunex::ui {

// What the report reads off the main window at the moment it is built. -1: no selection.
struct ReportInputs
{
    int language = 1;
    QString configFileName;
    int ampMode = 1;
    int rc5Address = -1; // ComboBox3 index
    int onOffCommand = -1; // ComboBox7 index
    int brightness = -1; // ComboBox6 index
    int displayColor = -1; // ColorBox1 index
    int textRemain = -1; // ComboBox8 index
    int fallBack = 0; // TrackBar1 position
    int peakHold = 0; // TrackBar2 position
    int impedance = -1; // ComboBox5 index
    int standby = -1; // ComboBox1 index
    int switchLevel = 0; // TrackBar3 position
    bool showCountdown = false; // CheckBox1
    int powerOnState = -1; // ComboBox4 index
};

QString MakeBoolText(bool value, int language);

// The one-page HTML report, one line without line breaks.
QString buildReportHtml(const ReportInputs &in);

} // namespace dunex::ui
