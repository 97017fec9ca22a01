// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/fft.h"

#include <cmath>
#include <complex>
#include <utility>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dsp/plain_transform.h"

namespace {

// The transform's own hand-rounded turn, for inputs that must land exactly on
// its lines and for the twiddles it must produce.
constexpr double kTurn = 6.2831853;

// Runs the transform on a copy of data, requires it to accept the length, and returns the
// spectrum.
std::vector<CComplex> Transformed(std::vector<CComplex> data)
{
    CFft fft;
    EXPECT_TRUE(fft.Transform(data.data(), static_cast<int>(data.size())));
    return data;
}

double Magnitude(const CComplex& value)
{
    return std::sqrt(value.SquaredMagnitude());
}

// Reference reversal. Each bit of index is read from the bottom and pushed in from the right, so
// the lowest bit ends up highest: 1 over 3 bits goes 1, then 2, then 4. Bits at or above `bits`
// are ignored.
int ReversedByDigits(int index, int bits)
{
    int reversed = 0;
    for (int b = 0; b < bits; ++b) {
        reversed = (reversed << 1) | ((index >> b) & 1);
    }
    return reversed;
}

TEST(FftReverseBits, ReversesTheIndexOverTheGivenBits)
{
    const struct {
        int index;
        int bits;
        int expected;
    } cases[] = {
        {1, 13, 4096}, {4096, 13, 1}, {3, 3, 6},     {6, 3, 3},         {5, 3, 5},
        {1, 1, 1},     {0, 0, 0},     {0, 14, 0},    {1, 14, 8192},     {16383, 14, 16383},
        {2, 14, 4096}, {8, 3, 0},     {9, 3, 0},     {-1, 3, 0},        {5, -2, 0},
        {1, 30, 1 << 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " over " << c.bits << " bits");
        EXPECT_EQ(CFft::ReverseBits(c.index, c.bits), c.expected);
    }
}


TEST(FftReverseBits, IsThePlainReversalInsideTheBitWidthAndZeroOutside)
{
    for (int bits = 1; bits <= 14; ++bits) {
        SCOPED_TRACE(bits);
        const int count = 1 << bits;
        for (int index = 0; index < count; ++index) {
            // Only inside the bit width can the reference be compared; outside, ReversedByDigits
            // would keep the low bits, while ReverseBits must give 0.
            ASSERT_EQ(CFft::ReverseBits(index, bits), ReversedByDigits(index, bits)) << index;
        }
        for (const int outside : {count, count + 1, 2 * count - 1, 3 * count, -1, -count}) {
            EXPECT_EQ(CFft::ReverseBits(outside, bits), 0) << outside;
        }
    }
}

TEST(FftBitReversePermute, UsesTheIntegerLogarithmOfTheLengthAsBitCount)
{
    const struct {
        int n;
        int bits;
    } cases[] = {{2, 1}, {8, 3}, {8192, 13}, {16384, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<CComplex> data;
        for (int i = 0; i < c.n; ++i) {
            data.emplace_back(i, -i);
        }
        CFft fft;
        // For a power of two, each element i must end up holding the value that started at its
        // bit-reversed index.
        fft.BitReversePermute(c.n, data.data());
        for (int i = 0; i < c.n; ++i) {
            const int from = ReversedByDigits(i, c.bits);
            ASSERT_EQ(data[i].m_dReal, from) << "index " << i;
            ASSERT_EQ(data[i].m_dImag, -from) << "index " << i;
        }
    }
}

TEST(FftBitReversePermute, SwapsEachIndexWithItsReverseBitsAndLeavesTheRest)
{
    const struct {
        int n;
        int bits;
    } cases[] = {{1, 0}, {12, 3}, {100, 6}, {8191, 12}, {16384, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<CComplex> data;
        for (int i = 0; i < c.n; ++i) {
            data.emplace_back(i, 0);
        }
        CFft fft;
        fft.BitReversePermute(c.n, data.data());
        for (int i = 0; i < c.n; ++i) {
            const int from = i < (1 << c.bits) ? CFft::ReverseBits(i, c.bits) : i;
            ASSERT_EQ(data[i].m_dReal, from) << "index " << i;
        }
    }
}

TEST(FftBitReversePermute, DoesNothingForLengthsBelowOne)
{
    // A length of zero or below must leave all three values untouched.
    for (const int n : {0, -1, -8192}) {
        SCOPED_TRACE(n);
        std::vector<CComplex> data {{1, 2}, {3, 4}, {5, 6}};
        CFft fft;
        fft.BitReversePermute(n, data.data());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(data[i].m_dReal, 2 * i + 1);
            EXPECT_EQ(data[i].m_dImag, 2 * i + 2);
        }
    }
}

TEST(FftSwap, ExchangesTwoValuesAndLeavesOneSwappedWithItself)
{
    CFft fft;
    CComplex x(1, 2);
    CComplex y(-3, 4);
    fft.Swap(x, y);
    EXPECT_EQ(x.m_dReal, -3);
    EXPECT_EQ(x.m_dImag, 4);
    EXPECT_EQ(y.m_dReal, 1);
    EXPECT_EQ(y.m_dImag, 2);

    // Swapping a value with itself through the same reference must not corrupt it.
    fft.Swap(x, x);
    EXPECT_EQ(x.m_dReal, -3);
    EXPECT_EQ(x.m_dImag, 4);
}

class FftLength : public testing::TestWithParam<int> {};

TEST_P(FftLength, TurnsAUnitImpulseIntoOnesEverywhere)
{
    const int n = GetParam();
    std::vector<CComplex> data(n);
    data[0].Set(1.0, 0.0);
    const std::vector<CComplex> spectrum = Transformed(data);
    for (int k = 0; k < n; ++k) {
        // An impulse at index 0 must give exactly 1 on every line, with no rounding from the
        // twiddles.
        ASSERT_EQ(spectrum[k].m_dReal, 1.0) << "line " << k;
        ASSERT_EQ(spectrum[k].m_dImag, 0.0) << "line " << k;
    }
}

TEST_P(FftLength, PutsAConstantIntoLineZeroOnly)
{
    const int n = GetParam();
    const double c = 0.75;
    const std::vector<CComplex> spectrum = Transformed(std::vector<CComplex>(n, CComplex(c, 0)));
    // 0.75 × 16384 is exact. The other lines must compare equal to 0, which ASSERT_EQ also accepts
    // for -0.0.
    EXPECT_EQ(spectrum[0].m_dReal, n * c);
    EXPECT_EQ(spectrum[0].m_dImag, 0.0);
    for (int k = 1; k < n; ++k) {
        ASSERT_EQ(spectrum[k].m_dReal, 0.0) << "line " << k;
        ASSERT_EQ(spectrum[k].m_dImag, 0.0) << "line " << k;
    }
}

TEST_P(FftLength, IsForwardAComplexToneAtFivePeaksAtFive)
{
    const int n = GetParam();
    std::vector<CComplex> data;
    for (int t = 0; t < n; ++t) {
        const double angle = 2 * std::numbers::pi * 5 * t / n;
        data.emplace_back(std::cos(angle), std::sin(angle));
    }
    const std::vector<CComplex> spectrum = Transformed(data);
    EXPECT_NEAR(Magnitude(spectrum[5]), n, 1e-6 * n);
    EXPECT_LT(Magnitude(spectrum[n - 5]), 1e-6 * n);
    for (int k = 0; k < n; ++k) {
        if (k != 5) {
            ASSERT_LT(Magnitude(spectrum[k]), 1e-6 * n) << "line " << k;
        }
    }
}

TEST_P(FftLength, SplitsARealCosineIntoTwoHalfLines)
{
    const int n = GetParam();
    const int line = n / 8 + 3;
    std::vector<CComplex> data;
    for (int t = 0; t < n; ++t) {
        data.emplace_back(std::cos(2 * std::numbers::pi * line * t / n), 0.0);
    }
    const std::vector<CComplex> spectrum = Transformed(data);
    for (int k = 0; k < n; ++k) {
        const double expected = (k == line || k == n - line) ? n / 2.0 : 0.0;
        ASSERT_NEAR(Magnitude(spectrum[k]), expected, 1e-6 * n) << "line " << k;
    }
}

// An impulse at index 1 leaves the odd half all ones and the even half zero
// before the last stage, so that stage writes its running twiddle w_k itself
// into line k and -w_k into line k + n/2. The twiddle starts at exactly (1, 0)
// and is multiplied by the step (cos, sin) of -6.2831853 / n once per line,
// with the products in the order of CComplex::Multiply.
TEST_P(FftLength, LastStageWritesTheRecurrentTwiddleOfAnImpulseAtOne)
{
    const int n = GetParam();
    std::vector<CComplex> data(n);
    data[1].Set(1.0, 0.0);
    const std::vector<CComplex> spectrum = Transformed(data);

    // The step uses kTurn rather than π, so it must be computed the same way for the bits to
    // match.
    const double stepReal = std::cos(-kTurn / n);
    const double stepImag = std::sin(-kTurn / n);
    double real = 1.0;
    double imag = 0.0;
    for (int k = 0; k < n / 2; ++k) {
        ASSERT_EQ(spectrum[k].m_dReal, real) << "line " << k;
        ASSERT_EQ(spectrum[k].m_dImag, imag) << "line " << k;
        // The second half must be the exact negation of the first half, line for line.
        ASSERT_EQ(spectrum[k + n / 2].m_dReal, -real) << "line " << k + n / 2;
        ASSERT_EQ(spectrum[k + n / 2].m_dImag, -imag) << "line " << k + n / 2;
        const double nextReal = (real * stepReal) - (stepImag * imag);
        const double nextImag = (stepImag * real) + (stepReal * imag);
        real = nextReal;
        imag = nextImag;
    }
}

TEST(FftTwiddle, OfTheSecondButterflyOfStageFourIsNotExactlyMinusI)
{
    std::vector<CComplex> data(4);
    data[1].Set(1.0, 0.0);
    const std::vector<CComplex> spectrum = Transformed(data);

    EXPECT_EQ(spectrum[1].m_dReal, std::cos(-kTurn / 4.0));
    EXPECT_EQ(spectrum[1].m_dImag, std::sin(-kTurn / 4.0));
    // kTurn falls short of 2π by about 7.18e-9, so the angle misses -π/2 by about 1.795e-9. Its
    // cosine is therefore about 1.79e-9 rather than near 6e-17, while the sine still rounds to
    // exactly -1.
    EXPECT_NEAR(spectrum[1].m_dReal, 1.79e-9, 0.01e-9);
    EXPECT_EQ(spectrum[1].m_dImag, -1.0);
}

TEST(FftTwiddle, ComesFromTheRecurrenceNotFromCosineAndSineOfEachLine)
{
    const int n = 16384;
    std::vector<CComplex> data(n);
    data[1].Set(1.0, 0.0);
    const std::vector<CComplex> spectrum = Transformed(data);

    int differing = 0;
    for (int k = 0; k < n / 2; ++k) {
        const double angle = -kTurn * k / n;
        if (spectrum[k].m_dReal != std::cos(angle) || spectrum[k].m_dImag != std::sin(angle)) {
            ++differing;
        }
    }
    // Over 8192 recurrence steps at least one line's bits must differ from the directly computed
    // cosine and sine.
    EXPECT_GT(differing, 0);
}

// Each stage's twiddles come from the rounded turn, but the butterflies' own
// +1 and -1 are exact, so the result stays within a few 1e-8 relative of the
// exact transform (and drifts much further from a direct sum taken with the
// rounded turn, whose error grows with k x t).
TEST(FftTransform, MatchesTheExactDiscreteTransformOfRandomValues)
{
    const int n = 64;
    std::vector<CComplex> data;
    unsigned seed = 12345;
    for (int t = 0; t < n; ++t) {
        seed = seed * 1103515245u + 12345u;
        // (seed >> 16) % 255 lies in 0 to 254, so each part is an integer from -127 to 127.
        const double real = static_cast<int>((seed >> 16) % 255) - 127;
        seed = seed * 1103515245u + 12345u;
        const double imag = static_cast<int>((seed >> 16) % 255) - 127;
        data.emplace_back(real, imag);
    }
    const std::vector<CComplex> spectrum = Transformed(data);
    for (int k = 0; k < n; ++k) {
        std::complex<long double> sum = 0;
        for (int t = 0; t < n; ++t) {
            const long double angle =
                -2 * std::numbers::pi_v<long double> * ((k * t) % n) / n;
            sum += std::complex<long double>(data[t].m_dReal, data[t].m_dImag)
                 * std::complex<long double>(std::cos(angle), std::sin(angle));
        }
        ASSERT_NEAR(spectrum[k].m_dReal, static_cast<double>(sum.real()), 1e-4) << "line " << k;
        ASSERT_NEAR(spectrum[k].m_dImag, static_cast<double>(sum.imag()), 1e-4) << "line " << k;
    }
}

TEST_P(FftLength, GivesBitForBitTheResultOfThePlainOrder)
{
    const int n = GetParam();
    std::vector<CComplex> data;
    unsigned seed = 777;
    for (int t = 0; t < n; ++t) {
        seed = seed * 1664525u + 1013904223u;
        const double real = static_cast<int>(seed >> 20) / 37.0 - 50.0;
        seed = seed * 1664525u + 1013904223u;
        data.emplace_back(real, static_cast<int>(seed >> 24) / 3.0);
    }
    std::vector<CComplex> expected = data;
    PlainTransform(expected);
    // Exact == on every part against the plain-loop reference; the same pseudo-random sequence is
    // used for every length.
    const std::vector<CComplex> spectrum = Transformed(data);
    for (int k = 0; k < n; ++k) {
        ASSERT_EQ(spectrum[k].m_dReal, expected[k].m_dReal) << "line " << k;
        ASSERT_EQ(spectrum[k].m_dImag, expected[k].m_dImag) << "line " << k;
    }
}

TEST(FftTransform, RejectsLengthsThatAreNotPowersOfTwoWithoutTouchingAnything)
{
    // Extra elements past n that must keep their values, so a write beyond the frame is caught.
    constexpr int kGuard = 16;
    const struct {
        int n;
        bool accepted;
    } cases[] = {{1, true}, {0, false}, {-1, false}, {-16384, false}, {3, false},
                 {6, false}, {12, false}, {100, false}, {8191, false}, {8193, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<CComplex> data;
        // std::max keeps the vector size from going negative for negative n.
        for (int i = 0; i < std::max(c.n, 0) + kGuard; ++i) {
            data.emplace_back(i + 0.5, -i - 0.25);
        }
        CFft fft;
        EXPECT_EQ(fft.Transform(data.data(), c.n), c.accepted);
        // Butterflies alone, called with the same lengths, must also touch nothing, including at n
        // = 1.
        fft.Butterflies(c.n, data.data());
        for (int i = 0; i < static_cast<int>(data.size()); ++i) {
            ASSERT_EQ(data[i].m_dReal, i + 0.5) << "index " << i;
            ASSERT_EQ(data[i].m_dImag, -i - 0.25) << "index " << i;
        }
    }
}

TEST(FftTransform, RejectsAMissingArray)
{
    CFft fft;
    // A null array is refused even with a valid length.
    EXPECT_FALSE(fft.Transform(nullptr, 8192));
}

// Lengths run from the smallest used here up to the longest frame.
INSTANTIATE_TEST_SUITE_P(Lengths, FftLength, testing::Values(16, 64, 8192, 16384));

}  // namespace
