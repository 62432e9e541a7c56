// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/report/printing.h"

#include "text/catalogue.h"
#include "ui/common/typefaces.h"

#include "model/devicefile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QTextBlock>
#include <QPdfWriter>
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

bool printReport(const QString &html, QPagedPaintDevice *printer)
{
    QTextDocument document;
    setUpReportDocument(document);
    // Laid out for the printer's resolution, edge to edge of the paint rectangle.
    document.documentLayout()->setPaintDevice(printer);
    document.setDocumentMargin(0);
    document.setHtml(html);
    const QRectF paintRect = printer->pageLayout().paintRectPixels(printer->logicalDpiX());
    document.setPageSize(paintRect.size());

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

QByteArray reportPdf(const QString &html, const QPageLayout &layout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(ReportPdfResolution);
        writer.setPageLayout(layout);
        writer.setTitle(reportTitle(html));
        writer.setCreator(reportCreator());
        if (!printReport(html, &writer))
            return {};
    }
    return buffer.data();
}

QPageLayout reportPageLayout()
{
    return QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(ReportMarginInch, ReportMarginInch, ReportMarginInch, ReportMarginInch),
            QPageLayout::Inch);
}

QString printReportToPdf(const QString &html, const QString &path)
{
    const QByteArray pdf = reportPdf(html, reportPageLayout());
    if (pdf.isEmpty())
        return QStringLiteral("%1: cannot print").arg(displayPath(path));
    return saveFile(path, pdf);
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
