// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The print module: the one part of the program that needs Qt's print library, loaded when the
// report is first printed (ui/common/modules.h).
#include "ui/report/printmodule.h"

#include "ui/report/printing.h"

#include <QAction>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

namespace dunex::ui {

class PrintModulePlugin : public QObject, public ReportPrinting
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "de.orvel.dunex.ReportPrinting/1.0")
    Q_INTERFACES(dunex::ui::ReportPrinting)

public:
    void preview(const PrintJob &job) const override;
};

void PrintModulePlugin::preview(const PrintJob &job) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(
            QMarginsF(ReportMarginInch, ReportMarginInch, ReportMarginInch, ReportMarginInch),
            QPageLayout::Inch);
    QPrintPreviewDialog preview(&printer, job.parent);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    // Everything by keyboard: Ctrl+P prints as it does in the main window; Escape closes the
    // preview. Qt names neither of its two printer actions; they are found by their texts.
    for (QAction *action : preview.findChildren<QAction *>()) {
        const QString text = action->text();
        if (text == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
            action->setObjectName(QStringLiteral("printAction"));
            action->setShortcut(QKeySequence::Print);
        } else if (text == QCoreApplication::translate("QPrintPreviewDialog", "Page setup")) {
            action->setObjectName(QStringLiteral("pageSetupAction"));
        }
    }
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&job](QPrinter *target) {
                         // Printing into a file is saving a file: the PDF is made in memory and
                         // saved as every file is, never written by the printer itself. The
                         // preview draws on its own pictures.
                         const bool onPreview = target->paintEngine()
                                 && target->paintEngine()->type() == QPaintEngine::Picture;
                         if (!onPreview && target->outputFormat() == QPrinter::PdfFormat
                             && !target->outputFileName().isEmpty()) {
                             job.printToPdf(target->outputFileName(), target->pageLayout());
                             return;
                         }
                         target->setDocName(job.documentName);
                         target->setCreator(job.creator);
                         job.paint(target);
                     });
    // Printing into a file takes its name from the program's own save dialog: the print
    // dialog's file printer would open the named file itself, unchecked, before the program sees
    // it (a named pipe blocks it; a link is followed wherever it leads). The print dialog offers
    // the printers only.
    auto *toolbar = preview.findChild<QToolBar *>();
    QAction *print = nullptr;
    if (toolbar) {
        // The print command follows the page modes on the preview's tool bar.
        const QList<QAction *> actions = toolbar->actions();
        bool afterModes = false;
        for (QAction *action : actions) {
            if (action->objectName() == QLatin1String("overviewModeAction"))
                afterModes = true;
            else if (afterModes && !action->isSeparator()) {
                print = action;
                break;
            }
        }
    }
    const auto printPages = [&preview] {
        if (auto *pages = preview.findChild<QPrintPreviewWidget *>())
            pages->print();
        preview.accept();
    };
    const auto savePdf = [&job, &printer, &preview] {
        const QString path = job.pdfFileName(&preview);
        if (path.isEmpty())
            return;
        job.printToPdf(path, printer.pageLayout());
        preview.accept();
    };
    if (print) {
        QObject::disconnect(print, &QAction::triggered, &preview, nullptr);
        QObject::connect(print, &QAction::triggered, &preview, [&] {
            if (printer.outputFormat() != QPrinter::NativeFormat) {
                savePdf(); // no printer here: the file is the only way out
                return;
            }
            QPrintDialog dialog(&printer, &preview);
            dialog.setObjectName(QStringLiteral("PrintDialog"));
            dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
            if (job.runDialog(&dialog) == QDialog::Accepted)
                printPages();
        });
    }
    if (toolbar) {
        QAction *pdf = new QAction(job.savePdfText, toolbar);
        pdf->setObjectName(QStringLiteral("savePdfAction"));
        toolbar->insertAction(print, pdf);
        QObject::connect(pdf, &QAction::triggered, &preview, savePdf);
    }
    // The tool bar's buttons, our own included, take the focus (Return presses them).
    for (QToolButton *button : preview.findChildren<QToolButton *>())
        button->setFocusPolicy(Qt::TabFocus);
    job.showPreview(&preview);
}

} // namespace dunex::ui

#include "printmodule.moc"
