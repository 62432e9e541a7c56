// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The main window's toggle between the dark and the light scheme.

#include "model/parameters.h"
#include "ui/common/look.h"
#include "ui/main/colorscheme.h"
#include "ui/main/dunexbox.h"
#include "ui_dunexbox.h"

#include <QPointer>

#include <functional>

namespace dunex::ui {

bool TDunexBox::isDarkScheme() const
{
    return palette().color(QPalette::Window) == darkScheme().SchemeBackColor;
}

void TDunexBox::SwapStyle()
{
    m_scheme = isDarkScheme() ? lightScheme() : darkScheme();
    // Recolouring walks the focus through the controls; a keyboard user keeps their place.
    const QPointer<QWidget> focused = focusWidget();
    recolourControls();
    if (focused && focused->isVisible() && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
    m_model.schemeRecoloured();
    Q_EMIT schemeChanged(m_scheme.SchemeBackColor, m_scheme.SchemeFontColor);
}

void TDunexBox::recolourControls()
{
    const QColor &back = m_scheme.SchemeBackColor;
    const QColor &font = m_scheme.SchemeFontColor;
    // Groups and the controls on them take the scheme's background too, but let the face below
    // show through: the style tints a group's face, and a filled control would stand out.
    const auto recolour = [&](QWidget *w) {
        setWidgetColors(w, back, font);
        w->setAutoFillBackground(false);
    };

    for (QLabel *label :
         { ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6, ui->Label7,
           ui->Label8, ui->Label9, ui->Label10, ui->Label11, ui->Label12, ui->Label13, ui->Label14,
           ui->Label15, ui->Label16, ui->Label9a, ui->Label9b, ui->Label44 })
        recolour(label);
    setWidgetColors(this, back, font);
    for (QLabel *label : { ui->StaticText1, ui->StaticText2 })
        setFontColor(label, font);
    for (QGroupBox *group :
         { ui->GroupBox2, ui->GroupBox3, ui->GroupBox4, ui->GroupBox5, ui->GroupBox6 })
        recolour(group);

    // Each control takes the focus once, enabled for the moment, so that it repaints in the new
    // colours; the hidden debug list is never focused. The bars go last, the first of them last
    // of all, which keeps the focus.
    const auto refocus = [](QWidget *w, const std::function<void()> &recolourIt) {
        const bool enabled = w->isEnabled();
        w->setEnabled(true);
        recolourIt();
        w->setFocus();
        w->setEnabled(enabled);
    };
    for (const Parameter &row : Parameters) {
        if (row.control != Control::List)
            continue;
        QWidget *box = control(row);
        setWidgetColors(box, m_scheme.SchemeControlColor, font);
        if (!box->isHidden())
            refocus(box, [] {});
    }
    for (auto row = std::rbegin(Parameters); row != std::rend(Parameters); ++row) {
        if (row->control == Control::Bar) {
            QWidget *bar = control(*row);
            refocus(bar, [&] { recolour(bar); });
        }
    }
    for (const Parameter &row : Parameters) {
        if (row.control == Control::Switch)
            recolour(control(row));
    }
    for (QRadioButton *button : m_modeButtons)
        recolour(button);
}

void TDunexBox::FormDblClick()
{
    SwapStyle();
    update();
    repaint();
}

} // namespace dunex::ui
