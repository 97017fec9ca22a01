// SPDX-License-Identifier: GPL-3.0-or-later
// CFft::Transform on arbitrary lengths and values.
//
// Input, little-endian: u8 length mode, i32 length, u8 flags, then the
// values. Length mode below 128: the length is 2 to the power of (mode % 16),
// and the i32 is ignored; otherwise the length is the i32 as it is, valid or
// not. Flags: bit 0 data null, bit 1 values as raw doubles (8 bytes each,
// anything, NaN and infinities included) instead of pairs of i16 / 256.
// Values are taken from the rest of the input over and over.
//
// A length that is not a power of two (0 and negatives included) or null
// data: false, and not a byte of the array read or written. A power of two:
// true, nothing outside the n values touched, and for ordinary values the
// discrete Fourier transform within a bound on the rounding, compared in
// full up to 256 points and at a few lines beyond.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dsp/complex.h"
#include "dsp/fft.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "no_access_region.h"

namespace {

// Longer lengths are valid too but too slow to fuzz.
constexpr int kLongestLength = 1 << 15;
constexpr int kLongestFullCheck = 256;
constexpr double kTwoPi = 6.283185307179586476925;

bool IsPowerOfTwo(long long n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// An exact transform for comparison: X[k] = sum of x[t] e^(-2 pi i k t / n)
// with the root of unity taken from a table of the n exact roots.
class CReferenceDft {
public:
    explicit CReferenceDft(int n) : m_nLength(n), m_Roots(static_cast<std::size_t>(n))
    {
        for (int m = 0; m < n; ++m) {
            const double angle = -kTwoPi * m / n;
            m_Roots[static_cast<std::size_t>(m)].Set(std::cos(angle), std::sin(angle));
        }
    }

    CComplex Line(const std::vector<CComplex>& x, int k) const
    {
        double real = 0.0;
        double imag = 0.0;
        for (int t = 0; t < m_nLength; ++t) {
            const long long m = static_cast<long long>(k) * t % m_nLength;
            const CComplex& w = m_Roots[static_cast<std::size_t>(m)];
            const CComplex& v = x[static_cast<std::size_t>(t)];
            real += v.m_dReal * w.m_dReal - v.m_dImag * w.m_dImag;
            imag += v.m_dReal * w.m_dImag + v.m_dImag * w.m_dReal;
        }
        return CComplex(real, imag);
    }

private:
    int m_nLength;
    std::vector<CComplex> m_Roots;
};

void FuzzInvalid(int n, bool dataNull)
{
    // Nothing of the array may be touched, whatever the length claims.
    std::vector<CComplex> data(4);
    const CNoAccessRegion noData(data.data(), data.size() * sizeof(CComplex));
    CFft fft;
    FUZZ_CHECK(!fft.Transform(dataNull ? nullptr : data.data(), n));
}

void FuzzValid(int n, bool raw, const std::uint8_t* values, std::size_t size)
{
    const auto byteAt = [&](std::size_t i) -> std::uint8_t { return size == 0 ? 0 : values[i % size]; };
    std::vector<CComplex> data(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < data.size(); ++k) {
        if (raw) {
            std::uint8_t bytes[16];
            for (std::size_t i = 0; i < sizeof bytes; ++i) {
                bytes[i] = byteAt(16 * k + i);
            }
            double real;
            double imag;
            std::memcpy(&real, bytes, sizeof real);
            std::memcpy(&imag, bytes + 8, sizeof imag);
            data[k].Set(real, imag);
        } else {
            const auto i16 = [&](std::size_t i) {
                return static_cast<std::int16_t>(byteAt(i) | (byteAt(i + 1) << 8));
            };
            data[k].Set(i16(4 * k) / 256.0, i16(4 * k + 2) / 256.0);
        }
    }
    const std::vector<CComplex> input = data;

    CFft fft;
    FUZZ_CHECK(fft.Transform(data.data(), n));
    if (raw) {
        return;
    }
    if (n == 1) {
        FUZZ_CHECK(data[0].m_dReal == input[0].m_dReal && data[0].m_dImag == input[0].m_dImag);
        return;
    }

    // Each twiddle of a stage of size a turns by 6.2831853 / a instead of
    // 2 pi / a, about 5e-9 rad off at most; over at most 15 stages every
    // path through the butterflies is less than 1e-7 rad off, so no line
    // can be further than that times the sum of the magnitudes.
    double total = 0.0;
    for (const CComplex& v : input) {
        total += std::sqrt(v.SquaredMagnitude());
    }
    const double bound = 1e-6 * total + 1e-9;
    const CReferenceDft reference(n);
    const auto check = [&](int k) {
        const CComplex expected = reference.Line(input, k);
        const CComplex error = expected.Subtract(data[static_cast<std::size_t>(k)]);
        FUZZ_CHECK(std::sqrt(error.SquaredMagnitude()) <= bound);
    };
    if (n <= kLongestFullCheck) {
        for (int k = 0; k < n; ++k) {
            check(k);
        }
        return;
    }
    const int lines[] = {0, 1, n / 2 - 1, n / 2, n - 1, static_cast<int>(byteAt(0) | (byteAt(1) << 8)) % n};
    for (int k : lines) {
        check(k);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input(data, size);
    const std::uint8_t mode = input.TakeByte();
    const std::int32_t raw = input.Take<std::int32_t>();
    const int n = mode < 128 ? 1 << (mode % 16) : raw;
    const std::uint8_t flags = input.TakeByte();
    const bool dataNull = (flags & 1) != 0;
    std::size_t restSize = 0;
    const std::uint8_t* rest = input.TakeBytes(input.Remaining(), restSize);

    if (dataNull || !IsPowerOfTwo(n)) {
        FuzzInvalid(n, dataNull);
        return 0;
    }
    if (n > kLongestLength) {
        return 0;
    }
    FuzzValid(n, (flags & 2) != 0, rest, restSize);
    return 0;
}
