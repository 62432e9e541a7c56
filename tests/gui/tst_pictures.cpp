// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Every picture of the program: a valid SVG resource of its intended size that paints something,
// crisp at device pixel ratio 1 and 2, without features the SVG renderer skips.

#include <QDir>
#include <QFile>
#include <QImage>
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
    QStringLiteral("text"),
    QStringLiteral("tspan"),
    QStringLiteral("use"),
    QStringLiteral("stop"),
    QStringLiteral("linearGradient"),
    QStringLiteral("radialGradient"),
};

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { previousHandler = qInstallMessageHandler(collectSvgWarnings); }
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
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
