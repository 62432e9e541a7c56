// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "editor.h"

#include "text/catalogue.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QFileInfo>

#include <algorithm>

namespace dunex::ocf {

Editor::Editor()
{
    m_model.start();
}

void Editor::load(const DeviceImage &image, const QString &path)
{
    // Named as the window names a file; standard input keeps its "-".
    m_model.load(image, path == QLatin1String("-") ? path : QFileInfo(path).absoluteFilePath());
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
    // Each parameter the report shows, with the text it shows.
    const std::pair<quint8 ParameterSet::*, QString> shown[] = {
        { &P::Rc5Address, in.rc5Address >= 0 ? QString::number(in.rc5Address) : QString() },
        { &P::RcOnOffCommand, item(ListRcCommandNames, in.onOffCommand) },
        { &P::Brightness, item(ListBrightness, in.brightness) },
        { &P::DisplayColor, item(ListColorNames, in.displayColor) },
        { &P::TextRemainTime, item(ListTextRemain, in.textRemain) },
        { &P::FallBackSpeed, item(ListFallBackValues, in.fallBack) },
        { &P::PeakHoldTime, item(ListPeakHoldValues, in.peakHold) },
        { &P::SpeakerImpedance, item(ListImpedances, in.impedance) },
        { &P::StandbyTime, item(ListStandbyTimes, in.standby) },
        { &P::SwitchLevel, in.standby > 0 ? item(ListPowerLevels, in.switchLevel) : QString() },
        { &P::ShowCountdown, text(in.showCountdown ? TxtYes : TxtNo, language) },
        { &P::PowerOnState, item(ListPowerOnStates, in.powerOnState) },
        { &P::AmpMode, QString() },
    };
    QStringList lines;
    for (const auto &[member, text] : shown) {
        const Parameter &p = parameter(member);
        const quint8 code = stored.*member;
        const std::vector<Choice> all = choices(p);
        const bool named = std::any_of(all.begin(), all.end(),
                                       [code](const Choice &c) { return c.code == code; });
        if (named || (member == &P::SwitchLevel && in.standby <= 0))
            continue;
        const QString instead = member == &P::AmpMode
                ? QString::number(code) // a mode without a name reads as its code
                : text;
        lines << QStringLiteral("%1: code %2 has no list item; the report shows \"%3\"")
                         .arg(QLatin1String(p.name))
                         .arg(code)
                         .arg(instead);
    }
    return lines;
}

QString writeReportPdf(const QString &html, const QString &path)
{
    return ui::printReportToPdf(html, path); // the print window's own printing
}

} // namespace dunex::ocf
