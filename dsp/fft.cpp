#include "dsp/fft.h"

#include "dsp/fft_paths.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZAWIRAK_FFT_AVX 1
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
// - Pairs of stages: stages a and 2a run in one sweep over groups of four
//   values (j, j + a/2, j + a, j + 3a/2). The stage-a butterflies at j come
//   first, then the stage-2a butterfly at j; the stage-2a butterfly at
//   j + a/2 follows in a second loop, because its twiddle comes a/2 steps
//   later in that stage's recurrence. Fewer loads and stores, and the two
//   stages' twiddle recurrences advance side by side.
// - Twiddles: every stage still starts from exactly (1, 0) and advances by
//   one CComplex::Multiply with its step per j; each value serves all the
//   groups of its stage. Only the moment a product is made changes: in
//   chunks ahead of their use, the next chunk while the first group works
//   with the current one, and in the last two stages right where they are
//   used, so that the processor overlaps each recurrence's waits with
//   butterflies. The product after a stage's last j is unused wherever it is
//   made, as in the plain order.
// - Vectors (AVX, where the processor has it): one 256-bit register holds two
//   complex values, the butterflies at j and j + 1 (or of two groups). Each
//   lane computes u x w as (u.re x w.re - u.im x w.im, u.im x w.re +
//   u.re x w.im): u times the twiddle's duplicated real part, u with its
//   parts swapped times the duplicated imaginary part, one add-subtract.
//   These are the same products (a product of two doubles does not depend on
//   the order of its factors) and the same differences and sums (nor does a
//   sum) as CComplex::Multiply; only one shuffle per product.
// - Bit reversal: the same exchanges in tiles of neighbouring values, each
//   pair once; a value is moved, never computed with.
// - Bit reversal with the first stages (vector transform): both sides of a
//   tile are copied and written back reversed, and each block of eight runs
//   its first two or three stages on the way, while it is in registers.
//   Every value lands where the exchanges put it, and the first stages read
//   exactly the values they would read after the whole reversal. Their
//   twiddles, (1, 0) and the first products of the size-4 and size-8
//   recurrences, are made once: every group's recurrence starts from the
//   same (1, 0) with the same step, so every group gets the same values.

namespace {

// The angle of one full turn, rounded by hand (not 2 pi). Each stage's
// twiddle step turns by this divided by the stage size.
constexpr double kFullTurn = -6.2831853;

// Index bits of a bit-reversal tile side: 8 neighbouring values.
constexpr int kTileBits = 3;

// Exchanges the two parts of x and y (the transform's swaps without the
// member temporary, which keeps the compiler from holding them in registers).
// On x86-64 both parts move as one 16-byte value (SSE2 is always there), so
// that the vector loads right after read whole stores.
inline void SwapValues(CComplex& x, CComplex& y)
{
#ifdef ZAWIRAK_FFT_AVX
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

CComplex StepOf(int size)
{
    return CComplex(0.0, kFullTurn / static_cast<double>(size)).Exp();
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

// Stages 2h and 4h over groups of 4h values.
void StagePairPortable(int n, CComplex* data, int h)
{
    const CComplex step1 = StepOf(2 * h);
    const CComplex step2 = StepOf(4 * h);
    CComplex w1(1.0, 0.0);
    CComplex w2(1.0, 0.0);
    for (int j = 0; j < h; ++j) {
        for (int g = j; g < n; g += 4 * h) {
            CComplex* x = data + g;
            Butterfly(x[0], x[h], w1);
            Butterfly(x[2 * h], x[3 * h], w1);
            Butterfly(x[0], x[2 * h], w2);
        }
        w1 = w1.Multiply(step1);
        w2 = w2.Multiply(step2);
    }
    for (int j = 0; j < h; ++j) {  // w2 continues from its h-th value
        for (int g = j; g < n; g += 4 * h) {
            Butterfly(data[g + h], data[g + 3 * h], w2);
        }
        w2 = w2.Multiply(step2);
    }
}

#ifdef ZAWIRAK_FFT_AVX

#define ZAWIRAK_AVX __attribute__((target("avx")))

// Two complex values, one per 128-bit lane, each as (real, imaginary).
ZAWIRAK_AVX inline __m256d Load2(const CComplex* low, const CComplex* high)
{
    const __m128d a = _mm_loadu_pd(&low->m_dReal);
    const __m128d b = _mm_loadu_pd(&high->m_dReal);
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(a), b, 1);
}

ZAWIRAK_AVX inline void Store2(CComplex* low, CComplex* high, __m256d value)
{
    _mm_storeu_pd(&low->m_dReal, _mm256_castpd256_pd128(value));
    _mm_storeu_pd(&high->m_dReal, _mm256_extractf128_pd(value, 1));
}

// A twiddle per lane as (re, re) and as (im, im).
struct Twiddle2 {
    __m256d m_Real;
    __m256d m_Imag;
};

ZAWIRAK_AVX inline Twiddle2 MakeTwiddle2(const CComplex& low, const CComplex& high)
{
    return {_mm256_set_pd(high.m_dReal, high.m_dReal, low.m_dReal, low.m_dReal),
            _mm256_set_pd(high.m_dImag, high.m_dImag, low.m_dImag, low.m_dImag)};
}

// Per lane u x w: (u.re x w.re - u.im x w.im, u.im x w.re + u.re x w.im),
// one multiply by the twiddle's real part, one of the swapped value by its
// imaginary part and one add-subtract.
ZAWIRAK_AVX inline __m256d Product2(__m256d u, const Twiddle2& w)
{
    const __m256d swapped = _mm256_permute_pd(u, 0b0101);  // (u.im, u.re)
    return _mm256_addsub_pd(_mm256_mul_pd(u, w.m_Real), _mm256_mul_pd(swapped, w.m_Imag));
}

// Per lane t = B + A and u = A - B, with A = t and B = u x w.
ZAWIRAK_AVX inline void Butterfly2(__m256d& t, __m256d& u, const Twiddle2& w)
{
    const __m256d product = Product2(u, w);
    u = _mm256_sub_pd(t, product);
    t = _mm256_add_pd(product, t);
}

// Size 2: the pairs (s, s + 1) and (s + 2, s + 3) side by side.
ZAWIRAK_AVX void FirstStageVector(int n, CComplex* data)
{
    const CComplex one(1.0, 0.0);
    const Twiddle2 w = MakeTwiddle2(one, one);
    for (int s = 0; s < n; s += 4) {
        __m256d t = Load2(data + s, data + s + 2);
        __m256d u = Load2(data + s + 1, data + s + 3);
        Butterfly2(t, u, w);
        Store2(data + s, data + s + 2, t);
        Store2(data + s + 1, data + s + 3, u);
    }
}

// Sizes 2 and 4 (h = 1): two neighbouring groups of four side by side. The
// only twiddles are (1, 0) and, for the second butterfly of size 4, (1, 0)
// times that stage's step.
ZAWIRAK_AVX void FirstPairVector(int n, CComplex* data)
{
    const CComplex one(1.0, 0.0);
    const CComplex second = one.Multiply(StepOf(4));
    const Twiddle2 w0 = MakeTwiddle2(one, one);
    const Twiddle2 w1 = MakeTwiddle2(second, second);
    for (int g = 0; g < n; g += 8) {
        CComplex* x = data + g;
        __m256d x0 = Load2(x, x + 4);
        __m256d x1 = Load2(x + 1, x + 5);
        __m256d x2 = Load2(x + 2, x + 6);
        __m256d x3 = Load2(x + 3, x + 7);
        Butterfly2(x0, x1, w0);
        Butterfly2(x2, x3, w0);
        Butterfly2(x0, x2, w0);
        Butterfly2(x1, x3, w1);
        Store2(x, x + 4, x0);
        Store2(x + 1, x + 5, x1);
        Store2(x + 2, x + 6, x2);
        Store2(x + 3, x + 7, x3);
    }
}

// The vector twiddles of the first three stages, the same for every block:
// (1, 0) and, from the same recurrences, (1, 0) x step4 for size 4 and
// (1, 0) x step8, then twice more x step8, for size 8.
struct BlockTwiddles {
    Twiddle2 m_One;
    Twiddle2 m_Four1;
    Twiddle2 m_Eight1;
    Twiddle2 m_Eight2;
    Twiddle2 m_Eight3;
};

ZAWIRAK_AVX BlockTwiddles MakeBlockTwiddles()
{
    const CComplex one(1.0, 0.0);
    const CComplex four1 = one.Multiply(StepOf(4));
    const CComplex step8 = StepOf(8);
    const CComplex eight1 = one.Multiply(step8);
    const CComplex eight2 = eight1.Multiply(step8);
    const CComplex eight3 = eight2.Multiply(step8);
    return {MakeTwiddle2(one, one), MakeTwiddle2(four1, four1), MakeTwiddle2(eight1, eight1),
            MakeTwiddle2(eight2, eight2), MakeTwiddle2(eight3, eight3)};
}

// (The loops over the eight values of a block are unrolled so that the
// values stay in registers.)

// One side of a tile, copied: row k, column c holds the value at index
// (k, m, c) as (real, imaginary).
using TileCopy = double[8][8][2];

// Two values of a tile copy, one per 128-bit lane.
ZAWIRAK_AVX inline __m256d LoadPair(const double* low, const double* high)
{
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(low)), _mm_loadu_pd(high), 1);
}

// The reversed value for column c of row k of a tile: row c', column k' of
// the copy of the opposite tile.
inline const double* Reversed(const TileCopy& from, int k, int c)
{
    return from[kTileReversed[c]][kTileReversed[k]];
}

// Rows k and k + 1 of a tile (blocks of eight at p and q) receive their
// reversed values and go through sizes 2, 4 and 8, side by side.
ZAWIRAK_AVX inline void BlockStages3(const TileCopy& from, int k, CComplex* p, CComplex* q,
                                     const BlockTwiddles& w)
{
    __m256d x[8];
    #pragma GCC unroll 8
    for (int c = 0; c < 8; ++c) {
        x[c] = LoadPair(Reversed(from, k, c), Reversed(from, k + 1, c));
    }
    #pragma GCC unroll 8
    for (int c = 0; c < 8; c += 2) {
        Butterfly2(x[c], x[c + 1], w.m_One);
    }
    #pragma GCC unroll 8
    for (int c = 0; c < 8; c += 4) {
        Butterfly2(x[c], x[c + 2], w.m_One);
        Butterfly2(x[c + 1], x[c + 3], w.m_Four1);
    }
    Butterfly2(x[0], x[4], w.m_One);
    Butterfly2(x[1], x[5], w.m_Eight1);
    Butterfly2(x[2], x[6], w.m_Eight2);
    Butterfly2(x[3], x[7], w.m_Eight3);
    #pragma GCC unroll 8
    for (int c = 0; c < 8; ++c) {
        Store2(p + c, q + c, x[c]);
    }
}

// Row k of a tile (the block of eight at p) receives its reversed values;
// its two groups of four go through sizes 2 and 4 side by side.
ZAWIRAK_AVX inline void BlockStages2(const TileCopy& from, int k, CComplex* p, const BlockTwiddles& w)
{
    __m256d x[4];
    #pragma GCC unroll 8
    for (int c = 0; c < 4; ++c) {
        x[c] = LoadPair(Reversed(from, k, c), Reversed(from, k, c + 4));
    }
    Butterfly2(x[0], x[1], w.m_One);
    Butterfly2(x[2], x[3], w.m_One);
    Butterfly2(x[0], x[2], w.m_One);
    Butterfly2(x[1], x[3], w.m_Four1);
    #pragma GCC unroll 8
    for (int c = 0; c < 4; ++c) {
        Store2(p + c, p + c + 4, x[c]);
    }
}

// The eight rows of one tile side (row k at rows + (k << shift)) copied.
ZAWIRAK_AVX inline void CopyTile(const CComplex* rows, int shift, TileCopy& copy)
{
    #pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) {
        const CComplex* row = rows + (k << shift);
        #pragma GCC unroll 8
        for (int c = 0; c < 8; ++c) {
            _mm_storeu_pd(copy[k][c], _mm_loadu_pd(&row[c].m_dReal));
        }
    }
}

// The eight rows of one tile side receive their reversed values from the
// copy of the opposite side and go through the first two or three stages.
ZAWIRAK_AVX inline void FillTile(const TileCopy& from, CComplex* rows, int shift, int stages,
                                 const BlockTwiddles& w)
{
    #pragma GCC unroll 8
    for (int k = 0; k < 8; k += 2) {
        CComplex* p = rows + (k << shift);
        CComplex* q = rows + ((k + 1) << shift);
        if (stages == 3) {
            BlockStages3(from, k, p, q, w);
        } else {
            BlockStages2(from, k, p, w);
            BlockStages2(from, k + 1, q, w);
        }
    }
}

// PermuteTiles with the first two or three stages: both sides of a tile
// are copied first and then written back reversed straight from the copies,
// each block of eight through its first stages on the way. Writing from
// copies puts every value where the exchanges put it (when m = m' the tile
// is its own opposite, and its copy serves both roles), and the stages see
// exactly the values they would have read after the whole reversal.
ZAWIRAK_AVX void PermuteTilesWithStages(int bits, CComplex* data, int stages)
{
    const BlockTwiddles w = MakeBlockTwiddles();
    const int middleBits = bits - 2 * kTileBits;
    const int highShift = middleBits + kTileBits;
    TileCopy own;
    TileCopy opposite;
    for (int m = 0; m < (1 << middleBits); ++m) {
        const int mirrored = CFft::ReverseBits(m, middleBits);
        if (mirrored < m) {
            continue;  // done from the other side
        }
        CComplex* rows = data + (m << kTileBits);
        CComplex* mirroredRows = data + (mirrored << kTileBits);
        CopyTile(rows, highShift, own);
        if (m == mirrored) {
            FillTile(own, rows, highShift, stages, w);
        } else {
            CopyTile(mirroredRows, highShift, opposite);
            FillTile(opposite, rows, highShift, stages, w);
            FillTile(own, mirroredRows, highShift, stages, w);
        }
    }
}

// Twiddle pairs of one recurrence for j, j + 1, ... taken in chunks, so that
// each group's rows are then walked in order while the chunk serves them all.
constexpr int kChunk = 64;

// The pair (w, w x step); w advances to w x step^2.
ZAWIRAK_AVX inline Twiddle2 NextTwiddles(CComplex& w, const CComplex& step)
{
    const CComplex next = w.Multiply(step);
    const Twiddle2 pair = MakeTwiddle2(w, next);
    w = next.Multiply(step);
    return pair;
}

// Fills pairs[0 .. count/2) with (w, w x step), (w x step^2, w x step^3), ...
// and leaves w at the value after the last one written.
ZAWIRAK_AVX inline void FillTwiddles(Twiddle2* pairs, int count, CComplex& w, const CComplex& step)
{
    for (int k = 0; k < count; k += 2) {
        pairs[k / 2] = NextTwiddles(w, step);
    }
}

// The butterflies of stage 4h alone at j and j + 1 in the group at g, for
// j >= h (x = data + g + j).
ZAWIRAK_AVX inline void UpperButterflies(CComplex* x, int h, const Twiddle2& t2)
{
    __m256d x1 = Load2(x, x + 1);
    __m256d x3 = Load2(x + 2 * h, x + 2 * h + 1);
    Butterfly2(x1, x3, t2);
    Store2(x, x + 1, x1);
    Store2(x + 2 * h, x + 2 * h + 1, x3);
}

// The butterflies of stages 2h and 4h at j and j + 1 in the group at g.
ZAWIRAK_AVX inline void GroupButterflies(CComplex* x, int h, const Twiddle2& t1, const Twiddle2& t2)
{
    __m256d x0 = Load2(x, x + 1);
    __m256d x1 = Load2(x + h, x + h + 1);
    __m256d x2 = Load2(x + 2 * h, x + 2 * h + 1);
    __m256d x3 = Load2(x + 3 * h, x + 3 * h + 1);
    Butterfly2(x0, x1, t1);
    Butterfly2(x2, x3, t1);
    Butterfly2(x0, x2, t2);
    Store2(x, x + 1, x0);
    Store2(x + h, x + h + 1, x1);
    Store2(x + 2 * h, x + 2 * h + 1, x2);
    Store2(x + 3 * h, x + 3 * h + 1, x3);
}

// Stages 2h and 4h when they are the last two (one group): the twiddles of j and
// j + 1 are made right where they are used, so that the processor runs the
// recurrences (each product waits for the one before) ahead while the
// butterflies of earlier j are still going on. The products are the same
// ones in the same order, one per j; the one after stage 2h's last j is
// computed and not used, as in the plain order.
ZAWIRAK_AVX void StagePairStreaming(CComplex* data, int h)
{
    const CComplex step1 = StepOf(2 * h);
    const CComplex step2 = StepOf(4 * h);
    CComplex w1(1.0, 0.0);
    CComplex w2(1.0, 0.0);
    for (int j = 0; j < h; j += 2) {
        const Twiddle2 t1 = NextTwiddles(w1, step1);
        const Twiddle2 t2 = NextTwiddles(w2, step2);
        GroupButterflies(data + j, h, t1, t2);
    }
    for (int j = h; j < 2 * h; j += 2) {  // w2 continues from its h-th value
        UpperButterflies(data + j, h, NextTwiddles(w2, step2));
    }
}

// Stages 2h and 4h (h >= 2) as StagePairPortable, with j and j + 1 side by
// side; their twiddles are two consecutive values of each recurrence.
ZAWIRAK_AVX void StagePairVector(int n, CComplex* data, int h)
{
    if (h == 1) {
        FirstPairVector(n, data);
        return;
    }
    if (4 * h == n && h > kChunk) {
        StagePairStreaming(data, h);
        return;
    }
    // Two chunks of twiddles: the next chunk's are made while the first
    // group works with the current one, so that the recurrences' waits
    // overlap with butterflies.
    const CComplex step1 = StepOf(2 * h);
    const CComplex step2 = StepOf(4 * h);
    CComplex w1(1.0, 0.0);
    CComplex w2(1.0, 0.0);
    Twiddle2 t1[2][kChunk / 2];
    Twiddle2 t2[2][kChunk / 2];
    const int count = h < kChunk ? h : kChunk;
    int now = 0;
    FillTwiddles(t1[now], count, w1, step1);
    FillTwiddles(t2[now], count, w2, step2);
    for (int j0 = 0; j0 < h; j0 += count, now ^= 1) {
        const bool more = j0 + count < h;
        for (int k = 0; k < count; k += 2) {
            if (more) {
                t1[now ^ 1][k / 2] = NextTwiddles(w1, step1);
                t2[now ^ 1][k / 2] = NextTwiddles(w2, step2);
            }
            GroupButterflies(data + j0 + k, h, t1[now][k / 2], t2[now][k / 2]);
        }
        for (int g = j0 + 4 * h; g < n; g += 4 * h) {
            for (int k = 0; k < count; k += 2) {
                GroupButterflies(data + g + k, h, t1[now][k / 2], t2[now][k / 2]);
            }
        }
    }
    FillTwiddles(t2[now], count, w2, step2);  // w2 continues from its h-th value
    for (int j0 = h; j0 < 2 * h; j0 += count, now ^= 1) {
        const bool more = j0 + count < 2 * h;
        for (int k = 0; k < count; k += 2) {
            if (more) {
                t2[now ^ 1][k / 2] = NextTwiddles(w2, step2);
            }
            UpperButterflies(data + j0 + k, h, t2[now][k / 2]);
        }
        for (int g = j0 + 4 * h; g < n; g += 4 * h) {
            for (int k = 0; k < count; k += 2) {
                UpperButterflies(data + g + k, h, t2[now][k / 2]);
            }
        }
    }
}

#endif  // ZAWIRAK_FFT_AVX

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
    if (!HasVectorButterflies()) {
        return false;
    }
    if (n < 16) {  // too short to fill the vectors; a handful of butterflies
        ButterfliesPortable(n, data);
    } else {
        RunStages(n, data, FirstStageVector, StagePairVector);
    }
    return true;
#else
    (void)n;
    (void)data;
    return false;
#endif
}

bool TransformVector(int n, CComplex* data)
{
#ifdef ZAWIRAK_FFT_AVX
    if (!HasVectorButterflies() || !IsPowerOfTwo(n)) {
        return false;
    }
    const int bits = Log2(n);
    if (bits < 2 * kTileBits) {
        CFft().BitReversePermute(n, data);
        ButterfliesVector(n, data);
        return true;
    }
    // Two first stages when the rest pair up evenly, otherwise three.
    const int stages = bits % 2 == 0 ? 2 : 3;
    PermuteTilesWithStages(bits, data, stages);
    RunStagePairs(n, data, 1 << stages, StagePairVector);
    return true;
#else
    (void)n;
    (void)data;
    return false;
#endif
}

CFft::CFft() : m_Temp(0.0, 0.0) {}

bool CFft::Transform(CComplex* data, int n)
{
    if (data == nullptr || !IsPowerOfTwo(n)) {
        return false;
    }
    if (!TransformVector(n, data)) {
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
    if (!ButterfliesVector(n, data)) {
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
