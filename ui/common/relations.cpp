// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/relations.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPicture>
#include <QPointer>
#include <QTextDocument>

namespace dunex::ui {

namespace {

// These are dynamic property names. linkCaption sets CaptionFor on a caption, holding its control,
// and Captions on a control, holding the list of its captions. Decoration marks the widgets that
// spokenChildren leaves out.
constexpr char CaptionFor[] = "dunexCaptionFor";
constexpr char Captions[] = "dunexCaptions";
constexpr char Decoration[] = "dunexDecoration";

using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

// Gives null when the label was never linked or the stored object is not a widget.
QWidget *captionFor(const QWidget *caption)
{
    return qobject_cast<QWidget *>(caption->property(CaptionFor).value<QObject *>());
}

// Stored entries that are not widgets are skipped.
QList<QWidget *> captionsOf(const QWidget *control)
{
    QList<QWidget *> captions;
    for (const QVariant &caption : control->property(Captions).toList())
        if (auto *widget = qobject_cast<QWidget *>(caption.value<QObject *>()))
            captions << widget;
    return captions;
}

// The table on a container: its parts, the chosen row and the cell that has the focus.
class TableDescription : public QObject
{
public:
    // of() finds the description by this object name alone, among the container's direct children.
    static inline const QString Name = QStringLiteral("dunex-table");

    static TableDescription *of(const QObject *container)
    {
        // The cast relies on the object name only. A null container gives nullptr.
        return container ? static_cast<TableDescription *>(
                       container->findChild<QObject *>(Name, Qt::FindDirectChildrenOnly))
                         : nullptr;
    }

    // The table a cell belongs to, and where.
    static TableDescription *ofCell(const QLabel *label, int *row = nullptr, int *column = nullptr)
    {
        TableDescription *table = of(label->parentWidget());
        if (!table)
            return nullptr;
        // Cells are stored row by row: with three columns, index 7 is row 2, column 1.
        const qsizetype at = table->shape.cells.indexOf(label);
        if (at < 0)
            return nullptr;
        if (row)
            *row = int(at / table->columns());
        if (column)
            *column = int(at % table->columns());
        return table;
    }

    // The description is a child of the container and is deleted with it. The event filter lets it
    // follow the container's focus and keys.
    TableDescription(QWidget *container, const TableShape &shape)
        : QObject(container), shape(shape), m_container(container)
    {
        setObjectName(Name);
        container->installEventFilter(this);
    }

    // There is always at least one column, so a table without column heads is a single column and
    // the divisions in ofCell and rows() never divide by zero.
    int columns() const { return std::max(1, int(shape.columnHeads.size())); }
    int rows() const { return int(shape.cells.size()) / columns(); }

    QLabel *cell(int row, int column) const
    {
        // Out-of-range positions give nullptr, which the key filter uses to stop at the table's
        // edges.
        if (row < 0 || column < 0 || row >= rows() || column >= columns())
            return nullptr;
        return shape.cells.at(row * columns() + column);
    }

    // The children a screen reader meets: the cells row by row, then the caption and the heads.
    QList<QWidget *> children() const
    {
        // This order sets the child indexes that Table reports: since the cells come first, the
        // cell at index n of shape.cells is child n.
        QList<QWidget *> all;
        for (QLabel *label : shape.cells)
            all << label;
        if (shape.caption)
            all << shape.caption;
        all << shape.columnHeads << shape.rowHeads;
        return all;
    }

    bool isCurrent(const QLabel *label) const
    {
        // A cell counts as current only while the container has the focus.
        return m_container->hasFocus() && cell(currentRow, currentColumn) == label;
    }

    void tellCurrent() const
    {
        // Nothing is sent while no assistive technology is listening or while the table does not
        // have the focus.
        if (!QAccessible::isActive() || !m_container->hasFocus())
            return;
        if (QLabel *current = cell(currentRow, currentColumn)) {
            QAccessibleEvent event(current, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }

    void select(int row)
    {
        // Setting the same row again sends no event.
        if (row == selectedRow)
            return;
        selectedRow = row;
        if (!QAccessible::isActive())
            return;
        QAccessibleEvent event(m_container, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&event);
    }

    TableShape shape;
    int selectedRow = -1;
    // The current cell starts at the top left and keeps its place across focus changes.
    int currentRow = 0;
    int currentColumn = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_container)
            return false;
        if (event->type() == QEvent::FocusIn) {
            // The cell a screen reader lands on: the last one, else the chosen row's first.
            if (selectedRow >= 0 && !m_visited)
                currentRow = selectedRow;
            m_visited = true;
            tellCurrent();
            // Returns false so that the container still receives its own focus-in.
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Any modifier other than the keypad's lets the key through, so Shift+Up or Ctrl+Home
        // reach the container unchanged, while the keypad's arrows still move the current cell.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        int row = currentRow;
        int column = currentColumn;
        switch (key->key()) {
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Left:
            --column;
            break;
        case Qt::Key_Right:
            ++column;
            break;
        // Home and End move within the current row.
        case Qt::Key_Home:
            column = 0;
            break;
        case Qt::Key_End:
            column = columns() - 1;
            break;
        default:
            return false;
        }
        // A move past an edge leaves the current cell where it is, but the key is still consumed,
        // so Up on the first row does nothing else.
        if (cell(row, column)) {
            currentRow = row;
            currentColumn = column;
            tellCurrent();
        }
        return true;
    }

private:
    QWidget *m_container;
    bool m_visited = false;
};

// Widgets without an accessible interface are left out.
QList<QAccessibleInterface *> interfacesOf(const QList<QWidget *> &widgets)
{
    QList<QAccessibleInterface *> found;
    for (QWidget *widget : widgets)
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget))
            found << iface;
    return found;
}

// A label: a caption linked to its control, or a cell of a table.
class Text : public QAccessibleWidget, public QAccessibleTableCellInterface
{
public:
    // The factory makes this for every QLabel. Whether it acts as a cell is worked out again on
    // each call from the parent's table description.
    explicit Text(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cell interface is offered only while the label is a cell of a described table.
        if (type == QAccessible::TableCellInterface && table())
            return static_cast<QAccessibleTableCellInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::Role role() const override
    {
        // A cell's role takes precedence over the picture and animation roles.
        if (table())
            return QAccessible::Cell;
        // A label that shows a picture (a message box's icon) is one, as Qt's own tells it.
        if (label()->movie())
            return QAccessible::Animation;
        if (!label()->pixmap().isNull() || !label()->picture().isNull())
            return QAccessible::Graphic;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override
    {
        // An accessibleName set on the widget, and every text kind other than Name, are answered
        // by Qt's default.
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        QString name = label()->text();
        // Rich text is turned into plain text through QTextDocument, so <b>Size</b> is read out as
        // Size.
        if (label()->textFormat() == Qt::RichText
            || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(name))) {
            QTextDocument document;
            document.setHtml(name);
            name = document.toPlainText();
        }
        // With a buddy, ampersands mark mnemonics and are dropped: &Size is read out as Size.
        if (label()->buddy())
            name.remove(QLatin1Char('&'));
        return name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        int row = -1;
        // Outside a table the state is Qt's own; row then stays -1.
        if (TableDescription *table = TableDescription::ofCell(label(), &row)) {
            state.selectable = true;
            state.selected = row == table->selectedRow;
            state.focusable = true;
            state.focused = table->isCurrent(label());
        }
        return state;
    }

    Relations relations(QAccessible::Relation match) const override
    {
        Relations found = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Labelled))
            return found;
        // The label is Labelled for its buddy and for the control that linkCaption tied it to; a
        // missing control, or one without an interface, is skipped.
        for (QWidget *control : { label()->buddy(), captionFor(label()) })
            if (control)
                if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control))
                    found.append({ iface, QAccessible::Labelled });
        return found;
    }

    // As a cell.
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        int column = 0;
        TableDescription *table = TableDescription::ofCell(label(), nullptr, &column);
        // A column without a head gives an empty list; rowHeaderCells below works the same way for
        // rows.
        return table && column < table->shape.columnHeads.size()
                ? interfacesOf({ table->shape.columnHeads.at(column) })
                : QList<QAccessibleInterface *>{};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        int row = 0;
        TableDescription *table = TableDescription::ofCell(label(), &row);
        return table && row < table->shape.rowHeads.size()
                ? interfacesOf({ table->shape.rowHeads.at(row) })
                : QList<QAccessibleInterface *>{};
    }
    int columnIndex() const override
    {
        // Stays -1 when the label is not a cell, because ofCell leaves the value untouched then.
        int column = -1;
        TableDescription::ofCell(label(), nullptr, &column);
        return column;
    }
    int rowIndex() const override
    {
        int row = -1;
        TableDescription::ofCell(label(), &row);
        return row;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override
    {
        // The table is the parent's interface, which the factory makes a Table because the parent
        // carries the description.
        return TableDescription::ofCell(label())
                ? QAccessible::queryAccessibleInterface(label()->parentWidget())
                : nullptr;
    }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

// A check box or a radio button, as Qt's own tells it, labelled also by its linked captions. A
// radio button tells its place among the buttons of its group on show ("2 of 6") as its
// description: the AT-SPI bridge of Qt 6.4 carries no group relation.
class Check : public QAccessibleWidget
{
public:
    Check(QAbstractButton *box, QAccessible::Role role) : QAccessibleWidget(box, role) { }

    QString text(QAccessible::Text kind) const override
    {
        // Uses the button's text without its mnemonic ampersands when no accessibleName is set.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return box()->text().remove(QLatin1Char('&'));
        // A radio button without its own description gets its place in the group instead.
        if (kind == QAccessible::Description && role() == QAccessible::RadioButton
            && widget()->accessibleDescription().isEmpty())
            return placeInGroup();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        const auto *check = qobject_cast<const QCheckBox *>(box());
        // A check box reads its three-state value, so a partly checked box is reported as mixed,
        // not as checked.
        state.checked = check ? check->checkState() == Qt::Checked : box()->isChecked();
        state.checkStateMixed = check && check->checkState() == Qt::PartiallyChecked;
        state.pressed = box()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // The toggle action is listed first, and only while the button is enabled.
        if (widget()->isEnabled())
            names << toggleAction();
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // Toggle and press both click the button, which emits Qt's usual signals. On a disabled
        // button they are consumed without effect.
        if (action == toggleAction() || action == pressAction()) {
            if (widget()->isEnabled())
                box()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    Relations relations(QAccessible::Relation match) const override
    {
        return QAccessibleWidget::relations(match) << linkedCaptionRelations(widget(), match);
    }

    // Static so that the free function of the same name can share it, letting other controls list
    // their captions the same way.
    static Relations linkedCaptionRelations(const QWidget *control, QAccessible::Relation match)
    {
        Relations found;
        // Only a query that includes Label gets the captions.
        if (match & QAccessible::Label)
            for (QAccessibleInterface *caption : interfacesOf(captionsOf(control)))
                found.append({ caption, QAccessible::Label });
        return found;
    }

private:
    QAbstractButton *box() const { return static_cast<QAbstractButton *>(widget()); }

    // "2 of 6": the place among the radio buttons of the same parent that are on show.
    QString placeInGroup() const
    {
        const QWidget *parent = widget()->parentWidget();
        if (!parent)
            return {};
        int place = 0, count = 0;
        for (const QRadioButton *button :
             parent->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly)) {
            // Hidden buttons are not counted: with six buttons of which the second is hidden, the
            // third reads "2 of 5".
            if (!button->isVisibleTo(parent))
                continue;
            ++count;
            if (button == widget())
                place = count;
        }
        // A button that is itself hidden gets no description.
        if (place == 0)
            return {};
        return QCoreApplication::translate("Accessible", "%1 of %2").arg(place).arg(count);
    }
};

// The container of a grid of labels: a table whose cells are the labels.
class Table : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    // The factory makes this for any widget that carries a table description, whatever its class.
    explicit Table(QWidget *container) : QAccessibleWidget(container, QAccessible::Table) { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        // Without a name of its own, the table is named by its caption's text.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()
            && description()->shape.caption)
            return description()->shape.caption->text();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return int(description()->children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = description()->children();
        return index >= 0 && index < children.size()
                ? QAccessible::queryAccessibleInterface(children.at(index))
                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Children are matched by their object; a null child, or one not in the list, gives -1.
        return child ? int(description()->children().indexOf(child->object())) : -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        const TableDescription *table = description();
        // Only a focused table reports a focus child, namely its current cell.
        if (!widget()->hasFocus())
            return nullptr;
        return QAccessible::queryAccessibleInterface(
                table->cell(table->currentRow, table->currentColumn));
    }

    Relations relations(QAccessible::Relation match) const override
    {
        Relations found = QAccessibleWidget::relations(match);
        // The Label relation is added only when a caption was given and the query includes Label.
        if ((match & QAccessible::Label) && description()->shape.caption)
            found.append({ QAccessible::queryAccessibleInterface(description()->shape.caption),
                           QAccessible::Label });
        return found;
    }

    // As a table.
    QAccessibleInterface *caption() const override
    {
        return description()->shape.caption
                ? QAccessible::queryAccessibleInterface(description()->shape.caption)
                : nullptr;
    }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        QLabel *cell = description()->cell(row, column);
        return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        // Lists every column of the chosen row. With no chosen row, cellAt gives nullptr for each
        // column and the list is empty.
        for (int column = 0; column < columnCount(); ++column)
            if (QAccessibleInterface *cell = cellAt(description()->selectedRow, column))
                cells << cell;
        return cells;
    }
    QString columnDescription(int column) const override
    {
        const QList<QWidget *> &heads = description()->shape.columnHeads;
        // An index without a head gives an empty description.
        return headText(column >= 0 && column < heads.size() ? heads.at(column) : nullptr);
    }
    QString rowDescription(int row) const override
    {
        const QList<QWidget *> &heads = description()->shape.rowHeads;
        return headText(row >= 0 && row < heads.size() ? heads.at(row) : nullptr);
    }
    int selectedColumnCount() const override { return 0; }
    // At most one row is chosen at a time.
    int selectedRowCount() const override { return description()->selectedRow >= 0 ? 1 : 0; }
    int columnCount() const override { return description()->columns(); }
    int rowCount() const override { return description()->rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        return description()->selectedRow >= 0 ? QList<int>{ description()->selectedRow }
                                               : QList<int>{};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row == description()->selectedRow; }
    // The chosen row follows the main window's mode; a screen reader does not choose it here.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    // The description is looked up again on every call through the container's child object; it is
    // not stored in the interface.
    TableDescription *description() const { return TableDescription::of(widget()); }

    static QString headText(QWidget *head)
    {
        // Uses the head's spoken name through its own interface, so a label head has its rich text
        // and ampersands handled as Text does.
        QAccessibleInterface *iface = head ? QAccessible::queryAccessibleInterface(head) : nullptr;
        return iface ? iface->text(QAccessible::Name) : QString();
    }
};

// Qt calls the factory with each class name up the object's class chain until one gets an
// interface, so subclasses of QLabel and of the buttons are covered too. The table check comes
// first, so a described container becomes a Table under whichever class name is asked.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    // Non-widgets are left to Qt's own factories.
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (TableDescription::of(widget))
        return new Table(widget);
    if (className == QLatin1String("QLabel"))
        return new Text(static_cast<QLabel *>(widget));
    if (className == QLatin1String("QCheckBox"))
        return new Check(static_cast<QCheckBox *>(widget), QAccessible::CheckBox);
    if (className == QLatin1String("QRadioButton"))
        return new Check(static_cast<QRadioButton *>(widget), QAccessible::RadioButton);
    // Returning nullptr lets Qt make its default interface.
    return nullptr;
}

// Forgets an interface made before the widget's part was known, so that the next question
// makes the right one.
void renew(QWidget *widget)
{
    // While accessibility is inactive, the query below would only make an interface in order to
    // throw it away.
    if (!QAccessible::isActive())
        return;
    // Deleting by the unique id drops the interface Qt holds for the widget, so the next query
    // goes through the factory again and now finds the table.
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

Relations linkedCaptionRelations(const QWidget *control, QAccessible::Relation match)
{
    return Check::linkedCaptionRelations(control, match);
}

void linkCaption(QLabel *caption, QWidget *control)
{
    // Each call appends the caption to the control's list, so a control can have several captions
    // and a caption linked twice is listed twice. A caption keeps only the control it was last
    // linked to.
    caption->setProperty(CaptionFor, QVariant::fromValue<QObject *>(control));
    QVariantList captions = control->property(Captions).toList();
    captions << QVariant::fromValue<QObject *>(caption);
    control->setProperty(Captions, captions);
}

void describeTable(QWidget *container, const TableShape &shape)
{
    new TableDescription(container, shape);
    // TabFocus lets the keyboard reach the table; once there, the event filter moves among the
    // cells with the arrow keys.
    container->setFocusPolicy(Qt::TabFocus);
    // An interface made before this call would be a plain widget's; renewing it lets screen
    // readers see a table.
    renew(container);
}

void setSelectedRow(QWidget *container, int row)
{
    // A container without a table description ignores the call.
    if (TableDescription *table = TableDescription::of(container))
        table->select(row);
}

void hideFromScreenReaders(QWidget *decoration)
{
    decoration->setProperty(Decoration, true);
}

QList<QWidget *> spokenChildren(const QWidget *parent)
{
    QList<QWidget *> children;
    for (QObject *object : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(object);
        // Skips non-widgets, separate windows, focus frames such as ClickableLabel's mark, and
        // widgets marked by hideFromScreenReaders.
        if (!widget || widget->isWindow() || qobject_cast<QFocusFrame *>(widget)
            || widget->property(Decoration).toBool())
            continue;
        children << widget;
    }
    return children;
}

void installRelations()
{
    // From here on, the interfaces Qt makes for objects are first offered to accessibleFor.
    QAccessible::installFactory(accessibleFor);
}

} // namespace dunex::ui
