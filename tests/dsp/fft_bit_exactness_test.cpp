// SPDX-License-Identifier: GPL-3.0-or-later
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/fft.h"
#include "dsp/fft_paths.h"
#include "tests/dsp/plain_transform.h"

// The transform must give, bit for bit (signed zeros included), what the
// plainest loops give: every index swapped with its ReverseBits, then for
// every stage a twiddle from (1, 0) advanced by one product per j, and for
// each j one pass over all blocks. The faster paths walk the butterflies in
// another order and with vectors; not one bit may change.

namespace {

using Frame = std::vector<CComplex>;

Frame PlainOrder(Frame data)
{
    PlainTransform(data);
    return data;
}

// The first line whose parts differ in any bit from the expected, or -1.
int FirstDifferentLine(const Frame& actual, const Frame& expected)
{
    for (std::size_t k = 0; k < expected.size(); ++k) {
        if (std::bit_cast<std::uint64_t>(actual[k].m_dReal) != std::bit_cast<std::uint64_t>(expected[k].m_dReal)
            || std::bit_cast<std::uint64_t>(actual[k].m_dImag) != std::bit_cast<std::uint64_t>(expected[k].m_dImag)) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

struct FrameKind {
    std::string m_Name;
    std::function<CComplex(int t, int n, std::uint32_t& seed)> m_Value;
};

std::uint32_t Next(std::uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

const FrameKind kFrames[] = {
    {"random fractions", [](int, int, std::uint32_t& seed) {
         const double real = static_cast<int>(Next(seed) >> 12) / 4099.0 - 500.0;
         const double imag = static_cast<int>(Next(seed) >> 12) / 8191.0 - 250.0;
         return CComplex(real, imag);
     }},
    {"8-bit samples then zeros", [](int t, int n, std::uint32_t& seed) {
         const int sample = static_cast<int>(Next(seed) >> 24) - 127;
         return t < n - n / 3 ? CComplex(sample, 0.0) : CComplex(0.0, 0.0);
     }},
    {"full scale", [](int, int, std::uint32_t&) { return CComplex(128.0, 0.0); }},
    {"alternating full scale", [](int t, int, std::uint32_t&) {
         return t % 2 == 0 ? CComplex(128.0, -127.0) : CComplex(-127.0, 128.0);
     }},
    {"impulse at 0", [](int t, int, std::uint32_t&) { return CComplex(t == 0 ? 1.0 : 0.0, 0.0); }},
    {"impulse at 1", [](int t, int, std::uint32_t&) { return CComplex(t == 1 ? 128.0 : 0.0, 0.0); }},
    {"impulse at 3", [](int t, int, std::uint32_t&) { return CComplex(0.0, t == 3 ? -1.0 : 0.0); }},
    {"impulse at n/2 - 1", [](int t, int n, std::uint32_t&) { return CComplex(t == n / 2 - 1 ? -7.0 : 0.0, 0.0); }},
    {"impulse at n - 1", [](int t, int n, std::uint32_t&) { return CComplex(t == n - 1 ? 1.0 : 0.0, 0.0); }},
    {"all zero", [](int, int, std::uint32_t&) { return CComplex(0.0, 0.0); }},
    {"signed zeros", [](int, int, std::uint32_t& seed) {
         const std::uint32_t r = Next(seed);
         return CComplex((r & 1u) != 0 ? -0.0 : 0.0, (r & 2u) != 0 ? -0.0 : 0.0);
     }},
    {"negative zeros and one -1", [](int t, int, std::uint32_t&) { return CComplex(t == 5 ? -1.0 : -0.0, -0.0); }},
    {"one infinity", [](int t, int, std::uint32_t&) {
         return CComplex(t == 2 ? std::numeric_limits<double>::infinity() : 1.0, 0.0);
     }},
};

enum class Path { kTransform, kPortable, kVector, kVectorTransform, kSse2, kSse2Transform };

const char* const kPathNames[] = {"Transform", "Portable", "Vector", "VectorTransform", "Sse2", "Sse2Transform"};

// Whether the processor (or the build's architecture) can run the path.
bool Runs(Path path)
{
    if (path == Path::kVector || path == Path::kVectorTransform) {
        return HasVectorButterflies();
    }
    if (path == Path::kSse2 || path == Path::kSse2Transform) {
        return HasSse2Butterflies();
    }
    return true;
}

// Runs one path over the first n values of data.
void RunPath(Path path, CComplex* data, int n)
{
    CFft fft;
    switch (path) {
    case Path::kTransform:
        EXPECT_TRUE(fft.Transform(data, n));
        break;
    case Path::kPortable:
        fft.BitReversePermute(n, data);
        ButterfliesPortable(n, data);
        break;
    case Path::kVector:
        fft.BitReversePermute(n, data);
        EXPECT_TRUE(ButterfliesVector(n, data));
        break;
    case Path::kVectorTransform:
        EXPECT_TRUE(TransformVector(n, data));
        break;
    case Path::kSse2:
        fft.BitReversePermute(n, data);
        EXPECT_TRUE(ButterfliesSse2(n, data));
        break;
    case Path::kSse2Transform:
        EXPECT_TRUE(TransformSse2(n, data));
        break;
    }
}

Frame Transformed(Path path, Frame data)
{
    RunPath(path, data.data(), static_cast<int>(data.size()));
    return data;
}

class FftBitExactness : public testing::TestWithParam<std::tuple<Path, int>> {};

TEST_P(FftBitExactness, EveryFrameGivesThePlainOrdersBits)
{
    const auto [path, n] = GetParam();
    if (!Runs(path)) {
        GTEST_SKIP() << "the path cannot run on this processor";
    }
    for (const FrameKind& kind : kFrames) {
        SCOPED_TRACE(kind.m_Name);
        std::uint32_t seed = 2024u + static_cast<std::uint32_t>(n);
        Frame input;
        for (int t = 0; t < n; ++t) {
            input.push_back(kind.m_Value(t, n, seed));
        }
        const Frame expected = PlainOrder(input);
        const Frame actual = Transformed(path, input);
        const int line = FirstDifferentLine(actual, expected);
        EXPECT_EQ(line, -1) << "first different line " << line << ": (" << actual[line].m_dReal << ", "
                            << actual[line].m_dImag << ") instead of (" << expected[line].m_dReal << ", "
                            << expected[line].m_dImag << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    PathsAndLengths, FftBitExactness,
    testing::Combine(testing::Values(Path::kTransform, Path::kPortable, Path::kVector, Path::kVectorTransform,
                                     Path::kSse2, Path::kSse2Transform),
                     testing::Values(1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384)),
    [](const testing::TestParamInfo<std::tuple<Path, int>>& info) {
        const Path path = std::get<0>(info.param);
        const char* name = kPathNames[static_cast<int>(path)];
        return std::string(name) + "_" + std::to_string(std::get<1>(info.param));
    });

// The vector paths really differ from the portable one in how they work, so
// a mistake in any shows up against the others as well as against the
// plain order: all give the same bits on a long random frame.
TEST(FftPaths, PortableAndVectorAgreeOnEveryBit)
{
    const int n = 16384;
    std::uint32_t seed = 99;
    Frame input;
    for (int t = 0; t < n; ++t) {
        const double real = static_cast<int>(Next(seed) >> 8) / 3.0;
        input.emplace_back(real, -real / 7.0);
    }
    const Frame portable = Transformed(Path::kPortable, input);
    for (const Path path : {Path::kVector, Path::kVectorTransform, Path::kSse2, Path::kSse2Transform}) {
        if (Runs(path)) {
            SCOPED_TRACE(kPathNames[static_cast<int>(path)]);
            EXPECT_EQ(FirstDifferentLine(Transformed(path, input), portable), -1);
        }
    }
}

// Each stage size's twiddles are made once and kept: transforms of different
// lengths, each length again after others, one after another on every path,
// all give the plain order's bits, so no length reads another's twiddles.
TEST(FftPaths, InterleavedLengthsGiveThePlainOrdersBits)
{
    const int lengths[] = {16384, 8, 8192, 2, 16384, 64, 4, 8192, 32, 16384};
    for (const Path path : {Path::kTransform, Path::kPortable, Path::kVector, Path::kVectorTransform, Path::kSse2,
                            Path::kSse2Transform}) {
        if (!Runs(path)) {
            continue;
        }
        SCOPED_TRACE(kPathNames[static_cast<int>(path)]);
        std::uint32_t seed = 7;
        for (const int n : lengths) {
            SCOPED_TRACE(n);
            Frame input;
            for (int t = 0; t < n; ++t) {
                const double real = static_cast<int>(Next(seed) >> 20) - 2048.0;
                input.emplace_back(real / 3.0, real / -5.0);
            }
            EXPECT_EQ(FirstDifferentLine(Transformed(path, input), PlainOrder(input)), -1);
        }
    }
}

// Nothing past the n values is read or written: a guard zone after the
// frame keeps its bits on every path.
TEST(FftPaths, TouchNothingPastTheFrame)
{
    const int n = 256;
    for (const Path path : {Path::kTransform, Path::kPortable, Path::kVector, Path::kVectorTransform, Path::kSse2,
                            Path::kSse2Transform}) {
        if (!Runs(path)) {
            continue;
        }
        SCOPED_TRACE(kPathNames[static_cast<int>(path)]);
        Frame data;
        for (int t = 0; t < n + 8; ++t) {
            data.emplace_back(t + 0.5, -t - 0.5);
        }
        RunPath(path, data.data(), n);
        for (int t = n; t < n + 8; ++t) {
            ASSERT_EQ(data[t].m_dReal, t + 0.5);
            ASSERT_EQ(data[t].m_dImag, -t - 0.5);
        }
    }
}

}  // namespace
