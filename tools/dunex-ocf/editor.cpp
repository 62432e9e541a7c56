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

QString Editor::apply(const Parameter &p, const Value &value, bool raw)
{
    const bool listed = value.choice.has_value() && p.control != Control::None;
    const int position = value.choice.value_or(-1);
    const bool expertMode = p.control == Control::Modes && position == int(ModeCodes.size()) - 1;
    const bool enabled = expertMode ? m_model.expertModeEnabled() : m_model.view(p).enabled;
    if (listed && !enabled && !raw)
        return QStringLiteral("the window does not allow this change now (its control is "
                              "disabled); --raw writes the code anyway");
    if (!listed || !enabled) {
        m_model.params().*p.member = value.code;
        return {};
    }

    // The hidden debug list is shown first, as the window's hidden spot does.
    if (p.expert && !m_model.expertShown())
        m_model.toggleExpert();
    switch (p.control) {
    case Control::List:
        m_model.pick(p, position);
        break;
    case Control::Bar:
        m_model.move(p, position);
        break;
    case Control::Switch:
        m_model.check(p, value.code != 0);
        break;
    case Control::Modes:
        m_model.selectMode(position);
        break;
    case Control::Flags:
        m_model.setLanguage(position);
        break;
    case Control::None:
        break;
    }
    return {};
}

DeviceImage Editor::image() const
{
    return FillSDdata(m_state.params);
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
