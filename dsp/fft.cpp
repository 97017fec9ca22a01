#include "dsp/fft.h"

namespace {

// The angle of one full turn, rounded by hand: the transform's lines are
// e^(-i * 6.2831853 * k * t / n), not exactly e^(-2 pi i k t / n).
constexpr double kFullTurn = -6.2831853;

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

    for (int i = 0; i < n; ++i) {
        const int r = ReverseBits(i, bits);
        if (i <= r) {
            Swap(data[i], data[r]);
        }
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
        CComplex twiddle;
        twiddle.Set(1.0, 0.0);

        for (int j = 0; j < half; ++j) {
            for (int start = 0; start < n; start += size) {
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
