// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/report/report.h"

#include "model/parameters.h"
#include "text/catalogue.h"

namespace dunex::ui {

QString MakeBoolText(bool value, int language)
{
    return text(value ? TxtYes : TxtNo, language);
}

namespace {

using P = ParameterSet;

// One line of the report: a parameter as its control shows it, under the caption of its group.
struct ReportLine
{
    Txt group;
    quint8 P::*parameter;
    int ReportInputs::*position; // nullptr: a check box, read from showCountdown
    Txt prefix = TxtNone; // a word before the caption, as the window's label pair shows it
    // A parameter that follows on the same line while the position is past the first item.
    quint8 P::*follower = nullptr;
    int ReportInputs::*followerPosition = nullptr;
};

constexpr ReportLine Lines[] = {
    { TxtRemoteControl, &P::Rc5Address, &ReportInputs::rc5Address },
    { TxtRemoteControl, &P::RcOnOffCommand, &ReportInputs::onOffCommand },
    { TxtDisplay, &P::Brightness, &ReportInputs::brightness },
    { TxtDisplay, &P::DisplayColor, &ReportInputs::displayColor },
    { TxtDisplay, &P::TextRemainTime, &ReportInputs::textRemain },
    { TxtVuIndicator, &P::FallBackSpeed, &ReportInputs::fallBack },
    { TxtVuIndicator, &P::PeakHoldTime, &ReportInputs::peakHold },
    { TxtVuIndicator, &P::SpeakerImpedance, &ReportInputs::impedance, TxtSpeaker },
    // A set standby time carries the switch level behind it. Without a selection in the standby
    // list no standby time is known to be set, so no tail is printed either.
    { TxtEnergy, &P::StandbyTime, &ReportInputs::standby, TxtNone, &P::SwitchLevel,
      &ReportInputs::switchLevel },
    { TxtEnergy, &P::ShowCountdown, nullptr },
    { TxtEnergy, &P::PowerOnState, &ReportInputs::powerOnState },
};

// What a control shows at a position. A list without a selection (-1 or an index past its end)
// reads as an empty value: listItem() yields an empty text for any index outside the list. The
// address list's items are the same in every language and the report shows their number.
QString shownValue(const Parameter &row, int position, int language)
{
    if (!row.items.empty())
        return position >= 0 ? QString::number(position) : QString();
    QString value = listItem(row.values, language, position);
    if (row.unit)
        value += QLatin1Char(' ') + QLatin1String(row.unit);
    return value;
}

} // namespace

QString buildReportHtml(const ReportInputs &in)
{
    const int lang = in.language;
    const auto t = [lang](Txt key) { return text(key, lang); };
    const QString br = QStringLiteral("<br>");

    QString html;
    html += QStringLiteral("<html><head><meta http-equiv=\"content-type\" "
                           "content=\"text/html; charset=UTF-8\" /></head>");
    html += QStringLiteral("<body>");
    html += QStringLiteral("<font size=\"5\">");
    // The path is text, not markup: a name holding "<" or "&" must read as it is.
    html += t(TxtConfiguration) + QStringLiteral(": ") + in.configFileName.toHtmlEscaped()
            + QStringLiteral("<br></font>");
    html += QStringLiteral("<br><font size=\"1\">");

    Txt group = TxtNone;
    for (const ReportLine &line : Lines) {
        if (line.group != group) {
            if (group != TxtNone)
                html += br;
            group = line.group;
            html += QStringLiteral("<b>") + t(group) + QStringLiteral(": </b><br>");
        }
        const Parameter &row = parameter(line.parameter);
        if (line.prefix != TxtNone)
            html += t(line.prefix) + QLatin1Char(' ');
        html += t(row.caption) + QStringLiteral(" = ");
        if (!line.position) {
            html += MakeBoolText(in.showCountdown, lang);
        } else {
            html += shownValue(row, in.*line.position, lang);
            if (line.follower && in.*line.position > 0) {
                const Parameter &follower = parameter(line.follower);
                html += QStringLiteral(", ") + t(follower.caption) + QStringLiteral(" = ")
                        + shownValue(follower, in.*line.followerPosition, lang) + br;
            }
        }
        html += br;
    }
    html += br;

    // The mode closes the report. A mode code without a name (from a foreign device file) shows
    // its decimal code.
    const int modeIndex = modeTextIndex(in.ampMode);
    html += QStringLiteral("<b>") + t(parameter(&P::AmpMode).caption)
            + QStringLiteral(": </b><br>");
    html += (modeIndex >= 0 ? listItem(ListModeNames, lang, modeIndex)
                            : QString::number(in.ampMode))
            + br;
    html += QStringLiteral("</body></html>");
    return html;
}

} // namespace dunex::ui
