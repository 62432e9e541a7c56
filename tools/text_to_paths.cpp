// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// dunex-text-to-paths: turns the text of SVG pictures into paths, so that a picture looks the
// same whatever fonts a machine has. Rewrites each file in place: every single-line
// <text x= y= font-size= [font-weight=] [letter-spacing=] [text-anchor=] fill=>...</text>
// becomes a <path> of the glyphs' outlines in the given face.
//
//   dunex-text-to-paths FONTFILE SVG...
//
// Run by hand when a picture with text is drawn or changed; the program itself draws no text
// from its pictures.

#include "model/safefile.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <cstdio>

namespace {

// Formats a coordinate with at most two decimals and no trailing zeros, so the path data stays
// short: 12.50 becomes "12.5" and 3.00 becomes "3".
QString number(qreal value)
{
    QString text = QString::number(value, 'f', 2);
    // Zeros are chopped only while a decimal point remains, so "100" keeps its zeros.
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0'))))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative value such as -0.001 rounds to "-0.00", is chopped to "-0" and comes back
    // as "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Writes the path as SVG path data with absolute M, L and C commands. Each MoveTo after the first
// closes the subpath before it with Z, and a last Z closes the final one, so every glyph contour
// is closed. An empty path gives an empty string.
QString pathData(const QPainterPath &path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0)
                parts << QStringLiteral("Z");
            parts << QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
            break;
        // Qt stores a cubic curve as this element, which holds the first control point, followed
        // by two data elements holding the second control point and the end point. Both are read
        // here and then skipped by the step of 2.
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element to = path.elementAt(i + 2);
            parts << QStringLiteral("C%1 %2 %3 %4 %5 %6")
                             .arg(number(e.x), number(e.y), number(c2.x), number(c2.y),
                                  number(to.x), number(to.y));
            i += 2;
            break;
        }
        // Data elements are consumed together with their curve above, so they add nothing here.
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    if (!parts.isEmpty())
        parts << QStringLiteral("Z");
    return parts.join(QString());
}

QString attribute(const QString &attributes, const char *name)
{
    const QRegularExpression re(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(QLatin1String(name)));
    const QRegularExpressionMatch m = re.match(attributes);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Builds one <path> from a <text> element's attributes and content. The content is decoded from
// HTML so entities become characters, and the font is set up from the attributes. The starting x
// is moved back by the text's width for the anchor, and each character's outline is added at its
// own pen position.
QString toPath(const QString &family, const QString &attributes, const QString &content)
{
    const QString text = QTextDocumentFragment::fromHtml(content).toPlainText();
    QFont font(family);
    // The pixel size is a whole number, so a font-size of 12.6 is drawn at 13.
    font.setPixelSize(qRound(attribute(attributes, "font-size").toDouble()));
    font.setBold(attribute(attributes, "font-weight") == QLatin1String("bold"));
    // Unhinted outlines keep each glyph's scalable shape rather than one fitted to a pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    const QFontMetricsF fm(font);
    const qreal spacing = attribute(attributes, "letter-spacing").toDouble();
    // The width is the sum of the advances plus the spacing between characters only. Three
    // characters of advance 7 with spacing 1 give 3*(7+1)-1 = 23, so "middle" moves x back by
    // 11.5.
    qreal width = 0;
    for (const QChar c : text)
        width += fm.horizontalAdvance(c) + spacing;
    width -= spacing;
    const QString anchor = attribute(attributes, "text-anchor");
    qreal x = attribute(attributes, "x").toDouble();
    if (anchor == QLatin1String("middle"))
        x -= width / 2;
    else if (anchor == QLatin1String("end"))
        x -= width;
    // y is used as the baseline, as both SVG text and QPainterPath::addText place it.
    const qreal y = attribute(attributes, "y").toDouble();
    QPainterPath path;
    // Characters are added one by one so that the letter spacing can be put after each. The pen
    // moves by the same advances the width was measured with.
    for (const QChar c : text) {
        path.addText(QPointF(x, y), font, QString(c));
        x += fm.horizontalAdvance(c) + spacing;
    }
    return QStringLiteral("<path d=\"%1\" fill=\"%2\"/>")
            .arg(pathData(path), attribute(attributes, "fill"));
}

} // namespace

int main(int argc, char *argv[])
{
    // A QGuiApplication must exist before the font database and font metrics are used.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Exit code 2 means wrong usage, 1 that the face or at least one file failed, and 0 success.
    if (args.size() < 2) {
        std::fputs("usage: dunex-text-to-paths FONTFILE SVG...\n", stderr);
        return 2;
    }
    // The face is registered for this process only; a negative id means it could not be loaded.
    const int id = QFontDatabase::addApplicationFont(args.first());
    if (id < 0) {
        std::fprintf(stderr, "cannot read the face %s\n", qPrintable(args.first()));
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(id).constFirst();
    // Matches only a text element whose content holds no further tag, capturing its attributes and
    // its content.
    const QRegularExpression text(QStringLiteral("<text\\b([^>]*)>([^<]*)</text>"));
    int failures = 0;
    for (const QString &name : args.mid(1)) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(file.errorString()));
            ++failures;
            continue;
        }
        QString svg = QString::fromUtf8(file.readAll());
        file.close();
        int replaced = 0;
        QRegularExpressionMatch m;
        // Matching starts again from the beginning after each replacement. The inserted path holds
        // no "<text", so each pass removes one text and the loop ends.
        while ((m = text.match(svg)).hasMatch()) {
            svg.replace(m.capturedStart(), m.capturedLength(),
                        toPath(family, m.captured(1), m.captured(2)));
            ++replaced;
        }
        // Any text left over, such as one with a nested element, leaves the whole file unsaved,
        // even if other texts in it were replaced.
        if (svg.contains(QLatin1String("<text"))) {
            std::fprintf(stderr, "%s: text this tool cannot turn into paths\n", qPrintable(name));
            ++failures;
            continue;
        }
        // A file with no texts is not rewritten.
        if (replaced == 0)
            continue;
        // Saved as the programs save every file, never emptied first.
        if (const QString error = dunex::saveFile(name, svg.toUtf8()); !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            ++failures;
            continue;
        }
        std::printf("%s: %d texts\n", qPrintable(name), replaced);
    }
    return failures ? 1 : 0;
}
