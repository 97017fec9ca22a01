// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/frame_builder.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Byte count of the full-size ring. A frame read from it holds at most 8187 samples (from read
// position 0), because the five bytes before the wrap point stay out unless the read position lies
// past them.
constexpr std::uint32_t kRing = 8192;
// Sentinel that no sample can equal, since samples are whole numbers from -127 to 128. Any frame
// slot still holding it after a call was never written.
const CComplex kUntouched(-1000.5, 3.25);

// Ring bytes that differ from their neighbours, so a misplaced byte shows.
std::vector<std::uint8_t> ScrambledRing()
{
    std::vector<std::uint8_t> ring(kRing);
    std::uint32_t seed = 2024;
    for (std::uint8_t& byte : ring) {
        // Linear congruential step that wraps modulo 2^32. The fixed seed gives the same ring in
        // every run, so a failure repeats.
        seed = seed * 1664525u + 1013904223u;
        // Takes the top eight bits, which change more from step to step than the low bits of such
        // a generator.
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    return ring;
}

struct ByteRun {
    std::uint32_t begin;
    std::uint32_t end;  // one past the last byte
};

struct ReadCase {
    std::uint32_t readPosition;
    std::uint32_t length;
    std::vector<ByteRun> runs;  // ring bytes in frame order
};

TEST(BuildFrame, CopiesTheRingFromTheReadPositionOldestFirst)
{
    // Frame order is the bytes from the read position up to the last five before the end, then
    // bytes 5 up to the read position. From 4000 that is bytes 4000..8186 then 5..3999, so 4187 +
    // 3995 = 8182 samples. Below 5 the second run is empty and the leading bytes from the read
    // position are kept. From 8187 up the first run is empty and the run from 5 reaches into the
    // trailing bytes.
    const ReadCase cases[] = {
        {0, 8187, {{0, 8187}}},
        {2, 8185, {{2, 8187}}},
        {5, 8182, {{5, 8187}}},
        {6, 8182, {{6, 8187}, {5, 6}}},
        {4000, 8182, {{4000, 8187}, {5, 4000}}},
        {8186, 8182, {{8186, 8187}, {5, 8186}}},
        {8187, 8182, {{5, 8187}}},
        {8190, 8185, {{5, 8190}}},
        {8191, 8186, {{5, 8191}}},
    };
    const std::vector<std::uint8_t> ring = ScrambledRing();
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.readPosition);
        // Twice the ring, so a write past the frame length lands on sentinel values that the final
        // loop checks.
        std::vector<CComplex> frame(2 * kRing, kUntouched);
        const std::optional<std::uint8_t> level =
            BuildFrame(ring.data(), kRing, c.readPosition, frame.data(), 2 * kRing);
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(FrameLength(kRing, c.readPosition), c.length);

        std::uint32_t k = 0;
        int loudest = 0;
        for (const ByteRun& run : c.runs) {
            for (std::uint32_t i = run.begin; i < run.end; ++i, ++k) {
                // Each byte becomes a real sample centred on 127: byte 0 gives -127 and byte 255
                // gives 128. The level is the largest absolute sample.
                const int sample = ring[i] - 127;
                loudest = std::max(loudest, std::abs(sample));
                ASSERT_EQ(frame[k].m_dReal, sample) << "frame index " << k;
                ASSERT_EQ(frame[k].m_dImag, 0.0) << "frame index " << k;
            }
        }
        EXPECT_EQ(k, c.length);
        EXPECT_EQ(*level, loudest);
        for (; k < frame.size(); ++k) {
            ASSERT_EQ(frame[k].m_dReal, kUntouched.m_dReal) << "frame index " << k;
            ASSERT_EQ(frame[k].m_dImag, kUntouched.m_dImag) << "frame index " << k;
        }
    }
}

TEST(BuildFrame, LeavesOutTheBytesAtTheWrapPointExceptAtTheEdgeReadPositions)
{
    // Quiet ring (level 1) with a loud start (level 127) and a louder end (128).
    std::vector<std::uint8_t> ring(kRing, 128);
    // Bytes 0..4 read -127 and bytes 8187..8191 read 128, so the level shows which guard bytes
    // entered the frame. From 8188 the run 5..8188 already includes byte 8187.
    for (std::uint32_t i = 0; i < 5; ++i) {
        ring[i] = 0;
        ring[kRing - 1 - i] = 255;
    }
    const struct {
        std::uint32_t readPosition;
        std::uint8_t level;
    } cases[] = {{0, 127}, {2, 127}, {4, 127}, {5, 1},    {6, 1},
                 {3000, 1}, {8187, 1}, {8188, 128}, {8190, 128}, {8191, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readPosition);
        std::vector<CComplex> frame(kRing);
        EXPECT_EQ(BuildFrame(ring.data(), kRing, c.readPosition, frame.data(), kRing), c.level);
    }
}

TEST(BuildFrame, MeasuresThePeakAbsoluteSample)
{
    // The level is the largest |byte - 127| over the frame. With fill 127, a byte of 117 or 137
    // gives 10 and 116 or 138 gives 11. Fill 130 gives 3, above the 1 of a byte 126.
    const struct {
        std::uint8_t fill;
        std::uint8_t loudByte;
        std::uint8_t level;
    } cases[] = {{128, 128, 1}, {127, 127, 0}, {128, 0, 127}, {128, 255, 128}, {127, 117, 10},
                 {127, 137, 10}, {127, 138, 11}, {127, 116, 11}, {130, 126, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.fill) << " with " << int(c.loudByte));
        std::vector<std::uint8_t> ring(kRing, c.fill);
        // Byte 4321 lies inside the frame read from position 0, which covers bytes 0..8186.
        ring[4321] = c.loudByte;
        std::vector<CComplex> frame(kRing);
        EXPECT_EQ(BuildFrame(ring.data(), kRing, 0, frame.data(), kRing), c.level);
    }
}

// Ring and frame are allocated at exactly the sizes passed, so a read or write
// beyond them is caught by AddressSanitizer as well as by the frame check.
struct BadInput {
    const char* name;
    std::uint32_t byteCount;
    std::uint32_t readPosition;
    std::uint32_t frameSize;
    bool noRing;
    bool noFrame;
};

TEST(BuildFrame, RejectsImpossibleInputWithoutReadingOrWriting)
{
    // Together the cases mark what is accepted: a read position below the byte count, a byte count
    // from 6 to 8192, a frame of at least FrameLength values, and both pointers present.
    const BadInput cases[] = {
        {"read position at the byte count", kRing, kRing, kRing, false, false},
        {"read position beyond the byte count", kRing, 9000, kRing, false, false},
        {"byte count above the ring size", kRing + 1, 0, 2 * kRing, false, false},
        {"byte count twice the ring size", 2 * kRing, 100, 2 * kRing, false, false},
        {"byte count at the guard", 5, 0, kRing, false, false},
        {"byte count below the guard", 3, 1, kRing, false, false},
        {"empty ring", 0, 0, kRing, false, false},
        {"frame one short of 8187 samples", kRing, 0, 8186, false, false},
        {"frame one short of 8182 samples", kRing, 6, 8181, false, false},
        {"empty frame", kRing, 100, 0, false, false},
        {"no ring", kRing, 0, kRing, true, false},
        {"no frame", kRing, 0, kRing, false, true},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        // new[] of zero bytes still returns a non-null pointer, so the empty-ring case tests the
        // count and not a null ring.
        const std::unique_ptr<std::uint8_t[]> ring(new std::uint8_t[c.byteCount]);
        std::fill_n(ring.get(), c.byteCount, std::uint8_t {255});
        // At least one value, so that an empty frame is not also a null one.
        std::vector<CComplex> frame(std::max(c.frameSize, 1u), kUntouched);
        const std::optional<std::uint8_t> level =
            BuildFrame(c.noRing ? nullptr : ring.get(), c.byteCount, c.readPosition,
                       c.noFrame ? nullptr : frame.data(), c.frameSize);
        EXPECT_FALSE(level.has_value());
        for (const CComplex& value : frame) {
            ASSERT_EQ(value.m_dReal, kUntouched.m_dReal);
            ASSERT_EQ(value.m_dImag, kUntouched.m_dImag);
        }
    }
}

TEST(BuildFrame, StaysInsideSmallRingsAndFramesOfExactlyTheFrameLength)
{
    // Counts 6 (the smallest accepted) to 14 put read positions inside and beside both five-byte
    // guards. For example, 6 bytes from 3 give an empty frame, accepted with a frame size of 0,
    // and 8 bytes from 7 give bytes 5 and 6.
    for (std::uint32_t byteCount = 6; byteCount <= 14; ++byteCount) {
        for (std::uint32_t readPosition = 0; readPosition < byteCount; ++readPosition) {
            SCOPED_TRACE(testing::Message() << byteCount << " bytes from " << readPosition);
            const std::unique_ptr<std::uint8_t[]> ring(new std::uint8_t[byteCount]);
            for (std::uint32_t i = 0; i < byteCount; ++i) {
                // Each index gets its own byte value, so a byte taken from the wrong place fails
                // the comparison.
                ring[i] = static_cast<std::uint8_t>(100 + i);
            }
            std::vector<std::uint32_t> order;
            // Expected order built apart from FrameLength: from the read position while five bytes
            // remain after it, then from 5 up to the read position.
            for (std::uint32_t i = readPosition; i + 5 < byteCount; ++i) {
                order.push_back(i);
            }
            for (std::uint32_t j = 5; j < readPosition; ++j) {
                order.push_back(j);
            }
            const std::uint32_t length = FrameLength(byteCount, readPosition);
            ASSERT_EQ(length, order.size());

            std::vector<CComplex> frame(std::max(length, 1u));  // never a null frame
            const std::optional<std::uint8_t> level =
                BuildFrame(ring.get(), byteCount, readPosition, frame.data(), length);
            ASSERT_TRUE(level.has_value());
            for (std::uint32_t k = 0; k < length; ++k) {
                EXPECT_EQ(frame[k].m_dReal, ring[order[k]] - 127);
            }
        }
    }
}

}  // namespace
