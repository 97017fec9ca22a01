// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/frame_builder.h"

#include "dsp/analysis_constants.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool IsReadableRing(std::uint32_t byteCount, std::uint32_t readPosition)
{
    return byteCount > kRingGuard && byteCount <= kFrameBlock && readPosition < byteCount;
}

// The smallest and the largest byte of ring[begin, end), sixteen at a time
// where SSE2 is there.
void ByteRange(const std::uint8_t* ring, std::uint32_t begin, std::uint32_t end, std::uint8_t& lowest,
               std::uint8_t& highest)
{
    std::uint32_t i = begin;
#ifdef __SSE2__
    if (end - begin >= 16) {
        __m128i low = _mm_set1_epi8(static_cast<char>(255));
        __m128i high = _mm_setzero_si128();
        for (; i + 16 <= end; i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ring + i));
            low = _mm_min_epu8(low, bytes);
            high = _mm_max_epu8(high, bytes);
        }
        alignas(16) std::uint8_t lows[16];
        alignas(16) std::uint8_t highs[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(lows), low);
        _mm_store_si128(reinterpret_cast<__m128i*>(highs), high);
        for (int k = 0; k < 16; ++k) {
            lowest = lows[k] < lowest ? lows[k] : lowest;
            highest = highs[k] > highest ? highs[k] : highest;
        }
    }
#endif
    for (; i < end; ++i) {
        lowest = ring[i] < lowest ? ring[i] : lowest;
        highest = ring[i] > highest ? ring[i] : highest;
    }
}

// Copies ring[begin, end) into frame[first ...] and returns the index after
// the last value written; raises level to the largest magnitude among the
// samples, which belongs to the smallest or to the largest byte.
std::uint32_t CopyRun(const std::uint8_t* ring, std::uint32_t begin, std::uint32_t end, CComplex* frame,
                      std::uint32_t first, std::uint8_t& level)
{
    if (begin >= end) {
        return first;
    }
    std::uint32_t k = first;
    for (std::uint32_t i = begin; i < end; ++i, ++k) {
        const int sample = static_cast<int>(ring[i]) - kSampleBias;
#ifdef __SSE2__
        // (sample, 0) in one 16-byte store
        _mm_storeu_pd(&frame[k].m_dReal, _mm_cvtsi32_sd(_mm_setzero_pd(), sample));
#else
        frame[k].Set(static_cast<double>(sample), 0.0);
#endif
    }
    std::uint8_t lowest = 255;
    std::uint8_t highest = 0;
    ByteRange(ring, begin, end, lowest, highest);
    const int above = static_cast<int>(highest) - kSampleBias;
    const int below = kSampleBias - static_cast<int>(lowest);
    const int magnitude = above > below ? above : below;
    if (magnitude > level) {
        level = static_cast<std::uint8_t>(magnitude);
    }
    return k;
}

}  // namespace

std::uint32_t FrameLength(std::uint32_t byteCount, std::uint32_t readPosition)
{
    if (!IsReadableRing(byteCount, readPosition)) {
        return 0;
    }
    const std::uint32_t firstEnd = byteCount - kRingGuard;
    const std::uint32_t first = readPosition < firstEnd ? firstEnd - readPosition : 0;
    const std::uint32_t second = readPosition > kRingGuard ? readPosition - kRingGuard : 0;
    return first + second;
}

std::optional<std::uint8_t> BuildFrame(const std::uint8_t* ring, std::uint32_t byteCount,
                                       std::uint32_t readPosition, CComplex* frame,
                                       std::uint32_t frameSize)
{
    if (ring == nullptr || frame == nullptr || !IsReadableRing(byteCount, readPosition)
        || frameSize < FrameLength(byteCount, readPosition)) {
        return std::nullopt;
    }

    std::uint8_t level = 0;
    // From the read position up to the guard before the end of the ring...
    const std::uint32_t k = CopyRun(ring, readPosition, byteCount - kRingGuard, frame, 0, level);
    // ...then from the guard after the start up to the read position.
    CopyRun(ring, kRingGuard, readPosition, frame, k, level);
    return level;
}
