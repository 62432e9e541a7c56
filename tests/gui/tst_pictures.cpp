// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Every picture of the program: a valid SVG resource of its intended size that paints something,
// crisp at device pixel ratio 1 and 2, without features the SVG renderer skips. The pictures
// rendered when the program was built match the SVGs drawn here, and the windows and their
// buttons show those.

#include "tests/gui/windowfixture.h"
#include "ui/common/bakedpictures.h"
#include "ui/common/modules.h"
#include "ui/common/picture.h"
#include "ui/common/svgimage.h"
#include "ui/common/typefaces.h"
#include "ui/info/aboutbox.h"
#include "ui/report/printbox.h"
#include "ui/report/printmodule.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmapCache>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Picture
{
    const char *name;
    QSize size;
    bool transparentCorners; // drawn onto the window's own background
};

const Picture Pictures[] = {
    { "device_on", { 128, 32 }, true }, { "device_off", { 128, 32 }, true },
    { "flag_gb", { 21, 15 }, false },   { "flag_de", { 21, 15 }, false },
    { "flag_fr", { 21, 15 }, false },   { "flag_es", { 21, 15 }, false },
    { "mode0", { 256, 64 }, true },     { "mode1", { 256, 64 }, true },
    { "mode2", { 256, 64 }, true },     { "mode3", { 256, 64 }, true },
    { "mode4", { 256, 64 }, true },     { "mode5", { 256, 64 }, true },
    { "speaker2", { 48, 48 }, true },   { "speaker4", { 48, 48 }, true },
    { "speaker8", { 48, 48 }, true },   { "btn_info", { 24, 24 }, true },
    { "btn_load", { 24, 24 }, true },   { "btn_save", { 24, 24 }, true },
    { "btn_print", { 24, 24 }, true },  { "logo", { 48, 48 }, true },
    { "monogram", { 16, 16 }, true },   { "print", { 16, 16 }, true },
    { "app_icon", { 64, 64 }, true },   { "cancel", { 16, 16 }, true },
};

QString resourceOf(const QString &name)
{
    return QStringLiteral(":/img/") + name + QStringLiteral(".svg");
}

// Collects what the SVG module reports while a picture is parsed or painted.
QStringList svgWarnings;
QtMessageHandler previousHandler = nullptr;

void collectSvgWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && context.category && qstrncmp(context.category, "qt.svg", 6) == 0)
        svgWarnings << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

QImage render(QSvgRenderer &renderer, QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

int paintedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(line[x]) > 0;
    }
    return count;
}

// The elements the renderer draws; it skips others (filters, masks, clip paths, foreign
// objects) without a word, so a picture using them looks different here than in an editor.
// No text: letters are drawn as paths, so a picture is the same whatever fonts a machine has.
const QSet<QString> DrawnElements = {
    QStringLiteral("svg"),
    QStringLiteral("title"),
    QStringLiteral("desc"),
    QStringLiteral("defs"),
    QStringLiteral("g"),
    QStringLiteral("path"),
    QStringLiteral("rect"),
    QStringLiteral("circle"),
    QStringLiteral("ellipse"),
    QStringLiteral("line"),
    QStringLiteral("polyline"),
    QStringLiteral("polygon"),
    QStringLiteral("use"),
    QStringLiteral("stop"),
    QStringLiteral("linearGradient"),
    QStringLiteral("radialGradient"),
};

// A picture drawn the way the program drew every picture before any was built in: the SVG over
// a fresh transparent pixmap of the pixel size.
QImage drawnAtRunTime(const QString &resource, QSize pixels)
{
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    return pixmap.toImage();
}

// Equal byte for byte, or a message naming how many pixels differ and the first of them.
QString difference(const QImage &actual, const QImage &expected)
{
    if (actual.format() != expected.format() || actual.size() != expected.size())
        return QStringLiteral("format %1 size %2x%3, expected format %4 size %5x%6")
                .arg(actual.format())
                .arg(actual.width())
                .arg(actual.height())
                .arg(expected.format())
                .arg(expected.width())
                .arg(expected.height());
    int differing = 0;
    QString first;
    for (int y = 0; y < actual.height(); ++y) {
        const auto *a = reinterpret_cast<const quint32 *>(actual.constScanLine(y));
        const auto *e = reinterpret_cast<const quint32 *>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (a[x] == e[x])
                continue;
            if (!differing++)
                first = QStringLiteral(" (first at %1,%2: %3, expected %4)")
                                .arg(x)
                                .arg(y)
                                .arg(a[x], 8, 16, QLatin1Char('0'))
                                .arg(e[x], 8, 16, QLatin1Char('0'));
        }
    }
    return differing ? QStringLiteral("%1 pixels differ").arg(differing) + first : QString();
}

QImage premultiplied(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// resources/images/baked.list: the pictures built into the program, at the sizes the windows
// show them.
QList<std::pair<QString, QSize>> bakedList()
{
    QList<std::pair<QString, QSize>> entries;
    QFile list(QStringLiteral(DUNEX_BAKED_LIST));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", DUNEX_BAKED_LIST);
    while (!list.atEnd()) {
        const QStringList fields = QString::fromUtf8(list.readLine()).simplified().split(u' ');
        if (fields.size() >= 3 && !fields.first().startsWith(u'#'))
            entries.append({ resourceOf(fields.at(0)),
                             QSize(fields.at(1).toInt(), fields.at(2).toInt()) });
    }
    return entries;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        previousHandler = qInstallMessageHandler(collectSvgWarnings);
        // The program's own faces are in place, as in the windows: pictures with text must come
        // out the same with them.
        dunex::ui::registerTypefaces();
    }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }
    void init() { svgWarnings.clear(); }

    void everyResourceIsKnown()
    {
        QStringList known;
        for (const Picture &p : Pictures)
            known << QString::fromLatin1(p.name) + QStringLiteral(".svg");
        known.sort();
        QStringList present = QDir(QStringLiteral(":/img")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(present, known);
    }

    void onlyDrawnElements_data()
    {
        QTest::addColumn<QString>("name");
        for (const Picture &p : Pictures)
            QTest::newRow(p.name) << QString::fromLatin1(p.name);
    }

    void onlyDrawnElements()
    {
        QFETCH(QString, name);
        QFile file(resourceOf(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString element = xml.name().toString();
            QVERIFY2(DrawnElements.contains(element), qPrintable(element));
            QVERIFY2(!xml.attributes().hasAttribute(QStringLiteral("class")), qPrintable(element));
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    void renders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparentCorners");
        QTest::addColumn<qreal>("ratio");
        for (const Picture &p : Pictures) {
            for (qreal ratio : { 1.0, 2.0 })
                QTest::addRow("%s@%gx", p.name, ratio)
                        << QString::fromLatin1(p.name) << p.size << p.transparentCorners << ratio;
        }
    }

    void renders()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, transparentCorners);
        QFETCH(qreal, ratio);

        QSvgRenderer renderer(resourceOf(name));
        QVERIFY2(renderer.isValid(), qPrintable(resourceOf(name)));
        QCOMPARE(renderer.defaultSize(), size);
        QCOMPARE(renderer.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(size)));

        const QImage image = render(renderer, size, ratio);
        QCOMPARE(image.size(), size * ratio);
        const int painted = paintedPixels(image);
        // Something real is drawn, not a stray pixel: at least a tenth of the area.
        QVERIFY2(painted * 10 >= image.width() * image.height(),
                 qPrintable(QStringLiteral("%1 of %2 pixels painted")
                                    .arg(painted)
                                    .arg(image.width() * image.height())));

        const QRgb corners[] = { image.pixel(0, 0), image.pixel(image.width() - 1, 0),
                                 image.pixel(0, image.height() - 1),
                                 image.pixel(image.width() - 1, image.height() - 1) };
        for (QRgb corner : corners) {
            if (transparentCorners)
                QVERIFY2(qAlpha(corner) < 128,
                         "the picture is meant to show the background around it");
            else
                QCOMPARE(qAlpha(corner), 255);
        }
        QVERIFY2(svgWarnings.isEmpty(), qPrintable(svgWarnings.join(QLatin1Char('\n'))));
    }

    void bakedMatchesSvg_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        for (const auto &[resource, size] : bakedList())
            QTest::addRow("%s@%dx%d", qPrintable(resource), size.width(), size.height())
                    << resource << size;
        QCOMPARE(bakedList().size(), qsizetype(dunex::ui::bakedPictures().size()));
    }

    // A stale build, or a machine whose fonts draw the text of a picture otherwise than the
    // build machine's, shows here.
    void bakedMatchesSvg()
    {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        const QImage baked = dunex::ui::bakedPicture(resource, size);
        QVERIFY2(!baked.isNull(), "not built into the program");
        const QString differs = difference(baked, drawnAtRunTime(resource, size));
        QVERIFY2(differs.isEmpty(), qPrintable(differs));

        // The program shows the built pixels, not a new drawing.
        QPixmapCache::clear();
        const int drawn = dunex::ui::picturesDrawnFromSvg();
        const QPixmap shown = dunex::ui::renderPicture(resource, size, 1.0);
        QCOMPARE(shown.devicePixelRatio(), 1.0);
        QCOMPARE(shown.toImage(), baked);
        QCOMPARE(dunex::ui::picturesDrawnFromSvg(), drawn);
        QVERIFY(svgWarnings.isEmpty());
    }

    // Another pixel ratio or size than built in is drawn from the SVG.
    void otherSizesAreDrawn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("diagram on a 2x screen") << "mode0" << QSize(256, 64) << 2.0;
        QTest::newRow("flag on a 1.5x screen") << "flag_de" << QSize(21, 15) << 1.5;
        QTest::newRow("device at another size") << "device_on" << QSize(100, 25) << 1.0;
        QTest::newRow("picture not built in") << "app_icon" << QSize(64, 64) << 1.0;
    }

    void otherSizesAreDrawn()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        const QString resource = resourceOf(name);
        const QPixmap pixmap = dunex::ui::renderPicture(resource, size, ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        const QSize pixels = (QSizeF(size) * ratio).toSize();
        const QString differs = difference(pixmap.toImage(), drawnAtRunTime(resource, pixels));
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QVERIFY(paintedPixels(pixmap.toImage()) * 10 >= pixels.width() * pixels.height());
        // Drawn once: the second request is the same pixmap.
        QCOMPARE(dunex::ui::renderPicture(resource, size, ratio).cacheKey(), pixmap.cacheKey());
    }

    // The real modules offer their interfaces; a module that is not there, or not the one asked
    // for, is refused with one warning however often it is asked for.
    void modulesAsPlugins()
    {
        using namespace dunex::ui;
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^dunex:")));
        QVERIFY(moduleInterface<SvgDrawing>(SvgModule));
        QVERIFY(moduleInterface<ReportPrinting>(PrintModule));
        QCOMPARE(moduleInterface<SvgDrawing>(SvgModule)->defaultSize(resourceOf("mode0")),
                 QSize(256, 64));
        QTest::ignoreMessage(QtWarningMsg,
                             "dunex: libdunex-svg.so does not offer "
                             "de.orvel.dunex.ReportPrinting/1.0");
        for (int i = 0; i < 3; ++i)
            QVERIFY(!moduleInterface<ReportPrinting>(SvgModule));
        QTest::ignoreMessage(QtWarningMsg, "dunex: cannot load libdunex-none.so: not found");
        for (int i = 0; i < 3; ++i)
            QVERIFY(!moduleObject("libdunex-none.so"));
    }

    // The program's icons look as Qt's own SVG icon engine draws them, in every mode and at
    // every pixel ratio, built in or drawn.
    void iconsAsQtDrawsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::addColumn<qreal>("ratio");
        const struct
        {
            QSize size;
            QIcon::Mode mode;
            qreal ratio;
        } cases[] = {
            { { 24, 24 }, QIcon::Normal, 1 },   { { 24, 24 }, QIcon::Disabled, 1 },
            { { 24, 24 }, QIcon::Active, 1 },   { { 16, 16 }, QIcon::Selected, 1 },
            { { 40, 20 }, QIcon::Disabled, 1 }, { { 24, 24 }, QIcon::Disabled, 2 },
        };
        for (const char *name : { "btn_save", "print", "app_icon" }) {
            for (const auto &c : cases)
                QTest::addRow("%s %dx%d mode %d @%gx", name, c.size.width(), c.size.height(),
                              int(c.mode), c.ratio)
                        << QString::fromLatin1(name) << c.size << c.mode << c.ratio;
        }
    }

    void iconsAsQtDrawsThem()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QIcon::Mode, mode);
        QFETCH(qreal, ratio);
        const QIcon ours = dunex::ui::pictureIcon(resourceOf(name));
        const QIcon qts(resourceOf(name)); // the SVG icon engine plug-in
        QVERIFY(!ours.isNull());
        QCOMPARE(ours.actualSize(size, mode), qts.actualSize(size, mode));

        const QPixmap pixmap = ours.pixmap(size, ratio, mode);
        const QPixmap expected = qts.pixmap(size, ratio, mode);
        QCOMPARE(pixmap.devicePixelRatio(), expected.devicePixelRatio());
        QString differs = difference(premultiplied(pixmap), premultiplied(expected));
        QVERIFY2(differs.isEmpty(), qPrintable(differs));

        // Painted into a rectangle of a device with that pixel ratio.
        const auto painted = [&](const QIcon &icon) {
            QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
            return image;
        };
        differs = difference(painted(ours), painted(qts));
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    // Every picture and button icon the windows show at start-up is one built into the program:
    // none is drawn from its SVG.
    void windowsShowBakedPictures()
    {
        QPixmapCache::clear();
        const int drawnBefore = dunex::ui::picturesDrawnFromSvg();

        WindowFixture f;
        f.start();
        const QList<QWidget *> windows = { f.set->DunexBox.get(), f.set->InfoBox.get(),
                                           f.set->AboutBox.get(), f.set->PrintBox.get() };
        int pictures = 0;
        int icons = 0;
        for (QWidget *window : windows) {
            window->grab(); // painted, as on screen
            for (auto *picture : window->findChildren<dunex::ui::Picture *>()) {
                if (picture->isEmpty())
                    continue;
                ++pictures;
                const QString what = picture->objectName() + u' ' + picture->picture();
                QVERIFY2(!dunex::ui::bakedPicture(picture->picture(), picture->size()).isNull(),
                         qPrintable(what));
                if (picture->isVisibleTo(window)) // hidden ones are drawn when first shown
                    QCOMPARE(picture->pixmap().toImage(),
                             dunex::ui::bakedPicture(picture->picture(), picture->size()));
            }
            for (auto *button : window->findChildren<QAbstractButton *>()) {
                if (button->icon().isNull())
                    continue;
                ++icons;
                QVERIFY2(!button->icon().pixmap(button->iconSize()).isNull(),
                         qPrintable(button->objectName()));
            }
        }
        QCOMPARE(pictures, 11);
        QCOMPARE(icons, 7);
        QCOMPARE(dunex::ui::picturesDrawnFromSvg(), drawnBefore);

        // The wiring diagram of every mode, at the size of its place.
        const QSize diagram = f.w<dunex::ui::Picture>("Image1")->size();
        for (int mode = 0; mode < 6; ++mode)
            QVERIFY2(!dunex::ui::bakedPicture(QStringLiteral(":/img/mode%1.svg").arg(mode), diagram)
                              .isNull(),
                     qPrintable(QString::number(mode)));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
