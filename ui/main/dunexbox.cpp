// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/main/dunexbox.h"

#include "model/safefile.h"
#include "text/catalogue.h"
#include "ui/common/accessible.h"
#include "ui/common/announce.h"
#include "ui/common/dialogs.h"
#include "ui/common/look.h"
#include "ui/common/relations.h"
#include "ui/common/typefaces.h"
#include "ui/main/history.h"
#include "ui/main/keeper.h"
#include "ui/main/recentfiles.h"
#include "ui_dunexbox.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>

namespace dunex::ui {

namespace {

constexpr QSize WindowSize(680, 420);
// Pixel heights, which a form cannot hold: the window's plain font and the value labels' font.
constexpr int PlainPixelSize = 11;
constexpr int ValuePixelSize = 12;

} // namespace

TDunexBox::TDunexBox(EditorState &state, QWidget *parent)
    : QWidget(parent), ui(new Ui::TDunexBox), m_state(state), m_model(state)
{
    // The window's font is in place before the controls are made, so they take it on as they
    // are created instead of each reacting to a change later (every control works out its size
    // again). The style draws group captions in the bold of this font.
    QFont plain(QStringLiteral("Tahoma"));
    plain.setPixelSize(PlainPixelSize);
    setFont(plain);
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(WindowSize);
    centreOnFirstShow(this);

    findControls();
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    for (QRadioButton *button : m_modeButtons)
        m_modeGroup->addButton(button);
    moveFocusByChecking(m_modeGroup);

    ui->Image4->setPicture(QStringLiteral(":/img/device_on.svg"));
    ui->Image2->setPicture(QStringLiteral(":/img/device_off.svg"));
    ui->SpeedButton1->setIcon(pictureIcon(QStringLiteral(":/img/btn_info.svg")));
    ui->SpeedButton2->setIcon(pictureIcon(QStringLiteral(":/img/btn_load.svg")));
    ui->SpeedButton3->setIcon(pictureIcon(QStringLiteral(":/img/btn_save.svg")));
    ui->SpeedButton4->setIcon(pictureIcon(QStringLiteral(":/img/btn_print.svg")));
    // A flag for every language, its hint and spoken name the language's own name.
    for (int language = 0; language < LanguageCount; ++language) {
        const LanguageRow &row = Languages[language];
        auto *flag = findChild<Picture *>(QLatin1String(row.flag));
        setCheckablePicture(flag, false); // a check box, checked by the language switch
        flag->setPicture(QLatin1String(row.flagPicture));
        flag->setToolTip(QString::fromUtf8(row.ownName));
        flag->setAccessibleName(flag->toolTip());
        connect(flag, &Picture::clicked, this, [this, language] { setLanguage(language); });
    }
    // Pressing the device opens the about window (its hint names the homepage it leads on to).
    for (Picture *device : { ui->Image4, ui->Image2 })
        setSpokenName(device, "About this program: version, maker and homepage",
                      "Go To Orvel Homepage");
    setSpokenName(ui->Image1, "Wiring of the chosen operating mode");
    // Captions that are no buddy of their control, and the double-click spot of the expert
    // controls (no focus: a screen reader presses it).
    linkCaption(ui->Label9, ui->CheckBox2);
    linkCaption(ui->Label16, ui->CheckBox3);
    linkCaption(ui->Label9a, ui->ComboBox5);
    linkCaption(ui->Label44, ui->ComboBox2);
    setSpokenName(ui->Image3, "Expert controls");
    pressDoubleClicks(ui->Image3);

    applyFonts();
    m_keeper = new StateKeeper(m_state, this);
    buildWindowMenu();
    connectControls();
    FormCreate();
}

TDunexBox::~TDunexBox() = default;

void TDunexBox::applyFonts()
{
    // The few controls with a font of their own.
    // Named by the face actually installed, so that no search for a missing face runs first.
    QFont value(QFont::substitute(QStringLiteral("Arial")));
    value.setPixelSize(ValuePixelSize);
    value.setBold(true);
    const QFont debug = designFont(QString::fromLatin1(BitmapFace), PlainPixelSize);

    for (QLabel *label : { ui->Label1, ui->Label2, ui->Label3, ui->StaticText1, ui->StaticText2 }) {
        label->setFont(value);
        setFontColor(label, switchedOffGrey());
    }
    ui->ComboBox2->setFont(debug);
    for (DropDownList *box : findChildren<DropDownList *>())
        box->setRowHeight(box == ui->ColorBox1 ? 16 : 13);
    setValueText(ui->TrackBar1, { ui->Label1, ui->StaticText1 });
    setValueText(ui->TrackBar2, { ui->Label2, ui->StaticText2 });
    setValueText(ui->TrackBar3, { ui->Label3 });
    for (QComboBox *box : findChildren<QComboBox *>())
        tellCurrentItem(box);
}

void TDunexBox::connectControls()
{
    connectRows();
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TDunexBox::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TDunexBox::SpeedButton2Click);
    connect(ui->SpeedButton3, &QToolButton::clicked, this, &TDunexBox::SpeedButton3Click);
    connect(ui->SpeedButton4, &QToolButton::clicked, this, &TDunexBox::SpeedButton4Click);
    connect(ui->Image2, &Picture::clicked, this, &TDunexBox::Image2Click);
    connect(ui->Image4, &Picture::clicked, this, &TDunexBox::Image4Click);
    connect(ui->Image3, &Picture::doubleClicked, this, &TDunexBox::Image3DblClick);
    // The standard shortcuts of the file buttons are those of the window menu's items.
}

// --- start-up ---------------------------------------------------------------------------------

void TDunexBox::FormCreate()
{
    setWindowTitle(ProgramTitle());
    SetDefaults();
    mirror(); // the wiring diagram of the four-channel mode
}

void TDunexBox::setStartupArguments(const QStringList &arguments)
{
    if (arguments.size() >= 2)
        m_startupFile = arguments.at(1); // further arguments are ignored
}

void TDunexBox::FormShow()
{
    SwapStyle();
    ParaSet();
}

void TDunexBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // The file of the command line is loaded while the controls are as the form lays them out,
    // now that every window exists; a refused file's message comes before the window is on
    // screen.
    const bool loaded = m_startupFile && load(*std::exchange(m_startupFile, std::nullopt));
    FormShow();
    // What is on show now is what the window started from; the names of a loaded file stay.
    m_keeper->begin(m_keeper->origin().saveTarget, m_keeper->origin().captionName);
    // The scheme has since given the power table its colours; the loaded mode's row is marked
    // again.
    if (loaded)
        m_model.remarkMode();
    if (std::exchange(m_recoverAtStart, false))
        recoverNewest();
    if (!m_startupCompare.isEmpty())
        compareWith(std::exchange(m_startupCompare, QString()));
}

void TDunexBox::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Nothing unsaved is lost: it is on disk before the program ends.
    m_keeper->flush();
    // Closing the main window ends the program, also while another window is open.
    QCoreApplication::quit();
}

void TDunexBox::SetDefaults()
{
    m_model.defaults();
}

// --- device file ------------------------------------------------------------------------------

namespace {

// The first local file of a drop; other addresses are ignored.
QString droppedFile(const QMimeData *data)
{
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

void TDunexBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TDunexBox::dropEvent(QDropEvent *event)
{
    // Loaded as the load button loads the name its dialog returns.
    const QString name = droppedFile(event->mimeData());
    if (name.isEmpty())
        return;
    event->acceptProposedAction();
    load(name);
}

void TDunexBox::FillSDdata()
{
    m_image = dunex::FillSDdata(m_state.params);
}

QString TDunexBox::savedata(const QString &FileName)
{
    FillSDdata();
    QString error = saveDeviceFile(FileName, m_image);
    if (error.isEmpty())
        m_keeper->saved(QFileInfo(FileName).absoluteFilePath());
    return error;
}

LoadResult TDunexBox::loaddata(const QString &FileName)
{
    const ReadResult read = readDeviceFile(FileName);
    if (read.status == ReadResult::Missing)
        return { LoadResult::Missing, {} };
    if (read.status == ReadResult::IoError)
        return { LoadResult::Failed, read.errorString };
    const QByteArrayView bytes(read.image.data(), read.image.size());
    // Unsaved edits stay restorable after a load replaced them.
    if (validateHeader(read.image) == HeaderStatus::Ok)
        m_keeper->handOver();
    // The file name as the load received it: a relative name stays relative in the caption, the
    // report and the save dialog.
    const LoadOutcome outcome = m_model.load(bytes, FileName);
    if (outcome.status == LoadOutcome::Refused)
        return { LoadResult::Refused, outcome.message }; // nothing changed
    m_image = read.image;
    m_loadFolder = QDir::currentPath();
    // The caption names the file as it was given.
    setWindowTitle(ProgramTitle() + QStringLiteral(" - ") + displayPath(FileName));
    m_history->clear(); // a loaded file starts a new history
    // The keeper names the file wherever a later window runs.
    m_keeper->begin(QFileInfo(FileName).absoluteFilePath(), FileName);
    mirror();
    fileUsed(m_state.ConfigFileName);
    return { LoadResult::Loaded, {} };
}

// Loads and shows what went wrong: a refused header in the "ERROR" box, a failure in the report.
bool TDunexBox::load(const QString &FileName)
{
    const LoadResult result = loaddata(FileName);
    if (result.outcome == LoadResult::Refused)
        Dialogs::errorBox(this, result.message);
    else if (result.outcome == LoadResult::Failed)
        Dialogs::reportError(this, result.message);
    return result.outcome == LoadResult::Loaded;
}

// --- commands ---------------------------------------------------------------------------------

QString TDunexBox::fileFilter()
{
    return QStringLiteral("Orvel Config File (*.ocf);;alle (*.*)");
}

void TDunexBox::SpeedButton1Click()
{
    Q_EMIT infoRequested();
}

void TDunexBox::SpeedButton2Click()
{
    const QString name = Dialogs::openFileName(this, fileFilter());
    if (!name.isEmpty())
        load(name);
}

void TDunexBox::SpeedButton3Click()
{
    const QString proposal =
            QFileInfo(m_state.ConfigFileName).isRelative() && !m_loadFolder.isEmpty()
            ? QDir(m_loadFolder).filePath(m_state.ConfigFileName)
            : m_state.ConfigFileName;
    const QString name = Dialogs::saveFileName(this, fileFilter(), proposal);
    if (name.isEmpty())
        return;
    if (const QString error = savedata(name); !error.isEmpty())
        Dialogs::reportError(this, error);
    else
        fileUsed(QFileInfo(name).absoluteFilePath());
}

void TDunexBox::Save()
{
    if (m_saveTarget.isEmpty()) {
        SpeedButton3Click();
        return;
    }
    if (const QString error = savedata(m_saveTarget); !error.isEmpty())
        Dialogs::reportError(this, error);
    else
        fileUsed(m_saveTarget);
}

void TDunexBox::fileUsed(const QString &path)
{
    m_saveTarget = path;
    recentFiles().add(path);
    if (m_compareSavedAction)
        m_compareSavedAction->setEnabled(true);
}

void TDunexBox::SpeedButton4Click()
{
    Q_EMIT printRequested();
}

void TDunexBox::Image2Click()
{
    Image4Click();
}

void TDunexBox::Image4Click()
{
    Q_EMIT aboutRequested();
}

void TDunexBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only the window's own surface toggles, never a control or a group.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        event->accept();
        FormDblClick();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// --- report -----------------------------------------------------------------------------------

ReportInputs TDunexBox::reportInputs() const
{
    return m_model.reportInputs();
}

} // namespace dunex::ui
