// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp/complex.h"

// In-place, unscaled, forward radix-2 decimation-in-time transform: a
// bit-reversal reordering followed by butterfly stages of doubling size.
// After Transform, index k of the array holds spectral line k.
//
// The object keeps no length and no twiddle table; its only state is the
// temporary that Swap exchanges through, so one object must not run two
// transforms at once. The twiddles come from tables kept for the whole
// process, one per stage size (dsp/twiddle_table.h).
class CFft {
public:
    CFft();
    virtual ~CFft() = default;

    // Transforms the first n elements of data in place and touches nothing
    // else. Returns false, leaving the array exactly as it was, when n is not
    // a power of two (that includes 0 and every negative n) or data is null.
    // n == 1 is the identity and returns true.
    bool Transform(CComplex* data, int n);

    // Reorders data[0..n-1] by reversing the lowest floor(log2 n) bits of each
    // index; elements whose index has more bits stay where they are.
    // Nothing happens for n <= 1.
    void BitReversePermute(int n, CComplex* data);

    // All butterfly stages over data[0..n-1]. Does nothing unless n is a
    // power of two.
    void Butterflies(int n, CComplex* data);

    // index reversed over its lowest bits bits, found by subtracting the bits
    // from the highest down. 0 when bits <= 0, when bits > 31, and when index
    // does not fit in bits bits (negative indices included).
    static int ReverseBits(int index, int bits);

    // Exchanges x and y through m_Temp.
    void Swap(CComplex& x, CComplex& y);

private:
    CComplex m_Temp;
};
