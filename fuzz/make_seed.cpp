// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// Writes the seed corpora of the fuzz targets: the factory-default image and variants of it.
// Usage: make_seed DIR   (writes DIR/devicefile/* and DIR/window/*)
#include "model/devicefile.h"
#include "model/parameterset.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace dunex;

namespace {

QByteArray bytes(const DeviceImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.data()), DeviceImageSize);
}

QByteArray factoryDefault()
{
    ParameterSet p;
    p.SetDefaults();
    return bytes(FillSDdata(p));
}

bool put(const QString &dir, const char *name, const QByteArray &data)
{
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + QLatin1String(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s/%s\n", qPrintable(dir), name);
        return false;
    }
    return true;
}

QByteArray with(QByteArray data, std::initializer_list<std::pair<int, int>> changes)
{
    for (auto [offset, value] : changes)
        data[offset] = char(value);
    return data;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString core = root + QStringLiteral("/devicefile");
    const QString window = root + QStringLiteral("/window");
    const QByteArray def = factoryDefault();

    // Every code at the end of its table or outside it; both flags, stray flag bits.
    const QByteArray odd = with(def,
                                { { 15, 0xFF },
                                  { 16, 3 },
                                  { 17, 0xFF },
                                  { 18, 33 },
                                  { 19, 13 },
                                  { 20, 7 },
                                  { 21, 0x80 },
                                  { 22, 6 },
                                  { 23, 51 },
                                  { 24, 95 },
                                  { 25, 1 },
                                  { 26, 1 },
                                  { 28, 0xFF },
                                  { 29, 2 },
                                  { 30, 16 },
                                  { 31, 0xFE },
                                  { 32, 255 },
                                  { 33, 254 },
                                  { 48, 5 } });
    // Values no control can show, language outside 0..3 included.
    const QByteArray wild = with(def,
                                 { { 16, 9 },
                                   { 18, 1 },
                                   { 19, 200 },
                                   { 20, 0 },
                                   { 22, 0 },
                                   { 24, 0 },
                                   { 25, 2 },
                                   { 28, 0x04 },
                                   { 30, 0 },
                                   { 32, 18 },
                                   { 48, 0x77 } });
    // Junk in every byte the reader ignores.
    QByteArray junk = def;
    for (int i : { 3, 9, 14, 27, 34, 40, 47, 49, 55, 63, 64, 80, 95, 96, 300, 511 })
        junk[i] = char(0x5A ^ i);

    bool ok = put(core, "default.ocf", def) && put(core, "odd_values.ocf", odd)
            && put(core, "wild_values.ocf", wild) && put(core, "junk_ignored_bytes.ocf", junk)
            && put(core, "wrong_magic.ocf", with(def, { { 0, 0xAE } }))
            && put(core, "wrong_device.ocf", with(def, { { 1, 4 } }))
            && put(core, "wrong_version.ocf", with(def, { { 2, 2 } }))
            && put(core, "short_511.ocf", def.left(511))
            && put(core, "header_only.ocf", def.left(3))
            && put(core, "long_600.ocf", def + QByteArray(88, '\x11'));

    // The window target forces the header and picks the language from the last byte (0..3 by
    // its value modulo 4): one seed per language.
    ok = ok && put(window, "default_en.ocf", with(def, { { 511, 0xFC } }))
            && put(window, "default_de.ocf", with(def, { { 511, 0xFD } }))
            && put(window, "odd_values_fr.ocf", with(odd, { { 511, 0xFE } }))
            && put(window, "wild_values_es.ocf", with(wild, { { 511, 0xFF } }))
            && put(window, "junk_ignored_bytes.ocf", junk)
            && put(window, "short_100.ocf", def.left(100));
    return ok ? 0 : 1;
}
