// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words in which the display describes itself to a screen reader
// (display_description.cpp), put together as
//     "<head>: <needle>, <signal>, <lamps>."
// e.g. "Struna A 110 Hz, wybrana automatycznie: czysto, jest sygnał, świecą 3 lampki."

namespace description_texts {

// What the display is, whatever it shows.
inline constexpr const char* kDisplayName = "Wskaźnik stroju";

// The head: the string being tuned, by its letter and its frequency (the two
// E strings differ only in that), or the pause, in which the display keeps
// its last reading.
inline constexpr const char* kAutomaticString = "Struna %c %u Hz, wybrana automatycznie";
inline constexpr const char* kChosenString = "Struna %c %u Hz";
inline constexpr const char* kPaused = "Pauza, struna %c %u Hz";
inline constexpr const char* kLastReading = ", ostatni odczyt";

// Where the needle stands: the string sounds too low, in tune, too high; or
// nothing has been measured yet.
inline constexpr const char* kFlat = "za nisko";
inline constexpr const char* kInTune = "czysto";
inline constexpr const char* kSharp = "za wysoko";
inline constexpr const char* kNotMeasured = "jeszcze bez odczytu";

// Whether the input is loud enough to be read.
inline constexpr const char* kSignal = "jest sygnał";
inline constexpr const char* kQuiet = "za cicho";

// How many of the level lamps are lit, with the number's Polish form.
inline constexpr const char* kNoLamp = "nie świeci żadna lampka";
inline constexpr const char* kOneLamp = "świeci %d lampka";
inline constexpr const char* kFewLamps = "świecą %d lampki";   // 2-4, 22-24, ...
inline constexpr const char* kManyLamps = "świeci %d lampek";  // 5-21, 25-31, ...

} // namespace description_texts
