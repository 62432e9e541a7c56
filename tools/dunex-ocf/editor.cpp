// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "editor.h"

#include "text/catalogue.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <algorithm>
#include <functional>

namespace dunex::ocf {

Editor::Editor()
{
    m_model.start();
}

void Editor::load(const DeviceImage &image, const QString &path)
{
    // Named as the window names a file: exactly as given, a relative name stays relative and
    // standard input keeps its "-".
    m_model.load(image, path);
}

EditOutcome Editor::applySettings(std::span<const Setting> settings, bool raw)
{
    return m_model.applySettings(settings, raw);
}

void Editor::setLanguage(int language)
{
    m_model.setLanguage(language);
}

QString Editor::reportHtml() const
{
    return ui::buildReportHtml(m_model.reportInputs());
}

QStringList Editor::unnamedInReport(const DeviceImage &image) const
{
    ParameterSet stored;
    Filldata(image, stored);
    const ReportInputs in = m_model.reportInputs();
    const int language = in.language;
    const auto item = [language](List list, int index) { return listItem(list, language, index); };
    using P = ParameterSet;
    const auto listed = [&item](List list) {
        return [&item, list](int index) { return item(list, index); };
    };
    // Each parameter the report shows, with the text it shows and the text of each list item
    // (none: the report shows no text of its own).
    struct Shown
    {
        quint8 ParameterSet::*member;
        QString text;
        std::function<QString(int)> itemText;
    };
    const Shown shown[] = {
        { &P::Rc5Address, in.rc5Address >= 0 ? QString::number(in.rc5Address) : QString(),
          [](int index) { return QString::number(index); } },
        { &P::RcOnOffCommand, item(ListRcCommandNames, in.onOffCommand),
          listed(ListRcCommandNames) },
        { &P::Brightness, item(ListBrightness, in.brightness), listed(ListBrightness) },
        { &P::DisplayColor, item(ListColorNames, in.displayColor), listed(ListColorNames) },
        { &P::TextRemainTime, item(ListTextRemain, in.textRemain), listed(ListTextRemain) },
        { &P::FallBackSpeed, item(ListFallBackValues, in.fallBack), listed(ListFallBackValues) },
        { &P::PeakHoldTime, item(ListPeakHoldValues, in.peakHold), listed(ListPeakHoldValues) },
        { &P::SpeakerImpedance, item(ListImpedances, in.impedance), listed(ListImpedances) },
        { &P::StandbyTime, item(ListStandbyTimes, in.standby), listed(ListStandbyTimes) },
        { &P::SwitchLevel, in.standby > 0 ? item(ListPowerLevels, in.switchLevel) : QString(),
          listed(ListPowerLevels) },
        { &P::ShowCountdown, text(in.showCountdown ? TxtYes : TxtNo, language),
          [language](int index) { return text(index ? TxtYes : TxtNo, language); } },
        { &P::PowerOnState, item(ListPowerOnStates, in.powerOnState), listed(ListPowerOnStates) },
        { &P::AmpMode, QString(), {} },
    };
    QStringList lines;
    for (const Shown &row : shown) {
        const Parameter &p = parameter(row.member);
        const quint8 code = stored.*row.member;
        const std::vector<Choice> all = choices(p);
        const auto at = std::find_if(all.begin(), all.end(),
                                     [code](const Choice &c) { return c.code == code; });
        if (row.member == &P::SwitchLevel && in.standby <= 0)
            continue; // the report leaves it out
        if (at == all.end()) {
            const QString instead = row.member == &P::AmpMode
                    ? QString::number(code) // a mode without a name reads as its code
                    : row.text;
            lines << QStringLiteral("%1: code %2 has no list item; the report shows \"%3\"")
                             .arg(QLatin1String(p.name))
                             .arg(code)
                             .arg(instead);
        } else if (row.itemText && row.itemText(int(at - all.begin())) != row.text) {
            // The window's rules gave the control another value than the file holds.
            lines << QStringLiteral("%1: the file holds %2 (%3), the window's rules make it "
                                    "\"%4\", and the report shows that")
                             .arg(QLatin1String(p.name))
                             .arg(code)
                             .arg(at->texts.first(), row.text);
        }
    }
    return lines;
}

QString writeReportPdf(const QString &html, const QString &path)
{
    return ui::printReportToPdf(html, path); // the print window's own printing
}

} // namespace dunex::ocf
