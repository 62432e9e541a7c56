#include "ui/common/dialogs.h"

#include "text/catalogue.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace dunex::ui {

namespace {

struct SeamState
{
    bool testMode = false;
    std::deque<QString> fileNames;
    std::function<int(QDialog *)> modalHandler;
    std::deque<Dialogs::Shown> shown;
    QString lastSavePreset;
    QString lastFilter;
};

SeamState &seam()
{
    static SeamState s;
    return s;
}

QString nextFileName()
{
    auto &s = seam();
    if (s.fileNames.empty())
        return {};
    QString name = s.fileNames.front();
    s.fileNames.pop_front();
    return name;
}

} // namespace

QString Dialogs::openFileName(QWidget *parent, const QString &filter)
{
    auto &s = seam();
    s.lastFilter = filter;
    if (s.testMode) {
        s.shown.push_back({QStringLiteral("open"), {}, {}});
        return nextFileName();
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // the file need not exist
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString Dialogs::saveFileName(QWidget *parent, const QString &filter, const QString &preset)
{
    auto &s = seam();
    s.lastFilter = filter;
    s.lastSavePreset = preset;
    if (s.testMode) {
        s.shown.push_back({QStringLiteral("save"), {}, preset});
        return nextFileName();
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.selectFile(preset); // asks before overwriting: the dialog's default
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void Dialogs::errorBox(QWidget *parent, const QString &text)
{
    const QString title = QStringLiteral("ERROR");
    auto &s = seam();
    s.shown.push_back({QStringLiteral("error"), title, text});
    if (s.testMode)
        return;
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void Dialogs::reportError(QWidget *parent, const QString &text)
{
    const QString title = ProgramTitle();
    auto &s = seam();
    s.shown.push_back({QStringLiteral("report"), title, text});
    if (s.testMode)
        return;
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}

int Dialogs::execModal(QDialog *dialog)
{
    auto &s = seam();
    if (!s.testMode)
        return dialog->exec();
    s.shown.push_back({QStringLiteral("modal"), dialog->windowTitle(), dialog->objectName()});
    dialog->show();
    const int result = s.modalHandler ? s.modalHandler(dialog) : int(QDialog::Rejected);
    dialog->hide();
    return result;
}

void Dialogs::setTestMode(bool on)
{
    seam().testMode = on;
}

bool Dialogs::testMode()
{
    return seam().testMode;
}

void Dialogs::queueFileName(const QString &name)
{
    seam().fileNames.push_back(name);
}

void Dialogs::setModalHandler(std::function<int(QDialog *)> handler)
{
    seam().modalHandler = std::move(handler);
}

const std::deque<Dialogs::Shown> &Dialogs::shown()
{
    return seam().shown;
}

void Dialogs::clearShown()
{
    auto &s = seam();
    s.shown.clear();
    s.fileNames.clear();
    s.lastSavePreset.clear();
    s.lastFilter.clear();
}

QString Dialogs::lastSavePreset()
{
    return seam().lastSavePreset;
}

QString Dialogs::lastFilter()
{
    return seam().lastFilter;
}

} // namespace dunex::ui
