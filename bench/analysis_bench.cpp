// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "dsp/analysis_constants.h"
#include "dsp/fft.h"
#include "dsp/frame_builder.h"
#include "dsp/pitch_estimation.h"
#include "guitar_ring.h"

namespace {

constexpr std::uint32_t kReadPosition = 3000;

// One loud tick's analysis as the tuner runs it: a fresh zero frame, the ring
// copied into it, the transform and the string search.
// Arguments: the frame length in blocks (2: 16384 points, 1: 8192) and the
// selected string (-1 automatic).
void BM_Analysis(benchmark::State& state)
{
    const int fftBlocks = static_cast<int>(state.range(0));
    const int selectedString = static_cast<int>(state.range(1));
    const std::vector<std::uint8_t> ring = GuitarRing(110.0, kReadPosition);
    const std::uint32_t frameSize = static_cast<std::uint32_t>(fftBlocks) * kFrameBlock;
    float deviations[kStringCount] {1, 1, 1, 1, 1, 1};
    std::uint8_t autoString = 0;

    for (auto _ : state) {
        std::vector<CComplex> frame(frameSize);
        const std::optional<std::uint8_t> level =
            BuildFrame(ring.data(), kFrameBlock, kReadPosition, frame.data(), frameSize);
        if (level && *level >= kLevelThreshold) {
            EstimateDeviations(frame.data(), fftBlocks, selectedString, deviations, autoString);
        }
        benchmark::DoNotOptimize(deviations);
        benchmark::DoNotOptimize(autoString);
    }
}
BENCHMARK(BM_Analysis)
    ->ArgNames({"blocks", "string"})
    ->Args({2, -1})
    ->Args({2, 1})
    ->Args({1, -1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// The transform alone, on a frame built from the same ring; the copy of the
// input before each run is not timed.
void BM_Transform(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> ring = GuitarRing(110.0, kReadPosition);
    std::vector<CComplex> input(n);
    BuildFrame(ring.data(), kFrameBlock, kReadPosition, input.data(), static_cast<std::uint32_t>(n));
    std::vector<CComplex> frame(n);

    for (auto _ : state) {
        state.PauseTiming();
        frame = input;
        state.ResumeTiming();
        CFft fft;
        fft.Transform(frame.data(), n);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Transform)->ArgName("points")->Arg(16384)->Arg(8192)->Unit(benchmark::kMicrosecond);

}  // namespace
