// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// What the main window tells a screen reader of the changes it makes by itself: undo and redo,
// the factory settings, the language, the expert controls, and the settings that one setting
// switches on the way.

#include "model/parameters.h"
#include "text/catalogue.h"
#include "ui/common/announce.h"
#include "ui/main/dunexbox.h"
#include "ui_dunexbox.h"

#include <QAccessible>
#include <QCoreApplication>

namespace dunex::ui {

namespace {

QString captionOf(const Parameter &row, int language)
{
    if (row.control == Control::Modes)
        return text(TxtCompareMode, language);
    if (row.control == Control::Flags)
        return text(TxtCompareLanguage, language);
    if (row.caption == TxtNone)
        return QString::fromLatin1(row.name);
    return text(row.caption, language);
}

using P = ParameterSet;

// The settings in the order the window shows them: display, level meter, energy, amplifier,
// remote control, the expert list and the language.
constexpr quint8 ParameterSet::*ReadingOrder[] = {
    &P::Brightness,         &P::DisplayColor,     &P::TextRemainTime,     &P::FallBackSpeed,
    &P::PeakHoldTime,       &P::SpeakerImpedance, &P::StandbyTime,        &P::SwitchLevel,
    &P::ShowCountdown,      &P::PowerOnState,     &P::ButtonLightOffFlag, &P::AmpMode,
    &P::EmergencyStopFlags, &P::Rc5Address,       &P::RcOnOffCommand,     &P::RcInfoCommand,
    &P::DebugLevel,         &P::Language,
};

QString switchedOff()
{
    return QCoreApplication::translate("Accessible", "Switched off").toLower();
}

} // namespace

std::vector<TDunexBox::SpokenSetting> TDunexBox::spokenSettings() const
{
    const int language = m_model.textLanguage();
    std::vector<SpokenSetting> spoken(std::size(Parameters));
    for (const Parameter &row : Parameters) {
        QString value;
        int state = 0;
        QWidget *widget = control(row);
        switch (row.control) {
        case Control::List: {
            const auto *box = static_cast<QComboBox *>(widget);
            value = box->currentText().trimmed();
            state = box->currentIndex();
            break;
        }
        case Control::Bar:
            if (QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(widget))
                value = bar->text(QAccessible::Value);
            state = static_cast<QSlider *>(widget)->value();
            break;
        case Control::Switch: {
            const bool checked = static_cast<QCheckBox *>(widget)->isChecked();
            value = text(checked ? TxtSayChecked : TxtSayUnchecked, language);
            state = checked;
            break;
        }
        case Control::Modes:
            for (std::size_t i = 0; i < m_modeButtons.size(); ++i)
                if (m_modeButtons[i]->isChecked()) {
                    value = m_modeButtons[i]->text().trimmed();
                    state = int(i);
                }
            break;
        case Control::Flags: {
            const QString name = QString::fromUtf8(Languages[language].ownName);
            value = name.left(1).toUpper() + name.mid(1);
            state = language;
            break;
        }
        default:
            continue;
        }
        if (widget && (widget->isHidden() || value.isEmpty()))
            continue; // a hidden control says nothing
        const bool enabled = !widget || widget->isEnabled();
        if (!enabled)
            value = switchedOff();
        spoken[indexOf(row)] = { QStringLiteral("%1 %2").arg(state).arg(enabled),
                                 captionOf(row, language) + QStringLiteral(", ") + value };
    }
    return spoken;
}

QString TDunexBox::spokenChanges(const std::vector<SpokenSetting> &before,
                                 const Parameter *except) const
{
    const std::vector<SpokenSetting> after = spokenSettings();
    QStringList changes;
    for (quint8 ParameterSet::*member : ReadingOrder) {
        const Parameter &row = parameter(member);
        const std::size_t at = indexOf(row);
        if (&row != except && after[at].state != before[at].state && !after[at].text.isEmpty())
            changes << after[at].text;
    }
    return changes.join(QStringLiteral("; "));
}

void TDunexBox::announce(const QString &text)
{
    if (!m_announcer)
        m_announcer = new Announcer(this);
    m_announcer->announce(text);
}

} // namespace dunex::ui
