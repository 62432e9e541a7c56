// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/dialogs.h"

#include "text/catalogue.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace dunex::ui {

namespace {

Dialogs::Answers *answers = nullptr;

QString fileName(QWidget *parent, QFileDialog::AcceptMode mode, const QString &filter,
                 const QString &preset)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile); // the file need not exist
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    if (mode == QFileDialog::AcceptSave) {
        dialog.setOption(QFileDialog::ReadOnly, false);
        dialog.selectFile(preset); // asks before overwriting: the dialog's default
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    if (answers) {
        answers->nextMessage(title, text, icon == QMessageBox::NoIcon);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

QString Dialogs::openFileName(QWidget *parent, const QString &filter)
{
    if (answers)
        return answers->nextFileName(false, filter, QString());
    return fileName(parent, QFileDialog::AcceptOpen, filter, QString());
}

QString Dialogs::saveFileName(QWidget *parent, const QString &filter, const QString &preset)
{
    if (answers)
        return answers->nextFileName(true, filter, preset);
    return fileName(parent, QFileDialog::AcceptSave, filter, preset);
}

void Dialogs::errorBox(QWidget *parent, const QString &text)
{
    message(parent, QMessageBox::NoIcon, QStringLiteral("ERROR"), text);
}

void Dialogs::reportError(QWidget *parent, const QString &text)
{
    message(parent, QMessageBox::Critical, ProgramTitle(), text);
}

int Dialogs::execModal(QDialog *dialog)
{
    if (!answers)
        return dialog->exec();
    dialog->show();
    const int result = answers->nextModalResult(dialog);
    dialog->hide();
    return result;
}

void Dialogs::setAnswers(Answers *given)
{
    answers = given;
}

} // namespace dunex::ui
