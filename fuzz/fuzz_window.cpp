// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The real windows on arbitrary device files: load, present, switch language, build the report,
// pack again. Whatever the file holds, the saved image keeps the writer's layout, the report stays
// one line of HTML, presenting twice equals presenting once, and every list of the main window
// keeps its items.
#include "tests/support/dialoganswers.h"
#include "check.h"
#include "model/devicefile.h"
#include "model/parameters.h"
#include "model/parameterset.h"
#include "text/catalogue.h"
#include "ui/common/dialogs.h"
#include "ui/common/picture.h"
#include "ui/main/dunexbox.h"
#include "ui/main/windowset.h"
#include "ui/report/printbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using namespace dunex;
using namespace dunex::ui;

namespace {

// Created once: the windows live for the whole run, as in the program.
QApplication *app = nullptr;
WindowSet *windows = nullptr;
std::unique_ptr<QTemporaryDir> scratch; // removed again when the process exits
QString inputPath;

// Every list of the main window with the number of items it holds.
std::vector<std::pair<const Parameter *, QComboBox *>> lists;

// A click on the flag of a language.
void pickLanguage(TDunexBox &box, int language)
{
    box.findChild<Picture *>(QLatin1String(Languages[language].flag))->click();
}

} // namespace

// No leak check at exit: the windows and the application live to the end on purpose, and
// fontconfig keeps its caches (it reports 288 bytes of them). Everything else stays checked.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    static int argc = 1;
    static char name[] = "fuzz_window";
    static char *argv[] = { name, nullptr };
    app = new QApplication(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    DialogAnswers::install();

    // Memory-backed where there is one: the file is rewritten for every input.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                   : QDir::tempPath();
    scratch = std::make_unique<QTemporaryDir>(base + QStringLiteral("/dunex-fuzz-XXXXXX"));
    if (!scratch->isValid())
        fail("no scratch folder");
    inputPath = scratch->filePath(QStringLiteral("input.ocf"));

    windows = new WindowSet(QStringList{ QStringLiteral("dunex") });
    windows->DunexBox->show();
    QCoreApplication::processEvents();
    for (const Parameter &row : Parameters) {
        if (row.control != Control::List)
            continue;
        auto *box = windows->DunexBox->findChild<QComboBox *>(QLatin1String(row.object));
        if (!box)
            fail(row.object);
        lists.emplace_back(&row, box);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(DeviceImageSize, '\0');
    std::memcpy(bytes.data(), data, std::min<size_t>(size, DeviceImageSize));
    bytes[0] = char(DeviceMagic);
    bytes[1] = char(DeviceCode);
    bytes[2] = char(FormatVersion);
    {
        QFile file(inputPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            fail("cannot write the input file");
    }

    TDunexBox &box = *windows->DunexBox;
    DialogAnswers::clearShown();
    // A complete file with a valid header always loads.
    CHECK(box.loaddata(inputPath).outcome == LoadResult::Loaded);
    CHECK(DialogAnswers::shown().empty());
    // Presenting again changes nothing: the load has already presented this set.
    const ParameterSet presented = windows->state.params;
    box.ParaSet();
    CHECK(windows->state.params == presented);
    CHECK(windows->state.params.Language < LanguageCount);

    const int language = size ? data[size - 1] % LanguageCount : 0;
    pickLanguage(box, language);
    CHECK(windows->state.params.Language == language);

    windows->PrintBox->fillpage();
    const QString html = windows->PrintBox->reportHtml();
    CHECK(html.startsWith(QLatin1String("<html>")));
    CHECK(!html.contains(QLatin1Char('\n')));

    box.FillSDdata();
    const DeviceImage &image = box.deviceImage();
    CHECK(validateHeader(image) == HeaderStatus::Ok);
    for (int offset = HeaderSize; offset < DeviceImageSize; ++offset) {
        if (const std::optional<quint8> fixed = fixedByte(offset))
            CHECK(image[size_t(offset)] == *fixed);
    }
    CHECK(image[TextFieldOffset + TextFieldSize - 1] == 0);
    CHECK(image[size_t(offsetOf(&ParameterSet::Language))] == language);
    // What is saved is the parameter set, and reads back as it.
    CHECK(image == FillSDdata(windows->state.params));
    ParameterSet back;
    Filldata(image, back);
    CHECK(back == windows->state.params);

    for (const auto &[row, box] : lists)
        if (box->count() != valueCount(*row))
            fail(row->object);

    // Deferred deletions and repaints, as the event loop would run them between two loads.
    QCoreApplication::processEvents();
    return 0;
}
