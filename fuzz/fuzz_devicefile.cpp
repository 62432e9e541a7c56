// Device file round trip on arbitrary bytes: validate, unpack, repack, unpack again; and the
// stream reader on inputs of any length.
#include "check.h"
#include "model/devicefile.h"
#include "model/parameterset.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace dunex;

namespace {

// A parameter set that differs from the defaults in every byte; its flags stay within their
// masks, so it survives a round trip itself.
ParameterSet marker()
{
    ParameterSet p;
    p.SetDefaults();
    p.AmpMode ^= 0x5A, p.Language ^= 0x5A, p.Rc5Address ^= 0x5A, p.DisplayColor ^= 0x5A;
    p.Brightness ^= 0x5A, p.FallBackSpeed ^= 0x5A, p.PeakHoldTime ^= 0x5A;
    p.ButtonLightOffFlag = 0x02, p.EmergencyStopFlags = 0x14, p.SwitchLevel ^= 0x5A;
    p.StandbyTime ^= 0x5A, p.TextRemainTime ^= 0x5A, p.ShowCountdown ^= 0x5A;
    p.DebugLevel ^= 0x5A, p.ExtraSetting1 ^= 0x5A, p.PowerOnState ^= 0x5A;
    p.SpeakerImpedance ^= 0x5A, p.ExtraSetting2 ^= 0x5A, p.RcOnOffCommand ^= 0x5A;
    p.RcInfoCommand ^= 0x5A;
    return p;
}

void checkImageRoundTrip(const uint8_t *data, size_t size)
{
    DeviceImage image{}; // zero padding behind short inputs
    std::memcpy(image.data(), data, std::min<size_t>(size, DeviceImageSize));

    const HeaderStatus status = validateHeader(image);
    if (image[0] != DeviceMagic)
        CHECK(status == HeaderStatus::FileFaulty);
    else if (image[1] != DeviceCode)
        CHECK(status == HeaderStatus::WrongDeviceFile);
    else if (image[2] != FormatVersion)
        CHECK(status == HeaderStatus::WrongVersion);
    else
        CHECK(status == HeaderStatus::Ok);

    const ParameterSet before = marker();
    ParameterSet params = before;
    Filldata(image, params);
    if (image[0] != DeviceMagic) {
        CHECK(params == before);
    } else {
        CHECK(params.ButtonLightOffFlag == (image[Offset::Flags] & ButtonLightMask));
        CHECK(params.EmergencyStopFlags == (image[Offset::Flags] & EmergencyStopMask));
        CHECK(params.Language == image[Offset::Language]);
        CHECK(params.AmpMode == image[Offset::AmpMode]);
    }

    const DeviceImage packed = FillSDdata(params);
    CHECK(validateHeader(packed) == HeaderStatus::Ok);
    ParameterSet again = marker();
    Filldata(packed, again);
    CHECK(again == params);
    CHECK(FillSDdata(again) == packed);

    // The writer's fixed bytes, whatever the parameters hold.
    for (int i = 3; i <= 14; ++i)
        CHECK(packed[size_t(i)] == 0);
    CHECK(packed[27] == 0xFF);
    for (int i = 34; i <= 47; ++i)
        CHECK(packed[size_t(i)] == 0xFF);
    for (int i = 49; i <= 63; ++i)
        CHECK(packed[size_t(i)] == 0);
    CHECK(packed[95] == 0);
    for (int i = 96; i < DeviceImageSize; ++i)
        CHECK(packed[size_t(i)] == 0xFF);
}

void checkStreamReader(const uint8_t *data, size_t size)
{
    // Bytes behind the first 512 stay in the buffer: the reader must leave them unread.
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    CHECK(buffer.open(QIODevice::ReadOnly));
    DeviceImage image;
    image.fill(0xA5);
    const QString error = readImage(buffer, image);
    CHECK(buffer.pos() == std::min<qint64>(qint64(size), DeviceImageSize));
    if (size < size_t(DeviceImageSize)) {
        CHECK(!error.isEmpty());
        CHECK(std::memcmp(image.data(), data, size) == 0);
    } else {
        CHECK(error.isEmpty());
        CHECK(std::memcmp(image.data(), data, DeviceImageSize) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkImageRoundTrip(data, size);
    checkStreamReader(data, size);
    return 0;
}
