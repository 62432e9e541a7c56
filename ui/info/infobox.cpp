// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/info/infobox.h"

#include "text/catalogue.h"
#include "ui/common/language.h"
#include "ui/common/look.h"
#include "ui/common/relations.h"
#include "ui_infobox.h"

#include <QApplication>

namespace dunex::ui {

namespace {

// The table: Label0 is its caption, Label1..Label6 name the six modes with a wiring diagram,
// Label7..Label24 are the header and the figures.
constexpr int FirstRowLabel = 1;
// Six operating modes give the six table rows and the six labels in each figure column.
constexpr int ModeRows = 6;
// Figures run down one column before the next, so a cell's label is FirstFigure + column *
// ModeRows + row: the 4-ohm figure of row 2 is 7 + 6 + 2 = Label15.
constexpr int FirstFigure = 7; // Label7..Label12 the 2-ohm column, then 4 and 8 ohm
constexpr int LastLabel = 24;
// Used with setFixedSize, so the user cannot resize the window.
constexpr QSize WindowSize(553, 350);
constexpr int RowIndent = 4;
constexpr int FigurePixelSize = 13;

} // namespace

TInfoBox::TInfoBox(QWidget *parent) : QDialog(parent), ui(new Ui::TInfoBox)
{
    ui->setupUi(this);
    centreOnFirstShow(this);
    setModal(false);
    setFixedSize(WindowSize);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    ui->Image1->setPicture(QStringLiteral(":/img/speaker2.svg"));
    ui->Image2->setPicture(QStringLiteral(":/img/speaker4.svg"));
    ui->Image3->setPicture(QStringLiteral(":/img/speaker8.svg"));

    QFont bold = font();
    bold.setPixelSize(FigurePixelSize);
    bold.setBold(true);
    // Covers all 25 labels: Label1..Label6 get only an indent and keep the dialog's font; the
    // caption and every header and figure label get the bold 13-pixel font.
    for (int i = 0; i <= LastLabel; ++i) {
        const bool row = i >= FirstRowLabel && i < FirstRowLabel + ModeRows;
        if (row)
            infoLabel(i)->setIndent(RowIndent);
        else
            infoLabel(i)->setFont(bold);
    }

    // For screen readers a table: the figures by mode and loudspeaker, the chosen mode's row
    // selected; the grid lines are left out.
    TableShape table;
    table.caption = ui->Label0;
    table.columnHeads = { ui->Image1, ui->Image2, ui->Image3 };
    for (int row = 0; row < ModeRows; ++row)
        table.rowHeads << rowLabel(row);
    // Cells are listed row by row, three per row, while the labels run by column, hence the index
    // formula: row 0, column 2 is 7 + 12 + 0 = Label19.
    for (int row = 0; row < ModeRows; ++row)
        for (int column = 0; column < int(table.columnHeads.size()); ++column)
            table.cells << infoLabel(FirstFigure + column * ModeRows + row);
    describeTable(ui->GroupBox1, table);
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
    // Any index outside 0..24 gives nullptr, so a caller must check before using the label.
    return index >= 0 && index < int(std::size(labels)) ? labels[index] : nullptr;
}

QLabel *TInfoBox::rowLabel(int row) const
{
    // Rows outside 0..5 give nullptr, which highlightRow takes to mean that no row is marked.
    return row >= 0 && row < ModeRows ? infoLabel(FirstRowLabel + row) : nullptr;
}

void TInfoBox::ClearBG(const QColor &backColor, const QColor &fontColor)
{
    for (int row = 0; row < ModeRows; ++row)
        setWidgetColors(rowLabel(row), backColor, fontColor);
    // -1 clears the row that the accessible table reports as selected.
    setSelectedRow(ui->GroupBox1, -1);
}

void TInfoBox::highlightRow(int row)
{
    // Every row first goes back to the stored scheme colours, so at most one row is ever
    // highlighted; before applyScheme runs, these colours are black.
    ClearBG(m_backColor, m_fontColor);
    if (!rowLabel(row))
        return; // no row marked
    // The highlight comes from the application palette, not from the scheme, so it follows the
    // system's selection colours.
    const QPalette system = QApplication::palette();
    setWidgetColors(rowLabel(row), system.color(QPalette::Highlight),
                    system.color(QPalette::HighlightedText));
    setSelectedRow(ui->GroupBox1, row);
}

void TInfoBox::setLanguage(int language)
{
    for (int row = 0; row < ModeRows; ++row)
        rowLabel(row)->setText(listItem(ListModeNames, language, row));
    // The column heads are pictures of a loudspeaker with its impedance.
    const struct
    {
        QLabel *head;
        const char *ohms;
    } heads[] = { { ui->Image1, "2" }, { ui->Image2, "4" }, { ui->Image3, "8" } };
    // Each picture's accessible name fills "%1" with the impedance and the ohm sign, for example
    // "4 Ω".
    for (const auto &h : heads)
        h.head->setAccessibleName(
                programMessage("Accessible", "Loudspeaker of %1", language)
                        .arg(QString::fromLatin1(h.ohms) + QStringLiteral(" \u2126")));
}

void TInfoBox::applyScheme(const QColor &backColor, const QColor &fontColor)
{
    // Stored so that highlightRow can give rows back their scheme colours later.
    m_backColor = backColor;
    m_fontColor = fontColor;
    setWidgetColors(this, backColor, fontColor);
    setWidgetColors(ui->GroupBox1, backColor, fontColor);
    for (int i = 0; i <= LastLabel; ++i)
        setWidgetColors(infoLabel(i), backColor, fontColor);
    // Applying the scheme recolours every row, including a highlighted one, so the table's
    // selection is cleared to match.
    setSelectedRow(ui->GroupBox1, -1);
}

void TInfoBox::showAndRaise()
{
    show();
    // raise and activateWindow also bring forward a window that is already shown.
    raise();
    activateWindow();
}

} // namespace dunex::ui
