// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/report/printbox.h"

#include "model/safefile.h"
#include "text/catalogue.h"
#include "ui/common/dialogs.h"
#include "ui/common/look.h"
#include "ui/common/modules.h"
#include "ui/common/picture.h"
#include "ui/report/printing.h"
#include "ui/report/printmodule.h"
#include "ui_printbox.h"

#include <QAction>
#include <QCoreApplication>
#include <QPageLayout>
#include <QScreen>
#include <QTextDocument>

namespace dunex::ui {

namespace {

constexpr QSize StartSize(480, 480);
// The report view fills the window below the buttons, inside these margins.
constexpr QMargins ViewMargins(9, 48, 11, 12);
constexpr int ViewDocumentMargin = 8;
constexpr QSize PreviewSize(760, 900);

} // namespace

TPrintBox::TPrintBox(QWidget *parent) : QDialog(parent), ui(new Ui::TPrintBox)
{
    ui->setupUi(this);
    centreOnFirstShow(this);
    resize(StartSize);

    ui->BitBtn1->setIcon(pictureIcon(QStringLiteral(":/img/print.svg")));
    ui->BitBtn2->setIcon(pictureIcon(QStringLiteral(":/img/cancel.svg")));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TPrintBox::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TPrintBox::~TPrintBox() = default;

void TPrintBox::setReportSource(std::function<ReportInputs()> source)
{
    m_source = std::move(source);
}

void TPrintBox::fillpage()
{
    const ReportInputs inputs = m_source ? m_source() : ReportInputs{};
    m_language = inputs.language;
    if (!m_viewReady) {
        // The view, made ready for the first report: default typeface at 12 points, "Courier
        // New" for fixed-pitch text. Its style sheet is parsed here rather than at start-up.
        QTextDocument *document = ui->IpHtmlPanel1->document();
        setUpReportDocument(*document);
        document->setDocumentMargin(ViewDocumentMargin);
        m_viewReady = true;
    }
    ReportHtml = buildReportHtml(inputs);
    ui->IpHtmlPanel1->setHtml(ReportHtml);
    // Screen readers name the report by its title.
    ui->IpHtmlPanel1->setAccessibleName(reportTitle(ReportHtml));
}

QString TPrintBox::MakeBoolText(bool value) const
{
    return ui::MakeBoolText(value, m_language);
}

void TPrintBox::setLanguage(int language)
{
    ui->BitBtn1->setText(text(TxtPrint, language));
    ui->BitBtn2->setText(text(TxtCancel, language));
}

void TPrintBox::BitBtn1Click()
{
    // Qt's print library is loaded here, the first time the report is printed.
    if (const auto *printing = moduleInterface<ReportPrinting>(PrintModule)) {
        PrintJob job;
        job.parent = this;
        job.documentName = reportTitle(ReportHtml);
        job.creator = reportCreator();
        job.showPreview = [](QDialog *dialog) {
            opensReadable(dialog);
            Dialogs::execModal(dialog);
        };
        job.paint = [this](QPagedPaintDevice *printer) { printReport(ReportHtml, printer); };
        job.printToPdf = [this](const QString &path, const QPageLayout &layout) {
            printToPdf(path, layout);
        };
        job.runDialog = [](QDialog *dialog) { return Dialogs::execModal(dialog); };
        job.pdfFileName = [](QWidget *parent) {
            return Dialogs::saveFileName(parent, QStringLiteral("PDF (*.pdf)"), QString());
        };
        job.savePdfText = QCoreApplication::translate("TPrintBox", "Save as PDF...");
        printing->preview(job);
    } else {
        Dialogs::reportError(
                this,
                QCoreApplication::translate("TPrintBox", "Cannot print: %1 is missing or damaged")
                        .arg(QLatin1String(PrintModule)));
    }
    // Printed or not, the window has done its job.
    done(QDialog::Accepted);
}

void TPrintBox::opensReadable(QDialog *preview)
{
    // A page as wide as the window, in a window that shows a good part of it: the report reads
    // at once, without zooming.
    if (auto *fitWidth = preview->findChild<QAction *>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
    QSize size = PreviewSize;
    if (const QScreen *where = preview->screen())
        size = size.boundedTo(where->availableGeometry().size() * 9 / 10);
    preview->resize(size);
}

void TPrintBox::printToPdf(const QString &path, const QPageLayout &layout)
{
    const QByteArray pdf = reportPdf(ReportHtml, layout);
    const QString error = pdf.isEmpty() ? describeFailure(path, QStringLiteral("Write error"))
                                        : saveFile(path, pdf);
    if (!error.isEmpty())
        Dialogs::reportError(this, error);
}

void TPrintBox::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TPrintBox::FormResize()
{
    ui->IpHtmlPanel1->setGeometry(rect().marginsRemoved(ViewMargins));
}

} // namespace dunex::ui
