// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QDialog;
class QPageLayout;
class QPagedPaintDevice;
class QWidget;

namespace dunex::ui {

// What the print window hands the print module (ui/report/printmodule.cpp), the one part of the
// program that needs Qt's print library, loaded when the report is first printed
// (ui/common/modules.h).
struct PrintJob
{
    QWidget *parent = nullptr;
    // The printed document's name (a printer's job, a PDF's title) and the program that made it.
    QString documentName;
    QString creator;
    // Shows the print preview and returns when it is closed.
    std::function<void(QDialog *preview)> showPreview;
    // Draws the report on a printer or on the preview's pages.
    std::function<void(QPagedPaintDevice *printer)> paint;
    // Prints into a PDF file at a path, on the page layout chosen in the print dialog.
    std::function<void(const QString &path, const QPageLayout &layout)> printToPdf;
    // Runs the print dialog; returns its result.
    std::function<int(QDialog *dialog)> runDialog;
    // Asks for the name of a PDF file to print into; empty when cancelled.
    std::function<QString(QWidget *parent)> pdfFileName;
    // The text of the preview's command that prints into a PDF file.
    QString savePdfText;
};

class ReportPrinting
{
public:
    virtual ~ReportPrinting() = default;
    // The print preview of the report on a high-resolution printer with the report's margins.
    virtual void preview(const PrintJob &job) const = 0;
};

} // namespace dunex::ui

Q_DECLARE_INTERFACE(dunex::ui::ReportPrinting, "de.orvel.dunex.ReportPrinting/1.0")
