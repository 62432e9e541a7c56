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
#include <QPrinter>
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
    // Everything by keyboard: the tool bar's buttons take the focus (Return presses them), and
    // Ctrl+P prints as it does in the main window; Escape closes the preview.
    for (QToolButton *button : preview.findChildren<QToolButton *>())
        button->setFocusPolicy(Qt::TabFocus);
    // Qt names neither of its two printer actions; they are found by their texts.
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
    job.showPreview(&preview);
}

} // namespace dunex::ui

#include "printmodule.moc"
