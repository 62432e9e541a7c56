// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QDialog>
#include <QScopedPointer>

class QLabel;

namespace Ui {
class TInfoBox;
}

namespace dunex::ui {

// The maximum-power table of the six operating modes.
class TInfoBox : public QDialog
{
    Q_OBJECT
public:
    explicit TInfoBox(QWidget *parent = nullptr);
    ~TInfoBox() override;

    // Gives the six row labels (Label1..Label6) these colours, nothing else.
    void ClearBG(const QColor &backColor, const QColor &fontColor);

    // The colour scheme: window, GroupBox1 and all of Label0..Label24. The rows keep it until
    // one is highlighted.
    void applyScheme(const QColor &backColor, const QColor &fontColor);

    // Highlights the row of an operating mode (0..5) in the system's selection colours; the
    // other rows return to the scheme. -1: every row in the scheme's colours.
    void highlightRow(int row);

    // Names the rows in a language.
    void setLanguage(int language);

    // Shows the window non-modally and brings it to the front.
    void showAndRaise();

private:
    QLabel *infoLabel(int index) const; // Label0..Label24
    QLabel *rowLabel(int row) const; // Label1..Label6 for the rows 0..5

    QScopedPointer<Ui::TInfoBox> ui;
    // The scheme's colours, black until the main window applies its first scheme.
    QColor m_backColor{ Qt::black };
    QColor m_fontColor{ Qt::black };
};

} // namespace dunex::ui
