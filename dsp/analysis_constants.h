// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Fixed numbers of the capture format and of the analysis.

// Capture ring size in bytes, and the unit of the frame length in points.
inline constexpr std::uint32_t kFrameBlock = 8192;
// Samples per second of the capture format (8-bit unsigned, mono).
inline constexpr std::uint32_t kSampleRate = 11025;
// Subtracted from a ring byte to give a signed sample (127, not 128).
inline constexpr int kSampleBias = 127;
// Bytes left out at each end of the ring's wrap point.
inline constexpr std::uint32_t kRingGuard = 5;
// A frame is analysed when its level reaches this.
inline constexpr std::uint8_t kLevelThreshold = 11;
// Half-width of a string's search window, in hertz before truncation to bins.
inline constexpr std::uint32_t kWindowHz = 10;
// Manual mode searches the whole spectrum below this, in hertz.
inline constexpr std::uint32_t kSearchLimitHz = 440;
// Manual mode keeps the window's peak unless the strongest line below the
// limit is more than this many times stronger.
inline constexpr double kDominanceRatio = 10.0;
