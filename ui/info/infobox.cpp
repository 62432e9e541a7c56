#include "ui/info/infobox.h"

#include "ui/common/look.h"
#include "ui_infobox.h"

#include <QApplication>

namespace dunex::ui {

TInfoBox::TInfoBox(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TInfoBox)
{
    ui->setupUi(this);
    centreOnFirstShow(this);
    setModal(false);
    setFixedSize(553, 350);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    // A plain frame: the style's shaded group-box face would set the labels' own background
    // apart from the group's.
    ui->GroupBox1->setStyleSheet(
        QStringLiteral("#GroupBox1 { border: 1px solid palette(mid); border-radius: 2px; }"));

    ui->Image1->setPicture(QStringLiteral(":/img/speaker2.svg"));
    ui->Image2->setPicture(QStringLiteral(":/img/speaker4.svg"));
    ui->Image3->setPicture(QStringLiteral(":/img/speaker8.svg"));

    QFont bold = font();
    bold.setPixelSize(13);
    bold.setBold(true);
    for (int i = 0; i <= 24; ++i) {
        QLabel *label = infoLabel(i);
        if (i == 0 || i >= 7)
            label->setFont(bold);
        if (i >= 1 && i <= 6)
            label->setIndent(4);
    }
}

TInfoBox::~TInfoBox() = default;

QLabel *TInfoBox::infoLabel(int index) const
{
    QLabel *const labels[] = {
        ui->Label0,  ui->Label1,  ui->Label2,  ui->Label3,  ui->Label4,  ui->Label5,  ui->Label6,
        ui->Label7,  ui->Label8,  ui->Label9,  ui->Label10, ui->Label11, ui->Label12, ui->Label13,
        ui->Label14, ui->Label15, ui->Label16, ui->Label17, ui->Label18, ui->Label19, ui->Label20,
        ui->Label21, ui->Label22, ui->Label23, ui->Label24,
    };
    return index >= 0 && index < int(std::size(labels)) ? labels[index] : nullptr;
}

QLabel *TInfoBox::rowLabel(int row) const
{
    return row >= 1 && row <= 6 ? infoLabel(row) : nullptr;
}

void TInfoBox::ClearBG(const QColor &backColor, const QColor &fontColor)
{
    for (int row = 1; row <= 6; ++row)
        setWidgetColors(rowLabel(row), backColor, fontColor);
}

void TInfoBox::applyScheme(const QColor &backColor, const QColor &fontColor)
{
    setWidgetColors(this, backColor, fontColor);
    setWidgetColors(ui->GroupBox1, backColor, fontColor);
    for (int i = 0; i <= 24; ++i)
        setWidgetColors(infoLabel(i), backColor, fontColor);
}

void TInfoBox::showAndRaise()
{
    show();
    raise();
    activateWindow();
}

} // namespace dunex::ui
