// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// What the main window tells a screen reader of the changes it makes by itself: undo and redo,
// the factory settings, the language, the expert controls, and the settings that one setting
// switches on the way.

#include "model/parameters.h"
#include "text/catalogue.h"
#include "ui/common/announce.h"
#include "ui/main/dunexbox.h"
#include "ui/main/settingorder.h"
#include "ui_dunexbox.h"

#include <QAccessible>
#include <QCoreApplication>

namespace dunex::ui {

namespace {

QString switchedOff()
{
    // Lowercased because it follows a caption and a comma in the spoken text, as in "caption,
    // switched off".
    return QCoreApplication::translate("Accessible", "Switched off").toLower();
}

} // namespace

std::vector<TDunexBox::SpokenSetting> TDunexBox::spokenSettings() const
{
    const int language = m_model.textLanguage();
    // One slot per entry of Parameters, filled by indexOf; a skipped entry keeps an empty state
    // and text, and spokenChanges never reads an empty text out.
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
            // The value text comes from the slider's accessible interface, so it matches what a
            // screen reader says; the state is the raw slider position.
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
            // The last checked mode button wins; with none checked the value stays empty and the
            // row is skipped.
            for (std::size_t i = 0; i < m_modeButtons.size(); ++i)
                if (m_modeButtons[i]->isChecked()) {
                    value = m_modeButtons[i]->text().trimmed();
                    state = int(i);
                }
            break;
        case Control::Flags: {
            // The language's own name with its first letter raised, the same form the comparison
            // table shows.
            const QString name = QString::fromUtf8(Languages[language].ownName);
            value = name.left(1).toUpper() + name.mid(1);
            state = language;
            break;
        }
        default:
            continue;
        }
        // This only applies when a widget exists; a row without a widget is still recorded, even
        // with an empty value.
        if (widget && (widget->isHidden() || value.isEmpty()))
            continue; // a hidden control says nothing
        const bool enabled = !widget || widget->isEnabled();
        if (!enabled)
            value = switchedOff();
        // The state joins the value's position and the enabled flag, for example "3 1", so a
        // change of either one counts as a change.
        spoken[indexOf(row)] = { QStringLiteral("%1 %2").arg(state).arg(enabled),
                                 settingCaption(row, language) + QStringLiteral(", ") + value };
    }
    return spoken;
}

QString TDunexBox::spokenChanges(const std::vector<SpokenSetting> &before,
                                 const Parameter *except) const
{
    // The before snapshot must be taken by the caller ahead of the edit; this call takes the after
    // snapshot now.
    const std::vector<SpokenSetting> after = spokenSettings();
    QStringList changes;
    // Changes are listed in the window's own order, and the row named by except is left out.
    for (quint8 ParameterSet::*member : WindowOrder) {
        const Parameter &row = parameter(member);
        const std::size_t at = indexOf(row);
        if (&row != except && after[at].state != before[at].state && !after[at].text.isEmpty())
            changes << after[at].text;
    }
    // The changed settings are read out as one text, for example "caption, value; caption,
    // switched off".
    return changes.join(QStringLiteral("; "));
}

void TDunexBox::announce(const QString &text)
{
    // The announcer is created on the first announcement and parented to the window, which deletes
    // it.
    if (!m_announcer)
        m_announcer = new Announcer(this);
    m_announcer->announce(text);
}

} // namespace dunex::ui
