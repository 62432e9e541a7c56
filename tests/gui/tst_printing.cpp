// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The printed report: one page with exactly half an inch of margin on every side and nothing
// added, checked on the ink of the real PDF, rasterised.
#include "windowfixture.h"

#include "ui/report/printbox.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QImage>
#include <QPrintPreviewDialog>
#include <QToolButton>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

using namespace dunex;

namespace {

constexpr int Dpi = 150;
constexpr double Margin = ui::ReportMarginInch * Dpi; // pixels
constexpr double Millimetre = Dpi / 25.4; // pixels

struct Ink
{
    QSize page;
    QRect box; // every dark pixel
    double weight = 0; // how dark, summed over the page
    int pages = 0;
    QString title;
    QString creator;
    QString error;
};

// Rasterises the first page of a PDF and finds its ink.
Ink inkOf(const QString &pdf)
{
    Ink ink;
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftoppm.isEmpty() || pdfinfo.isEmpty()) {
        ink.error = QStringLiteral("pdftoppm and pdfinfo (poppler-utils) are needed");
        return ink;
    }
    QProcess info;
    info.start(pdfinfo, { pdf });
    info.waitForFinished();
    for (const QString &line :
         QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            ink.pages = line.section(QLatin1Char(':'), 1).trimmed().toInt();
        else if (line.startsWith(QLatin1String("Title:")))
            ink.title = line.section(QLatin1Char(':'), 1).trimmed();
        else if (line.startsWith(QLatin1String("Creator:")))
            ink.creator = line.section(QLatin1Char(':'), 1).trimmed();

    const QString base = pdf + QStringLiteral("-page");
    QProcess raster;
    raster.start(pdftoppm,
                 { QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"),
                   QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), pdf, base });
    raster.waitForFinished();
    const QImage image(base + QStringLiteral(".pgm"));
    if (raster.exitCode() != 0 || image.isNull()) {
        ink.error = QStringLiteral("cannot rasterise %1: %2")
                            .arg(pdf, QString::fromLocal8Bit(raster.readAllStandardError()));
        return ink;
    }
    ink.page = image.size();
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (row[x] < 160)
                ink.box |= QRect(x, y, 1, 1);
            ink.weight += (255 - row[x]) / 255.0;
        }
    }
    return ink;
}

QString describe(const Ink &ink)
{
    return QStringLiteral("page %1 x %2 px at %3 dpi, ink from (%4, %5) to (%6, %7)")
            .arg(ink.page.width())
            .arg(ink.page.height())
            .arg(Dpi)
            .arg(ink.box.left())
            .arg(ink.box.top())
            .arg(ink.box.right())
            .arg(ink.box.bottom());
}

// Half an inch on every side, the title's line at the top margin, the first ink half an inch from
// the left, nothing below the report (no page number).
void checkMargins(const Ink &ink)
{
    QVERIFY2(ink.error.isEmpty(), qPrintable(ink.error));
    QCOMPARE(ink.pages, 1);
    QVERIFY(!ink.box.isEmpty());
    const QString seen = describe(ink);
    qInfo("%s", qPrintable(seen));
    // Within a pixel of rasterising: no ink nearer than half an inch to any edge.
    QVERIFY2(ink.box.left() >= Margin - 1 && ink.box.top() >= Margin - 1, qPrintable(seen));
    QVERIFY2(ink.box.right() <= ink.page.width() - Margin
                     && ink.box.bottom() <= ink.page.height() - Margin,
             qPrintable(seen));
    // The first ink half an inch from the left, within a millimetre.
    QVERIFY2(qAbs(ink.box.left() - Margin) <= Millimetre, qPrintable(seen));
    // The title's line starts at the top margin: its capitals begin within the line's own
    // space above them.
    QVERIFY2(ink.box.top() - Margin <= 2.5 * Millimetre, qPrintable(seen));
    // The short report fills the top of the page; nothing is printed in the lower half.
    QVERIFY2(ink.box.bottom() < ink.page.height() / 2, qPrintable(seen));
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT
    WindowFixture f;
    QTemporaryDir dir;

private Q_SLOTS:
    void cleanup()
    {
        f.stop();
        DialogAnswers::setModalHandler({});
    }

    void reportToPdf_data();
    void reportToPdf();
    void printWindowPrintsTheSamePage();
    void previewWorksByKeyboard();
    void boldPrintsBold();
};

void TestPrinting::reportToPdf_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << 0 << QStringLiteral("Dunex.ocf")
                             << QStringLiteral("Dunex Configuration: Dunex.ocf");
    QTest::newRow("German, long path")
            << 1 << QStringLiteral("/home/someone/Konfigurationen/Verstärker/Wohnzimmer.ocf")
            << QStringLiteral("Dunex Konfiguration: "
                              "/home/someone/Konfigurationen/Verstärker/Wohnzimmer.ocf");
}

void TestPrinting::reportToPdf()
{
    QFETCH(int, language);
    QFETCH(QString, file);
    f.start(); // the program's look: its typefaces
    ui::ReportInputs inputs = f.main()->reportInputs();
    inputs.language = language;
    inputs.configFileName = file;
    const QString pdf = dir.filePath(QStringLiteral("report%1.pdf").arg(language));
    const QString error = ui::printReportToPdf(ui::buildReportHtml(inputs), pdf);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const Ink ink = inkOf(pdf);
    checkMargins(ink);
    // The PDF names the report and the program that made it.
    QFETCH(QString, title);
    QCOMPARE(ink.title, title);
    QCOMPARE(ink.creator, QStringLiteral("Orvel Dunex Configuration-Software V1.00b"));
}

void TestPrinting::printWindowPrintsTheSamePage()
{
    f.start();
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    bool printed = false;
    DialogAnswers::setModalHandler([&](QDialog *dialog) {
        if (auto *window = qobject_cast<ui::TPrintBox *>(dialog)) {
            window->BitBtn1Click(); // the print button opens the preview
            return window->result();
        }
        auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        // What the preview's print button does, into a PDF file.
        QPrinter *printer = preview->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        Q_EMIT preview->paintRequested(printer);
        printed = true;
        return int(QDialog::Accepted);
    });
    f.main()->SpeedButton4Click(); // the print window
    auto *window = f.set->PrintBox.get();
    QVERIFY(!window->isVisible());
    QVERIFY(printed);
    QVERIFY(QFileInfo::exists(pdf));
    const Ink ink = inkOf(pdf);
    checkMargins(ink);
    QCOMPARE(ink.title, QStringLiteral("Dunex Konfiguration: Dunex.ocf"));
    QCOMPARE(ink.creator, QStringLiteral("Orvel Dunex Configuration-Software V1.00b"));
}

// The preview's print and page set-up buttons are Tab stops, and Ctrl+P prints there too.
void TestPrinting::previewWorksByKeyboard()
{
    f.start();
    QStringList tabStops;
    QKeySequence printKeys;
    DialogAnswers::setModalHandler([&](QDialog *dialog) {
        if (auto *window = qobject_cast<ui::TPrintBox *>(dialog)) {
            window->BitBtn1Click();
            return window->result();
        }
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog)) {
            for (auto *button : preview->findChildren<QToolButton *>())
                if ((button->focusPolicy() & Qt::TabFocus) && button->defaultAction())
                    tabStops << button->defaultAction()->objectName();
            if (auto *print = preview->findChild<QAction *>(QStringLiteral("printAction")))
                printKeys = print->shortcut();
        }
        return int(QDialog::Rejected);
    });
    f.main()->SpeedButton4Click();
    QVERIFY2(tabStops.contains(QStringLiteral("printAction")), qPrintable(tabStops.join(' ')));
    QVERIFY2(tabStops.contains(QStringLiteral("pageSetupAction")), qPrintable(tabStops.join(' ')));
    QCOMPARE(printKeys, QKeySequence(QKeySequence::Print));
}

// The report's headings in the PDF: the same words in bold carry at least 1.3 times the ink.
void TestPrinting::boldPrintsBold()
{
    f.start();
    const QString words = QStringLiteral("Energie Display Amplifier Remote Control");
    double weight[2] = {};
    for (const bool bold : { false, true }) {
        const QString pdf =
                dir.filePath(bold ? QStringLiteral("bold.pdf") : QStringLiteral("regular.pdf"));
        const QString html =
                QStringLiteral("<html><body><font size=\"1\">%1%2%3</font></body></html>")
                        .arg(bold ? QStringLiteral("<b>") : QString(), words,
                             bold ? QStringLiteral("</b>") : QString());
        const QString error = ui::printReportToPdf(html, pdf);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const Ink ink = inkOf(pdf);
        QVERIFY2(ink.error.isEmpty(), qPrintable(ink.error));
        weight[bold] = ink.weight;
    }
    qInfo("bold: %.2f x the ink of regular", weight[1] / weight[0]);
    QVERIFY2(weight[1] >= 1.3 * weight[0],
             qPrintable(QStringLiteral("bold: %1 x the ink").arg(weight[1] / weight[0])));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
