// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "ui/common/typefaces.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>
#include <QtGlobal>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

namespace dunex::ui {

namespace {

// The face files and the families they provide.
constexpr const char *FaceFiles[] = {
    // Tahoma only: its bold is the regular face emboldened, see designFont().
    "tahoma.ttf", // Tahoma
    "ms_sans_serif.ttf", // MS Sans Serif
    "LiberationSans-Regular.ttf", // Arial
    "LiberationSans-Bold.ttf", // Arial Bold
    "LiberationMono-Regular.ttf", // Courier New
    "LiberationMono-Bold.ttf", // Courier New Bold
};

struct Twin
{
    const char *designed;
    const char *installed;
};

constexpr Twin Twins[] = {
    { "Arial", "Liberation Sans" },
    { "Courier New", "Liberation Mono" },
};

QString findFace(const QString &file)
{
    for (const QString &folder : typefaceFolders()) {
        const QFileInfo info(QDir(folder), file);
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return {};
}

// The files of the machine's own fonts, as fontconfig read them from its cache. A face among them
// is in Qt's font database already, the same file with the same name, so registering it again
// would only read the file once more at every start (the Liberation faces, where fonts-liberation2
// is installed as a system font).
//
// fontconfig is the library Qt's font database runs on, loaded with Qt. Its two functions are
// found in the running program rather than linked: a library the program names itself comes early
// in the order the dynamic loader searches at start-up for every symbol of every library.
QSet<QString> systemFontFiles()
{
    const auto getFonts =
            reinterpret_cast<decltype(&FcConfigGetFonts)>(dlsym(RTLD_DEFAULT, "FcConfigGetFonts"));
    const auto getString = reinterpret_cast<decltype(&FcPatternGetString)>(
            dlsym(RTLD_DEFAULT, "FcPatternGetString"));
    QSet<QString> files;
    if (!getFonts || !getString)
        return files;
    if (const FcFontSet *system = getFonts(nullptr, FcSetSystem)) {
        for (int i = 0; i < system->nfont; ++i) {
            FcChar8 *file = nullptr;
            if (getString(system->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.insert(QFile::decodeName(reinterpret_cast<const char *>(file)));
        }
    }
    return files;
}

} // namespace

QStringList typefaceFolders()
{
    return QStringLiteral(DUNEX_FONT_DIRS).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QStringList registerTypefaces()
{
    static const QStringList missing = [] {
        QStringList notFound;
        const QSet<QString> systemFiles = systemFontFiles();
        for (const char *name : FaceFiles) {
            const QString file = QString::fromLatin1(name);
            const QString path = findFace(file);
            if (path.isEmpty()
                || (!systemFiles.contains(path) && QFontDatabase::addApplicationFont(path) < 0))
                notFound << file;
        }
        for (const Twin &twin : Twins) {
            const QString designed = QString::fromLatin1(twin.designed);
            // A machine with the designed face itself keeps it.
            if (!QFontDatabase::hasFamily(designed))
                QFont::insertSubstitution(designed, QString::fromLatin1(twin.installed));
        }
        if (!notFound.isEmpty())
            qWarning("dunex: typefaces not found (%s) in %s; text may not fit its controls",
                     qPrintable(notFound.join(QStringLiteral(", "))),
                     qPrintable(typefaceFolders().join(QLatin1Char(':'))));
        return notFound;
    }();
    return missing;
}

bool isBitmapFace(const QString &family)
{
    return family == QLatin1String(BitmapFace);
}

int scalablePixelSize(int pixelSize)
{
    // The face's strikes are cells of 13, 16 and 20 pixels; a request is shown in the nearest
    // strike at or below it, and never below the smallest. A cell of 13 pixels holds letters of
    // Tahoma at 11 pixels (the same x-height and nearly the same widths).
    const int cell = pixelSize >= 20 ? 20 : pixelSize >= 16 ? 16 : 13;
    return (cell * 11 + 6) / 13;
}

QFont designFont(const QString &family, int pixelSize, bool bold, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 0) {
        const auto *app = qobject_cast<const QGuiApplication *>(QCoreApplication::instance());
        devicePixelRatio = app ? app->devicePixelRatio() : 1.0;
    }
    // A bitmap strike does not scale.
    const bool replaced = isBitmapFace(family) && !qFuzzyCompare(devicePixelRatio, 1.0);
    QFont font(replaced ? QStringLiteral("Tahoma") : family);
    font.setPixelSize(replaced ? scalablePixelSize(pixelSize) : pixelSize);
    font.setBold(bold);
    // The bitmap face's bold (its strike drawn twice, a pixel apart) takes a pixel more a letter,
    // and so does the face that stands in for it.
    if (bold && isBitmapFace(family))
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace dunex::ui
