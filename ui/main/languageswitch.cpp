// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The main window's language switch: the caption tables and the lists in the new language.

#include "model/parameters.h"
#include "text/catalogue.h"
#include "ui/common/language.h"
#include "ui/main/colorscheme.h"
#include "ui/main/dunexbox.h"
#include "ui_dunexbox.h"

#include <QPainter>

namespace dunex::ui {

namespace {

using Form = Ui::TDunexBox;

// The fewest pixels a check box or a mode button keeps when its caption is shorter.
constexpr int CheckBoxMinimumWidth = 75;
constexpr int ModeButtonMinimumWidth = 87;

template<typename Widget>
struct Caption
{
    Widget *Ui::TDunexBox::*widget;
    Txt key;
};

constexpr Caption<CaptionGroup> GroupCaptions[] = {
    { &Form::GroupBox2, TxtVuIndicator },   { &Form::GroupBox3, TxtDisplay },
    { &Form::GroupBox4, TxtEnergy },        { &Form::GroupBox5, TxtAmplifier },
    { &Form::GroupBox6, TxtRemoteControl },
};

constexpr Caption<QLabel> LabelCaptions[] = {
    { &Form::Label4, TxtStandbyAfter },    { &Form::Label5, TxtSwitchLevel },
    { &Form::Label6, TxtAfterPowerOn },    { &Form::Label7, TxtFallBackSpeed },
    { &Form::Label8, TxtPeakHoldTime },    { &Form::Label9, TxtAfterDeviceOff },
    { &Form::Label9a, TxtSpeaker },        { &Form::Label9b, TxtImpedance },
    { &Form::Label10, TxtBrightness },     { &Form::Label11, TxtColor },
    { &Form::Label12, TxtTextRemainTime }, { &Form::Label13, TxtRc5Code },
    { &Form::Label14, TxtOnOffButton },    { &Form::Label15, TxtInfoButton },
    { &Form::Label16, TxtIfDysfunction },
};

constexpr Caption<QToolButton> ButtonHints[] = { { &Form::SpeedButton2, TxtLoad },
                                                 { &Form::SpeedButton3, TxtSave },
                                                 { &Form::SpeedButton4, TxtPrint } };

constexpr Caption<QCheckBox> CheckBoxCaptions[] = {
    { &Form::CheckBox1, TxtShowCountdown },
    { &Form::CheckBox2, TxtButtonLightOff },
    { &Form::CheckBox3, TxtEmergencyStop },
};

QIcon swatchIcon(const QSize &size, int index)
{
    QPixmap swatch(size);
    swatch.fill(colorSwatch(index));
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

} // namespace

void TDunexBox::ImageGBClick()
{
    setLanguage(0);
}

void TDunexBox::ImageDEClick()
{
    setLanguage(1);
}

void TDunexBox::ImageFRClick()
{
    setLanguage(2);
}

void TDunexBox::ImageESClick()
{
    setLanguage(3);
}

void TDunexBox::setLanguage(int language)
{
    m_state.params.Language = quint8(language);
    ChangeLanguage();
}

void TDunexBox::ChangeLanguage()
{
    const int language = m_state.params.Language;
    m_interfaceLanguage = language;
    setInterfaceLanguage(language); // the program's messages and Qt's dialogs
    setCaptions(language);

    // The power table's rows and the print window's buttons, also while they are hidden.
    Q_EMIT languageChanged(language);

    // The lists in the new language, keeping the selected index; no handler runs. A list that
    // already holds its full count is relabelled in place, which ends the same way as clearing
    // and refilling it, without rebuilding the popup each time.
    for (const ListRow &row : listRows()) {
        const List list = parameter(row.param).values;
        if (list == ListNone)
            continue; // the same in every language
        QComboBox *box = ui.get()->*row.box;
        const QSignalBlocker blocker(box);
        const int count = listCount(list);
        if (box->count() == count) {
            for (int item = 0; item < count; ++item)
                box->setItemText(item, listItem(list, language, item));
            continue;
        }
        const int selected = box->currentIndex();
        box->clear();
        for (int item = 0; item < count; ++item) {
            box->addItem(listItem(list, language, item));
            if (list == ListColorNames)
                box->setItemIcon(item, swatchIcon(box->iconSize(), item));
        }
        box->setCurrentIndex(selected < count ? selected : -1);
    }

    // Screen readers name a list or a bar after the caption of its label.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->buddy())
            label->buddy()->setAccessibleName(label->text());
    }
    ui->ComboBox5->setAccessibleName(ui->Label9a->text() + QLatin1Char(' ') + ui->Label9b->text());

    // Redraw the wiring diagram.
    ui->Image1->hide();
    ui->Image1->show();
}

void TDunexBox::setCaptions(int language)
{
    for (const auto &[group, key] : GroupCaptions)
        (ui.get()->*group)->setTitle(text(key, language));
    for (const auto &[label, key] : LabelCaptions) {
        (ui.get()->*label)->setText(text(key, language));
        (ui.get()->*label)->adjustSize();
    }
    for (const auto &[button, key] : ButtonHints) {
        (ui.get()->*button)->setToolTip(text(key, language));
        (ui.get()->*button)->setAccessibleName(text(key, language));
    }
    for (const auto &[member, key] : CheckBoxCaptions) {
        QCheckBox *box = ui.get()->*member;
        box->setText(text(key, language));
        box->resize(qMax(CheckBoxMinimumWidth, box->sizeHint().width()), box->height());
    }
    for (std::size_t i = 0; i < modeRows().size(); ++i) {
        QRadioButton *button = ui.get()->*modeRows()[i].button;
        button->setText(listItem(ListModeNames, language, int(i)));
        button->resize(qMax(ModeButtonMinimumWidth, button->sizeHint().width()), button->height());
    }
}

} // namespace dunex::ui
