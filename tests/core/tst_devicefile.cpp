#include "model/devicefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace dunex;

namespace {

QByteArray bytes(const DeviceImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.data()), DeviceImageSize);
}

DeviceImage imageOf(const QByteArray &data)
{
    DeviceImage image;
    image.fill(0);
    std::copy_n(data.constData(), std::min<qsizetype>(data.size(), DeviceImageSize), image.begin());
    return image;
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ParameterSet defaults()
{
    ParameterSet p;
    p.SetDefaults();
    return p;
}

} // namespace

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
    void writeFailsAfterEveryByteCount();
};

void TestDeviceFile::defaultImageIsByteExact()
{
    const DeviceImage image = FillSDdata(defaults());
    const QByteArray expected = QByteArray::fromHex("AF0301") + QByteArray(12, 0)
        + QByteArray::fromHex("01 01 13 A0 01 19 00 0A 19 05 00 00 FF 1C 01 08 01 0C 0F")
        + QByteArray(14, char(0xFF)) + QByteArray::fromHex("01") + QByteArray(15, 0);
    QCOMPARE(expected.size(), 64);
    QCOMPARE(bytes(image).left(64).toHex(' '), expected.toHex(' '));
    QCOMPARE(bytes(image).mid(96), QByteArray(416, char(0xFF)));
}

void TestDeviceFile::textFieldForm_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("empty") << QByteArray("") << (QByteArray(1, 0) + QByteArray(30, char(0xFF)) + QByteArray(1, 0));
    QTest::newRow("short") << QByteArray("Dunex") << (QByteArray("Dunex") + QByteArray(1, 0) + QByteArray(25, char(0xFF)) + QByteArray(1, 0));
    QTest::newRow("31 chars") << QByteArray(31, 'x') << (QByteArray(31, 'x') + QByteArray(1, 0));
    QTest::newRow("cut to 31") << QByteArray(40, 'y') << (QByteArray(31, 'y') + QByteArray(1, 0));
}

void TestDeviceFile::textFieldForm()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, field);
    const DeviceImage image = FillSDdata(defaults(), text.constData());
    QCOMPARE(bytes(image).mid(64, 32), field);
    // The editor's own text keeps the form too.
    const QByteArray own = bytes(FillSDdata(defaults())).mid(64, 32);
    QVERIFY(own.indexOf('\0') > 0 && own.indexOf('\0') <= 31);
    QCOMPARE(own.at(31), '\0');
}

void TestDeviceFile::roundTripKeepsEveryParameter()
{
    ParameterSet p = defaults();
    p.ExtraSetting1 = 0xA5;
    p.ExtraSetting2 = 0x5A;
    p.ButtonLightOffFlag = 2;
    p.EmergencyStopFlags = 28;
    p.AmpMode = 6;
    p.Language = 3;
    p.RcOnOffCommand = 255;
    const DeviceImage image = FillSDdata(p);
    QCOMPARE(image[28], quint8(30));
    ParameterSet back;
    Filldata(image, back);
    QCOMPARE(back, p);
}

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
    DeviceImage image = FillSDdata(defaults());
    image[28] = quint8(flagByte);
    ParameterSet p;
    Filldata(image, p);
    QCOMPARE(int(p.ButtonLightOffFlag), buttonLight);
    QCOMPARE(int(p.EmergencyStopFlags), emergency);
}

void TestDeviceFile::unpackNeedsMagic()
{
    DeviceImage image = FillSDdata(defaults());
    image[0] = 0xAE;
    image[16] = 3;
    ParameterSet p;
    Filldata(image, p);
    QCOMPARE(p, ParameterSet());
}

void TestDeviceFile::headerCheckOrder_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("status");
    QTest::newRow("valid") << QByteArray::fromHex("AF0301") << int(HeaderStatus::Ok);
    QTest::newRow("version 2") << QByteArray::fromHex("AF0302") << int(HeaderStatus::WrongVersion);
    QTest::newRow("device 4") << QByteArray::fromHex("AF0401") << int(HeaderStatus::WrongDeviceFile);
    QTest::newRow("device and version wrong") << QByteArray::fromHex("AF0402") << int(HeaderStatus::WrongDeviceFile);
    QTest::newRow("magic wrong, rest fine") << QByteArray::fromHex("AE0301") << int(HeaderStatus::FileFaulty);
    QTest::newRow("all wrong") << QByteArray::fromHex("000000") << int(HeaderStatus::FileFaulty);
}

void TestDeviceFile::headerCheckOrder()
{
    QFETCH(QByteArray, header);
    QFETCH(int, status);
    DeviceImage image = FillSDdata(defaults());
    std::copy_n(header.constData(), 3, image.begin());
    QCOMPARE(int(validateHeader(image)), status);
}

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
    QByteArray data = bytes(FillSDdata(defaults())) + QByteArray(88, char(0x42));
    data.truncate(size);
    writeFile(path, data);
    const ReadResult r = readDeviceFile(path);
    QCOMPARE(int(r.status), status);
    if (r.status == ReadResult::Ok)
        QCOMPARE(bytes(r.image), data.left(512));
    else
        QVERIFY2(r.errorString.contains(QDir::toNativeSeparators(path)), qPrintable(r.errorString));
}

void TestDeviceFile::junkInUnusedAreasIsReplaced()
{
    QByteArray data = bytes(FillSDdata(defaults()));
    for (int i : {3, 10, 27, 40, 50, 63, 64, 80, 95, 100, 511})
        data[i] = char(0x5C);
    ParameterSet p;
    Filldata(imageOf(data), p);
    QCOMPARE(bytes(FillSDdata(p)), bytes(FillSDdata(defaults())));
}

void TestDeviceFile::failedSavesKeepOldFile_data()
{
    QTest::addColumn<QString>("target"); // relative to the temporary folder
    QTest::addColumn<int>("failAfter");
    QTest::addColumn<bool>("failCommit");
    QTest::newRow("missing folder") << "nofolder/x.ocf" << -1 << false;
    QTest::newRow("target is a folder") << "folder" << -1 << false;
    QTest::newRow("write fails at once") << "old.ocf" << 0 << false;
    QTest::newRow("write fails midway") << "old.ocf" << 300 << false;
    QTest::newRow("write fails at the last byte") << "old.ocf" << 511 << false;
    QTest::newRow("commit fails") << "old.ocf" << -1 << true;
}

void TestDeviceFile::failedSavesKeepOldFile()
{
    QFETCH(QString, target);
    QFETCH(int, failAfter);
    QFETCH(bool, failCommit);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString old = dir.filePath(QStringLiteral("old.ocf"));
    const QByteArray previous(700, char(0x11));
    writeFile(old, previous);

    IoFaults::failWriteAfter = failAfter;
    IoFaults::failCommit = failCommit;
    const QString error = saveDeviceFile(dir.filePath(target), FillSDdata(defaults()));
    IoFaults::reset();

    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(QDir::toNativeSeparators(dir.filePath(target))), qPrintable(error));
    QCOMPARE(readFile(old), previous);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.ocf")});
}

void TestDeviceFile::saveReplacesFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ocf"));
    writeFile(path, QByteArray(1000, 'z'));
    const DeviceImage image = FillSDdata(defaults());
    QCOMPARE(saveDeviceFile(path, image), QString());
    QCOMPARE(readFile(path), bytes(image));
}

void TestDeviceFile::writeFailsAfterEveryByteCount()
{
    const DeviceImage image = FillSDdata(defaults());
    for (int n = 0; n < DeviceImageSize; ++n) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        IoFaults::failWriteAfter = n;
        const QString error = writeImage(buffer, image);
        IoFaults::reset();
        QVERIFY2(!error.isEmpty(), qPrintable(QString::number(n)));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QCOMPARE(writeImage(buffer, image), QString());
    QCOMPARE(buffer.data(), bytes(image));
}

QTEST_GUILESS_MAIN(TestDeviceFile)
#include "tst_devicefile.moc"
