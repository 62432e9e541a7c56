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

    // Row label 1..6 (Label1..Label6): the mode handlers colour it, the language switch names it.
    QLabel *rowLabel(int row) const;

    // The colour scheme: window, GroupBox1 and all of Label0..Label24.
    void applyScheme(const QColor &backColor, const QColor &fontColor);

    // Shows the window non-modally and brings it to the front.
    void showAndRaise();

private:
    QLabel *infoLabel(int index) const; // Label0..Label24

    QScopedPointer<Ui::TInfoBox> ui;
};

} // namespace dunex::ui
