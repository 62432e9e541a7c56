// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/report/report.h"

#include "text/catalogue.h"

namespace dunex::ui {

QString MakeBoolText(bool value, int language)
{
    return text(value ? TxtYes : TxtNo, language);
}

QString buildReportHtml(const ReportInputs &in)
{
    const int lang = in.language;
    const auto t = [lang](Txt key) { return text(key, lang); };
    // A list without a selection (-1 or an index past its end) reads as an empty value:
    // listItem() yields an empty text for any index outside the list.
    const auto item = [lang](List key, int index) { return listItem(key, lang, index); };

    // A set standby time carries the switch level behind it. Without a selection in the standby
    // list no standby time is known to be set, so no tail is printed either.
    QString switchLevelTail;
    if (in.standby > 0)
        switchLevelTail = QStringLiteral(", ") + t(TxtSwitchLevel) + QStringLiteral(" = ")
                + item(ListPowerLevels, in.switchLevel) + QStringLiteral("<br>");

    // The address line shows the item index itself; with no selection it shows nothing.
    const QString rc5 = in.rc5Address >= 0 ? QString::number(in.rc5Address) : QString();

    // A mode code without a name (from a foreign device file) shows its decimal code.
    const int modeIndex = modeTextIndex(in.ampMode);
    const QString modeName =
            modeIndex >= 0 ? item(ListModeNames, modeIndex) : QString::number(in.ampMode);

    QString html;
    html += QStringLiteral("<html><head><meta http-equiv=\"content-type\" "
                           "content=\"text/html; charset=UTF-8\" /></head>");
    html += QStringLiteral("<body>");
    html += QStringLiteral("<font size=\"5\">");
    // The path is text, not markup: a name holding "<" or "&" must read as it is.
    html += t(TxtConfiguration) + QStringLiteral(": ") + in.configFileName.toHtmlEscaped()
            + QStringLiteral("<br></font>");
    html += QStringLiteral("<br><font size=\"1\">");

    html += QStringLiteral("<b>") + t(TxtRemoteControl) + QStringLiteral(": </b><br>");
    html += t(TxtRc5Code) + QStringLiteral(" = ") + rc5 + QStringLiteral("<br>");
    html += t(TxtOnOffButton) + QStringLiteral(" = ") + item(ListRcCommandNames, in.onOffCommand)
            + QStringLiteral("<br>");
    html += QStringLiteral("<br>");

    html += QStringLiteral("<b>") + t(TxtDisplay) + QStringLiteral(": </b><br>");
    html += t(TxtBrightness) + QStringLiteral(" = ") + item(ListBrightness, in.brightness)
            + QStringLiteral("<br>");
    html += t(TxtColor) + QStringLiteral(" = ") + item(ListColorNames, in.displayColor)
            + QStringLiteral("<br>");
    html += t(TxtTextRemainTime) + QStringLiteral(" = ") + item(ListTextRemain, in.textRemain)
            + QStringLiteral("<br>");
    html += QStringLiteral("<br>");

    html += QStringLiteral("<b>") + t(TxtVuIndicator) + QStringLiteral(": </b><br>");
    html += t(TxtFallBackSpeed) + QStringLiteral(" = ") + item(ListFallBackValues, in.fallBack)
            + QStringLiteral(" dB/sek") + QStringLiteral("<br>");
    html += t(TxtPeakHoldTime) + QStringLiteral(" = ") + item(ListPeakHoldValues, in.peakHold)
            + QStringLiteral(" sek") + QStringLiteral("<br>");
    html += t(TxtSpeaker) + QStringLiteral(" ") + t(TxtImpedance) + QStringLiteral(" = ")
            + item(ListImpedances, in.impedance) + QStringLiteral("<br>");
    html += QStringLiteral("<br>");

    html += QStringLiteral("<b>") + t(TxtEnergy) + QStringLiteral(": </b><br>");
    html += t(TxtStandbyAfter) + QStringLiteral(" = ") + item(ListStandbyTimes, in.standby)
            + switchLevelTail + QStringLiteral("<br>");
    html += t(TxtShowCountdown) + QStringLiteral(" = ") + MakeBoolText(in.showCountdown, lang)
            + QStringLiteral("<br>");
    html += t(TxtAfterPowerOn) + QStringLiteral(" = ") + item(ListPowerOnStates, in.powerOnState)
            + QStringLiteral("<br>");
    html += QStringLiteral("<br>");

    html += QStringLiteral("<b>") + t(TxtAmplifier) + QStringLiteral(": </b><br>");
    html += modeName + QStringLiteral("<br>");
    html += QStringLiteral("</body></html>");
    return html;
}

} // namespace dunex::ui
