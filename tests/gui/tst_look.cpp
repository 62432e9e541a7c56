// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The look of the windows: every text fits its control in every language and scheme, the
// designed typefaces, greyed disabled controls, lists, group frames, one language on screen and
// what screen readers are told.
#include "windowfixture.h"

#include "text/catalogue.h"
#include "ui/common/dialogs.h"
#include "ui/common/language.h"
#include "ui/common/look.h"
#include "ui/common/typefaces.h"
#include "ui/info/aboutbox.h"
#include "ui/report/printbox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QTreeView>
#include <QCheckBox>
#include <QPaintEngine>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTextEdit>
#include <QFontInfo>
#include <QPushButton>
#include <QToolButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

using namespace dunex;

namespace {

// A text and the control it is shown in; a label shows many texts over time.
struct Shown
{
    QPointer<QWidget> widget;
    QString text;
    bool operator<(const Shown &o) const
    {
        return std::tie(widget, text) < std::tie(o.widget, o.text);
    }
};

// Texts the designed width cannot hold even in the designed face: "window/control/text". The
// face of the list shows them shortened with an ellipsis; the open list shows them whole.
const QSet<QString> DesignedExceptions = {
    QStringLiteral("TDunexBox/ComboBox3/18  Cassette Recorder"), // 106 px in a face of 99
    QStringLiteral("TDunexBox/ColorBox1/Tendre Rouge"), // 67 px in a face of 61
    QStringLiteral("TDunexBox/ComboBox4/Estado anterior"), // 74 px in a face of 69
};

QString path(const QWidget *w)
{
    return w->window()->objectName() + QLatin1Char('/') + w->objectName();
}

// Where a control's text is drawn, and how much room the text needs there.
struct Fit
{
    int needWidth = 0;
    int haveWidth = 0;
    int needHeight = 0;
    int haveHeight = 0;
};

Fit fitOfLabel(const QLabel *label, const QString &text)
{
    const QFontMetrics fm = label->fontMetrics();
    Fit fit;
    for (const QString &line : text.split(QLatin1Char('\n')))
        fit.needWidth = qMax(fit.needWidth, fm.horizontalAdvance(line));
    fit.needHeight = fm.tightBoundingRect(text).height();
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    if (label->indent() > 0)
        room.setLeft(room.left() + label->indent());
    // A label can be no wider than what its parent shows of it.
    const QWidget *parent = label->parentWidget();
    const int inset = qobject_cast<const QGroupBox *>(parent) ? 2 : 0;
    const int visibleRight = parent->width() - inset - label->x();
    fit.haveWidth = qMin(room.width(), visibleRight - room.left());
    fit.haveHeight = room.height();
    return fit;
}

Fit fitOfButton(const QAbstractButton *button, const QString &text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const bool radio = qobject_cast<const QRadioButton *>(button);
    const QRect room = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    const QFontMetrics fm = button->fontMetrics();
    Fit fit;
    fit.needWidth = fm.horizontalAdvance(text);
    fit.needHeight = fm.tightBoundingRect(text).height();
    const QWidget *parent = button->parentWidget();
    const int inset = qobject_cast<const QGroupBox *>(parent) ? 2 : 0;
    fit.haveWidth = qMin(room.width(), parent->width() - inset - button->x() - room.left());
    fit.haveHeight = room.height();
    return fit;
}

Fit fitOfPushButton(const QPushButton *button)
{
    Fit fit;
    fit.needWidth = button->sizeHint().width();
    fit.haveWidth = button->width();
    fit.needHeight = button->fontMetrics().tightBoundingRect(button->text()).height();
    fit.haveHeight = button->height();
    return fit;
}

Fit fitOfListItem(const QComboBox *box, int index)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    // The lists keep the size of their pictures themselves until their popup is built.
    const QSize iconSize = qobject_cast<const dunex::ui::DropDownList *>(box)->pictureSize();
    option.iconSize = iconSize;
    option.currentText = box->itemText(index);
    option.currentIcon = box->itemIcon(index);
    QRect room = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, box);
    if (!option.currentIcon.isNull())
        room.setLeft(room.left() + iconSize.width() + 4);
    const QFontMetrics fm = box->fontMetrics();
    Fit fit;
    fit.needWidth = fm.horizontalAdvance(option.currentText);
    fit.haveWidth = room.width();
    fit.needHeight = fm.tightBoundingRect(option.currentText).height();
    fit.haveHeight = room.height();
    return fit;
}

Fit fitOfCaption(const QGroupBox *group)
{
    QFont bold = group->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    Fit fit;
    fit.needWidth = fm.horizontalAdvance(group->title()) + 8 + 4 + 8;
    fit.haveWidth = group->width();
    fit.needHeight = fm.height();
    fit.haveHeight = group->height();
    return fit;
}

// Every text on show in a window at this moment.
void collect(QWidget *window, std::set<Shown> &shown)
{
    for (QLabel *label : window->findChildren<QLabel *>())
        if (!qobject_cast<ui::Picture *>(label) && !label->text().isEmpty())
            shown.insert({ label, label->text() });
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            shown.insert({ button, button->text() });
    for (QComboBox *box : window->findChildren<QComboBox *>())
        for (int i = 0; i < box->count(); ++i)
            shown.insert({ box, QString::number(i) });
    for (QGroupBox *group : window->findChildren<QGroupBox *>())
        if (!group->title().isEmpty())
            shown.insert({ group, group->title() });
}

QStringList misfits(const std::set<Shown> &shown)
{
    QStringList faults;
    for (const Shown &s : shown) {
        QWidget *w = s.widget;
        if (!w)
            continue;
        Fit fit;
        QString text = s.text;
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            fit = fitOfListItem(box, s.text.toInt());
            text = box->itemText(s.text.toInt());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            fit = fitOfCaption(group);
        } else if (auto *push = qobject_cast<QPushButton *>(w)) {
            fit = fitOfPushButton(push);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (qobject_cast<QToolButton *>(w))
                continue; // picture buttons
            fit = fitOfButton(button, s.text);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            fit = fitOfLabel(label, s.text);
        }
        const QString where = path(w) + QLatin1Char('/') + text;
        if ((fit.needWidth > fit.haveWidth || fit.needHeight > fit.haveHeight)
            && !DesignedExceptions.contains(where))
            faults << QStringLiteral("%1: needs %2 x %3 px, has %4 x %5")
                              .arg(where)
                              .arg(fit.needWidth)
                              .arg(fit.needHeight)
                              .arg(fit.haveWidth)
                              .arg(fit.haveHeight);
    }
    return faults;
}

// The open list shows every item whole.
QStringList cutInOpenList(QComboBox *box)
{
    QStringList faults;
    box->showPopup();
    QAbstractItemView *view = box->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }))
        return { path(box) + QStringLiteral(": the list does not open") };
    if (view->font() != box->font())
        faults << path(box) + QStringLiteral(" (open): not in the list's font");
    const QFontMetrics fm = box->fontMetrics();
    for (int i = 0; i < box->count(); ++i) {
        const QString text = box->itemText(i);
        const int icon = box->itemIcon(i).isNull() ? 0 : box->iconSize().width() + 5;
        const QSize need(2 + icon + fm.horizontalAdvance(text) + 2,
                         fm.tightBoundingRect(text).height());
        const QSize have(view->viewport()->width(),
                         view->visualRect(box->model()->index(i, 0)).height());
        if (need.width() > have.width() || need.height() > have.height())
            faults << QStringLiteral("%1 (open)/%2: needs %3 x %4 px, has %5 x %6")
                              .arg(path(box), text)
                              .arg(need.width())
                              .arg(need.height())
                              .arg(have.width())
                              .arg(have.height());
    }
    box->hidePopup();
    return faults;
}

QColor textColor(const QWidget *w, QPalette::ColorGroup group)
{
    return w->palette().color(group, w->foregroundRole());
}

// The ways a user opens a list.
enum class Opening { Click, AltDown, F4, Space, ScreenReader };

void openList(QComboBox *box, Opening way)
{
    switch (way) {
    case Opening::Click:
        QTest::mousePress(box, Qt::LeftButton);
        break;
    case Opening::AltDown:
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        break;
    case Opening::F4:
        QTest::keyClick(box, Qt::Key_F4);
        break;
    case Opening::Space:
        QTest::keyClick(box, Qt::Key_Space);
        break;
    case Opening::ScreenReader:
        QAccessible::queryAccessibleInterface(box)->actionInterface()->doAction(
                QAccessibleActionInterface::showMenuAction());
        break;
    }
}

// WCAG 2.1 relative luminance and contrast ratio.
double luminance(const QColor &c)
{
    const auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The ink of a picture: how far each pixel is from the background, summed.
double inkOf(const QImage &image, const QColor &background)
{
    double ink = 0;
    const int back = qGray(background.rgb());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAbs(qGray(image.pixel(x, y)) - back) / 255.0;
    return ink;
}

// A white picture with room for a text and 8 pixels around it, at a device pixel ratio; draw
// paints the text in black at the top left of that room.
QImage textPicture(const QFont &font, const QString &text, qreal ratio,
                   const std::function<void(QPainter &, const QFontMetrics &)> &draw)
{
    const QFontMetrics fm(font);
    QImage image(QSize(fm.horizontalAdvance(text) + 16, fm.height() + 16) * ratio,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    draw(painter, fm);
    painter.end();
    return image;
}

// A text in black on white as the style draws a label's or a caption's, at a device pixel ratio.
QImage styledTextPicture(const QFont &font, const QString &text, qreal ratio = 1.0)
{
    return textPicture(font, text, ratio, [&text](QPainter &painter, const QFontMetrics &fm) {
        QPalette palette;
        palette.setColor(QPalette::WindowText, Qt::black);
        QApplication::style()->drawItemText(
                &painter, QRect(8, 8, fm.horizontalAdvance(text), fm.height()),
                Qt::AlignLeft | Qt::AlignVCenter, palette, true, text, QPalette::WindowText);
    });
}

// The highest contrast of any pixel in a part of a picture against a colour: the line that
// makes the part out.
double strongestContrast(const QImage &image, const QRect &part, const QColor &against)
{
    double best = 1;
    const QRect r = part.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            best = qMax(best, contrast(image.pixelColor(x, y), against));
    return best;
}

// --- lines in a picture at a device pixel ratio -------------------------------------------------

// A window as a screen of that device pixel ratio shows it.
QImage shotAt(QWidget *window, qreal ratio)
{
    QImage image((QSizeF(window->size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    window->render(&image);
    return image;
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 12 && qAbs(qGreen(a) - qGreen(b)) <= 12
            && qAbs(qBlue(a) - qBlue(b)) <= 12;
}

// What a walk across one side of a frame, from outside in, finds: the line (the first pixels
// that differ from the ground outside, all of one colour) and what lies on each side of it.
struct Crossing
{
    int thickness = 0;
    QRgb line = 0;
    QRgb ground = 0; // where the walk starts
    QRgb outside = 0; // just outside the line
    QRgb inside = 0; // just inside the line
    QPoint first; // the line's outermost pixel
};

Crossing cross(const QImage &image, QPoint from, QPoint step, int steps)
{
    Crossing c;
    const auto at = [&](int i) { return image.pixel(from + step * i); };
    int k = 1;
    while (k < steps && near(at(k), at(0)))
        ++k;
    if (k >= steps)
        return c;
    c.ground = at(0);
    c.first = from + step * k;
    c.line = at(k);
    c.outside = at(k - 1);
    int end = k;
    while (end < steps && near(at(end), c.line))
        ++end;
    c.thickness = end - k;
    c.inside = end < steps ? at(end) : c.line;
    return c;
}

// A frame to find in a window's picture: its rectangle in the window (logical pixels), the
// lines it should have there and the colour of its face, which must not show outside it.
struct Frame
{
    QString name;
    QRect rect;
    int lines = 1; // in logical pixels
    QColor face; // invalid: none of its own
    bool square = true; // square corners, checked too
    int topAt = 0; // where the top line is crossed, from the left; 0: the middle
    bool sides = true; // false: only the top and bottom lines (a bar's groove, its ends round)
};

// The faults of a frame at a ratio: every side a line the expected device pixels thick, nothing
// of the face outside it, and square corners closed.
QStringList frameFaults(const QImage &image, qreal ratio, const Frame &frame, int thickness)
{
    QStringList faults;
    const int t = thickness * frame.lines;
    // From two pixels outside the rectangle to well inside it.
    const int reach = 2 + 3 * qCeil(ratio) + t + 2;
    const QRectF r(QPointF(frame.rect.topLeft()) * ratio, QSizeF(frame.rect.size()) * ratio);
    const int midY = int(r.top() + r.height() / 2);
    const int midX = int(r.left() + r.width() / 2);
    const int topX = frame.topAt ? int(r.left() + frame.topAt * ratio) : midX;
    // Where the line sides are crossed: row of the left and right side, column of top, bottom.
    // A list's sides are crossed above its text.
    const int sideY = frame.face.isValid() && frame.square ? int(r.top() + 3 * ratio) : midY;
    const struct
    {
        const char *side;
        QPoint from;
        QPoint step;
    } walks[] = {
        { "left", QPoint(qFloor(r.left()) - 2, sideY), QPoint(1, 0) },
        { "right", QPoint(qCeil(r.right()) + 1, sideY), QPoint(-1, 0) },
        { "top", QPoint(topX, qFloor(r.top()) - 2), QPoint(0, 1) },
        { "bottom", QPoint(midX, qCeil(r.bottom()) + 1), QPoint(0, -1) },
    };
    Crossing found[4];
    for (int i = frame.sides ? 0 : 2; i < 4; ++i) {
        const Crossing c = cross(image, walks[i].from, walks[i].step, reach);
        found[i] = c;
        const QString where = frame.name + QLatin1Char(' ') + QLatin1String(walks[i].side);
        if (c.thickness != t)
            faults << QStringLiteral("%1: %2 device pixels thick, not %3")
                              .arg(where)
                              .arg(c.thickness)
                              .arg(t);
        // A face the colour of the ground around it cannot be told from it.
        if (frame.face.isValid() && !near(c.ground, frame.face.rgb())
            && (near(c.line, frame.face.rgb()) || near(c.outside, frame.face.rgb())))
            faults << where + QStringLiteral(": face colour outside the line");
    }
    if (frame.square && frame.sides && faults.isEmpty()) {
        // The corners: the line's colour in the corner pixel, the ground diagonally outside.
        const int left = found[0].first.x(), right = found[1].first.x();
        const int top = found[2].first.y(), bottom = found[3].first.y();
        const QPoint corners[] = {
            { left, top }, { right, top }, { left, bottom }, { right, bottom }
        };
        const QPoint out[] = { { -1, -1 }, { 1, -1 }, { -1, 1 }, { 1, 1 } };
        for (int i = 0; i < 4; ++i) {
            if (!near(image.pixel(corners[i]), found[0].line))
                faults << QStringLiteral("%1: corner %2,%3 open")
                                  .arg(frame.name)
                                  .arg(corners[i].x())
                                  .arg(corners[i].y());
            const QRgb beyond = image.pixel(corners[i] + out[i]);
            if (near(beyond, found[0].line)
                || (frame.face.isValid() && !near(found[0].ground, frame.face.rgb())
                    && near(beyond, frame.face.rgb())))
                faults << QStringLiteral("%1: stray pixel outside corner %2,%3")
                                  .arg(frame.name)
                                  .arg(corners[i].x())
                                  .arg(corners[i].y());
        }
    }
    return faults;
}

} // namespace

Q_DECLARE_METATYPE(Opening)

class TestLook : public QObject
{
    Q_OBJECT
    WindowFixture f;

private Q_SLOTS:
    void cleanup()
    {
        f.stop();
        DialogAnswers::setModalHandler({});
    }

    void everyTextFits_data();
    void everyTextFits();
    void designedTypefaces();
    void boldReadsBold_data();
    void boldReadsBold();
    void textScales_data();
    void textScales();
    void controlsStandOut_data();
    void controlsStandOut();
    void linesOnDevicePixels_data();
    void linesOnDevicePixels();
    void highlightReadable_data();
    void highlightReadable();
    void focusIsVisible_data();
    void focusIsVisible();
    void accentsAreWhole_data();
    void accentsAreWhole();
    void listsOpenBelowTheirFace();
    void disabledControlsAreGreyed_data();
    void disabledControlsAreGreyed();
    void checkMarkAsStroked_data();
    void checkMarkAsStroked();
    void listsAsDesigned_data();
    void listsAsDesigned();
    void groupFramesClearCaptionsAndFirstRow();
    void fileDialogInTheLanguage_data();
    void fileDialogInTheLanguage();
    void oneLanguageOnScreen_data();
    void oneLanguageOnScreen();
    void screenReaders();
};

void TestLook::everyTextFits_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("dark");
    const char *names[] = { "English", "German", "French", "Spanish" };
    for (int language = 0; language < 4; ++language)
        for (const bool dark : { true, false })
            QTest::addRow("%s %s", names[language], dark ? "dark" : "light") << language << dark;
}

void TestLook::everyTextFits()
{
    QFETCH(int, language);
    QFETCH(bool, dark);
    f.start();
    ui::TDunexBox *main = f.main();
    f.params().Language = quint8(language);
    main->ParaSet();
    if (!dark)
        main->SwapStyle();
    QCOMPARE(main->isDarkScheme(), dark);
    main->Image3DblClick(); // the expert controls too

    std::set<Shown> shown;
    const auto look = [&] { collect(main, shown); };
    look();
    // Every value text of every bar; the switch level needs a standby time.
    f.pick("ComboBox1", 1);
    for (const char *name : { "TrackBar1", "TrackBar2", "TrackBar3" }) {
        QSlider *bar = f.bar(name);
        for (int pos = bar->minimum(); pos <= bar->maximum(); ++pos) {
            bar->setValue(pos);
            look();
        }
    }
    // Every code the expert's code label can show.
    for (QComboBox *box : main->findChildren<QComboBox *>()) {
        if (!box->isEnabled())
            continue;
        for (int i = 0; i < box->count(); ++i) {
            f.pick(qPrintable(box->objectName()), i);
            look();
        }
    }
    f.pick("ComboBox1", 0);
    look();

    // The other windows in the same language and scheme.
    f.set->InfoBox->show();
    collect(f.set->InfoBox.get(), shown);
    f.set->AboutBox->setVersionText(ProgramVersion());
    collect(f.set->AboutBox.get(), shown);
    f.set->PrintBox->fillpage();
    collect(f.set->PrintBox.get(), shown);

    QStringList faults = misfits(shown);
    for (QComboBox *box : main->findChildren<QComboBox *>())
        faults << cutInOpenList(box);
    if (!faults.isEmpty())
        QFAIL(qPrintable(QStringLiteral("text cut off:\n  ")
                         + faults.join(QStringLiteral("\n  "))));
}

void TestLook::designedTypefaces()
{
    f.start();
    const struct
    {
        const char *control;
        const char *family;
        bool bold;
        int pixels;
    } faces[] = {
        { "Label10", "Tahoma", false, 11 },
        { "ComboBox3", "Tahoma", false, 11 },
        { "CheckBox2", "Tahoma", false, 11 },
        { "RadioButton1", "Tahoma", false, 11 },
        { "Label1", "Liberation Sans", true, 12 },
        { "StaticText2", "Liberation Sans", true, 12 },
        // A face of bitmap strikes: 11-pixel characters come in its 13-pixel cell.
        { "ComboBox2", "MS Sans Serif", false, 13 },
    };
    for (const auto &face : faces) {
        const QWidget *w = f.w<QWidget>(face.control);
        const QFontInfo info(w->font());
        const QString seen = QStringLiteral("%1: %2 %3 %4 px")
                                     .arg(QLatin1String(face.control), info.family(),
                                          info.bold() ? QStringLiteral("bold") : QString())
                                     .arg(info.pixelSize());
        QVERIFY2(info.family() == QLatin1String(face.family) && info.bold() == face.bold
                         && info.pixelSize() == face.pixels,
                 qPrintable(seen));
    }
    // Group captions in Tahoma made bold (the wide-spaced Tahoma Bold is not used).
    QFont caption = f.w<QGroupBox>("GroupBox3")->font();
    caption.setBold(true);
    QCOMPARE(QFontInfo(caption).family(), QStringLiteral("Tahoma"));
    QCOMPARE(QFontInfo(caption).bold(), true);
    // The report's fixed-pitch face.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Courier New"))).family(),
             QStringLiteral("Liberation Mono"));
}

void TestLook::boldReadsBold_data()
{
    // Each bold face of the windows and the report: the control that shows it, and the least
    // ink of its bold against regular text of the same size at device pixel ratios 1, 1.5 and 2.
    // The report's Liberation Sans Bold is a face of its own: 1.44x at every ratio (Tahoma
    // emboldened, drawn without the style, falls to 1.33x at 1.5).
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("least");
    QTest::newRow("group caption") << "TDunexBox"
                                   << "GroupBox3" << 1.3;
    QTest::newRow("value text") << "TDunexBox"
                                << "Label1" << 1.3;
    QTest::newRow("power title") << "TInfoBox"
                                 << "Label0" << 1.3;
    QTest::newRow("power cell") << "TInfoBox"
                                << "Label7" << 1.3;
    QTest::newRow("version") << "TAboutBox"
                             << "LabelV" << 1.3;
    QTest::newRow("report heading") << "TPrintBox"
                                    << "IpHtmlPanel1" << 1.4;
}

void TestLook::boldReadsBold()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(double, least);
    f.start();
    const std::map<QString, QWidget *> windows = {
        { QStringLiteral("TDunexBox"), f.main() },
        { QStringLiteral("TInfoBox"), f.set->InfoBox.get() },
        { QStringLiteral("TAboutBox"), f.set->AboutBox.get() },
        { QStringLiteral("TPrintBox"), f.set->PrintBox.get() },
    };
    QWidget *top = windows.at(window);
    auto *w = top->findChild<QWidget *>(control);
    QVERIFY(w);
    const QString word = QStringLiteral("Energie Display");
    std::function<double(bool, qreal)> ink;
    if (auto *view = qobject_cast<QTextEdit *>(w)) {
        // The report on screen: the view as the print window opens it, showing the word as a
        // heading of the report (a small bold line) and as the same line in regular type, drawn
        // by the view itself.
        f.set->PrintBox->fillpage();
        ink = [view, &word](bool bold, qreal ratio) {
            view->setHtml(QStringLiteral("<font size=\"1\">%1</font>")
                                  .arg(bold ? QStringLiteral("<b>%1</b>").arg(word) : word));
            return inkOf(shotAt(view->viewport(), ratio), view->palette().color(QPalette::Base));
        };
    } else {
        // The text as the style draws a label's or a caption's.
        ink = [w, &word](bool bold, qreal ratio) {
            QFont font = w->font();
            font.setBold(bold);
            return inkOf(styledTextPicture(font, word, ratio), Qt::white);
        };
    }
    // As bold on a screen of a higher device pixel ratio as on one of 1.
    const double atOne = ink(true, 1) / ink(false, 1);
    QVERIFY2(atOne >= least,
             qPrintable(
                     QStringLiteral("bold carries %1x the ink of regular").arg(atOne, 0, 'f', 2)));
    for (const qreal ratio : { 1.5, 2.0 }) {
        const double scaled = ink(true, ratio) / ink(false, ratio);
        qInfo("%.2fx at 1, %.2fx at %g", atOne, scaled, ratio);
        QVERIFY2(scaled >= least && scaled >= 0.97 * atOne,
                 qPrintable(QStringLiteral("at %1: bold carries %2x the ink of regular, %3x at 1")
                                    .arg(ratio)
                                    .arg(scaled, 0, 'f', 2)
                                    .arg(atOne, 0, 'f', 2)));
    }
}

void TestLook::textScales_data()
{
    // Every face at its designed sizes: at twice the pixel ratio, four times the ink.
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("MS Sans Serif 11") << "MS Sans Serif" << 11 << false;
    QTest::newRow("MS Sans Serif 13") << "MS Sans Serif" << 13 << false;
    QTest::newRow("MS Sans Serif 13 bold") << "MS Sans Serif" << 13 << true;
    QTest::newRow("Tahoma 11") << "Tahoma" << 11 << false;
    QTest::newRow("Tahoma 11 bold") << "Tahoma" << 11 << true;
}

void TestLook::textScales()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    f.start();
    const QString text = QStringLiteral("http://www.orvel.de V1.00b");
    const QFont atOne = ui::designFont(family, pixels, bold, 1.0);
    const QImage one = styledTextPicture(atOne, text, 1.0);
    for (const qreal ratio : { 1.5, 2.0 }) {
        const QFont scaled = ui::designFont(family, pixels, bold, ratio);
        const double ink = inkOf(styledTextPicture(scaled, text, ratio), Qt::white)
                / inkOf(one, Qt::white) / (ratio * ratio);
        QVERIFY2(ink > 0.8 && ink < 1.25,
                 qPrintable(QStringLiteral("at %1: %2 of the expected ink").arg(ratio).arg(ink)));
        // The same design size: the text takes about the room it takes at scale 1.
        const double width = double(QFontMetrics(scaled).horizontalAdvance(text))
                / QFontMetrics(atOne).horizontalAdvance(text);
        QVERIFY2(width > 0.9 && width < 1.15, qPrintable(QString::number(width)));
    }
}

void TestLook::controlsStandOut_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

void TestLook::controlsStandOut()
{
    QFETCH(bool, dark);
    f.start();
    if (!dark)
        f.main()->SwapStyle();
    const QColor back = f.main()->palette().color(QPalette::Window);
    if (dark)
        QCOMPARE(back, QColor(64, 64, 80));
    const auto check = [&](const char *what, double ratio) {
        qInfo("%s: %.2f:1 against the window", what, ratio);
        QVERIFY2(ratio >= 3.0,
                 qPrintable(QStringLiteral("%1: %2:1 against the window")
                                    .arg(QLatin1String(what))
                                    .arg(ratio, 0, 'f', 2)));
    };
    const auto indicator = [](QAbstractButton *button) {
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton *>(button);
        return button->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                     : QStyle::SE_CheckBoxIndicator,
                                               &option, button);
    };
    // Unchecked indicators.
    QCheckBox *light = f.check("CheckBox2");
    QVERIFY(!light->isChecked() && light->isEnabled());
    check("check box", strongestContrast(light->grab().toImage(), indicator(light), back));
    QRadioButton *mode = f.w<QRadioButton>("RadioButton2");
    QVERIFY(!mode->isChecked());
    check("radio button", strongestContrast(mode->grab().toImage(), indicator(mode), back));
    // A live bar without the focus: groove and handle.
    QSlider *bar = f.bar("TrackBar2");
    QVERIFY(!bar->hasFocus());
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->value();
    option.sliderValue = bar->value();
    const QRect handle =
            bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
    const QImage barPicture = bar->grab().toImage();
    // The groove right of the handle, where it is not filled.
    const QRect rest(handle.right() + 3, 0, bar->width() - handle.right() - 6, bar->height());
    check("bar groove", strongestContrast(barPicture, rest, back));
    check("bar handle", strongestContrast(barPicture, handle, back));
    // A list's frame.
    QComboBox *list = f.combo("ComboBox1");
    const QImage face = list->grab().toImage();
    check("list frame", contrast(face.pixelColor(0, face.height() / 2), back));

    // Locked controls look otherwise: the countdown box beside a live one.
    QCheckBox *countdown = f.check("CheckBox1");
    QVERIFY(!countdown->isEnabled());
    const QImage locked = countdown->grab().toImage().copy(indicator(countdown));
    countdown->setEnabled(true);
    const QImage live = countdown->grab().toImage().copy(indicator(countdown));
    QVERIFY(locked != live);
}

void TestLook::linesOnDevicePixels_data()
{
    // A one-pixel line takes the nearest whole number of device pixels, at least one.
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("thickness");
    const struct
    {
        qreal ratio;
        int thickness;
    } scales[] = { { 1, 1 }, { 1.25, 1 }, { 1.5, 2 }, { 1.75, 2 }, { 2, 2 }, { 3, 3 } };
    for (const auto &scale : scales)
        for (const bool dark : { true, false })
            QTest::addRow("%g %s", scale.ratio, dark ? "dark" : "light")
                    << scale.ratio << dark << scale.thickness;
}

void TestLook::linesOnDevicePixels()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, dark);
    QFETCH(int, thickness);
    f.start();
    if (!dark)
        f.main()->SwapStyle();
    QWidget *window = f.main();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const auto inWindow = [window](QWidget *w, const QRect &r) {
        return r.translated(w->mapTo(window, QPoint()));
    };
    std::vector<Frame> frames;
    for (QComboBox *list : window->findChildren<QComboBox *>())
        if (list->isVisible())
            frames.push_back({ path(list), inWindow(list, list->rect()), 1,
                               list->palette().color(QPalette::Button) });
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const bool radio = qobject_cast<QRadioButton *>(button);
        if (!button->isVisible() || button->isChecked()
            || (!radio && !qobject_cast<QCheckBox *>(button)))
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect box = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                                : QStyle::SE_CheckBoxIndicator,
                                                          &option, button);
        frames.push_back({ path(button), inWindow(button, box), 1,
                           button->isEnabled() ? button->palette().color(QPalette::Base) : QColor(),
                           false });
    }
    for (QGroupBox *group : window->findChildren<QGroupBox *>()) {
        if (dynamic_cast<ui::FramedGroup *>(group)) {
            frames.push_back({ path(group), inWindow(group, group->rect()), 1, {}, false });
            continue;
        }
        if (group->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        QFont bold = group->font();
        bold.setBold(true);
        option.fontMetrics = QFontMetrics(bold);
        const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxFrame, group);
        frames.push_back({ path(group), inWindow(group, frame), 1, {}, false, frame.width() - 6 });
    }
    for (QSlider *bar : window->findChildren<QSlider *>()) {
        if (!bar->isVisible() || !bar->isEnabled())
            continue;
        // The groove's track right of the handle: its top and bottom line.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->maximum();
        const QRect groove = bar->style()->subControlRect(QStyle::CC_Slider, &option,
                                                          QStyle::SC_SliderGroove, bar);
        bar->setValue(bar->minimum());
        const QRect track(groove.center().x(), groove.center().y() - 2,
                          groove.right() + 1 - groove.center().x(), 5);
        frames.push_back({ path(bar), inWindow(bar, track), 1, {}, false, 0, false });
    }
    // The colour list's swatch, red, where the face shows its picture: two pixels into the room
    // the picture has beside the text, centred in height.
    auto *colors = window->findChild<ui::DropDownList *>(QStringLiteral("ColorBox1"));
    QVERIFY(colors);
    colors->setCurrentIndex(2);
    const QSize swatch = colors->pictureSize();
    {
        QStyleOptionComboBox option;
        option.initFrom(colors);
        option.iconSize = swatch;
        const QRect edit = colors->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, colors);
        const QRect closedSwatch(
                QPoint(edit.left() + 2, edit.top() + edit.height() / 2 - swatch.height() / 2),
                swatch);
        frames.push_back({ QStringLiteral("closed list's swatch"), inWindow(colors, closedSwatch),
                           1, QColor(255, 0, 0) });
    }
    QVERIFY(frames.size() > 20);
    // At the screen's own ratio (a desktop at 150 %: tests/gui/xft_dpi.sh), the window's picture
    // as the screen has it; at any other, as a screen of that ratio would.
    const bool screen = qFuzzyCompare(window->devicePixelRatioF(), ratio);
    if (screen)
        qInfo("the screen's ratio: %g", ratio);
    const auto picture = [&] { return screen ? window->grab().toImage() : shotAt(window, ratio); };
    QStringList faults;
    const QImage plain = picture();
    for (const Frame &frame : frames)
        faults << frameFaults(plain, ratio, frame, thickness);
    // Focus marks: a list's is two lines thick, a picture's runs round it, two pixels out.
    const std::pair<const char *, int> focused[] = {
        { "ComboBox1", 0 },    { "TrackBar2", 0 }, { "SpeedButton1", 0 },
        { "SpeedButton4", 0 }, { "ImageGB", 2 },   { "Image4", 2 },
    };
    for (const auto &[name, margin] : focused) {
        QWidget *w = window->findChild<QWidget *>(QLatin1String(name));
        QVERIFY(w);
        w->setFocus(Qt::TabFocusReason);
        QVERIFY(w->hasFocus());
        const QRect mark = w->geometry().adjusted(-margin, -margin, margin, margin);
        const Frame frame{ QStringLiteral("focused ") + path(w),
                           mark.translated(w->parentWidget()->mapTo(window, QPoint())),
                           qobject_cast<QComboBox *>(w) ? 2 : 1,
                           {} };
        faults << frameFaults(picture(), ratio, frame, thickness);
    }
    // The open colour list's yellow row: its swatch two pixels from the row's left edge, centred
    // in height.
    colors->showPopup();
    QAbstractItemView *view = colors->view();
    QWidget *popup = view->window();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QRect row = view->visualRect(view->model()->index(4, 0));
    const QRect openSwatch(view->viewport()->mapTo(popup, QPoint(row.left() + 2, row.top()))
                                   + QPoint(0, (row.height() - swatch.height()) / 2),
                           swatch);
    const Frame open{ QStringLiteral("open list's swatch"), openSwatch, 1, QColor(255, 255, 0) };
    faults << frameFaults(screen ? popup->grab().toImage() : shotAt(popup, ratio), ratio, open,
                          thickness);
    colors->hidePopup();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestLook::highlightReadable_data()
{
    QTest::addColumn<bool>("menu"); // else an open list's current row
    QTest::addColumn<bool>("dark");
    for (const bool menu : { true, false })
        for (const bool dark : { true, false })
            QTest::addRow("%s %s", menu ? "menu item" : "list row", dark ? "dark" : "light")
                    << menu << dark;
}

// Text on the highlight reads at 4.5:1 at least: the ground is the colour most of the row has,
// the text its pixel that stands out most.
void TestLook::highlightReadable()
{
    QFETCH(bool, menu);
    QFETCH(bool, dark);
    f.start();
    if (!dark)
        f.main()->SwapStyle();
    QImage row;
    if (menu) {
        f.main()->showWindowMenu(f.main()->mapToGlobal(QPoint(389, 220)));
        QMenu *windowMenu = f.main()->windowMenu();
        QVERIFY(QTest::qWaitForWindowExposed(windowMenu));
        QAction *item = nullptr; // the first item that can be chosen: "Factory settings"
        for (QAction *action : windowMenu->actions())
            if (!item && action->isEnabled() && !action->isSeparator())
                item = action;
        QVERIFY(item);
        windowMenu->setActiveAction(item);
        row = windowMenu->grab(windowMenu->actionGeometry(item)).toImage();
        windowMenu->hide();
    } else {
        QComboBox *list = f.combo("ComboBox3");
        list->showPopup();
        QAbstractItemView *view = list->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        row = view->viewport()->grab(view->visualRect(view->currentIndex())).toImage();
        list->hidePopup();
    }
    std::map<QRgb, int> counts;
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x)
            ++counts[row.pixel(x, y)];
    const QColor ground = std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) {
                              return a.second < b.second;
                          })->first;
    const double ratio = strongestContrast(row, row.rect(), ground);
    qInfo("%.2f:1 on %s", ratio, qPrintable(ground.name()));
    QVERIFY2(ratio >= 4.5,
             qPrintable(QStringLiteral("%1:1 on %2").arg(ratio, 0, 'f', 2).arg(ground.name())));
}

void TestLook::focusIsVisible_data()
{
    // "window/control"; the about and print windows keep the system's colours.
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("dark");
    for (const bool dark : { true, false })
        for (const char *name : { "ImageGB", "ImageDE", "ImageFR", "ImageES", "Image4",
                                  "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                  "CheckBox2", "RadioButton2", "ComboBox1", "TrackBar2" })
            QTest::addRow("%s %s", name, dark ? "dark" : "light")
                    << QStringLiteral("TDunexBox/") + QLatin1String(name) << dark;
    for (const char *name :
         { "TAboutBox/BitBtn1", "TAboutBox/Label1", "TPrintBox/BitBtn1", "TPrintBox/BitBtn2" })
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void TestLook::focusIsVisible()
{
    QFETCH(QString, control);
    QFETCH(bool, dark);
    f.start();
    if (!dark)
        f.main()->SwapStyle();
    const std::map<QString, QWidget *> windows = {
        { QStringLiteral("TDunexBox"), f.main() },
        { QStringLiteral("TAboutBox"), f.set->AboutBox.get() },
        { QStringLiteral("TPrintBox"), f.set->PrintBox.get() },
    };
    QWidget *window = windows.at(control.section(QLatin1Char('/'), 0, 0));
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget *w = window->findChild<QWidget *>(control.section(QLatin1Char('/'), 1));
    QVERIFY(w && w->isVisible() && w->focusPolicy() != Qt::NoFocus);
    // Away from it first: to another control that takes the focus.
    QWidget *other = w->nextInFocusChain();
    while (other != w && (other->focusPolicy() == Qt::NoFocus || !other->isVisible()))
        other = other->nextInFocusChain();
    other->setFocus(Qt::TabFocusReason);
    QVERIFY(!w->hasFocus());
    // With the two pixels round it, where a picture's or a link's mark runs.
    const auto shot = [w] {
        return w->parentWidget()->grab(w->geometry().adjusted(-2, -2, 2, 2)).toImage();
    };
    const QImage before = shot();
    w->setFocus(Qt::TabFocusReason);
    QVERIFY(w->hasFocus());
    const QImage after = shot();
    // The pixels the focus changes, by at least 3:1: at least half the control's outline.
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            changed += contrast(after.pixelColor(x, y), before.pixelColor(x, y)) >= 3.0;
    QVERIFY2(changed >= w->width() + w->height(),
             qPrintable(QStringLiteral("%1 pixels change by 3:1").arg(changed)));
    if (window != f.main())
        window->hide();
}

void TestLook::accentsAreWhole_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("German") << 1;
    QTest::newRow("French") << 2;
    QTest::newRow("Spanish") << 3;
}

void TestLook::accentsAreWhole()
{
    QFETCH(int, language);
    f.start();
    f.params().Language = quint8(language);
    f.main()->ParaSet();
    if (language == 2)
        QCOMPARE(f.w<QGroupBox>("GroupBox4")->title(), QStringLiteral("\u00C9nergie"));
    for (QGroupBox *group : f.main()->findChildren<QGroupBox *>()) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        QFont bold = group->font();
        bold.setBold(true);
        option.fontMetrics = QFontMetrics(bold);
        const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, group);
        const QColor back = group->palette().color(QPalette::Window);
        const QColor text = group->palette().color(QPalette::WindowText);
        // The caption on the group carries the ink of the same text drawn with room around it.
        const double shown = inkOf(group->grab().toImage().copy(caption), back);
        QImage free(caption.size() + QSize(0, 20), QImage::Format_RGB32);
        free.fill(back);
        QPainter painter(&free);
        painter.setFont(bold);
        painter.setPen(text);
        painter.drawText(QRect(0, 10, caption.width(), caption.height()),
                         Qt::AlignHCenter | Qt::AlignBottom, group->title());
        painter.end();
        const double whole = inkOf(free, back);
        QVERIFY2(shown >= whole * 0.98,
                 qPrintable(QStringLiteral("%1 \"%2\": %3 of %4")
                                    .arg(path(group), group->title())
                                    .arg(shown)
                                    .arg(whole)));
    }
}

void TestLook::listsOpenBelowTheirFace()
{
    f.start();
    ui::TDunexBox *main = f.main();
    const QRect screen = main->screen()->availableGeometry();
    main->move(screen.left() + 10, screen.top() + 10);
    QComboBox *commands = f.combo("ComboBox7");
    QCOMPARE(commands->count(), 43);
    commands->showPopup();
    QWidget *popup = commands->view()->window();
    QTRY_VERIFY(popup->isVisible());
    const QRect face(commands->mapToGlobal(QPoint(0, 0)), commands->size());
    // Below the face, covering at most its bottom line.
    QVERIFY2(popup->geometry().top() >= face.bottom(),
             qPrintable(QStringLiteral("%1 / %2").arg(popup->geometry().top()).arg(face.bottom())));
    QCOMPARE(popup->geometry().left(), face.left());
    const int rows = commands->view()->viewport()->height() / 13;
    QVERIFY2(rows >= 10 && rows <= 20, qPrintable(QString::number(rows)));
    commands->hidePopup();

    // Where the screen ends below the face, the list opens above it.
    main->move(screen.left() + 10, screen.bottom() - main->frameGeometry().height() + 1);
    QComboBox *info = f.combo("ComboBox9");
    info->showPopup();
    popup = info->view()->window();
    QTRY_VERIFY(popup->isVisible());
    const QRect low(info->mapToGlobal(QPoint(0, 0)), info->size());
    QVERIFY(screen.bottom() - low.bottom() < 20 * 13);
    QVERIFY2(popup->geometry().bottom() <= low.top(),
             qPrintable(QStringLiteral("%1 / %2").arg(popup->geometry().bottom()).arg(low.top())));
    info->hidePopup();
}

void TestLook::disabledControlsAreGreyed_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

void TestLook::disabledControlsAreGreyed()
{
    QFETCH(bool, dark);
    f.start();
    if (!dark)
        f.main()->SwapStyle();
    // Standby "never": the countdown box and the switch-level bar are locked.
    QCheckBox *countdown = f.check("CheckBox1");
    QSlider *level = f.bar("TrackBar3");
    QVERIFY(!countdown->isEnabled() && !level->isEnabled());
    const QColor live = textColor(countdown, QPalette::Active);
    const QColor greyed = textColor(countdown, QPalette::Disabled);
    QCOMPARE(live, dark ? QColor(Qt::white) : QApplication::palette().color(QPalette::WindowText));
    QCOMPARE(greyed, ui::disabledText(live, countdown->palette().color(QPalette::Window)));
    QVERIFY(qAbs(greyed.lightness() - live.lightness()) > 60);
    // The specified grey of the locked value text stays (a toggle gives it the scheme's colour).
    if (dark)
        QCOMPARE(f.label("Label3")->palette().color(QPalette::WindowText),
                 QColor(0x80, 0x80, 0x80));

    // The colour list greys with the brightness "off".
    QComboBox *colour = f.combo("ColorBox1");
    const QColor listLive = colour->palette().color(QPalette::Active, QPalette::ButtonText);
    f.pick("ComboBox6", 0);
    QVERIFY(!colour->isEnabled());
    QVERIFY(colour->palette().color(QPalette::Disabled, QPalette::ButtonText) != listLive);

    // The locked bar is drawn unlike a live one at the same position, and stands out less.
    const QColor back = level->palette().color(QPalette::Window);
    const QImage locked = level->grab().toImage();
    level->setEnabled(true);
    const QImage unlocked = level->grab().toImage();
    QVERIFY(locked != unlocked);
    QVERIFY(strongestContrast(locked, locked.rect(), back)
            < strongestContrast(unlocked, unlocked.rect(), back));
}

void TestLook::checkMarkAsStroked_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QPoint>("origin"); // of the square, where the painter stands
    QTest::addColumn<QTransform>("transform"); // of the painter
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QColor>("mark");
    QTest::addColumn<bool>("clipped"); // by a region with holes through the mark
    // Where the square lands on the image: on the nearest whole pixels.
    QTest::addColumn<QRect>("onDevice");

    const QTransform none;
    const auto rgb = QImage::Format_RGB32;
    const auto argb = QImage::Format_ARGB32_Premultiplied;
    const QColor white(Qt::white);
    QTest::newRow("check box in the window")
            << 14 << QPoint(0, 2) << QTransform::fromTranslate(410, 247) << rgb << white << false
            << QRect(410, 249, 14, 14);
    QTest::newRow("far corner, see-through")
            << 14 << QPoint(0, 2) << QTransform::fromTranslate(1531, 917) << argb
            << QColor(200, 30, 90, 140) << false << QRect(1531, 919, 14, 14);
    QTest::newRow("clipped by holes") << 14 << QPoint(3, 5) << QTransform::fromTranslate(77, 41)
                                      << rgb << QColor(20, 20, 40) << true << QRect(80, 46, 14, 14);
    QTest::newRow("12 at the origin") << 12 << QPoint(0, 0) << none << argb << QColor(Qt::black)
                                      << false << QRect(0, 0, 12, 12);
    QTest::newRow("18, sixteen-bit colour")
            << 18 << QPoint(250, 41) << QTransform::fromTranslate(777, 123) << rgb
            << QColor::fromRgba64(0xde8a, 0xc6a9, 0x5bf9, 0xab6b) << false
            << QRect(1027, 164, 18, 18);
    QTest::newRow("28") << 28 << QPoint(9, 1) << QTransform::fromTranslate(64, 640) << argb
                        << QColor(255, 200, 0) << false << QRect(73, 641, 28, 28);
    QTest::newRow("half a pixel across") << 14 << QPoint(0, 2) << QTransform::fromTranslate(10.5, 3)
                                         << rgb << white << false << QRect(11, 5, 14, 14);
    QTest::newRow("half a pixel down") << 14 << QPoint(0, 2) << QTransform::fromTranslate(10, 3.5)
                                       << rgb << white << false << QRect(10, 6, 14, 14);
    QTest::newRow("scaled by 1.5") << 14 << QPoint(0, 2) << QTransform::fromScale(1.5, 1.5) << rgb
                                   << white << false << QRect(0, 3, 21, 21);
    QTest::newRow("40") << 40 << QPoint(0, 2) << QTransform::fromTranslate(5, 5) << argb << white
                        << false << QRect(5, 7, 40, 40);
}

// A checked box looks as its square with the mark stroked on it, two pixels wide with round
// ends, from 24%/52% of the box down to 42%/72% and up to 78%/30%: on either kind of image,
// wherever it stands, and in any colour; square and mark on whole device pixels.
void TestLook::checkMarkAsStroked()
{
    QFETCH(int, size);
    QFETCH(QPoint, origin);
    QFETCH(QTransform, transform);
    QFETCH(QImage::Format, format);
    QFETCH(QColor, mark);
    QFETCH(bool, clipped);
    QFETCH(QRect, onDevice);

    const QRect square(origin, QSize(size, size));
    const QRect onImage = transform.mapRect(QRectF(square)).toAlignedRect();
    QImage background(onImage.right() + 4, onImage.bottom() + 4, format);
    quint32 noise = 12345;
    for (int y = 0; y < background.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(background.scanLine(y));
        for (int x = 0; x < background.width(); ++x) {
            noise = noise * 1103515245 + 12345;
            row[x] = format == QImage::Format_RGB32 ? (noise | 0xff000000)
                                                    : qPremultiply(QRgb(noise));
        }
    }
    QPalette palette;
    palette.setColor(QPalette::WindowText, mark);
    palette.setColor(QPalette::Window, QColor(90, 90, 100));
    palette.setColor(QPalette::Base, QColor(250, 250, 240));
    QStyleOptionButton option;
    option.rect = square;
    option.palette = palette;
    const QRegion clip = QRegion(background.rect())
                                 .subtracted(QRect(onImage.left() + size / 2, 0, 2, 10000))
                                 .subtracted(QRect(0, onImage.top() + size / 2, 10000, 1));
    const auto paint = [&](QImage &image, QStyle::State state, bool stroke) {
        if (clipped)
            image.paintEngine()->setSystemClip(clip);
        QPainter painter(&image);
        painter.setTransform(transform);
        option.state = QStyle::State_Enabled | state;
        ui::DunexStyle().drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
        if (stroke) {
            painter.resetTransform();
            const QRectF box = QRectF(onDevice).adjusted(0.5, 0.5, -0.5, -0.5);
            const qreal w = box.width();
            const qreal h = box.height();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(
                    QPen(mark, 2 * transform.m11(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF tick[] = { { box.left() + w * 0.24, box.top() + h * 0.52 },
                                     { box.left() + w * 0.42, box.top() + h * 0.72 },
                                     { box.left() + w * 0.78, box.top() + h * 0.30 } };
            painter.drawPolyline(tick, 3);
        }
    };
    QImage checked = background.copy();
    paint(checked, QStyle::State_On, false);
    QImage expected = background.copy();
    paint(expected, QStyle::State_Off, true);
    QVERIFY(checked != background);
    // The mark is filled from its outline, which the raster engine covers a little differently
    // from a stroke at its edges: an edge pixel may be covered a little more or less, by at most
    // 32 of 255 in each channel (an eighth of the colour's way from the background), never more.
    // Away from its edges the mark is the stroke's, and so is everything around it.
    constexpr int Tolerance = 32;
    for (int y = 0; y < checked.height(); ++y) {
        for (int x = 0; x < checked.width(); ++x) {
            const QRgb got = checked.pixel(x, y);
            const QRgb want = expected.pixel(x, y);
            const int off = std::max(
                    { std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                      std::abs(qBlue(got) - qBlue(want)), std::abs(qAlpha(got) - qAlpha(want)) });
            QVERIFY2(off <= Tolerance,
                     qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(got, 8, 16)
                                        .arg(want, 8, 16)));
        }
    }
}

void TestLook::listsAsDesigned_data()
{
    QTest::addColumn<Opening>("way");
    QTest::newRow("click") << Opening::Click;
    QTest::newRow("Alt+Down") << Opening::AltDown;
    QTest::newRow("F4") << Opening::F4;
    QTest::newRow("Space") << Opening::Space;
    QTest::newRow("screen reader") << Opening::ScreenReader;
}

void TestLook::listsAsDesigned()
{
    QFETCH(Opening, way);
    f.start();
    const QList<QComboBox *> boxes = f.main()->findChildren<QComboBox *>();
    // The window starts without the lists' popups, the colour list's with its icon size too.
    for (QComboBox *box : boxes)
        QVERIFY2(!box->findChild<QAbstractItemView *>(), qPrintable(path(box)));

    // Every other list opens in the dark scheme, then every list in the light one: a popup
    // opened before the change and one built after it both show the light colours.
    for (const bool dark : { true, false }) {
        if (!dark)
            f.main()->SwapStyle();
        int opened = 0;
        for (int i = 0; i < boxes.size(); ++i) {
            QComboBox *box = boxes[i];
            if (!box->isVisible() || !box->isEnabled() || (dark && i % 2))
                continue;
            openList(box, way);
            QAbstractItemView *view = box->view();
            QTRY_VERIFY2(view->isVisible(), qPrintable(path(box)));
            ++opened;
            const bool colours = box->objectName() == QLatin1String("ColorBox1");
            QCOMPARE(view->visualRect(box->model()->index(0, 0)).height(), colours ? 16 : 13);
            if (colours) // the swatches as on the face
                QCOMPARE(view->iconSize(), QSize(14, 12));
            // The open list in the list's colours: the scheme's in the dark, the system's in
            // the light; a row other than the current one is drawn in the list's background.
            const QPalette popup = view->palette();
            const QColor base = box->palette().color(QPalette::Base);
            QCOMPARE(popup.color(QPalette::Base), base);
            QCOMPARE(popup.color(QPalette::Text), box->palette().color(QPalette::Text));
            QCOMPARE(base,
                     dark ? QColor(96, 96, 112) : QApplication::palette().color(QPalette::Base));
            if (dark)
                QCOMPARE(popup.color(QPalette::Text), QColor(Qt::white));
            const QImage rows = view->viewport()->grab().toImage();
            const int other = box->currentIndex() == 0 ? box->count() - 1 : 0;
            const QRect plain = view->visualRect(box->model()->index(other, 0));
            QCOMPARE(rows.pixelColor(plain.right() - 2, plain.center().y()), base);
            box->hidePopup();
            QVERIFY(!view->isVisible());
        }
        QVERIFY(opened >= (dark ? 3 : 6));

        // A flat face: one colour from top to bottom beside the text.
        QComboBox *box = f.combo("ComboBox1");
        const QImage face = box->grab().toImage();
        const QColor expected = box->palette().color(QPalette::Button);
        const int x = box->width() - 20; // between the text and the arrow
        for (int y = 2; y < face.height() - 2; ++y)
            QCOMPARE(face.pixelColor(x, y), expected);
        if (dark)
            QCOMPARE(expected, QColor(96, 96, 112));
    }
}

void TestLook::groupFramesClearCaptionsAndFirstRow()
{
    f.start();
    for (QGroupBox *group : f.main()->findChildren<QGroupBox *>()) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        QFont bold = group->font();
        bold.setBold(true);
        option.fontMetrics = QFontMetrics(bold);
        const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxFrame, group);
        const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, group);
        // The frame's top line passes through the caption, which holds the whole caption text.
        QVERIFY2(frame.top() > caption.top() && frame.top() < caption.bottom(),
                 qPrintable(path(group)));
        QVERIFY(caption.width() >= option.fontMetrics.horizontalAdvance(group->title()));
        // The first row lies below both.
        for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(child->y() > caption.bottom(), qPrintable(path(child)));
            QVERIFY2(child->y() > frame.top() + 1, qPrintable(path(child)));
        }
    }
}

void TestLook::fileDialogInTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("changed");
    QTest::newRow("English") << 0 << "Folder"
                             << "07/03/2026 08:05";
    QTest::newRow("German") << 1 << "Ordner"
                            << "07.03.26 08:05";
    QTest::newRow("French") << 2 << "Dossier"
                            << "07/03/2026 08:05";
    QTest::newRow("Spanish") << 3 << "Carpeta"
                             << "7/3/26 8:05";
}

void TestLook::fileDialogInTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, folder);
    QFETCH(QString, changed);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Réglages")));
    const QString file = fileIn(dir, QStringLiteral("Wohnzimmer.ocf"), defaultImage());
    QFile stamp(file);
    QVERIFY(stamp.open(QIODevice::ReadWrite));
    QVERIFY(stamp.setFileTime(QDateTime(QDate(2026, 3, 7), QTime(8, 5)),
                              QFileDevice::FileModificationTime));
    stamp.close();
    f.start();
    f.params().Language = quint8(language);
    f.main()->ParaSet();

    const std::unique_ptr<QFileDialog> dialog =
            ui::Dialogs::fileDialog(f.main(), false, ui::TDunexBox::fileFilter(), QString());
    dialog->setDirectory(dir.path());
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    dialog->show();
    auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(list);
    QAbstractItemModel *model = list->model();
    QTRY_COMPARE(model->rowCount(list->rootIndex()), 2);
    QMap<QString, int> rows;
    for (int row = 0; row < 2; ++row)
        rows[model->index(row, 0, list->rootIndex()).data().toString()] = row;
    const auto cell = [&](const char *name, int column) {
        return model->index(rows.value(QString::fromUtf8(name)), column, list->rootIndex())
                .data()
                .toString();
    };
    QCOMPARE(cell("Réglages", 2), folder);
    QCOMPARE(cell("Wohnzimmer.ocf", 3), changed);
    // Every column holds what it shows.
    const QFontMetrics fm = list->fontMetrics();
    for (const char *name : { "Réglages", "Wohnzimmer.ocf" })
        for (int column = 1; column < 4; ++column) {
            const QString text = cell(name, column);
            QVERIFY2(list->header()->sectionSize(column) > fm.horizontalAdvance(text) + 4,
                     qPrintable(QStringLiteral("\"%1\" in a column of %2 px")
                                        .arg(text)
                                        .arg(list->header()->sectionSize(column))));
        }
    // The places on the left, whole ("Ordinateur").
    auto *places = dialog->findChild<QAbstractItemView *>(QStringLiteral("sidebar"));
    QVERIFY(places && places->model()->rowCount() > 0);
    for (int row = 0; row < places->model()->rowCount(); ++row) {
        const QModelIndex place = places->model()->index(row, 0);
        const QString text = place.data().toString();
        const int need = places->iconSize().width() + places->fontMetrics().horizontalAdvance(text);
        QVERIFY2(places->viewport()->width() > need,
                 qPrintable(QStringLiteral("\"%1\" needs %2 px, the places have %3")
                                    .arg(text)
                                    .arg(need)
                                    .arg(places->viewport()->width())));
    }
    dialog->hide();
}

void TestLook::oneLanguageOnScreen_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("shortFile");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("English") << 0 << "holds only 100 of the 512 bytes"
                             << "Cancel";
    QTest::newRow("German") << 1 << "enthält nur 100 der 512 Bytes"
                            << "Abbrechen";
    QTest::newRow("French") << 2 << "ne contient que 100 des 512 octets"
                            << "Annuler";
    QTest::newRow("Spanish") << 3 << "solo contiene 100 de los 512 bytes"
                             << "Cancelar";
}

void TestLook::oneLanguageOnScreen()
{
    QFETCH(int, language);
    QFETCH(QString, shortFile);
    QFETCH(QString, cancel);
    QTemporaryDir dir;
    const QString file = fileIn(dir, QStringLiteral("short.ocf"), defaultImage().left(100));
    f.start();
    f.params().Language = quint8(language);
    f.main()->ParaSet();

    // The program's own message of a short file.
    DialogAnswers::clearShown();
    DialogAnswers::setNextFileName(file);
    f.main()->SpeedButton2Click();
    QCOMPARE(DialogAnswers::shown().size(), std::size_t(2)); // the open dialog, then the report
    QVERIFY2(DialogAnswers::shown().back().text.contains(shortFile),
             qPrintable(DialogAnswers::shown().back().text));

    // A failed save: a folder named like the file.
    DialogAnswers::clearShown();
    DialogAnswers::setNextFileName(dir.path());
    f.main()->SpeedButton3Click();
    QCOMPARE(DialogAnswers::shown().back().kind, QStringLiteral("report"));
    QCOMPARE(DialogAnswers::shown().back().text.section(QStringLiteral(": "), 1),
             ui::programMessage("DeviceFile", "This is a folder, not a file.", language));

    // Qt's own dialogs: their buttons in the same language.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open") == QLatin1String("&Open"),
             language == 0);
    QCOMPARE(QLocale().language(),
             (std::array{ QLocale::English, QLocale::German, QLocale::French,
                          QLocale::Spanish })[std::size_t(language)]);
}

void TestLook::screenReaders()
{
    f.start();
    // The flags: check boxes whose Press switches the language; the language on is checked.
    struct Flag
    {
        const char *name;
        int language;
    };
    for (const Flag flag : { Flag{ "ImageGB", 0 }, Flag{ "ImageFR", 2 }, Flag{ "ImageES", 3 },
                             Flag{ "ImageDE", 1 } }) {
        QAccessibleInterface *button =
                QAccessible::queryAccessibleInterface(f.w<ui::Picture>(flag.name));
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::CheckBox);
        QVERIFY(!button->text(QAccessible::Name).isEmpty());
        QAccessibleActionInterface *actions = button->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(int(f.params().Language), flag.language);
        QVERIFY(button->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(f.w<ui::Picture>("ImageDE"))->state().checked
                || flag.language == 1);
    }
    // The device picture: a button that opens the about window.
    int opened = 0;
    DialogAnswers::setModalHandler([&](QDialog *dialog) {
        opened += qobject_cast<ui::TAboutBox *>(dialog) != nullptr;
        return int(QDialog::Accepted);
    });
    QAccessibleInterface *device =
            QAccessible::queryAccessibleInterface(f.w<ui::Picture>("Image4"));
    QCOMPARE(device->role(), QAccessible::Button);
    device->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened, 1);
    // Both device pictures are named for what pressing them does, in the interface language;
    // the hint stays.
    QCOMPARE(device->text(QAccessible::Name),
             QStringLiteral("Über dieses Programm: Version, Hersteller und Homepage"));
    QCOMPARE(f.w<ui::Picture>("Image2")->toolTip(), QStringLiteral("Go To Orvel Homepage"));
    f.params().Language = 2;
    f.main()->ParaSet();
    QCOMPARE(QAccessible::queryAccessibleInterface(f.w<ui::Picture>("Image2"))
                     ->text(QAccessible::Name),
             QStringLiteral("À propos de ce programme : version, fabricant et site web"));
    QAccessibleInterface *wiring =
            QAccessible::queryAccessibleInterface(f.w<ui::Picture>("Image1"));
    QCOMPARE(wiring->role(), QAccessible::Graphic);
    QCOMPARE(wiring->text(QAccessible::Name),
             QStringLiteral("Câblage du mode de fonctionnement choisi"));

    // Groups by their own captions, the nested one too; the power table's column heads.
    const struct
    {
        const char *group;
        const char *name;
    } groups[] = { { "GroupBox3", "Afficher" }, { "GroupBox2", "VUmètre" } };
    for (const auto &g : groups) {
        QAccessibleInterface *group =
                QAccessible::queryAccessibleInterface(f.w<QGroupBox>(g.group));
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), QString::fromUtf8(g.name));
    }
    const struct
    {
        const char *head;
        const char *name;
    } heads[] = { { "Image1", "Haut-parleur de 2 \u2126" },
                  { "Image2", "Haut-parleur de 4 \u2126" },
                  { "Image3", "Haut-parleur de 8 \u2126" } };
    for (const auto &h : heads)
        QCOMPARE(QAccessible::queryAccessibleInterface(
                         f.set->InfoBox->findChild<QWidget *>(QString::fromLatin1(h.head)))
                         ->text(QAccessible::Name),
                 QString::fromUtf8(h.name));

    // The bars read their value text.
    const struct
    {
        const char *bar;
        int position;
        const char *value;
    } bars[] = { { "TrackBar1", 2, "60 dB/sek" },
                 { "TrackBar2", 5, "2.5 sek" },
                 { "TrackBar1", 4, "100 dB/sek" } };
    for (const auto &b : bars) {
        f.bar(b.bar)->setValue(b.position);
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(f.bar(b.bar));
        QCOMPARE(bar->role(), QAccessible::Slider);
        QCOMPARE(bar->text(QAccessible::Value), QString::fromLatin1(b.value));
        QCOMPARE(bar->text(QAccessible::Description), QString::fromLatin1(b.value)); // AT-SPI
        QVERIFY(bar->valueInterface());
        QCOMPARE(bar->valueInterface()->currentValue().toInt(), b.position);
    }
    f.pick("ComboBox1", 1);
    f.bar("TrackBar3")->setValue(3);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.bar("TrackBar3"))->text(QAccessible::Value),
             QStringLiteral("10 mWatt"));
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
