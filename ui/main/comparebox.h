// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#pragma once

#include "model/devicefile.h"
#include "model/parameterset.h"

#include <QColor>
#include <QDialog>
#include <QScopedPointer>

#include <array>
#include <vector>

class QPushButton;

namespace Ui {
class TCompareBox;
}

namespace dunex::ui {

class TDunexBox;

// Compares the settings of the main window with those of a device file, one row a setting the
// window shows, and takes the other file's values over, one row or all at once, each as one step
// of the main window's history. Modeless; follows the main window's language and scheme; Escape
// closes it. The file is read again when the window gets the focus and the file has changed.
class TCompareBox : public QDialog
{
    Q_OBJECT
public:
    explicit TCompareBox(TDunexBox &main);
    ~TCompareBox() override;

    // Reads the file to compare with, checking it as a load does; a refused file keeps what the
    // window compared before and returns the message a load would show (empty: read).
    struct Refusal
    {
        bool header = false; // the "ERROR" box of a load; otherwise the report of a failure
        QString message;
    };
    Refusal setFile(const QString &path);
    QString file() const { return m_path; }
    const ParameterSet &other() const { return m_other; }

    // The rows that differ now.
    int differences() const { return m_differences; }
    // Shows the main window's settings and the file's side by side again.
    void refresh();

    void setLanguage(int language);
    void applyScheme(const QColor &backColor, const QColor &fontColor);

    // Takes one row's value (a parameter of the table), or every differing row's.
    void take(const Parameter &row);
    void takeAll();
    // The keyboard starts on Take all, or on Close when nothing differs.
    void focusFirstCommand();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Row
    {
        const Parameter *parameter;
        QPushButton *take;
        bool differs = false;
    };
    void buildRows();
    bool rowShown(const Row &row) const;
    void rereadIfChanged();
    void setTexts();

    QScopedPointer<Ui::TCompareBox> ui;
    TDunexBox &m_main;
    std::vector<Row> m_rows;
    QString m_path;
    DeviceImage m_image{};
    ParameterSet m_other{};
    QString m_lastRefusal; // the message shown for the file as it is on disk now
    int m_language = 1;
    int m_differences = 0;
    bool m_dark = true;
    QColor m_fontColor;
};

} // namespace dunex::ui
