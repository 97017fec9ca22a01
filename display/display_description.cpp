// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/display_description.h"

#include <cmath>
#include <string>

#include "display/description_texts.h"
#include "display/level_meter.h"
#include "dsp/string_table.h"
#include "platform/framework.h"

namespace {

using namespace description_texts;

// A text of the words with its one number or letter put in.
template <typename Value> std::string Formatted(const char* format, Value value)
{
    CString text;
    text.Format(format, value);
    return text.Utf8();
}

// The string being tuned, or the pause, with the string the last reading was of.
std::string Head(const StatusLineState& status, int string, bool measured)
{
    CString text;
    if (status.paused) {
        text.Format(kPaused, status.stringLetters[string], kStringFreq[string]);
        return text.Utf8() + (measured ? kLastReading : "");
    }
    text.Format(status.selectedString == -1 ? kAutomaticString : kChosenString, status.stringLetters[string],
                kStringFreq[string]);
    return text.Utf8();
}

const char* NeedleWords(const ReadingMemory& memory)
{
    if (!memory.measured)
        return kNotMeasured;
    switch (memory.side) {
    case NeedleSide::Flat:
        return kFlat;
    case NeedleSide::Sharp:
        return kSharp;
    case NeedleSide::InTune:
        break;
    }
    return kInTune;
}

// The Polish form of "n lamps lit".
std::string LampWords(int lit)
{
    if (lit == 0)
        return kNoLamp;
    const char* format = kManyLamps;
    if (lit == 1)
        format = kOneLamp;
    else if (lit % 10 >= 2 && lit % 10 <= 4 && (lit % 100 < 12 || lit % 100 > 14))
        format = kFewLamps;
    return Formatted(format, lit);
}

} // namespace

NeedleSide SideOf(float deviation, NeedleSide before)
{
    const float band = before == NeedleSide::InTune ? kInTuneBandLeft : kInTuneBand;
    if (std::fabs(deviation) < band)
        return NeedleSide::InTune;
    return deviation > 0 ? NeedleSide::Flat : NeedleSide::Sharp;
}

void DescribeDisplay(DisplayReading& reading, ReadingMemory& memory, const StatusLineState& status,
                     float deviation, BOOL signal, std::uint8_t level)
{
    reading.name = kDisplayName;

    // An upright needle reads 0, not -0, whichever side the peak came from.
    reading.value = deviation == 0.0f ? 0.0 : deviation;
    reading.minimum = -1.0;
    reading.maximum = 1.0;

    // A pass with a signal shows a measurement.
    memory.measured = memory.measured || signal;
    const int string = status.selectedString == -1 ? status.autoString : status.selectedString;
    memory.side = SideOf(deviation, string == memory.string ? memory.side : NeedleSide::Flat);
    memory.string = string;

    const std::string headline =
        Head(status, string, memory.measured) + ": " + NeedleWords(memory) + ", " + (signal ? kSignal : kQuiet);
    reading.headline = CString(headline);
    reading.description = CString(headline + ", " + LampWords(LitLampCount(level)) + ".");
}
