// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/fft.h"

#include "dsp/fft_paths.h"
#include "dsp/twiddle_table.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZAWIRAK_FFT_AVX 1
#endif
#ifdef __SSE2__
#define ZAWIRAK_FFT_SSE2 1
#endif

// Why every speed-up below leaves every bit as it was.
//
// The transform's result is fixed by the rounded operations it performs and
// by their operands, not by when it performs them: each butterfly of a stage
// reads two values that the previous stage finished and writes them back, so
// the butterflies of one stage may run in any order, and a butterfly of the
// next stage may run as soon as the two it reads are final. Within one
// butterfly nothing is reordered: the product, the sum and the difference
// keep the operand order of CComplex, each product rounded on its own
// (-ffp-contract=off keeps the compiler from fusing).
//
// - Pairs of stages: stages a and 2a run together, one group of 2a values
//   after another. In a group, for each j < a/2 the stage-a butterflies
//   (j, j + a/2) and (j + a, j + 3a/2) come first, then the stage-2a
//   butterfly (j, j + a), which reads two values they wrote; the stage-2a
//   butterflies (j + a/2, j + 3a/2) follow in a second loop over the group,
//   when all its stage-a butterflies are done. Fewer loads and stores, and a
//   group stays in the cache for both stages.
// - Twiddles: each stage's twiddles are the values of its recurrence, which
//   starts from exactly (1, 0) and advances by one CComplex::Multiply with
//   the stage's step per j. That recurrence runs once per stage size, when
//   a transform first needs the size, with the same step and the same
//   products in the same order (twiddle_table.cpp); its values are kept and
//   read by every transform. A value's bits depend only on the products that
//   made it, not on when they were made, so the table holds exactly what a
//   transform running the recurrence itself would compute. The product
//   after a stage's last j, unused by the plain order, is kept too, as the
//   end of the table that the vector loads of the last pair read past.
// - Vectors: the butterflies at j and j + 1 (or of two groups) side by side,
//   in one 256-bit register where the processor has AVX, else in two
//   128-bit SSE2 registers (every x86-64 processor); the passes are written
//   once, in fft_vector_passes.inc. Each value's u x w is computed as
//   (u.re x w.re - u.im x w.im, u.im x w.re + u.re x w.im): u times the
//   twiddle's duplicated real part, u with its parts swapped times the
//   duplicated imaginary part, then the difference of the real parts and the
//   sum of the imaginary parts (AVX: one add-subtract; SSE2, which has none:
//   a full sum and a full difference, one half of each kept). These are the
//   same products (a product of two doubles does not depend on the order of
//   its factors) and the same differences and sums (nor does a sum) as
//   CComplex::Multiply; only one shuffle per product.
// - Bit reversal: the same exchanges in tiles of neighbouring values, each
//   pair once; a value is moved, never computed with.
// - Bit reversal with the first stages (vector transform): both sides of a
//   tile are copied and written back reversed, and each block of eight runs
//   its first two or three stages on the way, while it is in registers.
//   Every value lands where the exchanges put it, and the first stages read
//   exactly the values they would read after the whole reversal. Their
//   twiddles, (1, 0) and the first values of the size-4 and size-8 tables,
//   serve every block: every group of those stages uses the same values.

namespace {

// Index bits of a bit-reversal tile side: 8 neighbouring values.
constexpr int kTileBits = 3;

// Exchanges the two parts of x and y (the transform's swaps without the
// member temporary, which keeps the compiler from holding them in registers).
// On x86-64 both parts move as one 16-byte value (SSE2 is always there), so
// that the vector loads right after read whole stores.
inline void SwapValues(CComplex& x, CComplex& y)
{
#ifdef ZAWIRAK_FFT_SSE2
    const __m128d a = _mm_loadu_pd(&x.m_dReal);
    const __m128d b = _mm_loadu_pd(&y.m_dReal);
    _mm_storeu_pd(&x.m_dReal, b);
    _mm_storeu_pd(&y.m_dReal, a);
#else
    const double real = x.m_dReal;
    const double imag = x.m_dImag;
    x.m_dReal = y.m_dReal;
    x.m_dImag = y.m_dImag;
    y.m_dReal = real;
    y.m_dImag = imag;
#endif
}

// The kTileBits-bit reversals of 0 .. 7.
constexpr int kTileReversed[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The vector passes read neighbouring twiddles of a table as runs of doubles.
static_assert(sizeof(Twiddle) == 2 * sizeof(double), "a twiddle is its two parts and nothing else");
static_assert(kTileBits == 3, "kTileReversed holds 3-bit reversals");

bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

int Log2(int n)
{
    int bits = 0;
    while ((n >> (bits + 1)) > 0) {
        ++bits;
    }
    return bits;
}

// Pairs of stages with halves h and 2h, from h = first up to the last stage.
template <class StagePair>
void RunStagePairs(int n, CComplex* data, int first, StagePair stagePair)
{
    for (int h = first; h <= n / 4; h *= 4) {
        stagePair(n, data, h);
    }
}

// Runs every stage of an n-point transform: a lone first stage (size 2) when
// the number of stages is odd, then pairs of stages with halves h and 2h.
template <class FirstStage, class StagePair>
void RunStages(int n, CComplex* data, FirstStage firstStage, StagePair stagePair)
{
    int h = 1;
    if (Log2(n) % 2 == 1) {
        firstStage(n, data);
        h = 2;
    }
    RunStagePairs(n, data, h, stagePair);
}

// The bit reversal over bits >= 2 kTileBits index bits, by tiles. An index
// splits into high, middle and low parts of kTileBits, bits - 2 kTileBits
// and kTileBits bits; its reversal is (reversed low, reversed middle,
// reversed high). For each middle m and its reversal m', the tiles of
// indices (high, m, low) and (low', m', high') exchange places: runs of
// neighbouring values instead of scattered single ones. Every pair is still
// exchanged exactly once.
void PermuteTiles(int bits, CComplex* data)
{
    const int middleBits = bits - 2 * kTileBits;
    const int highShift = middleBits + kTileBits;
    const int tile = 1 << kTileBits;
    for (int m = 0; m < (1 << middleBits); ++m) {
        const int mirrored = CFft::ReverseBits(m, middleBits);
        if (mirrored < m) {
            continue;  // exchanged from the other side
        }
        for (int high = 0; high < tile; ++high) {
            const int to = kTileReversed[high] | (mirrored << kTileBits);
            for (int low = 0; low < tile; ++low) {
                const int i = (high << highShift) | (m << kTileBits) | low;
                const int r = (kTileReversed[low] << highShift) | to;
                if (m != mirrored || i < r) {
                    SwapValues(data[i], data[r]);
                }
            }
        }
    }
}

// One butterfly exactly as written: t = A + B and u = A - B with A = t and
// B = u x w.
inline void Butterfly(CComplex& t, CComplex& u, const CComplex& w)
{
    const CComplex copy = t;
    const CComplex product = u.Multiply(w);
    t = copy.Add(product);
    u = copy.Subtract(product);
}

void FirstStagePortable(int n, CComplex* data)
{
    const CComplex one(1.0, 0.0);
    for (int s = 0; s < n; s += 2) {
        Butterfly(data[s], data[s + 1], one);
    }
}

// Stages 2h and 4h over groups of 4h values, one group after another.
void StagePairPortable(int n, CComplex* data, int h)
{
    const Twiddle* w1 = StageTwiddles(2 * h);
    const Twiddle* w2 = StageTwiddles(4 * h);
    for (int g = 0; g < n; g += 4 * h) {
        CComplex* x = data + g;
        for (int j = 0; j < h; ++j) {
            Butterfly(x[j], x[j + h], ValueOf(w1[j]));
            Butterfly(x[j + 2 * h], x[j + 3 * h], ValueOf(w1[j]));
            Butterfly(x[j], x[j + 2 * h], ValueOf(w2[j]));
        }
        for (int j = h; j < 2 * h; ++j) {  // the rest of stage 4h
            Butterfly(x[j], x[j + 2 * h], ValueOf(w2[j]));
        }
    }
}

#ifdef ZAWIRAK_FFT_AVX

// AVX: one 256-bit register holds both values.
namespace avx {

#define ZAWIRAK_VECTOR __attribute__((target("avx")))

using Vec = __m256d;

// Two complex values, one per 128-bit lane, each as (real, imaginary).
ZAWIRAK_VECTOR inline Vec Load2(const CComplex* low, const CComplex* high)
{
    const __m128d a = _mm_loadu_pd(&low->m_dReal);
    const __m128d b = _mm_loadu_pd(&high->m_dReal);
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(a), b, 1);
}

ZAWIRAK_VECTOR inline void Store2(CComplex* low, CComplex* high, Vec value)
{
    _mm_storeu_pd(&low->m_dReal, _mm256_castpd256_pd128(value));
    _mm_storeu_pd(&high->m_dReal, _mm256_extractf128_pd(value, 1));
}

// A twiddle per lane as (re, re) and as (im, im).
struct Twiddle2 {
    Vec m_Real;
    Vec m_Imag;
};

ZAWIRAK_VECTOR inline Twiddle2 MakeTwiddle2(const Twiddle& low, const Twiddle& high)
{
    return {_mm256_set_pd(high.m_dReal, high.m_dReal, low.m_dReal, low.m_dReal),
            _mm256_set_pd(high.m_dImag, high.m_dImag, low.m_dImag, low.m_dImag)};
}

// The twiddles w[0] and w[1] of a table, straight from memory: four doubles
// from w[0]'s real part, each lane's first doubled, and the same from w[0]'s
// imaginary part (which reads w[2]'s real part and drops it).
ZAWIRAK_VECTOR inline Twiddle2 LoadTwiddle2(const Twiddle* w)
{
    return {_mm256_movedup_pd(_mm256_loadu_pd(&w->m_dReal)), _mm256_movedup_pd(_mm256_loadu_pd(&w->m_dImag))};
}

// Per lane u x w: (u.re x w.re - u.im x w.im, u.im x w.re + u.re x w.im),
// one multiply by the twiddle's real part, one of the swapped value by its
// imaginary part and one add-subtract.
ZAWIRAK_VECTOR inline Vec Product2(Vec u, const Twiddle2& w)
{
    const Vec swapped = _mm256_permute_pd(u, 0b0101);  // (u.im, u.re)
    return _mm256_addsub_pd(_mm256_mul_pd(u, w.m_Real), _mm256_mul_pd(swapped, w.m_Imag));
}

// Per lane t = B + A and u = A - B, with A = t and B = u x w.
ZAWIRAK_VECTOR inline void Butterfly2(Vec& t, Vec& u, const Twiddle2& w)
{
    const Vec product = Product2(u, w);
    u = _mm256_sub_pd(t, product);
    t = _mm256_add_pd(product, t);
}

// Two values of a tile copy, one per 128-bit lane.
ZAWIRAK_VECTOR inline Vec LoadPair(const double* low, const double* high)
{
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(low)), _mm_loadu_pd(high), 1);
}

#include "dsp/fft_vector_passes.inc"

#undef ZAWIRAK_VECTOR

}  // namespace avx

#endif  // ZAWIRAK_FFT_AVX

#ifdef ZAWIRAK_FFT_SSE2

// SSE2 (every x86-64 processor): one 128-bit register per value.
namespace sse2 {

#define ZAWIRAK_VECTOR

struct Vec {
    __m128d m_Low;
    __m128d m_High;
};

inline Vec Load2(const CComplex* low, const CComplex* high)
{
    return {_mm_loadu_pd(&low->m_dReal), _mm_loadu_pd(&high->m_dReal)};
}

inline void Store2(CComplex* low, CComplex* high, Vec value)
{
    _mm_storeu_pd(&low->m_dReal, value.m_Low);
    _mm_storeu_pd(&high->m_dReal, value.m_High);
}

inline Vec LoadPair(const double* low, const double* high)
{
    return {_mm_loadu_pd(low), _mm_loadu_pd(high)};
}

// Each twiddle as (re, re) and as (im, im).
struct Twiddle2 {
    __m128d m_LowReal;
    __m128d m_LowImag;
    __m128d m_HighReal;
    __m128d m_HighImag;
};

inline Twiddle2 MakeTwiddle2(const Twiddle& low, const Twiddle& high)
{
    return {_mm_set1_pd(low.m_dReal), _mm_set1_pd(low.m_dImag), _mm_set1_pd(high.m_dReal),
            _mm_set1_pd(high.m_dImag)};
}

// The twiddles w[0] and w[1] of a table.
inline Twiddle2 LoadTwiddle2(const Twiddle* w)
{
    return MakeTwiddle2(w[0], w[1]);
}

// u x w: (u.re x w.re - u.im x w.im, u.im x w.re + u.re x w.im). SSE2 has no
// add-subtract: the difference (kept from the low half) and the sum (kept
// from the high half) are each computed in full and then put together.
inline __m128d Product(__m128d u, __m128d real, __m128d imag)
{
    const __m128d plain = _mm_mul_pd(u, real);
    const __m128d swapped = _mm_mul_pd(_mm_shuffle_pd(u, u, 0b01), imag);
    return _mm_move_sd(_mm_add_pd(plain, swapped), _mm_sub_pd(plain, swapped));
}

// t = B + A and u = A - B, with A = t and B = u x w, for both values.
inline void Butterfly2(Vec& t, Vec& u, const Twiddle2& w)
{
    const __m128d low = Product(u.m_Low, w.m_LowReal, w.m_LowImag);
    const __m128d high = Product(u.m_High, w.m_HighReal, w.m_HighImag);
    u = {_mm_sub_pd(t.m_Low, low), _mm_sub_pd(t.m_High, high)};
    t = {_mm_add_pd(low, t.m_Low), _mm_add_pd(high, t.m_High)};
}

#include "dsp/fft_vector_passes.inc"

#undef ZAWIRAK_VECTOR

}  // namespace sse2

#endif  // ZAWIRAK_FFT_SSE2

}  // namespace

void ButterfliesPortable(int n, CComplex* data)
{
    RunStages(n, data, FirstStagePortable, StagePairPortable);
}

bool HasVectorButterflies()
{
#ifdef ZAWIRAK_FFT_AVX
    return __builtin_cpu_supports("avx");
#else
    return false;
#endif
}

bool ButterfliesVector(int n, CComplex* data)
{
#ifdef ZAWIRAK_FFT_AVX
    if (HasVectorButterflies() && IsPowerOfTwo(n)) {
        avx::Butterflies(n, data);
        return true;
    }
#endif
    (void)n;
    (void)data;
    return false;
}

bool TransformVector(int n, CComplex* data)
{
#ifdef ZAWIRAK_FFT_AVX
    if (HasVectorButterflies() && IsPowerOfTwo(n)) {
        avx::Transform(n, data);
        return true;
    }
#endif
    (void)n;
    (void)data;
    return false;
}

bool HasSse2Butterflies()
{
#ifdef ZAWIRAK_FFT_SSE2
    return true;
#else
    return false;
#endif
}

bool ButterfliesSse2(int n, CComplex* data)
{
#ifdef ZAWIRAK_FFT_SSE2
    if (IsPowerOfTwo(n)) {
        sse2::Butterflies(n, data);
        return true;
    }
#endif
    (void)n;
    (void)data;
    return false;
}

bool TransformSse2(int n, CComplex* data)
{
#ifdef ZAWIRAK_FFT_SSE2
    if (IsPowerOfTwo(n)) {
        sse2::Transform(n, data);
        return true;
    }
#endif
    (void)n;
    (void)data;
    return false;
}

CFft::CFft() : m_Temp(0.0, 0.0) {}

bool CFft::Transform(CComplex* data, int n)
{
    if (data == nullptr || !IsPowerOfTwo(n)) {
        return false;
    }
    if (!TransformVector(n, data) && !TransformSse2(n, data)) {
        BitReversePermute(n, data);
        Butterflies(n, data);
    }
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
    if (bits < 2 * kTileBits) {
        for (int i = 0; i < (1 << bits); ++i) {
            const int r = ReverseBits(i, bits);
            if (i <= r) {
                Swap(data[i], data[r]);
            }
        }
        return;
    }
    PermuteTiles(bits, data);
}

void CFft::Butterflies(int n, CComplex* data)
{
    if (!IsPowerOfTwo(n)) {
        return;
    }
    if (!ButterfliesVector(n, data) && !ButterfliesSse2(n, data)) {
        ButterfliesPortable(n, data);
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
