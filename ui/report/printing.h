// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QString>

class QPageLayout;
class QPagedPaintDevice;
class QTextDocument;

namespace dunex::ui {

// The report as it is printed: the HTML laid out on the paint rectangle of the printer's page
// layout, so the page margins are exactly the printer's margins, and nothing is added (no page
// number, no margin of the document's own). The report is one page; what does not fit on it is
// cut off.
//
// Needs a QGuiApplication (fonts), no window. The document's default font: Arial at 12 points.
QFont reportFont();
// The document of the report, for the screen and for the printer.
void setUpReportDocument(QTextDocument &document);
// Prints the HTML report on the printer (or a PDF writer); false when it cannot be painted on.
bool printReport(const QString &html, QPagedPaintDevice *printer);
// The report as a one-page PDF in memory on the given page layout; empty when it cannot be made.
QByteArray reportPdf(const QString &html, const QPageLayout &layout);
// A4, portrait, half-inch margins.
QPageLayout reportPageLayout();
// Writes the report as a one-page PDF (A4, half-inch margins) through the file layer, as every
// file is saved; an empty result on success, otherwise the path and what went wrong.
QString printReportToPdf(const QString &html, const QString &path);

// What a printed report says of itself: its title, the first line of the report, and the
// program that made it.
QString reportTitle(const QString &html);
QString reportCreator();

// The resolution of a PDF the program writes itself, as a printer's high resolution.
constexpr int ReportPdfResolution = 1200;

// The margins of the printed report, in inches, on all four sides.
constexpr double ReportMarginInch = 0.5;

} // namespace dunex::ui
