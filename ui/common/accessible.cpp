// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/accessible.h"

#include "ui/common/announce.h"
#include "ui/common/picture.h"
#include "ui/common/relations.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QToolButton>

namespace dunex::ui {

namespace {

constexpr char SpokenName[] = "dunexSpokenName";
constexpr char SpokenDescription[] = "dunexSpokenDescription";
constexpr char PressDoubleClicks[] = "dunexPressDoubleClicks";
// The window whose menu screen readers can open.
constexpr char WindowMenuClass[] = "dunex::ui::TDunexBox";

// The texts beside a bar that say its value; a child of the bar.
class ValueTexts : public QObject
{
public:
    static inline const QString Name = QStringLiteral("dunex-value-texts");

    static const ValueTexts *of(const QSlider *bar)
    {
        return static_cast<const ValueTexts *>(
                bar->findChild<QObject *>(Name, Qt::FindDirectChildrenOnly));
    }

    ValueTexts(QSlider *bar, std::initializer_list<QLabel *> texts) : QObject(bar)
    {
        setObjectName(Name);
        for (QLabel *text : texts)
            m_texts.append(text);
    }

    QString text() const
    {
        QStringList parts;
        for (const QPointer<QLabel> &label : m_texts)
            if (label && !label->text().trimmed().isEmpty())
                parts << label->text().trimmed();
        return parts.join(QLatin1Char(' '));
    }

private:
    QList<QPointer<QLabel>> m_texts;
};

// A picture that takes the focus is a button; one that does not is a plain graphic. Decided
// when asked, as the focus policy may be set after the interface exists.
class PictureButton : public QAccessibleWidget
{
public:
    explicit PictureButton(Picture *picture) : QAccessibleWidget(picture, QAccessible::Graphic) { }

    bool isButton() const { return widget()->focusPolicy() != Qt::NoFocus || pressDoubleClicks(); }
    bool pressDoubleClicks() const { return widget()->property(PressDoubleClicks).toBool(); }

    QAccessible::Role role() const override
    {
        return isButton() ? QAccessible::Button : QAccessible::Graphic;
    }

    QStringList actionNames() const override
    {
        if (pressDoubleClicks())
            return { pressAction() };
        return isButton() ? QStringList{ pressAction(), setFocusAction() } : QStringList{};
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction() && pressDoubleClicks())
            Q_EMIT static_cast<Picture *>(widget())->doubleClicked();
        else if (action == pressAction() && isButton())
            static_cast<Picture *>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            // Named in the interface language when it has a name of the program's; otherwise
            // by its hint.
            const QByteArray spoken = widget()->property(SpokenName).toByteArray();
            if (!spoken.isEmpty())
                return QCoreApplication::translate("Accessible", spoken.constData());
            return widget()->toolTip();
        }
        if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            const QByteArray spoken = widget()->property(SpokenDescription).toByteArray();
            if (!spoken.isEmpty())
                return QCoreApplication::translate("Accessible", spoken.constData());
        }
        return QAccessibleWidget::text(kind);
    }
};

// A link: followed by Press, named by its text.
class Link : public QAccessibleWidget
{
public:
    explicit Link(LinkLabel *link) : QAccessibleWidget(link, QAccessible::Link) { }

    QStringList actionNames() const override { return { pressAction(), setFocusAction() }; }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<LinkLabel *>(widget())->click();
        else
            QAccessibleWidget::doAction(action);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<LinkLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// A group named by its own caption (a nested group would otherwise take its parent's).
class Group : public QAccessibleWidget
{
public:
    explicit Group(QGroupBox *group) : QAccessibleWidget(group, QAccessible::Grouping) { }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString title = static_cast<QGroupBox *>(widget())->title();
            return title.remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(kind);
    }

    // Its decorations left out.
    int childCount() const override { return int(spokenChildren(widget()).size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = spokenChildren(widget());
        return index >= 0 && index < children.size()
                ? QAccessible::queryAccessibleInterface(children.at(index))
                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(spokenChildren(widget()).indexOf(child->object())) : -1;
    }
};

// Every bar; one with value texts (set up after the bar exists) reads them as its value.
class BarWithValueText : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit BarWithValueText(QSlider *bar) : QAccessibleWidget(bar, QAccessible::Slider) { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        const ValueTexts *texts = ValueTexts::of(bar());
        // A bar switched off by another setting shows a placeholder, which says nothing.
        if (texts && !bar()->isEnabled()
            && (kind == QAccessible::Value || kind == QAccessible::Description)
            && bar()->accessibleDescription().isEmpty())
            return QCoreApplication::translate("Accessible", "Switched off");
        if (kind == QAccessible::Value)
            return texts ? texts->text() : QString::number(bar()->value());
        // The AT-SPI bridge of Qt 6.4 passes numbers only as a value; the description carries
        // the value text there.
        if (kind == QAccessible::Description && texts && bar()->accessibleDescription().isEmpty())
            return texts->text();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant &value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return QAccessibleWidget::relations(match) << linkedCaptionRelations(widget(), match);
    }

private:
    QSlider *bar() const { return static_cast<QSlider *>(widget()); }
};

// A list named by its caption (the name given to it) with its current item as its value; Qt's
// own names it by the current item on Linux. Its one child is the open list.
class NamedList : public QAccessibleWidget
{
public:
    explicit NamedList(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) { }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->currentText();
        if (kind == QAccessible::Name && box()->accessibleName().isEmpty())
            return box()->currentText();
        // The AT-SPI bridge of Qt 6.4 passes no value text and no selection of a list; the
        // description carries the current item there, as it carries a bar's value.
        if (kind == QAccessible::Description && box()->accessibleDescription().isEmpty())
            return box()->currentText().trimmed();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        const auto *open = box()->findChild<QAbstractItemView *>();
        state.expanded = open && open->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override
    {
        return { showMenuAction(), pressAction(), setFocusAction() };
    }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (state().expanded)
            box()->hidePopup();
        else
            box()->showPopup();
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return QAccessibleWidget::relations(match) << linkedCaptionRelations(widget(), match);
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
};

// A window with a menu of its own (a right click, the Menu key): ShowMenu opens it as the Menu
// key does.
class WindowWithMenu : public QAccessibleWidget
{
public:
    explicit WindowWithMenu(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) { }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        const QPoint centre = widget()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, widget()->mapToGlobal(centre));
        QCoreApplication::sendEvent(widget(), &event);
    }
};

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (QAccessibleInterface *announcing = announcingAccessibleFor(object))
        return announcing;
    if (className == QLatin1String(WindowMenuClass) && object->isWidgetType())
        return new WindowWithMenu(static_cast<QWidget *>(object));
    if (auto *picture = qobject_cast<Picture *>(object))
        return new PictureButton(picture);
    if (auto *link = qobject_cast<LinkLabel *>(object))
        return new Link(link);
    if (auto *group = qobject_cast<QGroupBox *>(object); group && !group->isCheckable())
        return new Group(group);
    if (auto *bar = qobject_cast<QSlider *>(object))
        return new BarWithValueText(bar);
    if (auto *box = qobject_cast<QComboBox *>(object); box && !box->isEditable())
        return new NamedList(box);
    return nullptr;
}

// Return and Enter press a focused tool button as Space does; Qt leaves them to a dialog's
// default button, which a tool button never is.
class ReturnPresses : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        auto *button = qobject_cast<QToolButton *>(watched);
        if (!button || !button->isEnabled() || !button->hasFocus())
            return false;
        button->click();
        return true;
    }
};

// Keeps the Tab stop of a group of exclusive buttons on its checked one and lets the arrow keys
// check as they move.
class CheckingFocus : public QObject
{
public:
    explicit CheckingFocus(QButtonGroup *group) : QObject(group), m_group(group)
    {
        for (QAbstractButton *button : group->buttons())
            button->installEventFilter(this);
        // The group reports a check also when the buttons' own signals are blocked.
        connect(group, &QButtonGroup::buttonToggled, this, &CheckingFocus::placeTabStop);
        placeTabStop();
    }

    void placeTabStop()
    {
        const QList<QAbstractButton *> buttons = m_group->buttons();
        QAbstractButton *stop = nullptr;
        for (QAbstractButton *button : buttons)
            if (onShow(button) && button->isChecked())
                stop = button;
        for (QAbstractButton *button : buttons)
            if (!stop && onShow(button))
                stop = button;
        for (QAbstractButton *button : buttons)
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            placeTabStop();
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        auto *key = static_cast<QKeyEvent *>(event);
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        default:
            return false;
        }
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QList<QAbstractButton *> buttons;
        for (QAbstractButton *button : m_group->buttons())
            if (onShow(button))
                buttons << button;
        const qsizetype at = buttons.indexOf(static_cast<QAbstractButton *>(watched));
        if (at < 0 || buttons.size() < 2)
            return false;
        QAbstractButton *next = buttons.at((at + step + buttons.size()) % buttons.size());
        next->setFocus(Qt::TabFocusReason);
        if (!next->isChecked())
            next->click();
        return true;
    }

private:
    static bool onShow(const QAbstractButton *button)
    {
        return !button->isHidden() && button->isEnabled();
    }

    QButtonGroup *m_group;
};

} // namespace

void moveFocusByChecking(QButtonGroup *group)
{
    new CheckingFocus(group);
}

void setValueText(QSlider *bar, std::initializer_list<QLabel *> texts)
{
    new ValueTexts(bar, texts);
    for (QLabel *text : texts)
        linkCaption(text, bar);
    // Screen readers hear of the new text once the window's handler has written it.
    QObject::connect(
            bar, &QSlider::valueChanged, bar,
            [bar] {
                if (!QAccessible::isActive())
                    return;
                QAccessibleEvent event(bar, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&event);
            },
            Qt::QueuedConnection);
}

void setSpokenName(QWidget *picture, const char *source, const char *description)
{
    picture->setProperty(SpokenName, QByteArray(source));
    if (description)
        picture->setProperty(SpokenDescription, QByteArray(description));
}

void pressDoubleClicks(QWidget *picture)
{
    picture->setProperty(PressDoubleClicks, true);
}

void installAccessibility()
{
    QAccessible::installFactory(accessibleFor);
    installRelations();
    qApp->installEventFilter(new ReturnPresses(qApp));
    installFocusMending();
}

} // namespace dunex::ui
