// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/capture_ring.h"

#include "platform/sound/dsound.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Ring length for every lock here; TakeCounting fills exactly this many bytes.
constexpr DWORD kRing = 100;

// A ring of bytes 0..99 at read position 42.
DWORD TakeCounting(BYTE* copy)
{
    // Byte i holds the value i, so the first byte of a handed-out region shows its ring offset,
    // and 42 is what LockedReadPosition must report after a successful lock.
    std::iota(copy, copy + kRing, BYTE { 0 });
    return 42;
}

// One row of the Lock table: the arguments passed (offset, size, flags, whether the second
// region's pointers are given) and the result and region sizes expected.
struct RegionCase {
    const char* name;
    DWORD offset;
    DWORD bytes;
    DWORD flags;
    bool secondGiven;
    HRESULT result;
    DWORD firstOffset; // where the first region starts in the ring
    DWORD firstBytes;
    // Every row expects 0 here, so no case wraps into a second region at the ring's start.
    DWORD secondBytes;
};

void PrintTo(const RegionCase& c, std::ostream* os)
{
    *os << c.name;
}

class CaptureLockRegions : public ::testing::TestWithParam<RegionCase> {};

TEST_P(CaptureLockRegions, HandOutTheAskedPartOfTheRing)
{
    const RegionCase& c = GetParam();
    CRingSnapshot lock(kRing);
    // Both pointers and counts start non-null and non-zero so that a failed lock is seen to write
    // null and 0 into them rather than leave them.
    LPVOID p1 = reinterpret_cast<LPVOID>(1);
    LPVOID p2 = reinterpret_cast<LPVOID>(1);
    DWORD n1 = 77;
    DWORD n2 = 77;
    const HRESULT result = lock.Lock(c.offset, c.bytes, &p1, &n1, c.secondGiven ? &p2 : nullptr,
                                     c.secondGiven ? &n2 : nullptr, c.flags, &TakeCounting);
    ASSERT_EQ(result, c.result);
    if (FAILED(result)) {
        EXPECT_EQ(p1, nullptr);
        EXPECT_EQ(n1, 0u);
        if (c.secondGiven) {
            EXPECT_EQ(p2, nullptr);
            EXPECT_EQ(n2, 0u);
        }
        EXPECT_FALSE(lock.LockedReadPosition().has_value());
        return;
    }
    ASSERT_NE(p1, nullptr);
    // Because each byte equals its offset, this checks where the region starts; for StopsAtTheEnd,
    // 30 bytes asked at 90 give 10 bytes starting at value 90, clipped at the ring's end.
    EXPECT_EQ(*static_cast<BYTE*>(p1), c.firstOffset);
    EXPECT_EQ(n1, c.firstBytes);
    if (c.secondGiven) {
        EXPECT_EQ(n2, c.secondBytes);
        if (c.secondBytes > 0) {
            ASSERT_NE(p2, nullptr);
            EXPECT_EQ(*static_cast<BYTE*>(p2), 0);
        } else {
            EXPECT_EQ(p2, nullptr);
        }
    }
    EXPECT_EQ(lock.LockedReadPosition(), 42u);
}

// The rows cover clipping at the end with and without the second region, and refusal of a zero
// size, a size over the ring, an offset equal to the ring length and any non-zero flag.
INSTANTIATE_TEST_SUITE_P(
    Table, CaptureLockRegions,
    ::testing::Values(
        RegionCase { "WholeRing", 0, kRing, 0, false, S_OK, 0, kRing, 0 },
        RegionCase { "WholeRingSecondAsked", 0, kRing, 0, true, S_OK, 0, kRing, 0 },
        RegionCase { "Middle", 10, 20, 0, true, S_OK, 10, 20, 0 },
        RegionCase { "StopsAtTheEndWithSecondAsked", 90, 30, 0, true, S_OK, 90, 10, 0 },
        RegionCase { "StopsAtTheEnd", 90, 30, 0, false, S_OK, 90, 10, 0 },
        RegionCase { "ZeroBytes", 0, 0, 0, false, E_INVALIDARG, 0, 0, 0 },
        RegionCase { "MoreThanTheRing", 0, kRing + 1, 0, true, E_INVALIDARG, 0, 0, 0 },
        RegionCase { "OffsetAtTheEnd", kRing, 1, 0, true, E_INVALIDARG, 0, 0, 0 },
        RegionCase { "AnyFlag", 0, kRing, 1, false, E_INVALIDARG, 0, 0, 0 },
        RegionCase { "UnknownFlag", 0, kRing, 2, false, E_INVALIDARG, 0, 0, 0 }));

TEST(CaptureLock, NeedsTheFirstRegionAndBothOrNeitherOfTheSecond)
{
    CRingSnapshot lock(kRing);
    LPVOID p = nullptr;
    DWORD n = 0;
    EXPECT_EQ(lock.Lock(0, kRing, nullptr, &n, nullptr, nullptr, 0, &TakeCounting), E_INVALIDARG);
    EXPECT_EQ(lock.Lock(0, kRing, &p, nullptr, nullptr, nullptr, 0, &TakeCounting), E_INVALIDARG);
    // A second pointer without its count is refused as the missing first pointer or count is; none
    // of the three calls leaves a lock held.
    EXPECT_EQ(lock.Lock(0, kRing, &p, &n, &p, nullptr, 0, &TakeCounting), E_INVALIDARG);
    EXPECT_FALSE(lock.LockedReadPosition().has_value());
}

class CaptureLockHeld : public ::testing::Test {
protected:
    // Each test in this fixture starts with the whole ring locked, keeping the pointer and count
    // that Unlock must be given back.
    void SetUp() override { ASSERT_EQ(lock.Lock(0, kRing, &data, &count, nullptr, nullptr, 0, &TakeCounting), S_OK); }

    CRingSnapshot lock { kRing };
    LPVOID data = nullptr;
    DWORD count = 0;
};

TEST_F(CaptureLockHeld, RefusesASecondLock)
{
    LPVOID other = nullptr;
    DWORD n = 0;
    // While a lock is held a second one fails with DSERR_INVALIDCALL, not E_INVALIDARG, and its
    // output pointer stays null.
    EXPECT_EQ(lock.Lock(0, kRing, &other, &n, nullptr, nullptr, 0, &TakeCounting), DSERR_INVALIDCALL);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(lock.Unlock(data, count, nullptr, 0), S_OK);
}

TEST_F(CaptureLockHeld, UnlockWantsThePointerAndCountOfTheLock)
{
    BYTE* bytes = static_cast<BYTE*>(data);
    EXPECT_EQ(lock.Unlock(bytes + 1, count, nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(lock.Unlock(data, count - 1, nullptr, 0), E_INVALIDARG);
    // A second region handed to Unlock when none was locked is refused like a wrong pointer or
    // count.
    EXPECT_EQ(lock.Unlock(data, count, bytes, 5), E_INVALIDARG);
    EXPECT_TRUE(lock.LockedReadPosition().has_value()) << "a refused unlock leaves the region locked";
    EXPECT_EQ(lock.Unlock(data, count, nullptr, 0), S_OK);
    EXPECT_FALSE(lock.LockedReadPosition().has_value());
    // Unlocking again after a successful unlock is a call out of order, so it gets
    // DSERR_INVALIDCALL.
    EXPECT_EQ(lock.Unlock(data, count, nullptr, 0), DSERR_INVALIDCALL);
}

// The region is the copy taken at the lock: what the ring does afterwards
// does not reach it, and the next lock takes a new copy.
TEST(CaptureLock, RegionKeepsTheCopyOfItsLock)
{
    std::vector<BYTE> ring(kRing, 1);
    DWORD position = 5;
    // The lambda copies the vector and returns position at the moment of each lock, so changing
    // both afterwards shows whether the region and read position were taken as copies.
    auto take = [&](BYTE* copy) {
        std::copy(ring.begin(), ring.end(), copy);
        return position;
    };
    CRingSnapshot lock(kRing);
    LPVOID data = nullptr;
    DWORD count = 0;
    ASSERT_EQ(lock.Lock(0, kRing, &data, &count, nullptr, nullptr, 0, take), S_OK);
    ring.assign(kRing, 2);
    position = 9;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + count), std::vector<BYTE>(kRing, 1));
    EXPECT_EQ(lock.LockedReadPosition(), 5u);
    ASSERT_EQ(lock.Unlock(data, count, nullptr, 0), S_OK);

    // After Unlock a new lock calls take again, so it sees the 2s and position 9.
    ASSERT_EQ(lock.Lock(0, kRing, &data, &count, nullptr, nullptr, 0, take), S_OK);
    bytes = static_cast<const BYTE*>(data);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + count), std::vector<BYTE>(kRing, 2));
    EXPECT_EQ(lock.LockedReadPosition(), 9u);
}

} // namespace
