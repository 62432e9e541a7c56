// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Save writing back into the file last loaded or saved, Save as with its dialog, the list of
// recent files in the user's configuration folder, against real files, and printing without a
// usable print module.
#include "windowfixture.h"

#include "ui/main/recentfiles.h"
#include "ui/report/printbox.h"

#include <QAction>
#include <QMenu>
#include <QProcess>

#include <sys/stat.h>

using namespace dunex;
using P = ParameterSet;

class TestSaveFiles : public QObject
{
    Q_OBJECT
    WindowFixture f;
    QScopedPointer<QTemporaryDir> dir;
    QTemporaryDir config;

    void trigger(const char *action) const
    {
        f.main()->findChild<QAction *>(QLatin1String(action))->trigger();
    }
    void load(const QString &path) const
    {
        DialogAnswers::setNextFileName(path);
        trigger("ActionOpen");
    }
    // The recent files as the submenu shows them: "text" or "text (disabled)".
    QStringList recentMenu() const;
    QString path(const char *name) const { return dir->filePath(QLatin1String(name)); }

private Q_SLOTS:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit()); }
    void init()
    {
        dir.reset(new QTemporaryDir);
        QFile::remove(ui::RecentFiles::location());
        f.startActive();
    }
    void cleanup() { f.stop(); }

    void saveWritesBack_data();
    void saveWritesBack();
    void saveFailureIsReported();
    void recentFilesNewestFirst();
    void recentFileMoved();
    void recentListKeptAndCapped();
    void foreignListIgnored();
    void printingWithADamagedModule();
};

QStringList TestSaveFiles::recentMenu() const
{
    QMenu *menu = f.main()->windowMenu();
    auto *recent = menu->findChild<QMenu *>(QStringLiteral("RecentMenu"));
    Q_EMIT recent->aboutToShow();
    QStringList items;
    for (QAction *action : recent->actions())
        items << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    return items;
}

void TestSaveFiles::saveWritesBack_data()
{
    QTest::addColumn<QString>("before"); // what the window did before Ctrl+S: "load", "save as"
    QTest::addColumn<QStringList>("dialogs"); // the dialogs Ctrl+S showed
    QTest::newRow("after a load") << "load" << QStringList{};
    QTest::newRow("after save as") << "save as" << QStringList{};
    QTest::newRow("nothing loaded or saved") << "" << QStringList{ "save Dunex.ocf" };
}

// Ctrl+S writes into the file last loaded or saved without a dialog, through the file layer:
// the file keeps its mode and gets the window's bytes; without such a file the save dialog asks.
void TestSaveFiles::saveWritesBack()
{
    QFETCH(QString, before);
    QFETCH(QStringList, dialogs);
    const QString target = path("mine.ocf");
    if (before == QLatin1String("load")) {
        fileIn(*dir, QStringLiteral("mine.ocf"), defaultImageWith(&P::Brightness, 40));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
        load(target);
    } else if (before == QLatin1String("save as")) {
        DialogAnswers::setNextFileName(target);
        QTest::keyClick(f.main(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(DialogAnswers::shown().back().text, QStringLiteral("Dunex.ocf"));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    }
    f.pick("ComboBox3", 5);
    DialogAnswers::clearShown();
    if (before.isEmpty())
        DialogAnswers::setNextFileName(target);
    if (dialogs.isEmpty())
        QVERIFY(writeBytes(target, "stale")); // replaced whole
    QTest::keyClick(f.main(), Qt::Key_S, Qt::ControlModifier);
    QStringList shown;
    for (const DialogAnswers::Shown &s : DialogAnswers::shown())
        shown << s.kind + QLatin1Char(' ') + s.text;
    QCOMPARE(shown, dialogs);
    const QByteArray expected =
            withParameters(defaultImage(),
                           { { &P::Brightness, before == QLatin1String("load") ? 40 : 160 },
                             { &P::Rc5Address, 5 } });
    QCOMPARE(readBytes(target), expected);
    if (dialogs.isEmpty())
        QCOMPARE(QFile::permissions(target),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                         | QFile::ReadGroup);
    // Saving changes neither the caption nor the name the save dialog proposes.
    QCOMPARE(f.main()->windowTitle().endsWith(QStringLiteral("mine.ocf")),
             before == QLatin1String("load"));
    DialogAnswers::clearShown();
    QTest::keyClick(f.main(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(DialogAnswers::shown().back().text,
             before == QLatin1String("load") ? target : QStringLiteral("Dunex.ocf"));
}

// A file that became a folder is reported, and the next Save tries it again.
void TestSaveFiles::saveFailureIsReported()
{
    const QString target = fileIn(*dir, QStringLiteral("mine.ocf"), defaultImage());
    load(target);
    QVERIFY(QFile::remove(target));
    QVERIFY(QDir().mkdir(target));
    DialogAnswers::clearShown();
    trigger("ActionSave");
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(1));
    QCOMPARE(DialogAnswers::shown().front().kind, QStringLiteral("report"));
    QCOMPARE(DialogAnswers::shown().front().text,
             target + QStringLiteral(": Dies ist ein Ordner, keine Datei."));
    QCOMPARE(f.main()->saveTarget(), target);
}

// Loads and saves, by any way, top the list; a file appears once.
void TestSaveFiles::recentFilesNewestFirst()
{
    QCOMPARE(recentMenu(), QStringList{ "Keine zuletzt geöffneten Dateien (disabled)" });
    const QString a = fileIn(*dir, QStringLiteral("a.ocf"), defaultImage());
    const QString b = fileIn(*dir, QStringLiteral("b.ocf"), defaultImage());
    load(a);
    load(b);
    DialogAnswers::setNextFileName(path("c.ocf"));
    trigger("ActionSaveAs");
    load(a);
    QCOMPARE(recentMenu(), QStringList({ "&1 " + a, "&2 " + path("c.ocf"), "&3 " + b }));
    // Choosing one loads it.
    QVERIFY(writeBytes(path("c.ocf"), defaultImageWith(&P::Rc5Address, 3)));
    f.main()->windowMenu()->findChild<QAction *>(QStringLiteral("ActionRecent2"))->trigger();
    QCOMPARE(f.params().Rc5Address, quint8(3));
    QCOMPARE(f.main()->windowTitle(),
             QStringLiteral("Orvel Dunex Configuration-Software - ") + path("c.ocf"));
}

// A file moved away is shown but cannot be chosen; one that goes while the menu is open is taken
// off the list with a message.
void TestSaveFiles::recentFileMoved()
{
    const QString a = fileIn(*dir, QStringLiteral("a.ocf"), defaultImage());
    const QString b = fileIn(*dir, QStringLiteral("b.ocf"), defaultImage());
    load(a);
    load(b);
    QVERIFY(QFile::rename(a, path("moved.ocf")));
    QCOMPARE(recentMenu(), QStringList({ "&1 " + b, "&2 " + a + " (disabled)" }));

    QVERIFY(QFile::rename(b, path("moved-too.ocf")));
    DialogAnswers::clearShown();
    f.main()->windowMenu()->findChild<QAction *>(QStringLiteral("ActionRecent1"))->trigger();
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(1));
    QCOMPARE(
            DialogAnswers::shown().front().text,
            b
                    + QStringLiteral(" ist nicht mehr vorhanden; die Datei wurde aus der Liste der "
                                     "zuletzt geöffneten Dateien entfernt."));
    QCOMPARE(recentMenu(), QStringList({ "&1 " + a + " (disabled)" }));
}

// The list lives in the user's configuration: a second window sees it; it holds the last 8.
void TestSaveFiles::recentListKeptAndCapped()
{
    for (int i = 1; i <= 10; ++i)
        load(fileIn(*dir, QStringLiteral("%1.ocf").arg(i), defaultImage()));
    f.stop();
    f.startActive();
    QStringList expected;
    for (int i = 10; i >= 3; --i)
        expected << QStringLiteral("&%1 %2").arg(11 - i).arg(
                path(qPrintable(QString::number(i) + ".ocf")));
    QCOMPARE(recentMenu(), expected);
    QVERIFY(QFile::exists(config.filePath(QStringLiteral("dunex/recent-files.json"))));
}

// A list that is not one is ignored, and the next load writes a good one.
void TestSaveFiles::foreignListIgnored()
{
    QDir().mkpath(config.filePath(QStringLiteral("dunex")));
    QVERIFY(writeBytes(ui::RecentFiles::location(), "\x89PNG not a list"));
    QCOMPARE(recentMenu(), QStringList{ "Keine zuletzt geöffneten Dateien (disabled)" });
    const QString a = fileIn(*dir, QStringLiteral("a.ocf"), defaultImage());
    load(a);
    QCOMPARE(recentMenu(), QStringList{ "&1 " + a });
}

// The program looks for its print module beside itself first. A copy of this test beside a file
// of that name that is no module prints: the print window says so, in the interface's language
// (German at the start), and the window goes on.
void TestSaveFiles::printingWithADamagedModule()
{
    if (qEnvironmentVariableIsSet("DUNEX_TEST_DAMAGED_MODULE")) { // the copy
        QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("^dunex: cannot load .*/libdunex-print\\.so: ")));
        DialogAnswers::clearShown();
        DialogAnswers::setModalHandler([](QDialog *dialog) {
            auto *window = qobject_cast<ui::TPrintBox *>(dialog);
            if (!window)
                return int(QDialog::Rejected);
            window->BitBtn1Click();
            return window->result();
        });
        f.main()->SpeedButton4Click();
        QStringList shown;
        for (const DialogAnswers::Shown &s : DialogAnswers::shown()) {
            if (s.kind == QLatin1String("report"))
                shown << s.kind + QLatin1Char(' ') + s.text;
        }
        QCOMPARE(shown,
                 QStringList{ "report Drucken nicht möglich: libdunex-print.so fehlt oder ist "
                              "beschädigt" });
        QVERIFY(f.main()->isVisible());
        return;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QString home = dir->filePath(QStringLiteral("tests"));
    const QString modules =
            QDir::cleanPath(home + QLatin1Char('/')
                            + QDir(QFileInfo(self).path())
                                      .relativeFilePath(QStringLiteral(DUNEX_MODULE_OUTPUT_DIR)));
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(modules));
    QVERIFY(writeBytes(modules + QStringLiteral("/libdunex-print.so"), "not a module\n"));
    const QString copy = home + QLatin1Char('/') + QFileInfo(self).fileName();
    QVERIFY(QFile::copy(self, copy));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DUNEX_TEST_DAMAGED_MODULE"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.start(copy, { QStringLiteral("printingWithADamagedModule") });
    QVERIFY(run.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("PASS   : TestSaveFiles::printingWithADamagedModule()")),
             qPrintable(output));
}

QTEST_MAIN(TestSaveFiles)
#include "tst_savefiles.moc"
