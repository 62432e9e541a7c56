// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The main window's language switch: the caption tables and the lists in the new language.

#include "model/parameters.h"
#include "text/catalogue.h"
#include "ui/common/announce.h"
#include "ui/common/language.h"
#include "ui/main/colorscheme.h"
#include "ui/main/dunexbox.h"
#include "ui_dunexbox.h"

#include <QAbstractItemView>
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

// The labels that name no control of a parameter; the others come from the parameter table.
constexpr Caption<QLabel> LabelCaptions[] = {
    { &Form::Label9, TxtAfterDeviceOff },
    { &Form::Label9a, TxtSpeaker },
    { &Form::Label16, TxtIfDysfunction },
};

constexpr Caption<QToolButton> ButtonHints[] = { { &Form::SpeedButton2, TxtLoad },
                                                 { &Form::SpeedButton3, TxtSave },
                                                 { &Form::SpeedButton4, TxtPrint } };

QIcon swatchIcon(const QSize &size, int index)
{
    QPixmap swatch(size);
    swatch.fill(colorSwatch(index));
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

} // namespace

void TDunexBox::setLanguage(int language)
{
    const Parameter &flags = parameter(&ParameterSet::Language);
    edit([this, language] { m_model.setLanguage(language); }, 0, &flags);
    // The language now on, in its words (also when it was on already).
    const int now = m_model.textLanguage();
    const QString name = QString::fromUtf8(Languages[now].ownName);
    announce(text(TxtSayLanguage, now).arg(name.left(1).toUpper() + name.mid(1)));
}

void TDunexBox::ChangeLanguage()
{
    const int language = m_model.textLanguage();
    setInterfaceLanguage(language); // the program's messages and Qt's dialogs
    setCaptions(language);
    setMenuTexts(language);

    // The power table's rows and the print window's buttons, also while they are hidden.
    Q_EMIT languageChanged(language);

    // The lists in the new language, keeping the selected index; no handler runs. A list that
    // already holds its full count is relabelled in place, which ends the same way as clearing
    // and refilling it, without rebuilding the popup each time.
    for (const Parameter &row : Parameters) {
        const List list = row.values;
        if (row.control != Control::List || list == ListNone)
            continue; // the form's own items, the same in every language
        auto *box = static_cast<DropDownList *>(control(row));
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
                box->setItemIcon(item, swatchIcon(box->pictureSize(), item));
        }
        box->setCurrentIndex(selected < count ? selected : -1);
    }

    // The flags are one group of check boxes: the language on is checked.
    for (int flag = 0; flag < LanguageCount; ++flag)
        setCheckablePicture(findChild<QWidget *>(QLatin1String(Languages[flag].flag)),
                            flag == language);

    // Screen readers name a list or a bar after the caption of its label.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->buddy())
            label->buddy()->setAccessibleName(label->text());
    }
    ui->ComboBox5->setAccessibleName(ui->Label9a->text() + QLatin1Char(' ') + ui->Label9b->text());
    // An open list by the same name as the list (a list's popup is built when it first opens).
    for (QComboBox *box : findChildren<QComboBox *>())
        if (auto *open = box->findChild<QAbstractItemView *>())
            open->setAccessibleName(box->accessibleName());

    // Redraw the wiring diagram.
    ui->Image1->hide();
    ui->Image1->show();
}

void TDunexBox::setCaptions(int language)
{
    for (const auto &[group, key] : GroupCaptions)
        (ui.get()->*group)->setTitle(text(key, language));
    const auto setLabel = [language](QLabel *label, Txt key) {
        label->setText(text(key, language));
        label->adjustSize();
    };
    for (const Parameter &row : Parameters) {
        if (row.label && row.caption != TxtNone) // the expert list's caption is the same in all
            setLabel(findChild<QLabel *>(QLatin1String(row.label)), row.caption);
    }
    for (const auto &[label, key] : LabelCaptions)
        setLabel(ui.get()->*label, key);
    for (const auto &[button, key] : ButtonHints) {
        (ui.get()->*button)->setToolTip(text(key, language));
        (ui.get()->*button)->setAccessibleName(text(key, language));
    }
    // The info button is named for the window it shows, as the window menu names it.
    ui->SpeedButton1->setAccessibleName(text(TxtMenuPowerTable, language));
    for (const Parameter &row : Parameters) {
        if (row.control != Control::Switch)
            continue;
        auto *box = static_cast<QCheckBox *>(control(row));
        box->setText(text(row.caption, language));
        box->resize(qMax(CheckBoxMinimumWidth, box->sizeHint().width()), box->height());
    }
    for (std::size_t i = 0; i < m_modeButtons.size(); ++i) {
        QRadioButton *button = m_modeButtons[i];
        button->setText(listItem(ListModeNames, language, int(i)));
        button->resize(qMax(ModeButtonMinimumWidth, button->sizeHint().width()), button->height());
    }
}

} // namespace dunex::ui
