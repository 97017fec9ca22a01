// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The items of the main window's popups, counted from the top without the
// separators, as the end-to-end tests choose them.
namespace menu_items {

// "Strojenie": start, stop, fast tuning.
constexpr std::size_t kTuningItems = 3;
constexpr std::size_t kStart = 0;
constexpr std::size_t kStop = 1;
constexpr std::size_t kFastTuning = 2;

// "Wybór struny": automatic, then the six strings.
constexpr std::size_t kStringItems = 7;
constexpr std::size_t kAutomatic = 0;
constexpr std::size_t kLowE = 1;
constexpr std::size_t kStringA = 2;
constexpr std::size_t kStringD = 3;
constexpr std::size_t kHighE = 6;

} // namespace menu_items
