// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Measurements of captured 8-bit sound (128 is silence) for the tests.

#include "platform/win_types.h"

#include <cstddef>
#include <vector>

constexpr double kCaptureRateHz = 11025.0;

// The ring from the read position on: oldest byte first, newest last.
std::vector<BYTE> OldestToNewest(const BYTE* ring, DWORD count, DWORD readPosition);

// The largest distance of a sample from 128.
int PeakLevel(const BYTE* samples, std::size_t count);

// The frequency of a steady tone from its upward crossings of 128, with a
// hysteresis of `hysteresis` so that noise does not count; 0 without any.
double CrossingFrequency(const BYTE* samples, std::size_t count, int hysteresis = 8);
