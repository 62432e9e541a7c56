// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/info/aboutbox.h"

#include "ui/common/dialogs.h"
#include "ui/common/look.h"
#include "ui/common/picture.h"
#include "ui/common/relations.h"
#include "ui/common/typefaces.h"
#include "ui/info/browser.h"
#include "ui_aboutbox.h"

#include <QDebug>

namespace dunex::ui {

namespace {

// The homepage address comes from the DUNEX_HOMEPAGE macro; one constant feeds the label text, its
// tooltip, homepageAddress() and the launched browser, so all four always agree.
const QString HomepageAddress = QStringLiteral(DUNEX_HOMEPAGE);

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent), ui(new Ui::TAboutBox)
{
    ui->setupUi(this);
    centreOnFirstShow(this);

    ui->Image1->setPicture(QStringLiteral(":/img/logo.svg"));
    hideFromScreenReaders(ui->Image1); // the maker's logo, a decoration
    ui->BitBtn1->setIcon(pictureIcon(QStringLiteral(":/img/monogram.svg")));
    // The button only accepts the dialog, so exec() returns QDialog::Accepted when it is pressed.
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    const QFont tahoma = designFont(QStringLiteral("Tahoma"), 13);
    // One font object is built once and given to all three static texts.
    for (QLabel *text : { ui->StaticText1, ui->StaticText2, ui->StaticText3 })
        text->setFont(tahoma);

    ui->LabelV->setFont(designFont(QStringLiteral("MS Sans Serif"), 13, true));

    QFont link = designFont(QStringLiteral("MS Sans Serif"), 13);
    link.setUnderline(true);
    ui->Label1->setFont(link);
    // The label's own palette is copied and only WindowText is changed, so its other roles stay as
    // they were; blue and underline together make it look like a link.
    QPalette linkPalette = ui->Label1->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    ui->Label1->setPalette(linkPalette);
    ui->Label1->setText(HomepageAddress);
    ui->Label1->setToolTip(HomepageAddress);
    connect(ui->Label1, &LinkLabel::clicked, this, &TAboutBox::Label1Click);
    // The window opens with the focus on its button; the link comes next.
    setTabOrder(ui->BitBtn1, ui->Label1);
    ui->BitBtn1->setFocus();
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::setVersionText(const QString &text)
{
    ui->LabelV->setText(text);
    // The label grows with its text, like a label sized to its caption.
    const QSize hint = ui->LabelV->sizeHint();
    // The floors of 31 by 16 pixels keep a short or empty version text from shrinking the label:
    // an empty text whose hint is 0x0 still gets 31x16.
    ui->LabelV->resize(qMax(31, hint.width()), qMax(16, hint.height()));
}

QString TAboutBox::homepageAddress() const
{
    return HomepageAddress;
}

void TAboutBox::Label1Click()
{
    const BrowserCommand browser = defaultBrowser();
    // The chosen program and its parameter text go to the debug output before launching.
    qDebug().noquote() << QStringLiteral("Path=") + browser.path + QStringLiteral(" Params=")
                    + browser.params;
    // launchBrowser returns an empty string on success; any other text is the reason, shown in an
    // error dialog over this window.
    const QString failure = launchBrowser(browser, HomepageAddress);
    if (!failure.isEmpty())
        Dialogs::reportError(this, failure);
}

} // namespace dunex::ui
