// SPDX-FileCopyrightText: 2026 The Dunex configuration editor authors
// SPDX-License-Identifier: MIT

// The device-file core against a plain copy of the same 512 bytes: pack (FillSDdata), unpack
// (Filldata) and validate (validateHeader).
#include "model/devicefile.h"

#include <benchmark/benchmark.h>

#include <cstring>

using namespace dunex;

namespace {

// Each benchmark starts from a fresh ParameterSet with SetDefaults applied, so all four work on
// the same settings.
ParameterSet defaults()
{
    ParameterSet p;
    p.SetDefaults();
    return p;
}

// Baseline figure: copying DeviceImageSize bytes, which pack and unpack are set against;
// DoNotOptimize and ClobberMemory keep the copy from being dropped.
void BM_memcpy512(benchmark::State &state)
{
    const DeviceImage source = FillSDdata(defaults());
    DeviceImage target{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(source.data());
        std::memcpy(target.data(), source.data(), DeviceImageSize);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    // Bytes per iteration make the output a throughput that compares directly with BM_pack.
    state.SetBytesProcessed(state.iterations() * DeviceImageSize);
}
BENCHMARK(BM_memcpy512);

void BM_pack(benchmark::State &state)
{
    ParameterSet params = defaults();
    for (auto _ : state) {
        // Marking params as touched each round stops FillSDdata from being hoisted out of the
        // loop.
        benchmark::DoNotOptimize(&params);
        DeviceImage image = FillSDdata(params);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * DeviceImageSize);
}
BENCHMARK(BM_pack);

void BM_unpack(benchmark::State &state)
{
    // Packed once outside the loop, so only Filldata is timed; params is overwritten each round.
    const DeviceImage image = FillSDdata(defaults());
    ParameterSet params;
    for (auto _ : state) {
        benchmark::DoNotOptimize(image.data());
        Filldata(image, params);
        benchmark::DoNotOptimize(&params);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_unpack);

void BM_validate(benchmark::State &state)
{
    const DeviceImage image = FillSDdata(defaults());
    for (auto _ : state) {
        benchmark::DoNotOptimize(image.data());
        // The image comes from FillSDdata, so this times the check of a header the packer wrote.
        HeaderStatus status = validateHeader(image);
        benchmark::DoNotOptimize(status);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_validate);

} // namespace

BENCHMARK_MAIN();
