// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The main window's controls and the editor model: every control is found by the object name
// the parameter table gives it, tells the model what the user did, and shows what the model says.

#include "model/parameters.h"
#include "text/catalogue.h"
#include "ui/common/look.h"
#include "ui/main/dunexbox.h"
#include "ui/main/keeper.h"
#include "ui_dunexbox.h"

#include <QButtonGroup>

namespace dunex::ui {

namespace {

// The wiring diagram of an operating mode's row.
QString wiringDiagram(int row)
{
    return QStringLiteral(":/img/mode%1.svg").arg(row);
}

} // namespace

void TDunexBox::findControls()
{
    for (const Parameter &row : Parameters) {
        if (row.object)
            m_controls[indexOf(row)] = findChild<QWidget *>(QLatin1String(row.object));
        if (row.object && !m_controls[indexOf(row)])
            qFatal("The main window has no control %s", row.object);
    }
    // The lists whose items are the same in every language get them once, as laid out.
    for (const Parameter &row : Parameters) {
        if (row.items.empty())
            continue;
        auto *box = static_cast<QComboBox *>(m_controls[indexOf(row)]);
        const QSignalBlocker blocker(box);
        for (const char *item : row.items)
            box->addItem(QString::fromUtf8(item));
        box->setCurrentIndex(-1);
    }
    const Parameter &modes = parameter(&ParameterSet::AmpMode);
    for (std::size_t i = 0; i < modes.objects.size(); ++i)
        m_modeButtons[i] = findChild<QRadioButton *>(QLatin1String(modes.objects[i]));
}

QWidget *TDunexBox::control(const Parameter &row) const
{
    return m_controls[indexOf(row)];
}

void TDunexBox::connectRows()
{
    for (const Parameter &row : Parameters) {
        const Parameter *r = &row;
        switch (row.control) {
        case Control::List:
            connect(static_cast<QComboBox *>(control(row)), &QComboBox::activated, this,
                    [this, r](int index) {
                        edit([this, r, index] { m_model.pick(*r, index); }, 0, r);
                    });
            break;
        case Control::Bar: {
            auto *bar = static_cast<QSlider *>(control(row));
            // One drag is one step, however many positions it passes.
            connect(bar, &QSlider::sliderPressed, this, [this] { ++m_drags; });
            connect(bar, &QSlider::valueChanged, this, [this, r, bar](int position) {
                edit([this, r, position] { m_model.move(*r, position); },
                     bar->isSliderDown() ? m_drags : 0, r);
            });
            break;
        }
        case Control::Switch:
            connect(static_cast<QCheckBox *>(control(row)), &QCheckBox::toggled, this,
                    [this, r](bool checked) {
                        edit([this, r, checked] { m_model.check(*r, checked); }, 0, r);
                    });
            break;
        default:
            break;
        }
    }
    // The model reports the button losing its check itself; a click is the new button's.
    for (std::size_t i = 0; i < m_modeButtons.size(); ++i)
        connect(m_modeButtons[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (!checked)
                return;
            edit([this, i] { m_model.selectMode(int(i)); }, 0, &parameter(&ParameterSet::AmpMode));
        });
    connect(&m_model, &EditorModel::modeSelected, this, &TDunexBox::modeSelected);
    connect(&m_model, &EditorModel::languageChanged, this, &TDunexBox::ChangeLanguage);
}

// --- the model into the widgets ---------------------------------------------------------------

void TDunexBox::mirror()
{
    for (const Parameter &row : Parameters) {
        const ControlView &view = m_model.view(row);
        QWidget *widget = control(row);
        switch (row.control) {
        case Control::List: {
            auto *box = static_cast<QComboBox *>(widget);
            const QSignalBlocker blocker(box);
            if (box->currentIndex() != view.position)
                box->setCurrentIndex(view.position);
            box->setEnabled(view.enabled);
            break;
        }
        case Control::Bar: {
            auto *bar = static_cast<QSlider *>(widget);
            const QSignalBlocker blocker(bar);
            bar->setValue(view.position);
            bar->setEnabled(view.enabled);
            findChild<QLabel *>(QLatin1String(row.valueLabel))->setText(m_model.valueText(row));
            break;
        }
        case Control::Switch: {
            auto *box = static_cast<QCheckBox *>(widget);
            const QSignalBlocker blocker(box);
            box->setChecked(view.checked);
            box->setEnabled(view.enabled);
            break;
        }
        case Control::Modes:
            if (view.position >= 0 && !m_modeButtons[std::size_t(view.position)]->isChecked()) {
                // Checking one unchecks the other, which must not report either.
                std::vector<std::unique_ptr<QSignalBlocker>> blockers;
                for (QRadioButton *button : m_modeButtons)
                    blockers.push_back(std::make_unique<QSignalBlocker>(button));
                m_modeButtons[std::size_t(view.position)]->setChecked(true);
            }
            break;
        default:
            break;
        }
    }

    const QColor valueColour =
            m_model.switchLevelGrey() ? switchedOffGrey() : m_scheme.SchemeFontColor;
    if (ui->Label3->palette().color(QPalette::WindowText) != valueColour)
        setFontColor(ui->Label3, valueColour);
    ui->Label44->setText(m_model.codeLabel());

    if (m_model.schematic() != m_shownSchematic) {
        m_shownSchematic = m_model.schematic();
        ui->Image1->setPicture(m_shownSchematic >= 0 ? wiringDiagram(m_shownSchematic) : QString());
    }

    // The device picture shows the button light as the box says.
    const bool lightOff = m_model.devicePictureOff();
    if (lightOff != m_shownLightOff) {
        m_shownLightOff = lightOff;
        ui->Image4->setVisible(!lightOff);
        ui->Image2->setVisible(lightOff);
    }

    if (m_model.expertShown() != m_shownExpert) {
        m_shownExpert = m_model.expertShown();
        for (const char *object : ExpertObjects)
            findChild<QWidget *>(QLatin1String(object))->setVisible(m_shownExpert);
    }
    ui->RadioButton7->setEnabled(m_model.expertModeEnabled());
    m_keeper->changed(); // kept after the edits, never on their way
    Q_EMIT settingsShown();
}

// --- handlers ---------------------------------------------------------------------------------

void TDunexBox::ParaSet()
{
    m_model.present();
    mirror();
}

void TDunexBox::Image3DblClick()
{
    m_model.toggleExpert();
    mirror();
    announce(text(m_model.expertShown() ? TxtSayExpertShown : TxtSayExpertHidden,
                  m_model.textLanguage()));
}

} // namespace dunex::ui
