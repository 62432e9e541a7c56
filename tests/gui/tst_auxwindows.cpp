// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "tests/support/dialoganswers.h"
#include "ui/common/accessible.h"
#include "ui/common/dialogs.h"
#include "ui/common/look.h"
#include "ui/common/picture.h"
#include "ui/info/aboutbox.h"
#include "ui/info/browser.h"
#include "ui/info/infobox.h"
#include "ui/report/printbox.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace dunex::ui;

namespace {

// Drives the program's auxiliary windows through QtTest: the information box with its power table,
// colours and accessible table, the print box with its report, buttons and PDF preview, the about
// box, the shared message boxes, and the browser launch behind the about box's link. initTestCase
// installs the canned dialog answers and the accessibility layer and saves $BROWSER once. Before
// each test, init clears the recorded dialogs and the modal handler, and after it cleanup puts
// $BROWSER back, so no test leaks its settings into the next. Modal windows are answered by
// handlers the tests set, and the browser is faked by a small shell script whose recorded
// arguments the tests read back.
const QColor Dark(64, 64, 80);
const QColor White(255, 255, 255);

// Labels are found by object name, so label(box, 7) looks up "Label7" among all descendants of the
// window.
QLabel *label(QWidget *window, int i)
{
    return window->findChild<QLabel *>(QStringLiteral("Label%1").arg(i));
}

// Reads the widget's own palette, which is what setWidgetColors, applyScheme and ClearBG change.
QColor back(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

QColor fore(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// A stand-in browser that writes the arguments it gets, one per line, to a file.
QString writeFakeBrowser(const QTemporaryDir &dir, const QString &argsFile)
{
    const QString path = dir.filePath(QStringLiteral("fakebrowser"));
    QFile script(path);
    // An empty return tells the caller that the script could not be created.
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The script writes to argsFile.tmp and then renames it, so a test polling with QFile::exists
    // never sees a half-written list; %1 is argsFile, filled in by QString::arg.
    script.write(QStringLiteral("#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1.tmp\"\n"
                                "mv \"%1.tmp\" \"%1\"\n")
                         .arg(argsFile)
                         .toUtf8());
    script.close();
    // The owner needs the execute bit, or the script cannot be run as a program.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Returns one entry per argument the script recorded: the trailing newline after the last argument
// is chopped, so two arguments give two entries and not a third empty one. An unreadable file
// gives an empty list.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace

// Each private slot is one test case; a slot with a _data partner runs once per row of that table.
class TestAuxWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void infoTable();
    void infoTableSelection_data();
    void infoTableSelection();
    void infoColours();
    void widgetColorsRestoreDefaults();
    void infoShowsOnce();

    void printReportFollowsSource();
    void printResize();
    void printButtons();
    void previewPrintsOnePageToPdf();

    void aboutLayout();

    void messageBoxesLookAlike_data();
    void messageBoxesLookAlike();

    void browserFromEnvironment_data();
    void browserFromEnvironment();
    void browserArguments_data();
    void browserArguments();
    void linkClickStartsBrowserWithLiteralArguments_data();
    void linkClickStartsBrowserWithLiteralArguments();
    void launchNeverUsesShell();
    void launchFailures();

private:
    // $BROWSER as it was at start, written back after every test.
    QByteArray m_savedBrowser;
};

void TestAuxWindows::initTestCase()
{
    // After install, the tests read shown dialogs through shown() and answer modal ones through
    // setModalHandler, so no dialog ever waits for a user.
    DialogAnswers::install();
    installAccessibility(); // what screen readers are told, as the program sets it up
    // qgetenv gives an empty array when BROWSER is unset, so cleanup then sets it to empty rather
    // than removing it.
    m_savedBrowser = qgetenv("BROWSER");
}

void TestAuxWindows::init()
{
    DialogAnswers::clearShown();
    // An empty handler means a test that sets none gets no answers left over from the test before
    // it.
    DialogAnswers::setModalHandler({});
}

void TestAuxWindows::cleanup()
{
    qputenv("BROWSER", m_savedBrowser);
}

void TestAuxWindows::infoTable()
{
    TInfoBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("InfoBox"));
    // The minimum and maximum sizes are equal, so the box cannot be resized.
    QCOMPARE(box.size(), QSize(553, 350));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(!box.isModal());
    QCOMPARE(label(&box, 0)->text(), QStringLiteral("Max Power Info"));
    QVERIFY(label(&box, 0)->font().bold());

    // Indexed cells[row][column]. The labels run column by column from Label7: row 2 of column 1
    // is Label 7 + 6·1 + 2 = 15, and the last cell, row 5 of column 2, is Label24.
    const char *cells[6][3] = {
        { "10 Watt", "20 Watt", "20 Watt" }, { "10 Watt", "20 Watt", "20 Watt" },
        { "10 Watt", "20 Watt", "40 Watt" }, { "40 Watt", "40 Watt", "20 Watt" },
        { "60 Watt", "40 Watt", "20 Watt" }, { "40 Watt", "80 Watt", "80 Watt" },
    };
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 6; ++row) {
            QLabel *cell = label(&box, 7 + 6 * column + row);
            QCOMPARE(cell->text(), QString::fromLatin1(cells[row][column]));
            QVERIFY(cell->font().bold());
            QCOMPARE(cell->font().pixelSize(), 13);
        }
    }

    const char *pictures[] = { ":/img/speaker2.svg", ":/img/speaker4.svg", ":/img/speaker8.svg" };
    box.grab(); // pictures are rendered when first painted
    for (int i = 0; i < 3; ++i) {
        // The pictures are named Image1 to Image3, in the same order as the path list.
        auto *image = box.findChild<Picture *>(QStringLiteral("Image%1").arg(i + 1));
        QVERIFY(image);
        QCOMPARE(image->picture(), QString::fromLatin1(pictures[i]));
        QVERIFY(!image->pixmap().isNull());
    }
}

// Screen readers meet the marked row as the table's selected row: it follows the highlight, and
// goes with it when the scheme or ClearBG clears the rows.
void TestAuxWindows::infoTableSelection_data()
{
    QTest::addColumn<QString>("steps"); // hN: highlight row N; s: scheme; c: ClearBG
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("none at first") << QString() << QList<int>{};
    QTest::newRow("highlighted") << "h4" << QList<int>{ 4 };
    QTest::newRow("moved") << "h4 h0" << QList<int>{ 0 };
    // h-1 asks for no row at all, and it must clear the earlier highlight rather than be ignored.
    QTest::newRow("no row") << "h2 h-1" << QList<int>{};
    QTest::newRow("scheme drops it") << "h5 s" << QList<int>{};
    QTest::newRow("ClearBG drops it") << "h1 c" << QList<int>{};
}

void TestAuxWindows::infoTableSelection()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, selected);
    TInfoBox box;
    // Steps are applied in order. Any step that is neither hN nor s is taken as ClearBG, which is
    // why the data uses only h, s and c.
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1Char('h')))
            box.highlightRow(step.mid(1).toInt());
        else if (step == QLatin1String("s"))
            box.applyScheme(Dark, White);
        else
            box.ClearBG(Dark, White);
    }
    // Screen readers see the group box, not a widget class of its own, as the table.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(
            box.findChild<QGroupBox *>(QStringLiteral("GroupBox1")));
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->tableInterface()->selectedRows(), selected);
    // Each first-column cell must report selected exactly when its row is in the expected list, so
    // the table's selection and the cells' states agree.
    for (int row = 0; row < 6; ++row) {
        QAccessibleInterface *cell = table->tableInterface()->cellAt(row, 0);
        QCOMPARE(cell->state().selected, selected.contains(row));
    }
    // 18 figures, the caption, 3 column and 6 row heads; none of the 9 grid lines.
    QCOMPARE(table->childCount(), 28);
    // The frame lines are named Bevel…, and none of them may be exposed to screen readers.
    for (int i = 0; i < table->childCount(); ++i)
        QVERIFY(!table->child(i)->object()->objectName().startsWith(QLatin1String("Bevel")));
}

// The scheme recolours everything and drops a highlight; ClearBG resets the six rows only.
void TestAuxWindows::infoColours()
{
    TInfoBox box;
    box.applyScheme(Dark, White);
    QCOMPARE(back(&box), Dark);
    auto *group = box.findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
    QCOMPARE(back(group), Dark);
    // A plain one-pixel frame in the mid tone with rounded corners, the scheme's colour inside
    // (no shaded group face).
    const QImage face = group->grab().toImage();
    const QColor mid = group->palette().color(QPalette::Mid);
    // One pixel at the middle of each side must be the Mid colour. The corner pixel at 0,0 must
    // differ from it, because the corners are rounded.
    for (const QPoint &edge : { QPoint(face.width() / 2, 0), QPoint(0, face.height() / 2),
                                QPoint(face.width() - 1, face.height() / 2),
                                QPoint(face.width() / 2, face.height() - 1) })
        QCOMPARE(face.pixelColor(edge).rgb(), mid.rgb());
    QVERIFY(face.pixelColor(0, 0).rgb() != mid.rgb());
    // Points just inside the frame, one of them a single pixel below the top edge, must show the
    // scheme's background.
    for (const QPoint &inside :
         { QPoint(3, 3), QPoint(face.width() / 2, 1), QPoint(face.width() - 4, face.height() - 4) })
        QCOMPARE(face.pixelColor(inside).rgb(), Dark.rgb());

    // A highlighted row is mimicked by giving Label5 the palette's highlight colour, and the
    // second applyScheme must paint it Dark again.
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    setWidgetColors(label(&box, 5), highlight, Qt::yellow);
    QCOMPARE(back(label(&box, 5)), highlight);
    box.applyScheme(Dark, White);
    // Labels 0 to 24 are the caption, the six rows (Labels 1 to 6) and the 18 figures from Label7.
    // Each must fill its background, or the palette colour would not show.
    for (int i = 0; i <= 24; ++i) {
        QVERIFY(label(&box, i)->autoFillBackground());
        QCOMPARE(back(label(&box, i)), Dark);
        QCOMPARE(fore(label(&box, i)), White);
    }

    // These colours differ from both Dark and White, so the loop below can tell which call
    // coloured each label.
    const QColor otherBack(1, 2, 3), otherFont(4, 5, 6);
    box.ClearBG(otherBack, otherFont);
    for (int i = 0; i <= 24; ++i) {
        // Only Labels 1 to 6 take ClearBG's colours; the caption, the figures and the box keep the
        // scheme's.
        const bool row = i >= 1 && i <= 6;
        QCOMPARE(back(label(&box, i)), row ? otherBack : Dark);
        QCOMPARE(fore(label(&box, i)), row ? otherFont : White);
    }
    QCOMPARE(back(&box), Dark);
}

void TestAuxWindows::widgetColorsRestoreDefaults()
{
    QComboBox combo;
    // For a combo box the background goes to Button and Base and the font colour to ButtonText and
    // Text, the roles a combo box paints with.
    setWidgetColors(&combo, QColor(96, 96, 112), White);
    QCOMPARE(combo.palette().color(QPalette::Button), QColor(96, 96, 112));
    QCOMPARE(combo.palette().color(QPalette::Base), QColor(96, 96, 112));
    QCOMPARE(combo.palette().color(QPalette::ButtonText), White);
    QCOMPARE(combo.palette().color(QPalette::Text), White);

    // Invalid colours mean a return to the application palette for this widget, checked in both
    // the Active and Disabled groups.
    setWidgetColors(&combo, QColor(), QColor());
    const QPalette system = QApplication::palette(&combo);
    for (auto role : { QPalette::Window, QPalette::Base, QPalette::Button, QPalette::WindowText,
                       QPalette::Text, QPalette::ButtonText }) {
        QCOMPARE(combo.palette().color(QPalette::Active, role),
                 system.color(QPalette::Active, role));
        QCOMPARE(combo.palette().color(QPalette::Disabled, role),
                 system.color(QPalette::Disabled, role));
    }
}

void TestAuxWindows::infoShowsOnce()
{
    TInfoBox box;
    // Calling showAndRaise twice must reuse the same window, so exactly one visible TInfoBox is
    // among the top-level widgets.
    box.showAndRaise();
    box.showAndRaise();
    QVERIFY(box.isVisible());
    int infoWindows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        infoWindows += qobject_cast<TInfoBox *>(w) && w->isVisible();
    QCOMPARE(infoWindows, 1);
}

// Each fillpage reads the source afresh, in the language of that moment.
void TestAuxWindows::printReportFollowsSource()
{
    TPrintBox box;
    ReportInputs state;
    state.language = 1;
    state.configFileName = QStringLiteral("Dunex.ocf");
    state.showCountdown = true;
    // The lambda captures state by reference, so each later fillpage reads whatever state holds at
    // that moment.
    box.setReportSource([&state] { return state; });

    // Language 1 gives German text; language 0, further down, gives English.
    box.fillpage();
    QCOMPARE(box.MakeBoolText(true), QStringLiteral("Ja"));
    auto *view = box.findChild<QTextBrowser *>(QStringLiteral("IpHtmlPanel1"));
    QVERIFY(view->toPlainText().contains(QStringLiteral("Dunex Konfiguration: Dunex.ocf")));
    QVERIFY(view->toPlainText().contains(QStringLiteral("Countdown anzeigen = Ja")));

    state.language = 0;
    state.configFileName = QStringLiteral("/tmp/other.ocf");
    box.fillpage();
    QCOMPARE(box.MakeBoolText(true), QStringLiteral("Yes"));
    QVERIFY(view->toPlainText().contains(QStringLiteral("Dunex Configuration: /tmp/other.ocf")));
    // No German word may remain from the first fill, so the page must be rebuilt, not appended to.
    QVERIFY(!view->toPlainText().contains(QStringLiteral("Konfiguration")));
}

void TestAuxWindows::printResize()
{
    TPrintBox box;
    auto *view = box.findChild<QTextBrowser *>(QStringLiteral("IpHtmlPanel1"));
    QCOMPARE(box.size(), QSize(480, 480));
    QCOMPARE(view->geometry(), QRect(9, 48, 460, 420));
    // Qt holds back the resize event of a hidden widget until it is shown, so showing first lets
    // the view follow the resize at once.
    box.show();
    box.resize(600, 500);
    // The margins stay fixed at 9 left, 11 right, 48 top and 12 bottom: at 480×480 the view is
    // 460×420, and growing the box by 120×20 grows the view by the same amount, to 580×440.
    QCOMPARE(view->geometry(), QRect(9, 48, 580, 440));
}

void TestAuxWindows::printButtons()
{
    TPrintBox box;
    // Language 1 gives the German button captions.
    box.setLanguage(1);
    auto *print = box.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    auto *cancel = box.findChild<QPushButton *>(QStringLiteral("BitBtn2"));
    QCOMPARE(print->text(), QStringLiteral("Drucken"));
    QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(box.windowTitle(), QStringLiteral("PrintBox"));
    box.fillpage();

    // The preview is closed without printing: the print window still closes with OK.
    bool previewShown = false;
    // The handler runs for every modal dialog. For the print box it clicks Print and returns the
    // box's result; any other dialog is taken to be the preview, which is recorded and rejected.
    DialogAnswers::setModalHandler([&](QDialog *dialog) {
        if (dialog == &box) {
            QTest::mouseClick(print, Qt::LeftButton);
            return box.result();
        }
        previewShown = qobject_cast<QPrintPreviewDialog *>(dialog) != nullptr;
        return int(QDialog::Rejected);
    });
    QCOMPARE(Dialogs::execModal(&box), int(QDialog::Accepted));
    QVERIFY(previewShown);
    QVERIFY(!box.isVisible());

    // Second run: Cancel rejects the box, and the two runs leave the title unchanged.
    DialogAnswers::setModalHandler([&](QDialog *dialog) {
        QTest::mouseClick(cancel, Qt::LeftButton);
        return dialog->result();
    });
    QCOMPARE(Dialogs::execModal(&box), int(QDialog::Rejected));
    QVERIFY(!box.isVisible());
    QCOMPARE(box.windowTitle(), QStringLiteral("PrintBox"));
}

void TestAuxWindows::previewPrintsOnePageToPdf()
{
    TPrintBox box;
    box.fillpage();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QMarginsF margins;
    // -1 stays if no preview, or no preview widget inside it, was seen.
    int zoom = -1;
    QSize size;
    DialogAnswers::setModalHandler([&](QDialog *dialog) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        QPrinter *printer = preview->printer();
        margins = printer->pageLayout().margins(QPageLayout::Inch);
        // It opens readable: the page as wide as a window of a good size.
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        zoom = pages ? int(pages->zoomMode()) : -1;
        size = preview->size();
        // Sending the output to a PDF file lets the test count pages without a real printer.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        Q_EMIT preview->paintRequested(printer); // what the preview's print button does
        return int(QDialog::Accepted);
    });
    // BitBtn1Click opens the preview as a modal dialog, which the handler above answers.
    box.BitBtn1Click();
    // Half-inch margins on every side.
    QCOMPARE(margins, QMarginsF(0.5, 0.5, 0.5, 0.5));
    QCOMPARE(zoom, int(QPrintPreviewWidget::FitToWidth));
    QVERIFY2(size.width() >= 640 && size.height() >= 480,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Pages are counted by the literal text of their page objects in the file, and a count of one
    // means the report fits on a single page.
    QCOMPARE(bytes.count("/Type /Page\n"), 1);
}

void TestAuxWindows::aboutLayout()
{
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("AboutBox"));
    QCOMPARE(box.size(), QSize(335, 170));
    const auto text = [&](const char *name) {
        return box.findChild<QLabel *>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(text("LabelV"), QStringLiteral("V0.0"));
    QCOMPARE(text("StaticText2"), QStringLiteral("Entwickelt und produziert von "));
    QCOMPARE(text("StaticText1"), QStringLiteral("100% made in Germany"));
    // The link label shows the homepage address, which must not be empty.
    QCOMPARE(text("Label1"), box.homepageAddress());
    QVERIFY(!box.homepageAddress().isEmpty());
    auto *ok = box.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    QCOMPARE(ok->text(), QStringLiteral(" Jou!"));
    QVERIFY(!ok->icon().isNull());

    box.setVersionText(QStringLiteral("V1.00b"));
    QCOMPARE(text("LabelV"), QStringLiteral("V1.00b"));
    auto *version = box.findChild<QLabel *>(QStringLiteral("LabelV"));
    // After a longer version text the label must be at least as wide as its size hint, so the text
    // is not cut off.
    QVERIFY(version->width() >= version->sizeHint().width());
    // The designed face at scale 1: bold MS Sans Serif, 13 pixels high.
    const QFontInfo face(version->font());
    QCOMPARE(face.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(face.pixelSize(), 13);
    QVERIFY(version->font().bold());

    // Clicking OK inside the modal run accepts the box.
    DialogAnswers::setModalHandler([&](QDialog *dialog) {
        QTest::mouseClick(ok, Qt::LeftButton);
        return dialog->result();
    });
    QCOMPARE(Dialogs::execModal(&box), int(QDialog::Accepted));
}

void TestAuxWindows::messageBoxesLookAlike_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMessageBox::Icon>("icon");
    // The row without an icon checks that such a box keeps the same margins.
    QTest::newRow("refused file") << "ERROR"
                                  << "Datei fehlerhaft!" << QMessageBox::NoIcon;
    QTest::newRow("failed load") << "Orvel Dunex Configuration-Software"
                                 << "/home/someone/Dunex.ocf: Lesefehler" << QMessageBox::Critical;
}

void TestAuxWindows::messageBoxesLookAlike()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QMessageBox::Icon, icon);
    // The box is handed over in a unique_ptr. WA_DontShowOnScreen lets show() lay it out without
    // putting a window on the screen.
    const std::unique_ptr<QMessageBox> box = Dialogs::messageBox(nullptr, icon, title, text);
    box->setAttribute(Qt::WA_DontShowOnScreen);
    box->show();
    QCOMPARE(box->windowTitle(), title);
    // An icon pixmap exists exactly when an icon was asked for.
    QCOMPARE(box->iconPixmap().isNull(), icon == QMessageBox::NoIcon);
    QCOMPARE(box->buttons().size(), 1);
    // Wide enough for its title in a window manager's caption, with room around the text.
    QVERIFY2(box->width() >= 320, qPrintable(QString::number(box->width())));
    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // The text keeps at least 16 pixels from the top and left edges.
    QVERIFY(label->geometry().top() >= 16);
    QVERIFY(label->geometry().left() >= 16);
    if (icon != QMessageBox::NoIcon) {
        auto *picture = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
        QVERIFY(picture && picture->geometry().left() >= 16);
        // With an icon present, the text starts at least 16 pixels to the right of the icon's
        // right edge.
        QVERIFY(label->geometry().left() >= picture->geometry().right() + 16);
    }
    box->hide();
}

void TestAuxWindows::browserFromEnvironment_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("params");
    // params is whatever follows the program. %s marks where the address goes, and when the
    // setting has no %s, one is appended after the options.
    QTest::newRow("program only") << "firefox"
                                  << "firefox"
                                  << "%s";
    QTest::newRow("options without placeholder") << "firefox --new-window"
                                                 << "firefox"
                                                 << "--new-window %s";
    // Blanks at either end are dropped, and a %s stays where it stands.
    QTest::newRow("placeholder kept in place") << " /usr/bin/b -a %s -b "
                                               << "/usr/bin/b"
                                               << "-a %s -b";
    // Double quotes keep a path with a space as one program name. Quotes in the options are kept,
    // for browserArguments to split later.
    QTest::newRow("quoted program") << "\"/opt/my browser/run\" \"x y\" %s"
                                    << "/opt/my browser/run"
                                    << "\"x y\" %s";
}

void TestAuxWindows::browserFromEnvironment()
{
    QFETCH(QString, environment);
    QFETCH(QString, path);
    QFETCH(QString, params);
    qputenv("BROWSER", environment.toUtf8());
    const BrowserCommand browser = defaultBrowser();
    QCOMPARE(browser.path, path);
    QCOMPARE(browser.params, params);
}

void TestAuxWindows::browserArguments_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QStringList>("arguments");
    const QString a = QStringLiteral("https://a.example/x?y=1");
    // The address holds ? and =, which must pass through untouched.
    QTest::newRow("placeholder alone") << "%s" << QStringList{ a };
    // Only the first %s is replaced; a later one stays literal.
    QTest::newRow("only the first placeholder")
            << "--new %s --x %s" << QStringList{ "--new", a, "--x", "%s" };
    QTest::newRow("placeholder inside a word") << "--url=%s" << QStringList{ "--url=" + a };
    // Empty params give the address as the only argument.
    QTest::newRow("empty") << "" << QStringList{ a };
    // Without a %s, the address is joined in front of the params with no space, so "-a" turns into
    // one argument: the address followed by -a.
    QTest::newRow("no placeholder: address in front") << "-a" << QStringList{ a + "-a" };
    // Quoted words become single arguments with their quotes removed, and shell characters such as
    // ; stay plain text.
    QTest::newRow("quoted words") << "\"two words\" %s \"; rm -rf x\""
                                  << QStringList{ "two words", a, "; rm -rf x" };
}

void TestAuxWindows::browserArguments()
{
    QFETCH(QString, params);
    QFETCH(QStringList, arguments);
    QCOMPARE(dunex::ui::browserArguments(params, QStringLiteral("https://a.example/x?y=1")),
             arguments);
}

// A real click on the link: one debug line, then the browser gets the homepage.
void TestAuxWindows::linkClickStartsBrowserWithLiteralArguments_data()
{
    // The ways to follow the link: the mouse, the keyboard, a screen reader.
    QTest::addColumn<QString>("way");
    QTest::newRow("click") << "click";
    QTest::newRow("Space") << "Space";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("screen reader") << "Press";
}

void TestAuxWindows::linkClickStartsBrowserWithLiteralArguments()
{
    QFETCH(QString, way);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString argsFile = dir.filePath(QStringLiteral("args.txt"));
    // An empty path means the script could not be written.
    QVERIFY(!writeFakeBrowser(dir, argsFile).isEmpty());
    // Named without a path, as $BROWSER usually does: found in the search path.
    const QByteArray savedPath = qgetenv("PATH");
    // The temporary directory goes first in PATH, so the bare name fakebrowser finds the script.
    qputenv("PATH", dir.path().toUtf8() + ':' + savedPath);
    qputenv("BROWSER", "fakebrowser --new-tab");

    TAboutBox box;
    box.show();
    // The launch logs the parsed command at debug level. ignoreMessage hides that line and fails
    // the test if it never comes.
    QTest::ignoreMessage(QtDebugMsg, "Path=fakebrowser Params=--new-tab %s");
    auto *link = box.findChild<QLabel *>(QStringLiteral("Label1"));
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(link);
    QCOMPARE(reader->role(), QAccessible::Link);
    QCOMPARE(reader->text(QAccessible::Name), box.homepageAddress());
    // Tab focus is what lets the Space and Enter ways reach the link.
    QVERIFY(link->focusPolicy() & Qt::TabFocus);
    if (way == QLatin1String("click")) {
        QTest::mouseClick(link, Qt::LeftButton);
    } else if (way == QLatin1String("Press")) {
        // The press action is what a screen reader triggers.
        reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        link->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link, way == QLatin1String("Space") ? Qt::Key_Space : Qt::Key_Return);
    }
    // PATH is put back before the wait, so only the launch itself runs with the changed search
    // path.
    qputenv("PATH", savedPath);
    // QTRY_VERIFY polls because the script runs in its own process, and the script's rename makes
    // the file appear only when it is complete.
    QTRY_VERIFY(QFile::exists(argsFile));
    // Exactly two arguments: the option from $BROWSER, then the address put in place of the %s
    // that was appended after --new-tab.
    QCOMPARE(readLines(argsFile),
             (QStringList{ QStringLiteral("--new-tab"), box.homepageAddress() }));
    // Following the link shows no dialog and leaves the about box open.
    QVERIFY(DialogAnswers::shown().empty());
    QVERIFY(box.isVisible());
}

// Shell syntax in the browser setting or the address reaches the browser as plain text.
void TestAuxWindows::launchNeverUsesShell()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString argsFile = dir.filePath(QStringLiteral("args.txt"));
    const QString browser = writeFakeBrowser(dir, argsFile);
    const QString savedDir = QDir::currentPath();
    // With the temporary directory as the working directory, any touch pwned that ran as a command
    // would create a file named pwned there.
    QDir::setCurrent(dir.path());

    // The setting mixes a double-quoted phrase, backticks, $( ), single quotes and %s; only the
    // double quotes group words together.
    qputenv("BROWSER",
            (browser + QStringLiteral(" \"; rm -rf x\" `touch pwned` $(touch pwned) 'q' %s"))
                    .toUtf8());
    const QString address = QStringLiteral("https://x.example/?a=1;touch pwned&b=$(touch pwned)");
    const QString failure = launchBrowser(defaultBrowser(), address);
    // The directory is put back before the first check, so a failing check cannot leave it
    // changed.
    QDir::setCurrent(savedDir);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QTRY_VERIFY(QFile::exists(argsFile));
    // The double-quoted phrase arrives as one argument. The other words are split at blanks, with
    // backticks, $( and single quotes kept as text, and the address arrives whole.
    const QStringList expected{ "; rm -rf x", "`touch", "pwned`", "$(touch",
                                "pwned)",     "'q'",    address };
    QCOMPARE(readLines(argsFile), expected);
    // No file named pwned means nothing in the setting or the address ran as a command.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pwned"))));
}

void TestAuxWindows::launchFailures()
{
    const QString address = QStringLiteral("https://x.example");
    // An empty program path is refused with a message.
    QVERIFY(!launchBrowser({ QString(), QStringLiteral("%s") }, address).isEmpty());

    QTemporaryDir dir;
    // An empty file with no execute bit cannot be started, and the message names its path.
    const QString plain = dir.filePath(QStringLiteral("notaprogram"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(launchBrowser({ plain, QStringLiteral("%s") }, address).contains(plain));
    // A bare name that no directory in PATH holds also fails, with a message naming it.
    QVERIFY(launchBrowser({ QStringLiteral("no-such-browser-anywhere"), QStringLiteral("%s") },
                          address)
                    .contains(QStringLiteral("no-such-browser-anywhere")));

    // From the link: the failure is reported and the window stays open.
    const QString missing = dir.filePath(QStringLiteral("no-such-browser"));
    qputenv("BROWSER", missing.toUtf8());
    TAboutBox box;
    box.show();
    // The debug line shows the path and the %s appended by default.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Path=%1 Params=%s").arg(missing)));
    QTest::mouseClick(box.findChild<QLabel *>(QStringLiteral("Label1")), Qt::LeftButton);
    // Exactly one dialog is shown: a report that names the missing program.
    QCOMPARE(DialogAnswers::shown().size(), size_t(1));
    QCOMPARE(DialogAnswers::shown().front().kind, QStringLiteral("report"));
    QVERIFY(DialogAnswers::shown().front().text.contains(missing));
    QVERIFY(box.isVisible());
}

QTEST_MAIN(TestAuxWindows)
#include "tst_auxwindows.moc"
