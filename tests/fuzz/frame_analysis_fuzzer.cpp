// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of one tick on arbitrary input: BuildFrame over any ring
// bytes, byte count, read position and frame size, then EstimateDeviations
// (and with it CFft::Transform) for any block count and selected string.
//
// Input, little-endian:
//   u32 byte count, u32 read position, u32 frame size (values),
//   i32 block count, i32 selected string, u8 automatic string before,
//   6 x i8 deviations before (value / 32, so -4 to +4), u8 flags,
//   u16 spike position, u8 spike value,
//   then the ring bytes, repeated to fill the ring (silence when none).
// The spike, when its position lies inside the ring, replaces that one byte
// after the filling, so that a single byte can stand out anywhere.
// Flags: bit 0 ring null, bit 1 frame null, bit 2 analyse raw doubles
// taken from the ring bytes instead of the frame BuildFrame built.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "dsp/analysis_constants.h"
#include "dsp/complex.h"
#include "dsp/frame_builder.h"
#include "dsp/pitch_estimation.h"
#include "dsp/string_table.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "no_access_region.h"

namespace {

// More values than any frame length; larger claimed frame sizes are served
// by a frame of this many values, which a correct BuildFrame never passes.
constexpr std::uint32_t kLargestFrame = 2 * kFrameBlock + 16;
// Filled into the frame before BuildFrame: values it must not write keep it.
const CComplex kUntouched(-1000.5, 3.25);
constexpr std::size_t kGranule = 8;

struct Request {
    std::uint32_t m_nByteCount;
    std::uint32_t m_nReadPosition;
    std::uint32_t m_nFrameSize;
    int m_nFftBlocks;
    int m_nSelectedString;
    std::uint8_t m_nAutoString;
    float m_fDeviation[kStringCount];
    bool m_bRingNull;
    bool m_bFrameNull;
    bool m_bRawFrame;
    std::uint16_t m_nSpikePosition;
    std::uint8_t m_nSpikeValue;
    const std::uint8_t* m_pRest;
    std::size_t m_nRestSize;
};

Request ReadRequest(CFuzzInput& input)
{
    Request r {};
    r.m_nByteCount = input.Take<std::uint32_t>();
    r.m_nReadPosition = input.Take<std::uint32_t>();
    r.m_nFrameSize = input.Take<std::uint32_t>();
    r.m_nFftBlocks = input.Take<std::int32_t>();
    r.m_nSelectedString = input.Take<std::int32_t>();
    r.m_nAutoString = input.Take<std::uint8_t>();
    for (float& deviation : r.m_fDeviation) {
        deviation = static_cast<float>(input.Take<std::int8_t>()) / 32.0f;
    }
    const std::uint8_t flags = input.TakeByte();
    r.m_bRingNull = (flags & 1) != 0;
    r.m_bFrameNull = (flags & 2) != 0;
    r.m_bRawFrame = (flags & 4) != 0;
    r.m_nSpikePosition = input.Take<std::uint16_t>();
    r.m_nSpikeValue = input.Take<std::uint8_t>();
    r.m_pRest = input.TakeBytes(input.Remaining(), r.m_nRestSize);
    return r;
}

std::uint8_t RingByte(const Request& r, std::size_t i)
{
    if (i == r.m_nSpikePosition) {
        return r.m_nSpikeValue;
    }
    return r.m_nRestSize == 0 ? 128 : r.m_pRest[i % r.m_nRestSize];
}

// The ring indices whose bytes make up the frame, oldest first: walking the
// ring once round from the read position, every byte from the read position
// up to the guard before the end, and every byte from the guard after the
// start up to the read position.
std::vector<std::uint32_t> FrameOrder(std::uint32_t byteCount, std::uint32_t readPosition)
{
    std::vector<std::uint32_t> order;
    for (std::uint32_t step = 0; step < byteCount; ++step) {
        const std::uint32_t i = (readPosition + step) % byteCount;
        const bool beforeEndGuard = i >= readPosition && i < byteCount - kRingGuard;
        const bool afterStartGuard = i >= kRingGuard && i < readPosition;
        if (beforeEndGuard || afterStartGuard) {
            order.push_back(i);
        }
    }
    return order;
}

bool IsReadableRing(const Request& r)
{
    return r.m_nByteCount > kRingGuard && r.m_nByteCount <= kFrameBlock && r.m_nReadPosition < r.m_nByteCount;
}

bool SameValue(const CComplex& a, const CComplex& b)
{
    return std::memcmp(&a.m_dReal, &b.m_dReal, sizeof(double)) == 0
        && std::memcmp(&a.m_dImag, &b.m_dImag, sizeof(double)) == 0;
}

// Runs BuildFrame and checks it against the order above. Returns the
// samples it built when it accepted the ring.
std::optional<std::vector<double>> FuzzBuildFrame(const Request& r)
{
    const bool readable = IsReadableRing(r);
    const std::vector<std::uint32_t> order =
        readable ? FrameOrder(r.m_nByteCount, r.m_nReadPosition) : std::vector<std::uint32_t> {};
    FUZZ_CHECK(FrameLength(r.m_nByteCount, r.m_nReadPosition) == order.size());
    const bool accept = readable && !r.m_bRingNull && !r.m_bFrameNull && r.m_nFrameSize >= order.size();

    const std::size_t frameValues = r.m_nFrameSize < kLargestFrame ? (r.m_nFrameSize > 0 ? r.m_nFrameSize : 1)
                                                                   : kLargestFrame;
    std::vector<CComplex> frame(frameValues, kUntouched);
    CComplex* framePointer = r.m_bFrameNull ? nullptr : frame.data();

    if (!accept) {
        // Neither the ring nor the frame may be touched at all.
        std::vector<std::uint8_t> ring(kGranule, 128);
        const CNoAccessRegion noRing(ring.data(), ring.size());
        const CNoAccessRegion noFrame(frame.data(), frame.size() * sizeof(CComplex));
        const std::optional<std::uint8_t> level =
            BuildFrame(r.m_bRingNull ? nullptr : ring.data(), r.m_nByteCount, r.m_nReadPosition, framePointer,
                       r.m_nFrameSize);
        FUZZ_CHECK(!level.has_value());
        return std::nullopt;
    }

    // The ring sits in its heap block so that the bytes BuildFrame may read,
    // [first, last), begin on a granule boundary: everything before them and
    // everything after them, up to the end of the block, is forbidden.
    const std::uint32_t first = r.m_nReadPosition < kRingGuard ? r.m_nReadPosition : kRingGuard;
    const std::uint32_t last = r.m_nReadPosition > r.m_nByteCount - kRingGuard ? r.m_nReadPosition
                                                                               : r.m_nByteCount - kRingGuard;
    const std::size_t pad = (kGranule - first % kGranule) % kGranule;
    std::vector<std::uint8_t> block(pad + r.m_nByteCount);
    std::uint8_t* ring = block.data() + pad;
    for (std::uint32_t i = 0; i < r.m_nByteCount; ++i) {
        ring[i] = RingByte(r, i);
    }
    std::optional<std::uint8_t> level;
    {
        const CNoAccessRegion noHead(block.data(), pad + first);
        const CNoAccessRegion noTail(ring + last, r.m_nByteCount - last);
        level = BuildFrame(ring, r.m_nByteCount, r.m_nReadPosition, framePointer, r.m_nFrameSize);
    }
    FUZZ_CHECK(level.has_value());

    int loudest = 0;
    std::vector<double> samples;
    samples.reserve(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int sample = static_cast<int>(ring[order[k]]) - kSampleBias;
        loudest = std::max(loudest, std::abs(sample));
        FUZZ_CHECK(frame[k].m_dReal == static_cast<double>(sample));
        FUZZ_CHECK(frame[k].m_dImag == 0.0);
        samples.push_back(frame[k].m_dReal);
    }
    for (std::size_t k = order.size(); k < frame.size(); ++k) {
        FUZZ_CHECK(SameValue(frame[k], kUntouched));
    }
    FUZZ_CHECK(*level == loudest);
    FUZZ_CHECK(*level <= 128);
    return samples;
}

double RawDouble(const Request& r, std::size_t offset)
{
    std::uint8_t bytes[sizeof(double)];
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        bytes[i] = r.m_nRestSize == 0 ? 0 : r.m_pRest[(offset + i) % r.m_nRestSize];
    }
    double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

float Clamped(float deviation)
{
    return deviation > 1.0f ? 1.0f : (deviation < -1.0f ? -1.0f : deviation);
}

// A deviation read from a peak bin: clamped into [-1, 1] and a whole number
// of bins from the centre, at most half bins below it (+1) and, within the
// window, at most half - 1 above it.
void CheckPeakDeviation(float deviation, std::uint32_t half, bool withinWindow)
{
    FUZZ_CHECK(deviation >= -1.0f && deviation <= 1.0f);
    const double bins = static_cast<double>(deviation) * half;
    FUZZ_CHECK(std::fabs(bins - std::round(bins)) < 1e-4);
    if (withinWindow) {
        FUZZ_CHECK(std::round(bins) >= -static_cast<double>(half - 1));
    }
}

void FuzzEstimateDeviations(const Request& r, const std::optional<std::vector<double>>& samples)
{
    float deviations[kStringCount];
    std::memcpy(deviations, r.m_fDeviation, sizeof deviations);
    std::uint8_t autoString = r.m_nAutoString;

    const bool valid = !r.m_bFrameNull && (r.m_nFftBlocks == 1 || r.m_nFftBlocks == 2)
        && r.m_nSelectedString >= -1 && r.m_nSelectedString < kStringCount;
    if (!valid) {
        std::vector<CComplex> frame(1);
        const CNoAccessRegion noFrame(frame.data(), sizeof(CComplex));
        const bool accepted = EstimateDeviations(r.m_bFrameNull ? nullptr : frame.data(), r.m_nFftBlocks,
                                                 r.m_nSelectedString, deviations, autoString);
        FUZZ_CHECK(!accepted);
        FUZZ_CHECK(std::memcmp(deviations, r.m_fDeviation, sizeof deviations) == 0);
        FUZZ_CHECK(autoString == r.m_nAutoString);
        return;
    }

    const std::uint32_t length = static_cast<std::uint32_t>(r.m_nFftBlocks) * kFrameBlock;
    std::vector<CComplex> frame(length);
    bool silent = true;
    if (r.m_bRawFrame) {
        for (std::uint32_t k = 0; k < length; ++k) {
            frame[k].Set(RawDouble(r, 16 * std::size_t {k}), RawDouble(r, 16 * std::size_t {k} + 8));
        }
        silent = false;
    } else if (samples.has_value()) {
        for (std::size_t k = 0; k < samples->size(); ++k) {
            frame[k].Set((*samples)[k], 0.0);
            silent = silent && (*samples)[k] == 0.0;
        }
    }

    FUZZ_CHECK(EstimateDeviations(frame.data(), r.m_nFftBlocks, r.m_nSelectedString, deviations, autoString));

    const std::uint32_t half = 10u * static_cast<std::uint32_t>(r.m_nFftBlocks) * kFrameBlock / kSampleRate;
    if (r.m_nSelectedString == -1) {
        for (float deviation : deviations) {
            CheckPeakDeviation(deviation, half, true);
        }
        FUZZ_CHECK(autoString == r.m_nAutoString || autoString < kStringCount);
        if (silent) {
            // No power anywhere: every window reads +1, the string stays.
            for (float deviation : deviations) {
                FUZZ_CHECK(deviation == 1.0f);
            }
            FUZZ_CHECK(autoString == r.m_nAutoString);
        }
        return;
    }
    for (int s = 0; s < kStringCount; ++s) {
        if (s == r.m_nSelectedString) {
            CheckPeakDeviation(deviations[s], half, false);
            if (silent) {
                FUZZ_CHECK(deviations[s] == 1.0f);
            }
        } else {
            FUZZ_CHECK(deviations[s] == Clamped(r.m_fDeviation[s]));
        }
    }
    FUZZ_CHECK(autoString == r.m_nAutoString);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput input(data, size);
    const Request request = ReadRequest(input);
    const std::optional<std::vector<double>> samples = FuzzBuildFrame(request);
    FuzzEstimateDeviations(request, samples);
    return 0;
}
