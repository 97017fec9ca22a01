// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The six open strings in standard tuning, indexed 0 (low E) to 5 (high E).
inline constexpr int kStringCount = 6;

// Letter of each string by index; the terminating zero is not one of them.
inline constexpr char kStringLetters[] = "EADGBE";
static_assert(sizeof(kStringLetters) == kStringCount + 1);

// Nominal frequency of each string in whole hertz.
inline constexpr std::uint32_t kStringFreq[kStringCount] = {82, 110, 147, 196, 247, 330};
