// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "dsp/complex.h"

// Copies the locked capture ring into a frame of signed samples (byte - 127),
// oldest byte first: ring bytes readPosition .. byteCount - 6, then bytes
// 5 .. readPosition - 1. Sample k goes to frame[k] as (sample, 0); the frame
// values after the last sample are not touched. Returns the level, the
// largest absolute sample (0 to 128).
//
// Builds no frame, reads and writes nothing and returns no level when the
// input is impossible for a ring of kFrameBlock bytes: ring or frame null,
// byteCount not above kRingGuard or above kFrameBlock, readPosition not below
// byteCount, or frameSize (the number of values in the frame) smaller than
// FrameLength(byteCount, readPosition).
std::optional<std::uint8_t> BuildFrame(const std::uint8_t* ring, std::uint32_t byteCount,
                                       std::uint32_t readPosition, CComplex* frame,
                                       std::uint32_t frameSize);

// The number of samples BuildFrame copies from a ring it accepts: 8187 -
// readPosition for read positions 0 to 5, 8182 from 6 to 8186 and
// readPosition - 5 from 8187 to 8191 in a ring of 8192 bytes.
std::uint32_t FrameLength(std::uint32_t byteCount, std::uint32_t readPosition);
