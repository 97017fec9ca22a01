// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A test with its own PulseAudio daemon, and the tuner's way of opening and
// reading the capture device on it.

#include "platform/sound/dsound.h"
#include "tests/support/pulse_daemon.h"
#include "tone_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

constexpr DWORD kRingBytes = 8192;

// One lock of the whole ring: its bytes and the read position asked while
// it was held.
struct LockedRing {
    HRESULT lockResult { E_FAIL };
    HRESULT positionResult { E_FAIL };
    std::vector<BYTE> bytes;
    DWORD readPosition { 0 };
    std::chrono::steady_clock::time_point at;
};

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class PulseCaptureTest : public ::testing::Test {
protected:
    // The daemon's options ({ "--tone", "441" }, { "--silent" }, ...). A
    // daemon that does not start fails the test.
    explicit PulseCaptureTest(const std::vector<std::string>& options = { "--tone", "441" })
        : daemon(options)
    {
    }

    void SetUp() override { daemon.UseInThisProcess(); }

    void TearDown() override
    {
        if (buffer != nullptr)
            buffer->Release();
        if (device != nullptr)
            device->Release();
    }

    // DirectSoundCaptureCreate and CreateCaptureBuffer as the tuner calls
    // them; Start(DSCBSTART_LOOPING) unless told not to.
    void Open(bool start = true)
    {
        ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), S_OK);
        ASSERT_EQ(device->CreateCaptureBuffer(&desc, &buffer, nullptr), S_OK);
        ASSERT_NE(buffer, nullptr);
        if (start) {
            ASSERT_EQ(buffer->Start(DSCBSTART_LOOPING), S_OK);
        }
    }

    // Lock(0, 8192), GetCurrentPosition, copy, Unlock: one tick.
    LockedRing Read()
    {
        LockedRing ring;
        LPVOID data = nullptr;
        DWORD count = kRingBytes;
        ring.lockResult = buffer->Lock(0, count, &data, &count, nullptr, nullptr, 0);
        ring.at = std::chrono::steady_clock::now();
        ring.positionResult = buffer->GetCurrentPosition(nullptr, &ring.readPosition);
        if (data != nullptr)
            ring.bytes.assign(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + count);
        EXPECT_EQ(buffer->Unlock(data, count, nullptr, 0), S_OK);
        return ring;
    }

    // Reads the ring every 50 ms until `done` holds for a reading or
    // `limitSeconds` pass; the seconds it took, or a negative number.
    double SecondsUntil(const std::function<bool(const LockedRing&)>& done, double limitSeconds)
    {
        const auto start = std::chrono::steady_clock::now();
        while (SecondsSince(start) < limitSeconds) {
            if (done(Read()))
                return SecondsSince(start);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1.0;
    }

    // Waits at most 10 s for the stream's first block, which a source may
    // hold back: a null sink's monitor hands a new client its first two
    // seconds in one piece. Whether it came.
    bool WaitForFirstBlock()
    {
        return SecondsUntil([](const LockedRing& ring) { return ring.readPosition != 0; }, 10.0) >= 0.0;
    }

    // How many recording streams the server holds.
    int Recordings() const
    {
        const CommandResult result = daemon.Run("recordings");
        EXPECT_TRUE(result.Succeeded()) << result.Describe();
        return result.Succeeded() ? std::stoi(result.out) : -1;
    }

    // Seconds until the server holds `count` recording streams, or a
    // negative number when it does not within `limitSeconds`.
    double SecondsUntilRecordings(int count, double limitSeconds) const
    {
        const auto start = std::chrono::steady_clock::now();
        while (SecondsSince(start) < limitSeconds) {
            if (Recordings() == count)
                return SecondsSince(start);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1.0;
    }

    PulseDaemon daemon;
    WAVEFORMATEX format { WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0 };
    DSCBUFFERDESC desc { kCaptureDescSize, 0, kRingBytes, 0, &format, 0, nullptr };
    IDirectSoundCapture* device = nullptr;
    IDirectSoundCaptureBuffer* buffer = nullptr;
};

inline void Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Forward distance in the ring from one read position to a later one.
inline DWORD Advance(DWORD from, DWORD to)
{
    return (to + kRingBytes - from) % kRingBytes;
}


inline bool AllSilence(const LockedRing& ring)
{
    return ring.bytes.size() == kRingBytes &&
           std::all_of(ring.bytes.begin(), ring.bytes.end(), [](BYTE b) { return b == 128; });
}

// The newest part of the ring that must carry a tone to count as heard.
constexpr DWORD kNewestBytes = 2048;

// Whether the newest bytes of the ring are a tone of `hz`.
inline bool NewestIsTone(const LockedRing& ring, double hz)
{
    if (ring.bytes.size() != kRingBytes)
        return false;
    const std::vector<BYTE> ordered = OldestToNewest(ring.bytes.data(), kRingBytes, ring.readPosition);
    const BYTE* newest = ordered.data() + kRingBytes - kNewestBytes;
    return PeakLevel(newest, kNewestBytes) > 30 && std::abs(CrossingFrequency(newest, kNewestBytes) - hz) < hz * 0.03;
}

inline void Report(const std::string& what, double seconds)
{
    std::cout << "[ measured ] " << what << ": " << seconds << " s\n";
}
