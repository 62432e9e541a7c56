// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/main/comparebox.h"

#include "model/editormodel.h"
#include "model/parameters.h"
#include "model/safefile.h"
#include "text/catalogue.h"
#include "ui/common/dialogs.h"
#include "ui/common/look.h"
#include "ui/main/colorscheme.h"
#include "ui/main/dunexbox.h"
#include "ui/main/settingorder.h"
#include "ui_comparebox.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>

#include <cerrno>

namespace dunex::ui {

namespace {

// ColumnCount is the number of columns, five, and sizes the header loop in setTexts.
enum Column { MarkColumn, SettingColumn, ThisColumn, OtherColumn, TakeColumn, ColumnCount };

// The not-equal sign U+2260 marks a differing row; its accessible text says the same in words.
const QString Mark = QStringLiteral("\u2260");

// A code as the parameter's control shows it; a code that no item stands for as its number.
QString shownValue(const Parameter &row, quint8 code, int language)
{
    switch (row.control) {
    case Control::Switch:
        // Off is code 0 and on is the parameter's onCode; any other code falls through to its
        // number.
        if (code == 0)
            return text(TxtNo, language);
        if (code == row.onCode)
            return text(TxtYes, language);
        break;
    case Control::Modes:
        // modeTextIndex gives a negative index for a code that names no mode.
        if (const int item = modeTextIndex(code); item >= 0)
            return listItem(ListModeNames, language, item).trimmed();
        break;
    case Control::Flags:
        // The language as its flag names it, in its own language, with a capital.
        if (isLanguage(code)) {
            const QString name = QString::fromUtf8(Languages[code].ownName);
            return name.left(1).toUpper() + name.mid(1);
        }
        break;
    default: {
        // With a code table, the position is that code's place in it; without one, the code is the
        // position when it is below valueCount, so 5 in a list of 3 values has no position.
        std::optional<int> position;
        if (!row.codes.empty())
            position = positionOfCode(row.codes, code);
        else if (code < valueCount(row))
            position = code;
        if (!position)
            break;
        // Fixed items are taken as written; otherwise the position selects a translated value, and
        // a unit is added after a space.
        QString shown = row.items.empty() ? listItem(row.values, language, *position)
                                          : QString::fromUtf8(row.items[std::size_t(*position)]);
        shown = shown.trimmed();
        if (row.unit)
            shown += QLatin1Char(' ') + QString::fromUtf8(row.unit);
        return shown;
    }
    }
    // The fallback is the decimal code, so an unknown 200 shows as "200".
    return QString::number(code);
}

} // namespace

TCompareBox::TCompareBox(TDunexBox &main) : QDialog(&main), ui(new Ui::TCompareBox), m_main(main)
{
    ui->setupUi(this);
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The values' columns take their texts' width when the texts change (refresh), the setting's
    // column the rest; every row is as high as a Take button.
    QHeaderView *header = ui->CompareTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(SettingColumn, QHeaderView::Stretch);
    // buildRows must run first, because the row height below is measured from the first row's Take
    // button.
    buildRows();
    QHeaderView *rows = ui->CompareTable->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The extra 2 pixels match the cell layout's top and bottom margins of 1 each.
    rows->setDefaultSectionSize(m_rows.front().take->sizeHint().height() + 2);
    for (int column : { MarkColumn, TakeColumn })
        ui->CompareTable->resizeColumnToContents(column);
    connect(ui->TakeAllButton, &QPushButton::clicked, this, &TCompareBox::takeAll);
    connect(ui->CloseButton, &QPushButton::clicked, this, &TCompareBox::reject);
}

TCompareBox::~TCompareBox() = default;

void TCompareBox::buildRows()
{
    QTableWidget *table = ui->CompareTable;
    // One table row per WindowOrder entry, in that order, so the index in m_rows equals the table
    // row.
    table->setRowCount(int(std::size(WindowOrder)));
    int index = 0;
    for (auto member : WindowOrder) {
        const Parameter &row = parameter(member);
        // Items only for columns 0..3; the Take column holds a cell widget instead of an item.
        for (int column = 0; column < TakeColumn; ++column)
            table->setItem(index, column, new QTableWidgetItem);
        table->item(index, MarkColumn)->setTextAlignment(Qt::AlignCenter);
        // The table shows and hides its cell widgets itself; the button in it is shown on a
        // differing row only.
        auto *cell = new QWidget(table);
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(2, 1, 2, 1);
        auto *button = new QPushButton(cell);
        button->setObjectName(QStringLiteral("Take") + QLatin1String(row.name));
        // With autoDefault off, Enter does not press the Take button that has the focus.
        button->setAutoDefault(false);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, &row] { take(row); });
        table->setCellWidget(index, TakeColumn, cell);
        m_rows.push_back({ &row, button });
        ++index;
    }
}

bool TCompareBox::rowShown(const Row &row) const
{
    // Expert settings are listed only while the main window shows its expert controls.
    return !row.parameter->expert || m_main.model().expertShown();
}

TCompareBox::Refusal TCompareBox::setFile(const QString &path)
{
    const ReadResult read = readDeviceFile(path);
    Refusal refusal;
    // A missing file is described with the system's "no such file" reason.
    if (read.status == ReadResult::Missing)
        refusal.message = describeFailure(path, systemReason(ENOENT));
    else if (read.status == ReadResult::IoError)
        refusal.message = read.errorString;
    else if (const HeaderStatus status = validateHeader(read.image); status != HeaderStatus::Ok)
        refusal = { true, text(refusalText(status), m_main.model().textLanguage()) };
    if (!refusal.message.isEmpty())
        return refusal;
    // Stored as an absolute path, so rereads reach the same file.
    m_path = QFileInfo(path).absoluteFilePath();
    m_image = read.image;
    // Defaults first, so any field the image does not fill holds a default instead of the previous
    // file's value.
    m_other.SetDefaults();
    Filldata(m_image, m_other);
    // Cleared on success, so a later failure is reported again.
    m_lastRefusal.clear();
    refresh();
    return {};
}

void TCompareBox::rereadIfChanged()
{
    if (m_path.isEmpty())
        return;
    const ReadResult read = readDeviceFile(m_path);
    // An unchanged image with no pending refusal needs no work; after a refusal, the file is read
    // again to see whether it has recovered.
    if (read.status == ReadResult::Ok && read.image == m_image && m_lastRefusal.isEmpty())
        return;
    // A refused setFile leaves the path, the image and the compared settings as they were.
    const Refusal refusal = setFile(m_path);
    // A file that went wrong is reported once, and the last good one stays compared.
    if (refusal.message.isEmpty() || refusal.message == m_lastRefusal)
        return;
    // Remembered so that the same failure is not reported again on every activation.
    m_lastRefusal = refusal.message;
    if (refusal.header)
        Dialogs::errorBox(this, refusal.message);
    else
        Dialogs::reportError(this, refusal.message);
}

void TCompareBox::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The file is read again each time this window becomes active, so edits made to it meanwhile
    // show up.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        rereadIfChanged();
}

namespace {

// Only what changed is set again: every change of an item makes the table measure and paint.
bool setData(QTableWidgetItem *item, int role, const QVariant &value)
{
    // The return value tells whether anything changed, which callers OR into their resize flag.
    if (item->data(role) == value)
        return false;
    item->setData(role, value);
    return true;
}

} // namespace

void TCompareBox::refresh()
{
    QTableWidget *table = ui->CompareTable;
    const ParameterSet &mine = m_main.model().state().params;
    const int language = m_language;
    // The tint for differing rows is a darker brown in the dark scheme and a pale yellow
    // otherwise.
    const QColor tint = m_dark ? QColor(128, 96, 40) : QColor(255, 232, 160);
    QFont bold = table->font();
    bold.setBold(true);
    bool resize = false;
    m_differences = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        const Parameter &p = *row.parameter;
        const int r = int(i);
        const bool shown = rowShown(row);
        // A row's hidden state changes only when it differs from what the row should show.
        if (table->isRowHidden(r) == shown)
            table->setRowHidden(r, !shown);
        const quint8 here = mine.*p.member;
        const quint8 there = m_other.*p.member;
        // A hidden row never counts as differing, so it adds nothing to the count, shows no Take
        // button and stays out of Take all.
        row.differs = shown && here != there;
        m_differences += row.differs ? 1 : 0;
        setData(table->item(r, MarkColumn), Qt::DisplayRole, row.differs ? Mark : QString());
        setData(table->item(r, MarkColumn), Qt::AccessibleTextRole,
                row.differs ? text(TxtCompareDiffers, language) : QString());
        resize |= setData(table->item(r, SettingColumn), Qt::DisplayRole,
                          settingCaption(p, language));
        resize |=
                setData(table->item(r, ThisColumn), Qt::DisplayRole, shownValue(p, here, language));
        resize |= setData(table->item(r, OtherColumn), Qt::DisplayRole,
                          shownValue(p, there, language));
        for (int column = 0; column < TakeColumn; ++column) {
            QTableWidgetItem *item = table->item(r, column);
            // Only a font change can alter a column's width, so background and foreground are left
            // out of resize.
            resize |= setData(item, Qt::FontRole, row.differs ? QVariant(bold) : QVariant());
            setData(item, Qt::BackgroundRole, row.differs ? QVariant(QBrush(tint)) : QVariant());
            // An invalid font colour stores an empty value, so the table's own text colour
            // applies.
            setData(item, Qt::ForegroundRole,
                    m_fontColor.isValid() ? QVariant(QBrush(m_fontColor)) : QVariant());
        }
        // isVisibleTo looks at the button's own state relative to the dialog, so it also works
        // while the dialog is hidden.
        if (row.take->isVisibleTo(this) != row.differs)
            row.take->setVisible(row.differs);
        // A control the window locks now cannot take a value (Take all may unlock it).
        row.take->setEnabled(m_main.model().usable(p));
    }
    if (!m_path.isEmpty())
        resize |= setData(table->horizontalHeaderItem(OtherColumn), Qt::DisplayRole,
                          QFileInfo(m_path).fileName());
    // Columns are measured again only when some text or font changed, since every measure is
    // costly.
    if (resize) {
        for (int column : { ThisColumn, OtherColumn })
            table->resizeColumnToContents(column);
    }
    QString count;
    // Zero and one have their own texts; otherwise the count fills %1, for example 3.
    if (m_differences == 0)
        count = text(TxtCompareNone, language);
    else if (m_differences == 1)
        count = text(TxtCompareOne, language);
    else
        count = text(TxtCompareMany, language).arg(m_differences);
    ui->CountLabel->setText(count);
    ui->TakeAllButton->setEnabled(m_differences > 0);
    // With no file set yet, the title, accessible name and path label are left as they are.
    if (!m_path.isEmpty()) {
        setWindowTitle(text(TxtCompareTitle, language).arg(QFileInfo(m_path).fileName()));
        // A screen reader names the table by the window's title and tells the count with it.
        if (table->accessibleName() != windowTitle())
            table->setAccessibleName(windowTitle());
        if (table->accessibleDescription() != count)
            table->setAccessibleDescription(count);
        ui->FileLabel->setText(displayPath(m_path));
    }
}

void TCompareBox::setTexts()
{
    QTableWidget *table = ui->CompareTable;
    // The mark and Take columns have no heading; the other file's column is headed by its file
    // name.
    const QString headers[] = { QString(), text(TxtCompareSetting, m_language),
                                text(TxtCompareThisWindow, m_language),
                                QFileInfo(m_path).fileName(), QString() };
    for (int column = 0; column < ColumnCount; ++column) {
        // Header items are created on the first call and reused after that.
        if (!table->horizontalHeaderItem(column))
            table->setHorizontalHeaderItem(column, new QTableWidgetItem);
        table->horizontalHeaderItem(column)->setText(headers[column]);
    }
    for (const Row &row : m_rows) {
        row.take->setText(text(TxtCompareTake, m_language));
        row.take->setAccessibleName(text(TxtCompareTake, m_language) + QStringLiteral(": ")
                                    + settingCaption(*row.parameter, m_language));
    }
    // The Take column is measured again because the button text changes with the language.
    table->resizeColumnToContents(TakeColumn);
    ui->TakeAllButton->setText(text(TxtCompareTakeAll, m_language));
    ui->CloseButton->setText(text(TxtCompareClose, m_language));
}

void TCompareBox::setLanguage(int language)
{
    m_language = language;
    setTexts();
    // setTexts must come first, since refresh fills rows in the new language and resizes around
    // the new headers.
    refresh();
}

void TCompareBox::applyScheme(const QColor &backColor, const QColor &fontColor)
{
    // The dark scheme is recognised by its background colour; any other background counts as
    // light.
    m_dark = backColor == darkScheme().SchemeBackColor;
    m_fontColor = fontColor;
    setWidgetColors(this, backColor, fontColor);
    // The table's cells in the scheme's control colour; the light scheme keeps the default.
    QPalette palette = ui->CompareTable->palette();
    // The application's palette for the table, so the light scheme gets the table's own default
    // colours.
    const QPalette defaults = QApplication::palette(ui->CompareTable);
    palette.setColor(QPalette::Base,
                     m_dark ? darkScheme().SchemeControlColor : defaults.color(QPalette::Base));
    palette.setColor(QPalette::Text,
                     fontColor.isValid() ? fontColor : defaults.color(QPalette::Text));
    ui->CompareTable->setPalette(palette);
    refresh();
}

void TCompareBox::focusFirstCommand()
{
    // Focus goes to Take all when there is a difference, otherwise to Close.
    if (ui->TakeAllButton->isEnabled())
        ui->TakeAllButton->setFocus();
    else
        ui->CloseButton->setFocus();
}

void TCompareBox::take(const Parameter &row)
{
    // One setting holding the other file's value, passed as a span of one.
    const Setting setting{ &row, m_other.*row.member };
    m_main.takeSettings({ &setting, 1 });
}

void TCompareBox::takeAll()
{
    std::vector<Setting> settings;
    for (const Row &row : m_rows) {
        // Only rows that differ are taken, and hidden expert rows never differ.
        if (row.differs)
            settings.push_back({ row.parameter, m_other.*row.parameter->member });
    }
    if (!settings.empty())
        m_main.takeSettings(settings);
}

// --- the main window's side -------------------------------------------------------------------

TCompareBox *TDunexBox::compareBox()
{
    // The box is created once and then reused, keeping its file and its connections.
    if (m_compare)
        return m_compare;
    m_compare = new TCompareBox(*this);
    m_compare->setObjectName(QStringLiteral("TCompareBox"));
    m_compare->setLanguage(m_model.textLanguage());
    m_compare->applyScheme(m_scheme.SchemeBackColor, m_scheme.SchemeFontColor);
    // From now on the box follows language and scheme changes in the main window.
    connect(this, &TDunexBox::languageChanged, m_compare, &TCompareBox::setLanguage);
    connect(this, &TDunexBox::schemeChanged, m_compare, &TCompareBox::applyScheme);
    // Refreshed after each mirror only while visible; a hidden box gets a refresh when compareWith
    // shows it.
    connect(this, &TDunexBox::settingsShown, m_compare, [this] {
        if (m_compare->isVisible())
            m_compare->refresh();
    });
    return m_compare;
}

bool TDunexBox::compareWith(const QString &path)
{
    TCompareBox *box = compareBox();
    const TCompareBox::Refusal refusal = box->setFile(path);
    // Header refusals go to errorBox and other failures to reportError, the same split as
    // rereadIfChanged.
    if (refusal.header)
        Dialogs::errorBox(this, refusal.message);
    else if (!refusal.message.isEmpty())
        Dialogs::reportError(this, refusal.message);
    if (!refusal.message.isEmpty())
        return false;
    box->refresh();
    box->show();
    box->raise();
    box->activateWindow();
    // The focus is set after activation so that it lands in this window.
    box->focusFirstCommand();
    return true;
}

void TDunexBox::CompareWithFile()
{
    const QString name = Dialogs::openFileName(this, fileFilter());
    // A cancelled file dialog gives an empty name, and nothing is compared.
    if (!name.isEmpty())
        compareWith(name);
}

void TDunexBox::CompareWithSaved()
{
    // Does nothing until there is a file to save to.
    if (!m_saveTarget.isEmpty())
        compareWith(m_saveTarget);
}

void TDunexBox::takeSettings(std::span<const Setting> settings)
{
    // A copy, since the loop removes refused settings from it.
    std::vector<Setting> left(settings.begin(), settings.end());
    // All the rounds of applying run inside one edit call.
    edit([this, &left] {
        // A setting whose control the others leave locked (the switch level beside a standby
        // time of "never") stays out; the others are taken, by the window's rules.
        while (!left.empty()) {
            // A negative refused index means the rest were taken. Otherwise the refused setting is
            // removed and the others are tried again: of three settings with the second refused,
            // the next round takes two. Each round removes one, so the loop ends.
            const EditOutcome outcome = m_model.applySettings(left);
            if (outcome.refused < 0)
                return;
            left.erase(left.begin() + outcome.refused);
        }
    });
}

} // namespace dunex::ui
