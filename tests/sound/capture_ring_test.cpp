// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/capture_ring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// Takes a snapshot of the whole ring and, when asked, stores the read position that CopyTo returns
// with it.
std::vector<BYTE> Copy(const CCaptureRing& ring, DWORD* position = nullptr)
{
    std::vector<BYTE> bytes(ring.Size());
    const DWORD read = ring.CopyTo(bytes.data());
    if (position != nullptr)
        *position = read;
    return bytes;
}

// Bytes 0, 1, 2, ... (mod 256) from `first` on.
std::vector<BYTE> Counting(std::size_t count, std::size_t first)
{
    std::vector<BYTE> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<BYTE>(first + i);
    return bytes;
}

TEST(CaptureRing, StartsSilentAtPositionZeroAndRecordsNothingBeforeStart)
{
    CCaptureRing ring(64);
    const std::vector<BYTE> data = Counting(10, 1);
    // Without Start, Write records nothing: the ring stays all kSilenceByte and the position stays
    // at zero.
    ring.Write(data.data(), data.size());
    DWORD position = 99;
    EXPECT_EQ(Copy(ring, &position), std::vector<BYTE>(64, kSilenceByte));
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(ring.ReadPosition(), 0u);
}

// A ring size and the sizes of successive writes into it.
struct WriteCase {
    DWORD size;
    std::vector<std::size_t> chunks;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << "ring " << c.size << " writes";
    for (std::size_t chunk : c.chunks)
        *os << " " << chunk;
}

class CaptureRingWrites : public ::testing::TestWithParam<WriteCase> {};

// Sample k of the stream lands at offset k mod size; the read position is
// the count written mod size, so the byte before it is the newest.
TEST_P(CaptureRingWrites, PutEachSampleAtItsIndexModuloTheSize)
{
    const WriteCase& c = GetParam();
    CCaptureRing ring(c.size);
    // Start(true) loops, so writes wrap round past the end.
    ring.Start(true);
    std::size_t written = 0;
    for (std::size_t chunk : c.chunks) {
        const std::vector<BYTE> data = Counting(chunk, written);
        ring.Write(data.data(), data.size());
        written += chunk;
    }

    std::vector<BYTE> expected(c.size, kSilenceByte);
    // Only the newest size bytes survive. With size 16 and 40 written, k runs from 24 to 39, so
    // offset 8 holds 24 and the position is 40 mod 16 = 8.
    for (std::size_t k = written > c.size ? written - c.size : 0; k < written; ++k)
        expected[k % c.size] = static_cast<BYTE>(k);
    DWORD position = 0;
    EXPECT_EQ(Copy(ring, &position), expected);
    EXPECT_EQ(position, written % c.size);
    EXPECT_EQ(ring.ReadPosition(), written % c.size);
}

// The cases cover a partial write, an exact fill, wraps across writes and within one write,
// several wraps at once, and a ring of one byte.
INSTANTIATE_TEST_SUITE_P(Chunks, CaptureRingWrites,
                         ::testing::Values(WriteCase { 16, { 5 } }, WriteCase { 16, { 16 } },
                                           WriteCase { 16, { 10, 10 } }, WriteCase { 16, { 7, 9, 3 } },
                                           WriteCase { 16, { 40 } }, WriteCase { 8192, { 220, 8000, 500 } },
                                           WriteCase { 1, { 3, 2 } }));

TEST(CaptureRing, WritesSilenceForAGapInTheStream)
{
    CCaptureRing ring(8);
    ring.Start(true);
    const std::vector<BYTE> data(8, 7);
    ring.Write(data.data(), data.size());
    // Null data writes that many silence bytes: after eight 7s, three bytes of 128 land at offsets
    // 0 to 2 and the position becomes 3.
    ring.Write(nullptr, 3);
    EXPECT_EQ(Copy(ring), (std::vector<BYTE> { 128, 128, 128, 7, 7, 7, 7, 7 }));
    EXPECT_EQ(ring.ReadPosition(), 3u);
}

TEST(CaptureRing, ClearForgetsTheSoundAndKeepsThePosition)
{
    CCaptureRing ring(64);
    ring.Start(true);
    const std::vector<BYTE> data = Counting(100, 1);
    ring.Write(data.data(), data.size());
    // 100 bytes into 64 leave the position at 36. Clear silences every byte but keeps 36, so the
    // next write's first byte, 1, lands at 36 and the position moves to 40.
    ring.Clear();
    DWORD position = 0;
    EXPECT_EQ(Copy(ring, &position), std::vector<BYTE>(64, kSilenceByte));
    EXPECT_EQ(position, 36u);
    ring.Write(data.data(), 4);
    EXPECT_EQ(Copy(ring, &position)[36], 1);
    EXPECT_EQ(position, 40u);
}

TEST(CaptureRing, WithoutLoopingStopsWhenTheEndIsReached)
{
    CCaptureRing ring(8);
    // Start(false) gives one pass only. After 6 bytes, just 2 of the next 5 fit; the rest are
    // dropped, the position goes back to 0, and later writes change nothing.
    ring.Start(false);
    const std::vector<BYTE> first = Counting(6, 1);
    ring.Write(first.data(), first.size());
    EXPECT_EQ(ring.ReadPosition(), 6u);
    const std::vector<BYTE> more = Counting(5, 7);
    ring.Write(more.data(), more.size());
    EXPECT_EQ(Copy(ring), Counting(8, 1));
    EXPECT_EQ(ring.ReadPosition(), 0u);
    ring.Write(more.data(), more.size());
    EXPECT_EQ(Copy(ring), Counting(8, 1));
}

// A writer thread streams counting bytes while copies are taken: every copy
// must be one moment of the ring, so that from the read position on the
// bytes count up by one all the way round, and its position matches.
TEST(CaptureRing, ACopyIsOneMomentWhileAnotherThreadWrites)
{
    constexpr DWORD kSize = 509; // not a multiple of 256, so that a wrong start shows
    CCaptureRing ring(kSize);
    ring.Start(true);
    const std::vector<BYTE> fill = Counting(kSize, 0);
    // The ring is filled first, so every byte belongs to the counting stream before copies begin.
    ring.Write(fill.data(), fill.size());

    std::atomic<bool> stop { false };
    std::thread writer([&] {
        std::size_t next = kSize;
        while (!stop.load()) {
            // Chunks of 37 carry the count on from where the last one stopped, so the stream never
            // skips a value.
            const std::vector<BYTE> chunk = Counting(37, next);
            ring.Write(chunk.data(), chunk.size());
            next += chunk.size();
        }
    });
    int broken = 0;
    for (int i = 0; i < 2000; ++i) {
        DWORD position = 0;
        const std::vector<BYTE> copy = Copy(ring, &position);
        // From the read position, the oldest byte, each byte must be one more than the one before,
        // mod 256; a copy that mixes two moments, or a position that does not match its bytes,
        // breaks the run.
        for (DWORD j = 1; j < kSize; ++j) {
            const BYTE older = copy[(position + j - 1) % kSize];
            const BYTE newer = copy[(position + j) % kSize];
            if (static_cast<BYTE>(older + 1) != newer) {
                ++broken;
                break;
            }
        }
    }
    // The writer is stopped and joined before the result is checked.
    stop.store(true);
    writer.join();
    EXPECT_EQ(broken, 0);
}

} // namespace
