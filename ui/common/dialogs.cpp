// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/dialogs.h"

#include "text/catalogue.h"

#include <QDialog>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>

namespace dunex::ui {

namespace {

Dialogs::Answers *answers = nullptr;

// The file list's columns as the rest of the dialog speaks: the date of change in the interface
// language's short form (the file system model writes it in the system's).
class LocalDates : public QIdentityProxyModel
{
public:
    static constexpr int DateColumn = 3;

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == DateColumn) {
            if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel())) {
                const QDateTime changed = files->lastModified(mapToSource(index));
                if (changed.isValid())
                    return QLocale().toString(changed, QLocale::ShortFormat);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Columns wide enough for a size, a type name and a date of the interface language; the name
// takes the rest.
void fitColumns(QFileDialog *dialog)
{
    auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!list)
        return;
    QHeaderView *header = list->header();
    const QFontMetrics fm = list->fontMetrics();
    const QDateTime sample(QDate(2026, 12, 28), QTime(23, 59, 59));
    const QString widest[] = {
        QString(),
        QStringLiteral("999.9 KiB"),
        QCoreApplication::translate("QAbstractFileIconProvider", "Folder") + QStringLiteral("MMMM"),
        QLocale().toString(sample, QLocale::ShortFormat),
    };
    const int padding = 2 * fm.horizontalAdvance(QLatin1Char('M'));
    int others = 0;
    for (int column = 1; column < header->count() && column < int(std::size(widest)); ++column) {
        const QString title = list->model()
                ? list->model()->headerData(column, Qt::Horizontal).toString()
                : QString();
        const int width =
                qMax(fm.horizontalAdvance(widest[column]), fm.horizontalAdvance(title)) + padding;
        header->resizeSection(column, width);
        others += width;
    }
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // Room for the names beside the columns and the places on the left.
    int width = qMax(dialog->width(), others + 24 * fm.averageCharWidth() + 200);
    if (const QScreen *screen = dialog->screen())
        width = qMin(width, screen->availableGeometry().width() * 9 / 10);
    dialog->resize(width, qMax(dialog->height(), 420));
}

// The places on the left ("Computer", the home folder) shown whole in the interface language:
// the dialog gives them a fixed share of its width, too narrow for the French "Ordinateur".
void fitPlaces(QFileDialog *dialog)
{
    auto *places = dialog->findChild<QAbstractItemView *>(QStringLiteral("sidebar"));
    if (!places || !places->model())
        return;
    const QFontMetrics fm = places->fontMetrics();
    int widest = 0;
    for (int row = 0; row < places->model()->rowCount(); ++row)
        widest = qMax(widest,
                      fm.horizontalAdvance(places->model()->index(row, 0).data().toString()));
    // The icon, the gaps round it and the text, and the frame.
    const int icon = places->iconSize().isValid() ? places->iconSize().width() : 16;
    places->setMinimumWidth(widest + icon + 4 * fm.averageCharWidth() + 2 * places->frameWidth());
}

QString fileName(QWidget *parent, bool save, const QString &filter, const QString &preset)
{
    const std::unique_ptr<QFileDialog> dialog = Dialogs::fileDialog(parent, save, filter, preset);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

void message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
             bool refusal)
{
    if (answers) {
        answers->nextMessage(title, text, refusal);
        return;
    }
    Dialogs::messageBox(parent, icon, title, text)->exec();
}

} // namespace

QString Dialogs::openFileName(QWidget *parent, const QString &filter)
{
    if (answers)
        return answers->nextFileName(false, filter, QString());
    return fileName(parent, false, filter, QString());
}

QString Dialogs::saveFileName(QWidget *parent, const QString &filter, const QString &preset)
{
    if (answers)
        return answers->nextFileName(true, filter, preset);
    return fileName(parent, true, filter, preset);
}

void Dialogs::errorBox(QWidget *parent, const QString &text)
{
    // A plain box: the title says what it is.
    message(parent, QMessageBox::NoIcon, QStringLiteral("ERROR"), text, true);
}

void Dialogs::reportError(QWidget *parent, const QString &text)
{
    message(parent, QMessageBox::Critical, ProgramTitle(), text, false);
}

std::unique_ptr<QMessageBox> Dialogs::messageBox(QWidget *parent, QMessageBox::Icon icon,
                                                 const QString &title, const QString &text)
{
    auto box = std::make_unique<QMessageBox>(icon, title, text, QMessageBox::Ok, parent);
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        grid->setContentsMargins(MessagePadding, MessagePadding, MessagePadding, MessagePadding);
        grid->setHorizontalSpacing(MessagePadding);
        // A row of its own that holds the box open to its minimum width.
        grid->addItem(new QSpacerItem(MessageMinimumWidth - 2 * MessagePadding, 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

std::unique_ptr<QFileDialog> Dialogs::fileDialog(QWidget *parent, bool save, const QString &filter,
                                                 const QString &preset)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile); // the file need not exist
    dialog->setNameFilters(filter.split(QStringLiteral(";;")));
    dialog->setProxyModel(new LocalDates(dialog.get()));
    if (save) {
        dialog->setOption(QFileDialog::ReadOnly, false);
        dialog->selectFile(preset); // asks before overwriting: the dialog's default
    }
    fitColumns(dialog.get());
    fitPlaces(dialog.get());
    return dialog;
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
