// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "editor.h"

#include "ui/common/language.h"
#include "ui/common/picture.h"
#include "ui/main/dunexbox.h"
#include "ui/main/windowset.h"
#include "ui/report/printbox.h"
#include "ui/report/printing.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

namespace dunex::ocf {

Editor::Editor()
{
    m_windows = std::make_unique<ui::WindowSet>();
    // As at the editor's start: the window appears (offscreen) with the defaults presented.
    m_windows->DunexBox->show();
    keepMessagesEnglish();
}

void Editor::keepMessagesEnglish()
{
    ui::setInterfaceLanguage(0);
}

Editor::~Editor() = default;

QString Editor::load(const QString &path)
{
    const ui::LoadResult result = m_windows->DunexBox->loaddata(path);
    keepMessagesEnglish();
    switch (result.outcome) {
    case ui::LoadResult::Loaded:
        return {};
    case ui::LoadResult::Missing:
        return QStringLiteral("%1: no such file").arg(displayPath(path));
    case ui::LoadResult::Refused:
    case ui::LoadResult::Failed:
        break;
    }
    return result.message;
}

QString Editor::apply(const Parameter &p, const Value &value, bool raw)
{
    ui::TDunexBox *box = m_windows->DunexBox.get();
    const ControlOf c = controlOf(p);
    QWidget *control = nullptr;
    if (c.control != Control::None && value.choice) {
        const auto which = std::size_t(*value.choice);
        const char *name = c.name ? c.name : which < c.names.size() ? c.names[which] : nullptr;
        if (name)
            control = box->findChild<QWidget *>(QLatin1String(name));
    }
    if (control && !control->isEnabled() && !raw)
        return QStringLiteral("the window does not allow this change now (its control is "
                              "disabled); --raw writes the code anyway");
    if (!control || !control->isEnabled()) {
        box->params().*p.member = value.code;
        return {};
    }

    const int position = *value.choice;
    switch (c.control) {
    case Control::Combo: {
        auto *combo = static_cast<QComboBox *>(control);
        combo->setCurrentIndex(position);
        Q_EMIT combo->activated(position); // what a pick in the list sends
        break;
    }
    case Control::Slider:
        static_cast<QSlider *>(control)->setValue(position);
        break;
    case Control::Check:
        static_cast<QCheckBox *>(control)->setChecked(value.code != 0);
        break;
    case Control::Radio:
        static_cast<QAbstractButton *>(control)->setChecked(true);
        break;
    case Control::Flag:
        Q_EMIT static_cast<ui::Picture *>(control)->clicked();
        break;
    case Control::None:
        break;
    }
    keepMessagesEnglish(); // a flag switches the window's language
    return {};
}

DeviceImage Editor::image() const
{
    return FillSDdata(m_windows->DunexBox->state().params);
}

void Editor::setLanguage(int language)
{
    static constexpr void (ui::TDunexBox::*flags[])() = { &ui::TDunexBox::ImageGBClick,
                                                          &ui::TDunexBox::ImageDEClick,
                                                          &ui::TDunexBox::ImageFRClick,
                                                          &ui::TDunexBox::ImageESClick };
    (m_windows->DunexBox.get()->*flags[language])();
    keepMessagesEnglish();
}

QString Editor::reportHtml()
{
    // What a click on the print button does before the print window appears.
    m_windows->PrintBox->fillpage();
    return m_windows->PrintBox->reportHtml();
}

QString writeReportPdf(const QString &html, const QString &path)
{
    return ui::printReportToPdf(html, path); // the print window's own printing
}

} // namespace dunex::ocf
