// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class TAboutBox;
}

namespace dunex::ui {

// Version, maker and the link to the maker's homepage.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

    void setVersionText(const QString &text); // LabelV
    QString homepageAddress() const;

    // Click on the homepage link: opens the default browser without waiting.
    void Label1Click();

private:
    QScopedPointer<Ui::TAboutBox> ui;
};

} // namespace dunex::ui
