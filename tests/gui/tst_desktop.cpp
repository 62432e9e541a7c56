// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Keyboard, drag and drop and screen-reader names of the main window.
#include "windowfixture.h"

#include <QAccessible>
#include <QMimeData>

class TestDesktop : public QObject
{
    Q_OBJECT
    WindowFixture f;
    QTemporaryDir dir;

private Q_SLOTS:
    void init() { f.startActive(); }
    void cleanup() { f.stop(); }

    void shortcutsRunTheButtons_data();
    void shortcutsRunTheButtons();
    void dropLoadsFirstLocalFile();
    void accessibleNamesFollowLanguage();
    void flagsWorkFromKeyboard();
};

void TestDesktop::shortcutsRunTheButtons_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("open") << QKeySequence(QKeySequence::Open) << "open";
    QTest::newRow("save") << QKeySequence(QKeySequence::Save) << "save";
    QTest::newRow("print") << QKeySequence(QKeySequence::Print) << "modal";
}

void TestDesktop::shortcutsRunTheButtons()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, shown);
    QTest::keySequence(f.main(), keys);
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(1));
    QCOMPARE(DialogAnswers::shown().front().kind, shown);
    if (shown == QLatin1String("modal"))
        QCOMPARE(DialogAnswers::shown().front().title, QStringLiteral("PrintBox"));
}

void TestDesktop::dropLoadsFirstLocalFile()
{
    const QByteArray data = defaultImageWith(&dunex::ParameterSet::Language, 0); // English
    const QString path = dir.filePath(QStringLiteral("dropped.ocf"));
    QVERIFY(writeBytes(path, data));
    QMimeData mime;
    mime.setUrls({ QUrl(QStringLiteral("https://orvel.de/x.ocf")), QUrl::fromLocalFile(path) });
    const QPoint at(300, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(f.main(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(f.main(), &drop);
    QCOMPARE(f.set->state.ConfigFileName, path);
    QCOMPARE(f.params().Language, quint8(0));

    QMimeData remote;
    remote.setUrls({ QUrl(QStringLiteral("https://orvel.de/x.ocf")) });
    QDragEnterEvent refused(at, Qt::CopyAction, &remote, Qt::LeftButton, {});
    refused.setAccepted(false);
    QApplication::sendEvent(f.main(), &refused);
    QVERIFY(!refused.isAccepted());
}

void TestDesktop::accessibleNamesFollowLanguage()
{
    // The name a control carries; on Linux a list is also tied to its label by a relation.
    const auto name = [](QWidget *w) {
        return w->accessibleName().isEmpty()
                ? QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name)
                : w->accessibleName();
    };
    QCOMPARE(name(f.combo("ComboBox1")), QStringLiteral("Standby nach"));
    QCOMPARE(name(f.bar("TrackBar1")), QStringLiteral("Rückfallgeschwindigkeit"));
    QCOMPARE(name(f.check("CheckBox1")), QStringLiteral("Countdown anzeigen"));
    f.click(f.w<QWidget>("ImageGB"));
    QCOMPARE(name(f.combo("ComboBox1")), QStringLiteral("Standby after"));
    QCOMPARE(name(f.combo("ComboBox5")), QStringLiteral("Speaker Impedance"));
    QCOMPARE(name(f.w<QWidget>("ImageES")), QStringLiteral("español"));
    const auto labels = QAccessible::queryAccessibleInterface(f.combo("ComboBox9"))
                                ->relations(QAccessible::Label);
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.constFirst().first->text(QAccessible::Name), QStringLiteral("Info RC-Button"));
    // Every focusable control on show has a name.
    for (QWidget *w : f.main()->findChildren<QWidget *>())
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            QVERIFY2(!name(w).isEmpty(), qPrintable(w->objectName()));
}

void TestDesktop::flagsWorkFromKeyboard()
{
    QWidget *fr = f.w<QWidget>("ImageFR");
    fr->setFocus();
    QTest::keyClick(fr, Qt::Key_Space);
    QCOMPARE(f.params().Language, quint8(2));
    // Tab walks from the last list of the remote-control group to the info button.
    f.combo("ComboBox9")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("SpeedButton1"));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
