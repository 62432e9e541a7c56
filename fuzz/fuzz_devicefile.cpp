// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Device file round trip on arbitrary bytes: validate, unpack, repack, unpack again; and the
// stream reader on inputs of any length.
#include "check.h"
#include "model/devicefile.h"
#include "model/parameters.h"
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
    for (const Parameter &row : Parameters) {
        p.*row.member ^= 0x5A;
        if (row.mask)
            p.*row.member &= row.mask;
    }
    return p;
}

// The bytes every saved image holds whatever the parameters are.
void checkFixedBytes(const DeviceImage &packed)
{
    for (int offset = HeaderSize; offset < DeviceImageSize; ++offset) {
        if (const std::optional<quint8> fixed = fixedByte(offset))
            CHECK(packed[size_t(offset)] == *fixed);
    }
    CHECK(packed[TextFieldOffset + TextFieldSize - 1] == 0);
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
        for (const Parameter &row : Parameters) {
            const quint8 byte = image[size_t(row.offset)];
            CHECK(params.*row.member == (row.mask ? (byte & row.mask) : byte));
        }
    }

    const DeviceImage packed = FillSDdata(params);
    CHECK(validateHeader(packed) == HeaderStatus::Ok);
    ParameterSet again = marker();
    Filldata(packed, again);
    CHECK(again == params);
    CHECK(FillSDdata(again) == packed);

    checkFixedBytes(packed);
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
