#include "model/devicefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace dunex {

namespace {

QString describe(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("DeviceFile", "%1: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

struct ParamSlot
{
    int offset;
    quint8 ParameterSet::*member;
};

// Every parameter that is stored unchanged, with its offset.
constexpr ParamSlot PlainSlots[] = {
    {Offset::DebugLevel, &ParameterSet::DebugLevel},
    {Offset::Language, &ParameterSet::Language},
    {Offset::Rc5Address, &ParameterSet::Rc5Address},
    {Offset::Brightness, &ParameterSet::Brightness},
    {Offset::DisplayColor, &ParameterSet::DisplayColor},
    {Offset::TextRemainTime, &ParameterSet::TextRemainTime},
    {Offset::ExtraSetting1, &ParameterSet::ExtraSetting1},
    {Offset::FallBackSpeed, &ParameterSet::FallBackSpeed},
    {Offset::PeakHoldTime, &ParameterSet::PeakHoldTime},
    {Offset::SwitchLevel, &ParameterSet::SwitchLevel},
    {Offset::StandbyTime, &ParameterSet::StandbyTime},
    {Offset::ShowCountdown, &ParameterSet::ShowCountdown},
    {Offset::PowerOnState, &ParameterSet::PowerOnState},
    {Offset::SpeakerImpedance, &ParameterSet::SpeakerImpedance},
    {Offset::ExtraSetting2, &ParameterSet::ExtraSetting2},
    {Offset::RcOnOffCommand, &ParameterSet::RcOnOffCommand},
    {Offset::RcInfoCommand, &ParameterSet::RcInfoCommand},
    {Offset::AmpMode, &ParameterSet::AmpMode},
};

} // namespace

DeviceImage FillSDdata(const ParameterSet &params, const char *textField)
{
    DeviceImage image;
    image.fill(0xFF);
    image[0] = DeviceMagic;
    image[1] = DeviceCode;
    image[2] = FormatVersion;
    std::fill(image.begin() + 3, image.begin() + 16, quint8(0));
    for (const ParamSlot &slot : PlainSlots)
        image[std::size_t(slot.offset)] = params.*slot.member;
    image[Offset::Flags] = quint8(params.ButtonLightOffFlag + params.EmergencyStopFlags);
    std::fill(image.begin() + 49, image.begin() + 64, quint8(0));

    const std::size_t length = textField ? std::min<std::size_t>(std::strlen(textField), 31) : 0;
    std::copy_n(textField, length, image.begin() + Offset::TextField);
    image[Offset::TextField + length] = 0;
    image[Offset::TextField + Offset::TextFieldSize - 1] = 0;
    return image;
}

void Filldata(const DeviceImage &image, ParameterSet &params)
{
    if (image[0] != DeviceMagic)
        return;
    for (const ParamSlot &slot : PlainSlots)
        params.*slot.member = image[std::size_t(slot.offset)];
    params.ButtonLightOffFlag = image[Offset::Flags] & ButtonLightMask;
    params.EmergencyStopFlags = image[Offset::Flags] & EmergencyStopMask;
}

HeaderStatus validateHeader(const DeviceImage &image)
{
    if (image[0] != DeviceMagic)
        return HeaderStatus::FileFaulty;
    if (image[1] != DeviceCode)
        return HeaderStatus::WrongDeviceFile;
    if (image[2] != FormatVersion)
        return HeaderStatus::WrongVersion;
    return HeaderStatus::Ok;
}

QString readImage(QIODevice &device, DeviceImage &image)
{
    qint64 wanted = DeviceImageSize;
    if (IoFaults::failReadAfter >= 0)
        wanted = std::min<qint64>(wanted, IoFaults::failReadAfter);
    char *out = reinterpret_cast<char *>(image.data());
    qint64 total = 0;
    while (total < wanted) {
        const qint64 n = device.read(out + total, wanted - total);
        if (n < 0)
            return device.errorString();
        if (n == 0)
            break; // end of the file
        total += n;
    }
    if (IoFaults::failReadAfter >= 0 && total < DeviceImageSize)
        return QCoreApplication::translate("DeviceFile", "Read error");
    if (total < DeviceImageSize)
        return QCoreApplication::translate("DeviceFile",
                                           "The file holds only %1 of the 512 bytes of a device "
                                           "file.")
            .arg(total);
    return {};
}

ReadResult readDeviceFile(const QString &path)
{
    ReadResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return result; // nothing to do
    QFile file(path);
    if (info.isDir()) {
        result.status = ReadResult::IoError;
        result.errorString = describe(path, QCoreApplication::translate("DeviceFile",
                                                                         "This is a folder, not a "
                                                                         "file."));
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ReadResult::IoError;
        result.errorString = describe(path, file.errorString());
        return result;
    }
    const QString error = readImage(file, result.image);
    if (!error.isEmpty()) {
        result.status = ReadResult::IoError;
        result.errorString = describe(path, error);
        return result;
    }
    result.status = ReadResult::Ok;
    return result;
}

QString writeImage(QIODevice &device, const DeviceImage &image)
{
    const char *data = reinterpret_cast<const char *>(image.data());
    qint64 allowed = DeviceImageSize;
    if (IoFaults::failWriteAfter >= 0)
        allowed = std::min<qint64>(allowed, IoFaults::failWriteAfter);
    qint64 total = 0;
    while (total < allowed) {
        const qint64 n = device.write(data + total, allowed - total);
        if (n <= 0)
            return device.errorString().isEmpty()
                ? QCoreApplication::translate("DeviceFile", "Write error")
                : device.errorString();
        total += n;
    }
    if (total < DeviceImageSize)
        return QCoreApplication::translate("DeviceFile", "Write error after %1 bytes").arg(total);
    return {};
}

QString saveDeviceFile(const QString &path, const DeviceImage &image)
{
    if (path.isEmpty())
        return describe(path, QCoreApplication::translate("DeviceFile", "No file name given."));
    if (QFileInfo(path).isDir())
        return describe(path, QCoreApplication::translate("DeviceFile",
                                                          "This is a folder, not a file."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return describe(path, file.errorString());
    const QString error = writeImage(file, image);
    if (!error.isEmpty()) {
        file.cancelWriting();
        return describe(path, error);
    }
    if (IoFaults::failCommit) {
        file.cancelWriting();
        return describe(path, QCoreApplication::translate("DeviceFile",
                                                          "The file could not be completed."));
    }
    if (!file.commit())
        return describe(path, file.errorString());
    return {};
}

} // namespace dunex
