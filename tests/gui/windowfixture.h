// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "tests/support/dialoganswers.h"
#include "model/devicefile.h"
#include "tests/support/images.h"
#include "ui/common/dialogs.h"
#include "ui/common/picture.h"
#include "ui/info/infobox.h"
#include "ui/main/dunexbox.h"
#include "ui/main/windowset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The program's windows as a user meets them: created with a command line, main window shown.
struct WindowFixture
{
    std::unique_ptr<dunex::ui::WindowSet> set;
    // The windows keep their unsaved edits here, a new folder for each start, never in the
    // user's own state folder.
    std::unique_ptr<QTemporaryDir> stateHome;

    void start(const QStringList &args = {})
    {
        stateHome = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome->path()));
        DialogAnswers::install();
        DialogAnswers::clearShown();
        DialogAnswers::setModalHandler({});
        set = std::make_unique<dunex::ui::WindowSet>(QStringList{ QStringLiteral("dunex") } + args);
        set->DunexBox->show();
    }
    void stop() { set.reset(); }

    dunex::ui::TDunexBox *main() const { return set->DunexBox.get(); }
    dunex::ParameterSet &params() const { return set->state.params; }

    template<typename T>
    T *w(const char *name) const
    {
        T *found = main()->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QComboBox *combo(const char *name) const { return w<QComboBox>(name); }
    QSlider *bar(const char *name) const { return w<QSlider>(name); }
    QCheckBox *check(const char *name) const { return w<QCheckBox>(name); }
    QLabel *label(const char *name) const { return w<QLabel>(name); }
    QRadioButton *radio(const char *name) const { return w<QRadioButton>(name); }
    // Label1..Label6 of the power table: the rows of the six modes with a wiring diagram.
    QLabel *infoRow(int row) const
    {
        return set->InfoBox->findChild<QLabel *>(QStringLiteral("Label%1").arg(row));
    }

    // A user's pick from a drop-down list.
    void pick(const char *name, int index) const
    {
        QComboBox *box = combo(name);
        QVERIFY(box->isEnabled() && box->isVisible());
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    void click(QWidget *widget) const { QTest::mouseClick(widget, Qt::LeftButton); }

    // A user's action as a test script writes it, "verb object [argument]": pick a list's item,
    // press Left or Right on a bar, click a box, button or flag, double-click a picture. False for
    // any other verb, which the test then handles itself.
    bool act(const QStringList &words) const
    {
        const QString &verb = words[0];
        const QByteArray object = words.value(1).toLatin1();
        if (verb == QLatin1String("pick"))
            pick(object.constData(), words[2].toInt());
        else if (verb == QLatin1String("key"))
            QTest::keyClick(bar(object.constData()),
                            words[2] == QLatin1String("Left") ? Qt::Key_Left : Qt::Key_Right);
        else if (verb == QLatin1String("click"))
            click(w<QWidget>(object.constData()));
        else if (verb == QLatin1String("dblclick"))
            QTest::mouseDClick(w<QWidget>(object.constData()), Qt::LeftButton);
        else
            return false;
        return true;
    }

    // Starts the windows with the main window active, as a user finds it.
    void startActive()
    {
        start();
        main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main()));
    }
};
