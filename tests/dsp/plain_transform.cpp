// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/dsp/plain_transform.h"

#include <cmath>
#include <utility>

#include "dsp/fft.h"

namespace {

// The transform's own hand-rounded turn.
constexpr double kTurn = 6.2831853;

} // namespace

void PlainTransform(std::vector<CComplex>& data)
{
    const int n = static_cast<int>(data.size());
    // Exact only for the power of two the header requires: 16384 values give 14 bits.
    const int bits = static_cast<int>(std::log2(n));
    for (int i = 0; i < n; ++i) {
        const int r = CFft::ReverseBits(i, bits);
        // Swaps each pair once. Without the test, every pair would swap back on its partner's
        // turn.
        if (i <= r) {
            std::swap(data[i].m_dReal, data[r].m_dReal);
            std::swap(data[i].m_dImag, data[r].m_dImag);
        }
    }
    for (int size = 2; size <= n; size *= 2) {
        // The twiddle for j is step multiplied j times, so the rounding gathered along that chain
        // of products is part of the result to be matched.
        const CComplex step = CComplex(0.0, -kTurn / size).Exp();
        CComplex twiddle(1.0, 0.0);
        for (int j = 0; j < size / 2; ++j) {
            for (int start = 0; start < n; start += size) {
                // Copied first because data[start + j] is overwritten before its old value feeds
                // the difference.
                const CComplex copy = data[start + j];
                const CComplex product = data[start + j + size / 2].Multiply(twiddle);
                data[start + j] = copy.Add(product);
                data[start + j + size / 2] = copy.Subtract(product);
            }
            twiddle = twiddle.Multiply(step);
        }
    }
}
