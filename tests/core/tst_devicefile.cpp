// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

#include "model/devicefile.h"
#include "tests/support/failingdevice.h"
#include "tests/support/images.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

using namespace dunex;

namespace {

// A QVERIFY or QCOMPARE failure here returns from this helper only. It marks the test as failed,
// but the caller goes on running.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

// A file that is missing or cannot be opened reads as an empty array, so comparisons against
// expected contents fail without stopping the test.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Covers converting parameters to the 512-byte device image and back, the header checks, reads of
// files of various lengths, and saves that fail part way or succeed.
class TestDeviceFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultImageIsByteExact();
    void textFieldForm_data();
    void textFieldForm();
    void roundTripKeepsEveryParameter();
    void flagByteSplitsByMasks_data();
    void flagByteSplitsByMasks();
    void unpackNeedsMagic();
    void headerCheckOrder_data();
    void headerCheckOrder();
    void readSizes_data();
    void readSizes();
    void junkInUnusedAreasIsReplaced();
    void failedSavesKeepOldFile_data();
    void failedSavesKeepOldFile();
    void saveReplacesFile();
    void devicesFailingAfterSomeBytes_data();
    void devicesFailingAfterSomeBytes();
};

// The first 64 bytes are compared as spaced hex, so a failure shows which byte differs. Bytes 64
// to 95 are the text field, checked in textFieldForm. The remaining 416 bytes, up to 512, must all
// be 0xFF.
void TestDeviceFile::defaultImageIsByteExact()
{
    const DeviceImage image = FillSDdata(defaultParameters());
    const QByteArray expected = QByteArray::fromHex("AF0301") + QByteArray(12, 0)
            + QByteArray::fromHex("01 01 13 A0 01 19 00 0A 19 05 00 00 FF 1C 01 08 01 0C 0F")
            + QByteArray(14, char(0xFF)) + QByteArray::fromHex("01") + QByteArray(15, 0);
    // Guards the literal itself: 3 + 12 + 19 + 14 + 1 + 15 bytes make the 64 it must cover.
    QCOMPARE(expected.size(), 64);
    QCOMPARE(imageBytes(image).left(64).toHex(' '), expected.toHex(' '));
    QCOMPARE(imageBytes(image).mid(96), QByteArray(416, char(0xFF)));
}

// The text field takes 32 bytes at offset 64: the text, a zero terminator, 0xFF padding, and a
// zero in the last byte. For example, "Dunex" gives 5 + 1 + 25 + 1 = 32 bytes. A 31-character text
// leaves no room for padding, and a 40-character text is cut to 31.
void TestDeviceFile::textFieldForm_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("empty") << QByteArray("")
                           << (QByteArray(1, 0) + QByteArray(30, char(0xFF)) + QByteArray(1, 0));
    QTest::newRow("short") << QByteArray("Dunex")
                           << (QByteArray("Dunex") + QByteArray(1, 0) + QByteArray(25, char(0xFF))
                               + QByteArray(1, 0));
    QTest::newRow("31 chars") << QByteArray(31, 'x') << (QByteArray(31, 'x') + QByteArray(1, 0));
    QTest::newRow("cut to 31") << QByteArray(40, 'y') << (QByteArray(31, 'y') + QByteArray(1, 0));
}

void TestDeviceFile::textFieldForm()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, field);
    const DeviceImage image = FillSDdata(defaultParameters(), text.constData());
    QCOMPARE(imageBytes(image).mid(64, 32), field);
    // The editor's own text keeps the form too.
    const QByteArray own = imageBytes(FillSDdata(defaultParameters())).mid(64, 32);
    QVERIFY(own.indexOf('\0') > 0 && own.indexOf('\0') <= 31);
    QCOMPARE(own.at(31), '\0');
}

// The values are chosen away from the defaults to make a lost field visible: alternating bit
// patterns, the top value 255, and both flags that share a byte.
void TestDeviceFile::roundTripKeepsEveryParameter()
{
    ParameterSet p = defaultParameters();
    p.ExtraSetting1 = 0xA5;
    p.ExtraSetting2 = 0x5A;
    p.ButtonLightOffFlag = 2;
    p.EmergencyStopFlags = 28;
    p.AmpMode = 6;
    p.Language = 3;
    p.RcOnOffCommand = 255;
    const DeviceImage image = FillSDdata(p);
    // The button-light flag and the emergency-stop flags are packed into one byte: 2 + 28 gives
    // 30.
    QCOMPARE(image[offsetOf(&ParameterSet::ButtonLightOffFlag)],
             quint8(30)); // both flags in one byte
    ParameterSet back;
    Filldata(image, back);
    QCOMPARE(back, p);
}

// On reading, the button-light flag keeps bit 1 (0x02) and the emergency flags keep bits 2 to 4
// (0x1C). For example, 0xFF splits into 2 and 28, while 0x21 sets only bits 0 and 5 and so yields
// 0 for both.
void TestDeviceFile::flagByteSplitsByMasks_data()
{
    QTest::addColumn<int>("flagByte");
    QTest::addColumn<int>("buttonLight");
    QTest::addColumn<int>("emergency");
    QTest::newRow("all bits") << 0xFF << 2 << 28;
    QTest::newRow("bits 0 and 5") << 0x21 << 0 << 0;
    QTest::newRow("both flags") << 30 << 2 << 28;
    QTest::newRow("emergency subset") << 4 << 0 << 4;
}

void TestDeviceFile::flagByteSplitsByMasks()
{
    QFETCH(int, flagByte);
    QFETCH(int, buttonLight);
    QFETCH(int, emergency);
    DeviceImage image = FillSDdata(defaultParameters());
    image[offsetOf(&ParameterSet::ButtonLightOffFlag)] = quint8(flagByte);
    ParameterSet p;
    Filldata(image, p);
    QCOMPARE(int(p.ButtonLightOffFlag), buttonLight);
    QCOMPARE(int(p.EmergencyStopFlags), emergency);
}

// Once the first byte is changed, nothing is taken from the image. Even the language byte set to 3
// is ignored, and the parameters stay equal to a default-constructed set.
void TestDeviceFile::unpackNeedsMagic()
{
    DeviceImage image = FillSDdata(defaultParameters());
    image[0] = 0xAE;
    image[offsetOf(&ParameterSet::Language)] = 3;
    ParameterSet p;
    Filldata(image, p);
    QCOMPARE(p, ParameterSet());
}

// The rows fix the order of the header checks. A wrong first byte reports FileFaulty whatever
// follows, and a wrong device byte wins over a wrong version byte ("AF0402").
void TestDeviceFile::headerCheckOrder_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("status");
    QTest::newRow("valid") << QByteArray::fromHex("AF0301") << int(HeaderStatus::Ok);
    QTest::newRow("version 2") << QByteArray::fromHex("AF0302") << int(HeaderStatus::WrongVersion);
    QTest::newRow("device 4") << QByteArray::fromHex("AF0401")
                              << int(HeaderStatus::WrongDeviceFile);
    QTest::newRow("device and version wrong")
            << QByteArray::fromHex("AF0402") << int(HeaderStatus::WrongDeviceFile);
    QTest::newRow("magic wrong, rest fine")
            << QByteArray::fromHex("AE0301") << int(HeaderStatus::FileFaulty);
    QTest::newRow("all wrong") << QByteArray::fromHex("000000") << int(HeaderStatus::FileFaulty);
}

void TestDeviceFile::headerCheckOrder()
{
    QFETCH(QByteArray, header);
    QFETCH(int, status);
    DeviceImage image = FillSDdata(defaultParameters());
    // Only the three header bytes are overwritten, so every other part of the image stays as
    // FillSDdata wrote it.
    std::copy_n(header.constData(), 3, image.begin());
    QCOMPARE(int(validateHeader(image)), status);
}

// A file shorter than the 512-byte image is an I/O error. A longer file is accepted, and only its
// first 512 bytes are used.
void TestDeviceFile::readSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("status");
    QTest::newRow("empty") << 0 << int(ReadResult::IoError);
    QTest::newRow("511 bytes") << 511 << int(ReadResult::IoError);
    QTest::newRow("512 bytes") << 512 << int(ReadResult::Ok);
    QTest::newRow("600 bytes") << 600 << int(ReadResult::Ok);
}

void TestDeviceFile::readSizes()
{
    QFETCH(int, size);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.ocf"));
    // 512 image bytes plus 88 filler bytes make 600, the largest size in the data. truncate then
    // cuts the data down to each row's size.
    QByteArray data = imageBytes(FillSDdata(defaultParameters())) + QByteArray(88, char(0x42));
    data.truncate(size);
    writeFile(path, data);
    const ReadResult r = readDeviceFile(path);
    QCOMPARE(int(r.status), status);
    // On success the image must equal the first 512 bytes. On failure the message must name the
    // path with native separators.
    if (r.status == ReadResult::Ok)
        QCOMPARE(imageBytes(r.image), data.left(512));
    else
        QVERIFY2(r.errorString.contains(QDir::toNativeSeparators(path)), qPrintable(r.errorString));
}

// The altered offsets are ones no parameter occupies: after the header, gaps between and after the
// parameters, the text field, and the tail. After reading and writing again, the image must equal
// the default one, so none of that junk reaches a save.
void TestDeviceFile::junkInUnusedAreasIsReplaced()
{
    QByteArray data = imageBytes(FillSDdata(defaultParameters()));
    for (int i : { 3, 10, 27, 40, 50, 63, 64, 80, 95, 100, 511 })
        data[i] = char(0x5C);
    ParameterSet p;
    Filldata(imageOf(data), p);
    QCOMPARE(imageBytes(FillSDdata(p)), imageBytes(FillSDdata(defaultParameters())));
}

// Rows without a limit fail because of the path. The others lower RLIMIT_FSIZE so that the write
// stops after that many bytes: at once, midway, or at 511 bytes, one short of a full image.
void TestDeviceFile::failedSavesKeepOldFile_data()
{
    QTest::addColumn<QString>("target"); // relative to the temporary folder, or absolute
    QTest::addColumn<int>("sizeLimit"); // bytes the process may write into a file; -1: no limit
    QTest::newRow("missing folder") << "nofolder/x.ocf" << -1;
    QTest::newRow("target is a folder") << "folder" << -1;
    QTest::newRow("folder is a file") << "old.ocf/x.ocf" << -1;
    QTest::newRow("system folder") << "/proc/x.ocf" << -1;
    QTest::newRow("write fails at once") << "old.ocf" << 0;
    QTest::newRow("write fails midway") << "old.ocf" << 300;
    QTest::newRow("write fails at the last byte") << "old.ocf" << 511;
}

void TestDeviceFile::failedSavesKeepOldFile()
{
    QFETCH(QString, target);
    QFETCH(int, sizeLimit);
    QTemporaryDir dir;
    // The directory that the "target is a folder" row tries to write over.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString old = dir.filePath(QStringLiteral("old.ocf"));
    // 700 bytes of 0x11, more than an image holds, so truncation or a partial overwrite of the old
    // file would show.
    const QByteArray previous(700, char(0x11));
    writeFile(old, previous);
    const QString path = QDir::isAbsolutePath(target) ? target : dir.filePath(target);

    QString error;
    if (sizeLimit < 0) {
        error = saveDeviceFile(path, FillSDdata(defaultParameters()));
    } else {
        // Under POSIX, a write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the
        // process. The write fails with an error only when that signal is ignored or caught.
        reportFileSizeLimitAsError();
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Only the soft limit is lowered and the hard limit stays as it was, so the saved limit
        // can be restored without privileges.
        rlimit limited = saved;
        limited.rlim_cur = rlim_t(sizeLimit);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        // The limit is restored straight after the save and before any check, so that a failing
        // check cannot leave it lowered for later writes.
        error = saveDeviceFile(path, FillSDdata(defaultParameters()));
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }

    // Every failure must produce a message, and that message must name the target path.
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QCOMPARE(readFile(old), previous);
    // No temporary or partial file may be left next to old.ocf. The "folder" directory does not
    // appear because only files are listed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{ QStringLiteral("old.ocf") });
}

// The 1000-byte file already in place must be replaced completely. A save that only overwrote the
// first 512 bytes would leave trailing 'z' bytes and fail the comparison.
void TestDeviceFile::saveReplacesFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ocf"));
    writeFile(path, QByteArray(1000, 'z'));
    const DeviceImage image = FillSDdata(defaultParameters());
    QCOMPARE(saveDeviceFile(path, image), QString());
    QCOMPARE(readFile(path), imageBytes(image));
}

void TestDeviceFile::devicesFailingAfterSomeBytes_data()
{
    QTest::addColumn<int>("failAfter");
    for (int n : { 0, 1, 300, 511 })
        QTest::addRow("after %d bytes", n) << n;
}

void TestDeviceFile::devicesFailingAfterSomeBytes()
{
    QFETCH(int, failAfter);
    const DeviceImage image = FillSDdata(defaultParameters());

    // The device must pass on exactly the bytes before its failure point, and writeImage must
    // report that failure as "Write error".
    FailingDevice out(failAfter);
    QVERIFY(out.openFor(QIODevice::WriteOnly));
    QCOMPARE(writeImage(out, image), QStringLiteral("Write error"));
    QCOMPARE(out.written(), imageBytes(image).left(failAfter));

    FailingDevice in(failAfter, imageBytes(image));
    QVERIFY(in.openFor(QIODevice::ReadOnly));
    // The read buffer starts zeroed; the read is expected to fail at the same point.
    DeviceImage read{};
    QCOMPARE(readImage(in, read), QStringLiteral("Read error"));

    // A device that holds out writes and reads the whole image.
    FailingDevice whole(DeviceImageSize, imageBytes(image));
    QVERIFY(whole.openFor(QIODevice::ReadWrite));
    QCOMPARE(writeImage(whole, image), QString());
    QCOMPARE(whole.written(), imageBytes(image));
    // The whole device reads back the bytes it was built with, so the image read must equal the
    // one written.
    QCOMPARE(readImage(whole, read), QString());
    QCOMPARE(read, image);
}

QTEST_GUILESS_MAIN(TestDeviceFile)
#include "tst_devicefile.moc"
