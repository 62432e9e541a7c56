// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>

class QAccessibleInterface;
class QAction;
class QComboBox;

namespace dunex::ui {

// What a screen reader says when the window changes by itself: an undo, the factory settings, a
// setting that another one switched. A notification to assistive technology, nothing on screen:
// it takes no room, no focus and no click. Each announcement shows it anew, which a screen
// reader speaks with its text.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void announce(const QString &text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A picture that stands for one choice of several, with a check mark for a screen reader (a
// language flag): a check box whose Press chooses it.
void setCheckablePicture(QWidget *picture, bool checked);

// One object focused at a time: a list that closes leaves no item of its popup claiming the focus,
// and the list itself has it again for a screen reader.
void installFocusMending();

// A screen reader hears of a list's new current item, which its description carries.
void tellCurrentItem(QComboBox *box);

// A menu item that is checked or not, told so by its role also while it is not checked (Qt 6.4
// passes no "checkable" to AT-SPI): a check box in its menu.
void setCheckItem(QAction *item);

// The interfaces of the above, for the program's accessibility factory.
QAccessibleInterface *announcingAccessibleFor(QObject *object);

} // namespace dunex::ui
