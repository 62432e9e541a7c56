// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/report/printing.h"

#include "text/catalogue.h"
#include "ui/common/typefaces.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>

namespace dunex::ui {

QFont reportFont()
{
    // Arial (or its metric twin), also where no window exists (the companion tool): its bold
    // is a face of its own, which reads bold on paper too; Tahoma's is only emboldened on screen.
    registerTypefaces();
    QFont font = designFont(QStringLiteral("Arial"), 16);
    font.setPointSize(12);
    return font;
}

void setUpReportDocument(QTextDocument &document)
{
    document.setDefaultFont(reportFont());
    document.setDefaultStyleSheet(QStringLiteral(
            "code, pre, tt, kbd, samp { font-family: \"Courier New\", monospace; }"));
}

bool printReport(const QString &html, QPrinter *printer)
{
    QTextDocument document;
    setUpReportDocument(document);
    // Laid out for the printer's resolution, edge to edge of the paint rectangle.
    document.documentLayout()->setPaintDevice(printer);
    document.setDocumentMargin(0);
    document.setHtml(html);
    const QRectF paintRect = printer->pageLayout().paintRectPixels(printer->resolution());
    document.setPageSize(paintRect.size());

    printer->setDocName(reportTitle(html));
    printer->setCreator(reportCreator());
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // The painter's origin is the top left corner of the paint rectangle.
    const QRectF page(QPointF(0, 0), paintRect.size());
    painter.setClipRect(page);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = page;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    return painter.end();
}

QString printReportToPdf(const QString &html, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(ReportMarginInch, ReportMarginInch, ReportMarginInch, ReportMarginInch),
            QPageLayout::Inch));
    if (!printReport(html, &printer))
        return QStringLiteral("%1: cannot print").arg(path);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("%1: no PDF written").arg(path);
    return {};
}

QString reportTitle(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.firstBlock().text().section(QChar::LineSeparator, 0, 0).trimmed();
}

QString reportCreator()
{
    return ProgramTitle() + QLatin1Char(' ') + ProgramVersion();
}

} // namespace dunex::ui
