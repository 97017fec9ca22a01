#include "dsp/fft.h"

namespace {

// The angle of one full turn, rounded by hand (not 2 pi). Each stage's
// twiddle step turns by this divided by the stage size.
constexpr double kFullTurn = -6.2831853;

// Neighbouring blocks of a stage that the butterflies visit together.
constexpr int kBlocksPerPass = 4;

bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

CFft::CFft() : m_Temp(0.0, 0.0) {}

bool CFft::Transform(CComplex* data, int n)
{
    if (data == nullptr || !IsPowerOfTwo(n)) {
        return false;
    }
    BitReversePermute(n, data);
    Butterflies(n, data);
    return true;
}

void CFft::BitReversePermute(int n, CComplex* data)
{
    int a = 1;
    while ((n >> a) > 0) {
        ++a;
    }
    const int bits = a - 1;
    if (n <= 0) {
        return;
    }

    // Indices from 2^bits up (only for lengths that are not powers of two)
    // reverse to 0 and so are never swapped from below; they stay put.
    const int count = 1 << bits;
    // r is ReverseBits(i, bits) throughout, kept up to date by a reversed
    // increment rather than found again bit by bit for every index.
    int r = 0;
    for (int i = 0; i < count; ++i) {
        if (i <= r) {
            Swap(data[i], data[r]);
        }
        int bit = count >> 1;
        while ((r & bit) != 0) {
            r ^= bit;
            bit >>= 1;
        }
        r |= bit;
    }
}

void CFft::Butterflies(int n, CComplex* data)
{
    if (!IsPowerOfTwo(n)) {
        return;
    }
    for (int size = 2; size <= n; size *= 2) {
        const int half = size / 2;
        const CComplex step = CComplex(0.0, kFullTurn / static_cast<double>(size)).Exp();

        // The butterflies of one stage are independent of one another, so
        // they may run in any order. A few neighbouring blocks share one
        // pass over j: memory is walked nearly in order, and each twiddle
        // serves several butterflies. Every block still meets the twiddles
        // of the recurrence from (1, 0) exactly as a pass over all blocks
        // per j would give them.
        const int blocksPerPass = n / size < kBlocksPerPass ? n / size : kBlocksPerPass;
        const int span = size * blocksPerPass;
        for (int group = 0; group < n; group += span) {
            CComplex twiddle;
            twiddle.Set(1.0, 0.0);
            for (int j = 0; j < half; ++j) {
                for (int start = group; start < group + span; start += size) {
                    CComplex& t = data[start + j];
                    CComplex& u = data[start + j + half];
                    const CComplex copy = t;
                    const CComplex product = u.Multiply(twiddle);
                    t = copy.Add(product);
                    u = copy.Subtract(product);
                }
                // Advanced after every j, the last one included.
                twiddle = twiddle.Multiply(step);
            }
        }

        if (size > n / 2) {
            break;  // the last stage; doubling size again could overflow
        }
    }
}

int CFft::ReverseBits(int index, int bits)
{
    int reversed = 0;
    if (bits <= 0 || bits > 31) {
        return 0;
    }
    for (int k = bits - 1; k >= 0; --k) {
        const int j = bits - 1 - k;
        if ((index >> k) == 1) {
            reversed += 1 << j;
            index -= 1 << k;
        }
    }
    return reversed;
}

void CFft::Swap(CComplex& x, CComplex& y)
{
    m_Temp = x;
    x = y;
    y = m_Temp;
}
