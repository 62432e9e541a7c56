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
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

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

// A colour swatch drawn at the size it is asked for, never a small picture smoothed up: the colour
// inside a closed black frame, one pixel wide at a device pixel ratio of 1 and the nearest whole
// number of device pixels at others, as the style's frames.
class SwatchEngine : public QIconEngine
{
public:
    explicit SwatchEngine(const QColor &color) : m_color(color) { }

    QIconEngine *clone() const override { return new SwatchEngine(m_color); }

    // On the device pixels the rectangle covers, each edge rounded to the nearest one.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QTransform device = painter->deviceTransform();
        const bool aligned = device.type() <= QTransform::TxScale && device.m11() > 0
                && qFuzzyCompare(device.m11(), device.m22());
        if (!aligned || mode != QIcon::Normal) {
            const qreal ratio = painter->device()->devicePixelRatio();
            QPixmap picture = scaledPixmap(rect.size() * ratio, mode, state, ratio);
            picture.setDevicePixelRatio(ratio);
            painter->drawPixmap(rect, picture);
            return;
        }
        const qreal scale = device.m11();
        const auto x = [&](int v) { return qRound(v * scale + device.dx()); };
        const auto y = [&](int v) { return qRound(v * scale + device.dy()); };
        const QRect pixels(
                QPoint(x(rect.left()), y(rect.top())),
                QPoint(x(rect.left() + rect.width()) - 1, y(rect.top() + rect.height()) - 1));
        painter->save();
        painter->setWorldTransform(device.inverted() * painter->worldTransform());
        draw(painter, pixels, scale);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // A picture of the size in device pixels, for a device pixel ratio.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        QPixmap picture(size);
        QPainter painter(&picture);
        draw(&painter, picture.rect(), scale);
        painter.end();
        if (mode == QIcon::Normal)
            return picture;
        // Greyed or highlighted as the style does every other picture.
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

private:
    // Fills device pixels with the colour and frames them.
    void draw(QPainter *painter, const QRect &pixels, qreal scale) const
    {
        painter->fillRect(pixels, m_color);
        const int line = qMin(qMax(1, qRound(scale)), qMin(pixels.width(), pixels.height()) / 2);
        if (line <= 0)
            return;
        const QColor frame = Qt::black;
        painter->fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), line), frame);
        painter->fillRect(QRect(pixels.left(), pixels.bottom() - line + 1, pixels.width(), line),
                          frame);
        painter->fillRect(
                QRect(pixels.left(), pixels.top() + line, line, pixels.height() - 2 * line), frame);
        painter->fillRect(QRect(pixels.right() - line + 1, pixels.top() + line, line,
                                pixels.height() - 2 * line),
                          frame);
    }

    QColor m_color;
};

QIcon swatchIcon(int index)
{
    return QIcon(new SwatchEngine(colorSwatch(index)));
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
                box->setItemIcon(item, swatchIcon(item));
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
