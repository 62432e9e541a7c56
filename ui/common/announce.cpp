// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/announce.h"

#include "ui/common/picture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPointer>

namespace dunex::ui {

namespace {

constexpr char Checkable[] = "dunexCheckable";

// The announcement as a notification named by its text; the AT-SPI bridge of Qt 6.4 passes no
// announcement event, but a notification that comes on show is spoken.
class Notification : public QAccessibleWidget
{
public:
    explicit Notification(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<Announcer *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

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

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->toolTip();
        return QAccessibleWidget::text(kind);
    }
};

// A list's item is focused to a screen reader while it is the current one of the popup's view,
// which it stays after the popup closes; the list sets it anew each time it opens.
class ListFocusMender : public QObject
{
public:
    using QObject::QObject;

protected:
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
                    if (!box || !box->view() || box->view()->isVisible())
                        return;
                    if (QItemSelectionModel *selection = box->view()->selectionModel())
                        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
                    if (QAccessible::isActive() && box->hasFocus()) {
                        QAccessibleEvent focus(box, QAccessible::Focus);
                        QAccessible::updateAccessibility(&focus);
                    }
                },
                Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void installFocusMending()
{
    qApp->installEventFilter(new ListFocusMender(qApp));
}

void tellCurrentItem(QComboBox *box)
{
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] {
        if (!QAccessible::isActive())
            return;
        QAccessibleEvent event(box, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    });
}

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    m_text = text;
    // Shown anew, so that the same text twice is spoken twice.
    hide();
    show();
    if (QAccessible::isActive()) {
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

void setCheckablePicture(QWidget *picture, bool checked)
{
    const QVariant was = picture->property(Checkable);
    picture->setProperty(Checkable, checked);
    if (was.isValid() && was.toBool() == checked)
        return;
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(picture, changed);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface *announcingAccessibleFor(QObject *object)
{
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new Notification(announcer);
    if (auto *picture = qobject_cast<Picture *>(object);
        picture && picture->property(Checkable).isValid())
        return new CheckPicture(picture);
    return nullptr;
}

} // namespace dunex::ui
