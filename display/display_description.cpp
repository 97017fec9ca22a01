// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/display_description.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "display/description_texts.h"
#include "display/level_meter.h"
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

std::string Head(const StatusLineState& status)
{
    if (status.paused)
        return kPaused;
    if (status.selectedString == -1)
        return Formatted(kAutomaticString, status.stringLetters[status.autoString]);
    return Formatted(kChosenString, status.stringLetters[status.selectedString]);
}

const char* NeedleWords(float deviation)
{
    switch (SideOf(deviation)) {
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

NeedleSide SideOf(float deviation)
{
    if (std::fabs(deviation) < kInTuneBand)
        return NeedleSide::InTune;
    return deviation > 0 ? NeedleSide::Flat : NeedleSide::Sharp;
}

void DescribeDisplay(DisplayReading& reading, const StatusLineState& status, float deviation, BOOL signal,
                     std::uint8_t level)
{
    CString statusText;
    FormatStatusText(statusText, status);
    const std::string& shown = statusText.Utf8();
    reading.name = CString(shown.substr(std::min(shown.find_first_not_of(' '), shown.size())));

    // An upright needle reads 0, not -0, whichever side the peak came from.
    reading.value = deviation == 0.0f ? 0.0 : deviation;
    reading.minimum = -1.0;
    reading.maximum = 1.0;

    const std::string headline = Head(status) + ": " + NeedleWords(deviation) + ", " + (signal ? kSignal : kQuiet);
    reading.headline = CString(headline);
    reading.description = CString(headline + ", " + LampWords(LitLampCount(level)) + ".");
}
