// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/announce.h"

#include "ui/common/picture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPointer>

namespace dunex::ui {

namespace {

// Set by setCheckablePicture. Its presence alone, even when false, makes a Picture a CheckPicture,
// and its value is the checked state.
constexpr char Checkable[] = "dunexCheckable";
// Set by setCheckItem on a menu action so that the action gets a CheckMenuItem interface.
constexpr char CheckItem[] = "dunexCheckItem";

// The announcement as a notification named by its text; the AT-SPI bridge of Qt 6.4 passes no
// announcement event, but a notification that comes on show is spoken.
class Notification : public QAccessibleWidget
{
public:
    explicit Notification(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    // The name is the Announcer's current text, so the NameChanged event sent after announce lets
    // a screen reader read the new text.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<Announcer *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    // Reported as not focusable, so the hidden announcer is not offered as a place for focus.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }
};

// A flag: a check box, checked while its language is on; Press switches to it.
class CheckPicture : public QAccessibleWidget
{
public:
    explicit CheckPicture(Picture *picture) : QAccessibleWidget(picture, QAccessible::CheckBox) { }

    // The checked state follows the property alone, so it changes only through
    // setCheckablePicture.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = widget()->property(Checkable).toBool();
        return state;
    }

    QStringList actionNames() const override { return { pressAction(), setFocusAction() }; }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<Picture *>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }

    // A picture with no accessible name falls back to its tooltip as its name.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->toolTip();
        return QAccessibleWidget::text(kind);
    }
};

// A check item of a menu: a check box that the menu's keys reach as any item.
class CheckMenuItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Holds the action by QPointer, so a deleted action makes the interface invalid rather than
    // leaving a dangling pointer.
    explicit CheckMenuItem(QAction *action) : m_action(action) { }

    // Valid only while the action exists and belongs to some menu.
    bool isValid() const override { return m_action && menu(); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return menu() ? menu()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    QString text(QAccessible::Text kind) const override
    {
        // Mnemonic ampersands are removed, so "&Bold" is read as "Bold".
        if (kind == QAccessible::Name)
            return QString(m_action->text()).remove(QLatin1Char('&'));
        if (kind == QAccessible::Accelerator)
            return m_action->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override { }

    // The item's place in its menu, mapped to screen coordinates; empty when the action is in no
    // menu.
    QRect rect() const override
    {
        QMenu *own = menu();
        if (!own)
            return {};
        const QRect local = own->actionGeometry(m_action);
        return QRect(own->mapToGlobal(local.topLeft()), local.size());
    }

    // The item is reported invisible when its menu is gone or closed or the action is hidden. It
    // is focused and selected only while it is the menu's active action in an open menu.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        QMenu *own = menu();
        if (!own || !own->isVisible() || !m_action->isVisible())
            state.invisible = true;
        state.disabled = !m_action->isEnabled();
        state.focusable = true;
        state.checkable = true;
        state.checked = m_action->isChecked();
        if (own && own->activeAction() == m_action) {
            state.focused = own->isVisible();
            state.selected = state.focused;
        }
        return state;
    }

    // Only the action interface is offered; every other type gives null.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
                ? static_cast<QAccessibleActionInterface *>(this)
                : nullptr;
    }

    QStringList actionNames() const override { return { pressAction(), toggleAction() }; }
    // A disabled action or an unknown action name does nothing. Otherwise the menu is hidden first
    // and the action is then triggered.
    void doAction(const QString &name) override
    {
        if (!m_action->isEnabled() || (name != pressAction() && name != toggleAction()))
            return;
        if (QMenu *own = menu())
            own->hide();
        m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // The first QMenu among the objects the action is added to; null for a deleted action or one
    // that is in no menu.
    QMenu *menu() const
    {
        if (!m_action)
            return nullptr;
        for (QObject *owner : m_action->associatedObjects())
            if (auto *own = qobject_cast<QMenu *>(owner))
                return own;
        return nullptr;
    }

    QPointer<QAction> m_action;
};

// A list's item is focused to a screen reader while it is the current one of the popup's view,
// which it stays after the popup closes; the list sets it anew each time it opens.
class ListFocusMender : public QObject
{
public:
    using QObject::QObject;

protected:
    // Watches every Hide in the application and acts only on a combo box's popup: a window whose
    // parent is a QComboBox and which is the window of that box's view.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto *popup = static_cast<QWidget *>(watched);
        auto *box = popup->isWindow() ? qobject_cast<QComboBox *>(popup->parentWidget()) : nullptr;
        if (!box || !box->view() || box->view()->window() != popup)
            return false;
        // Once the list has taken the item chosen, which it reads from the popup after hiding it.
        QMetaObject::invokeMethod(
                box,
                [box = QPointer<QComboBox>(box)] {
                    // Runs after the hide has been handled. The QPointer guards against the box
                    // being deleted in the meantime, and a popup that has been shown again is left
                    // alone.
                    if (!box || !box->view() || box->view()->isVisible())
                        return;
                    // Clearing the current index, without touching the selection, ends the item's
                    // focus for a screen reader.
                    if (QItemSelectionModel *selection = box->view()->selectionModel())
                        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
                    // Focus is then reported on the box itself, when it holds the focus, so the
                    // screen reader returns to the list.
                    if (QAccessible::isActive() && box->hasFocus()) {
                        QAccessibleEvent focus(box, QAccessible::Focus);
                        QAccessible::updateAccessibility(&focus);
                    }
                },
                Qt::QueuedConnection);
        // The Hide event is never consumed.
        return false;
    }
};

} // namespace

// The filter is parented to the application, which owns it.
void installFocusMending()
{
    qApp->installEventFilter(new ListFocusMender(qApp));
}

// Each change of the current item tells screen readers that the box's description changed, since
// NamedList's description carries the current item. The box is the connection's context, so the
// connection ends with the box.
void tellCurrentItem(QComboBox *box)
{
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] {
        if (!QAccessible::isActive())
            return;
        QAccessibleEvent event(box, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    });
}

// A hidden, zero-sized child of the window that takes neither focus nor mouse events; it exists
// only to be shown as a notification.
Announcer::Announcer(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

// Empty texts are ignored and leave the previous text in place.
void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    m_text = text;
    // Shown anew, so that the same text twice is spoken twice.
    hide();
    show();
    // NameChanged follows the show, so a screen reader that reads the name picks up the new text.
    if (QAccessible::isActive()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

// Records the checked state and reports a change only when the value differs from before or none
// was set yet. The first call therefore always sends the event, even with false.
void setCheckablePicture(QWidget *picture, bool checked)
{
    const QVariant was = picture->property(Checkable);
    picture->setProperty(Checkable, checked);
    if (was.isValid() && was.toBool() == checked)
        return;
    if (!QAccessible::isActive())
        return;
    // A State with only "checked" set names which state changed; the new value is read back
    // through CheckPicture.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(picture, changed);
    QAccessible::updateAccessibility(&event);
}

// Makes the action checkable and marks it to receive a CheckMenuItem interface.
void setCheckItem(QAction *item)
{
    item->setCheckable(true);
    item->setProperty(CheckItem, true);
}

// Tried first by accessibleFor, which goes on to its other kinds when this returns null. A
// checkable picture is matched here, before the plain PictureButton interface can take it.
QAccessibleInterface *announcingAccessibleFor(QObject *object)
{
    if (auto *item = qobject_cast<QAction *>(object); item && item->property(CheckItem).toBool())
        return new CheckMenuItem(item);
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new Notification(announcer);
    if (auto *picture = qobject_cast<Picture *>(object);
        picture && picture->property(Checkable).isValid())
        return new CheckPicture(picture);
    return nullptr;
}

} // namespace dunex::ui
