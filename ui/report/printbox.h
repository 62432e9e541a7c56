// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/report/report.h"

#include <QDialog>
#include <QScopedPointer>

#include <functional>

class QPageLayout;

namespace Ui {
class TPrintBox;
}

namespace dunex::ui {

// The report window with its HTML view, print preview and cancel buttons.
class TPrintBox : public QDialog
{
    Q_OBJECT
public:
    // Sets the print preview up to open readable: fit to width, in a window of a good size.
    static void opensReadable(QDialog *preview);

    explicit TPrintBox(QWidget *parent = nullptr);
    ~TPrintBox() override;

    // Where fillpage reads the main window's state.
    void setReportSource(std::function<ReportInputs()> source);

    // Rebuilds ReportHtml and hands it to the view.
    void fillpage();
    QString MakeBoolText(bool value) const;
    QString reportHtml() const { return ReportHtml; }

    // Captions of BitBtn1 / BitBtn2 in a language.
    void setLanguage(int language);

    void BitBtn1Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormResize();
    void printToPdf(const QString &path, const QPageLayout &layout);

    QScopedPointer<Ui::TPrintBox> ui;
    std::function<ReportInputs()> m_source;
    QString ReportHtml;
    int m_language = 1;
    bool m_viewReady = false;
};

} // namespace dunex::ui
