// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The main window's binding tables: each list, bar, check box and mode button is one row, which
// says what parameter it edits and what coupling follows. The presentation of a parameter set
// and the editing handlers run through them.

#include "model/parameters.h"
#include "text/catalogue.h"
#include "ui/common/look.h"
#include "ui/main/dunexbox.h"
#include "ui_dunexbox.h"

#include <algorithm>

namespace dunex::ui {

namespace {

using Form = Ui::TDunexBox;
using Params = ParameterSet;

// The text of a value label before its control first moves.
const QString DesignValueText = QStringLiteral("xxx");
// The switch-level value while the standby time is "never".
const QString SwitchedOffValueText = QStringLiteral("xxxxx");

// The wiring diagram of an operating mode's row.
QString wiringDiagram(int row)
{
    return QStringLiteral(":/img/mode%1.svg").arg(row);
}

// Selects an item from code: no change event, and an index outside the list keeps the selection.
void selectItem(QComboBox *box, int index)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

} // namespace

// The lists; those that follow the language in the order a language switch refills them.
const TDunexBox::ListRow TDunexBox::Lists[] = {
    { &Form::ComboBox1, &Params::StandbyTime, true, true, &TDunexBox::standbyCoupling },
    { &Form::ComboBox4, &Params::PowerOnState, false, true },
    { &Form::ComboBox5, &Params::SpeakerImpedance, true, true },
    { &Form::ComboBox6, &Params::Brightness, true, true, &TDunexBox::brightnessCoupling },
    { &Form::ComboBox7, &Params::RcOnOffCommand, true, true },
    { &Form::ComboBox9, &Params::RcInfoCommand, true, true },
    { &Form::ComboBox8, &Params::TextRemainTime, true, true },
    { &Form::ColorBox1, &Params::DisplayColor, false, true },
    { &Form::ComboBox2, &Params::DebugLevel, true, false },
    { &Form::ComboBox3, &Params::Rc5Address, true, true },
};

const TDunexBox::BarRow TDunexBox::Bars[] = {
    { &Form::TrackBar1, &Params::FallBackSpeed, &Form::Label1 },
    { &Form::TrackBar2, &Params::PeakHoldTime, &Form::Label2 },
    { &Form::TrackBar3, &Params::SwitchLevel, &Form::Label3, &TDunexBox::standbyCoupling },
};

const TDunexBox::SwitchRow TDunexBox::Switches[] = {
    { &Form::CheckBox1, &Params::ShowCountdown, false },
    { &Form::CheckBox2, &Params::ButtonLightOffFlag, false, &TDunexBox::devicePictureSwap },
    { &Form::CheckBox3, &Params::EmergencyStopFlags, true },
};

const TDunexBox::ModeRow TDunexBox::Modes[] = {
    { &Form::RadioButton1, 0 },  { &Form::RadioButton2, 1 }, { &Form::RadioButton3, 2 },
    { &Form::RadioButton4, 3 },  { &Form::RadioButton5, 4 }, { &Form::RadioButton6, 5 },
    { &Form::RadioButton7, -1 },
};

std::span<const TDunexBox::ListRow> TDunexBox::listRows()
{
    return Lists;
}

std::span<const TDunexBox::ModeRow> TDunexBox::modeRows()
{
    return Modes;
}

void TDunexBox::connectRows()
{
    for (const ListRow &row : Lists)
        connect(ui.get()->*row.box, &QComboBox::activated, this,
                [this, &row] { listChanged(row); });
    for (const BarRow &row : Bars)
        connect(ui.get()->*row.bar, &QSlider::valueChanged, this,
                [this, &row] { barChanged(row); });
    for (const SwitchRow &row : Switches)
        connect(ui.get()->*row.box, &QCheckBox::toggled, this,
                [this, &row] { switchChanged(row); });
    // An exclusive group reports the button losing its check first, the new one last.
    for (const ModeRow &row : Modes)
        connect(ui.get()->*row.button, &QRadioButton::toggled, this,
                [this, &row] { modeChanged(row); });
}

// --- presentation -----------------------------------------------------------------------------

void TDunexBox::ParaSet()
{
    ParameterSet &p = m_state.params;

    // The language first. A language the program does not have keeps the one in force.
    if (p.Language >= LanguageCount)
        p.Language = quint8(m_interfaceLanguage);
    setLanguage(p.Language);

    // The lists select their item without running their handlers; a code that no item stands
    // for keeps the selection.
    for (const ListRow &row : Lists) {
        if (!row.presented)
            continue;
        const quint8 code = p.*row.param;
        const std::span<const quint8> codes = parameter(row.param).codes;
        if (codes.empty())
            selectItem(ui.get()->*row.box, code);
        else if (const auto position = positionOfCode(codes, code))
            selectItem(ui.get()->*row.box, *position);
    }

    // Check boxes; a change runs their handler. A code that is neither on nor off keeps the box.
    for (const SwitchRow &row : Switches) {
        const quint8 code = p.*row.param;
        const Parameter &parameter = dunex::parameter(row.param);
        if (row.anyBitChecks)
            (ui.get()->*row.box)->setChecked((code & parameter.mask) != 0);
        else if (code == 0 || code == parameter.onCode)
            (ui.get()->*row.box)->setChecked(code == parameter.onCode);
    }

    // Track bars; a move runs their handler.
    for (const BarRow &row : Bars) {
        QSlider *bar = ui.get()->*row.bar;
        const Parameter &parameter = dunex::parameter(row.param);
        if (const auto position = positionOfCode(parameter.codes, p.*row.param))
            bar->setValue(*position);
        // A bar that did not move shows the value of its position, never the design text.
        QLabel *label = ui.get()->*row.valueLabel;
        if (label->text() == DesignValueText)
            label->setText(listItem(parameter.values, 0, bar->value()));
    }

    // The standby coupling and the colour box follow the lists.
    ComboBox1Change();
    ColorBox1Change();

    // The mode button last.
    for (std::size_t i = 0; i < std::size(Modes); ++i) {
        if (ModeCodes[i] == p.AmpMode)
            (ui.get()->*Modes[i].button)->setChecked(true);
    }
}

// --- editing handlers -------------------------------------------------------------------------

void TDunexBox::listChanged(const ListRow &row)
{
    quint8 &param = m_state.params.*row.param;
    const int index = (ui.get()->*row.box)->currentIndex();
    const std::span<const quint8> codes = parameter(row.param).codes;
    if (codes.empty()) {
        if (index >= 0 && index <= 255)
            param = quint8(index);
    } else if (const auto code = codeAt(codes, index)) {
        param = *code;
    }
    if (row.coupling)
        (this->*row.coupling)();
    if (row.showsCode)
        showCode(param);
}

void TDunexBox::showCode(quint8 code)
{
    ui->Label44->setText(QString::number(code));
}

const TDunexBox::ListRow &TDunexBox::listRow(DropDownList *Ui::TDunexBox::*box)
{
    return *std::find_if(std::begin(Lists), std::end(Lists),
                         [box](const ListRow &row) { return row.box == box; });
}

void TDunexBox::ComboBox1Change()
{
    listChanged(listRow(&Form::ComboBox1));
}

void TDunexBox::ColorBox1Change()
{
    listChanged(listRow(&Form::ColorBox1));
}

void TDunexBox::barChanged(const BarRow &row)
{
    const int position = (ui.get()->*row.bar)->value();
    const Parameter &parameter = dunex::parameter(row.param);
    quint8 &param = m_state.params.*row.param;
    if (const auto code = codeAt(parameter.codes, position))
        param = *code;
    (ui.get()->*row.valueLabel)->setText(listItem(parameter.values, 0, position));
    showCode(param);
    if (row.coupling)
        (this->*row.coupling)();
}

void TDunexBox::switchChanged(const SwitchRow &row)
{
    m_state.params.*row.param = (ui.get()->*row.box)->isChecked() ? parameter(row.param).onCode : 0;
    if (row.coupling)
        (this->*row.coupling)();
}

void TDunexBox::devicePictureSwap()
{
    const bool lightOff = ui->CheckBox2->isChecked();
    ui->Image4->setVisible(!lightOff);
    ui->Image2->setVisible(lightOff);
}

void TDunexBox::standbyCoupling()
{
    if (m_state.params.StandbyTime == 0) {
        ui->TrackBar3->setValue(0); // runs the bar's handler when the bar moves
        ui->TrackBar3->setEnabled(false);
        ui->Label3->setText(SwitchedOffValueText);
        setFontColor(ui->Label3, switchedOffGrey());
        ui->CheckBox1->setChecked(false);
        ui->CheckBox1->setEnabled(false);
    } else {
        ui->TrackBar3->setEnabled(true);
        ui->Label3->setText(listItem(ListPowerLevels, 0, ui->TrackBar3->value()));
        setFontColor(ui->Label3, m_scheme.SchemeFontColor);
        ui->CheckBox1->setEnabled(true);
        ui->CheckBox1->setChecked(true);
    }
}

void TDunexBox::brightnessCoupling()
{
    if (ui->ComboBox6->currentIndex() == 0) {
        const quint8 kept = m_state.params.DisplayColor;
        ui->ColorBox1->setEnabled(false);
        selectItem(ui->ColorBox1, 0);
        m_state.params.DisplayColor = kept;
    } else {
        ui->ColorBox1->setEnabled(true);
        selectItem(ui->ColorBox1, m_state.params.DisplayColor);
    }
}

// --- operating modes --------------------------------------------------------------------------

void TDunexBox::setSchematic(int row)
{
    ui->Image1->setPicture(row >= 0 ? wiringDiagram(row) : QString());
}

void TDunexBox::modeChanged(const ModeRow &row)
{
    static_assert(std::size(Modes) == ModeCodes.size());
    setSchematic(row.row);
    m_state.params.AmpMode = ModeCodes[std::size_t(&row - Modes)];
    if (row.row >= 0) // the expert mode keeps the highlighted row
        Q_EMIT modeSelected(row.row);
}

} // namespace dunex::ui
