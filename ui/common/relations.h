// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QList>

class QLabel;
class QWidget;

namespace dunex::ui {

// How captions, tables and decorations reach screen readers: a caption is linked to its control
// (the control labelled by it, the caption a label for it), a grid of labels reads as a table,
// and a decoration is left out of the tree. Installed by installAccessibility().
void installRelations();

// Links a caption to the control it names, besides a label's buddy (which would also move the
// focus by the caption's mnemonic). A control may have several captions.
void linkCaption(QLabel *caption, QWidget *control);

// A grid of labels on a container, read as a table: the container takes the focus by Tab, the
// arrow keys move between its cells, and the widgets it holds besides the headers, the caption
// and the cells (grid lines) are left out of the tree. The container's look is unchanged.
struct TableShape
{
    QLabel *caption = nullptr; // names the table
    QList<QWidget *> columnHeads;
    QList<QWidget *> rowHeads;
    QList<QLabel *> cells; // row by row
};
void describeTable(QWidget *container, const TableShape &shape);

// The row the window marks as chosen, or -1: the selected row of the table.
void setSelectedRow(QWidget *container, int row);

// A decoration: left out of the tree (its parent's children exclude it).
void hideFromScreenReaders(QWidget *decoration);

// The children a screen reader meets under a widget: its child widgets without the windows and
// the decorations. For interfaces that list their children themselves.
QList<QWidget *> spokenChildren(const QWidget *parent);

// A control's relations to its linked captions (labelled by each), for interfaces of its own.
QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
linkedCaptionRelations(const QWidget *control, QAccessible::Relation match);

} // namespace dunex::ui
