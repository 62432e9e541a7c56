// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QString>

class QPrinter;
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
// Prints the HTML report on the printer; false when the printer cannot be painted on.
bool printReport(const QString &html, QPrinter *printer);
// Writes the report as a one-page PDF (A4, half-inch margins); an empty result on success,
// otherwise what went wrong.
QString printReportToPdf(const QString &html, const QString &path);

// What a printed report says of itself: its title, the first line of the report, and the
// program that made it.
QString reportTitle(const QString &html);
QString reportCreator();

// The margins of the printed report, in inches, on all four sides.
constexpr double ReportMarginInch = 0.5;

} // namespace dunex::ui
