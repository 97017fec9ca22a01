// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/spectrum_reading.h"

#include "dsp/analysis_constants.h"

namespace {

// FindPeak returns this default, bin 0 with power 0, when no bin of its range has power above
// zero.
struct Peak {
    double m_dPower {0.0};
    std::uint32_t m_nBin {0};
};

// The strongest bin of [begin, end); a later bin replaces the peak only when
// strictly stronger, so the lowest of equal bins wins.
Peak FindPeak(const CComplex* spectrum, std::uint32_t begin, std::uint32_t end)
{
    Peak peak;
    for (std::uint32_t k = begin; k < end; ++k) {
        const double power = spectrum[k].SquaredMagnitude();
        if (power > peak.m_dPower) {
            peak.m_dPower = power;
            peak.m_nBin = k;
        }
    }
    return peak;
}

float DeviationOf(std::uint32_t peakBin, std::uint32_t centreBin, std::uint32_t halfWindow)
{
    // Subtracted as doubles so that a peak below the centre gives a negative distance instead of
    // wrapping: peak 100, centre 104, half-window 8 gives distance -4 and deviation 0.5.
    const double distance = static_cast<double>(peakBin) - static_cast<double>(centreBin);
    return static_cast<float>(-distance / static_cast<double>(halfWindow));
}

void Clamp(float& deviation)
{
    // A peak farther from the centre than the half-window gives a magnitude above 1; for example,
    // distance 12 with half-window 8 gives -1.5, which becomes -1.
    if (deviation > 1.0f) {
        deviation = 1.0f;
    }
    if (deviation < -1.0f) {
        deviation = -1.0f;
    }
}

void ReadAllStrings(const CComplex* spectrum, const BinPlan& plan,
                    float (&deviations)[kStringCount], std::uint8_t& autoString)
{
    // Starting at zero with a strict comparison means autoString is set only by a window with some
    // power, and later only by a strictly stronger one.
    double best = 0.0;
    for (int s = 0; s < kStringCount; ++s) {
        const Peak peak = FindPeak(spectrum, plan.WindowBegin(s), plan.WindowEnd(s));
        if (peak.m_dPower > best) {
            best = peak.m_dPower;
            autoString = static_cast<std::uint8_t>(s);
        }
        // Every string gets a deviation, including strings whose window peak is weak or empty.
        deviations[s] = DeviationOf(peak.m_nBin, plan.m_nCentre[s], plan.m_nHalfWindow);
    }
}

void ReadOneString(const CComplex* spectrum, const BinPlan& plan, int s,
                   float (&deviations)[kStringCount])
{
    const Peak window = FindPeak(spectrum, plan.WindowBegin(s), plan.WindowEnd(s));
    const Peak global = FindPeak(spectrum, 0, plan.m_nSearchLimit);
    // Equality keeps the window's peak; the global search runs over every bin below the search
    // limit, not only this string's window.
    const std::uint32_t peakBin =
        window.m_dPower * kDominanceRatio >= global.m_dPower ? window.m_nBin : global.m_nBin;
    deviations[s] = DeviationOf(peakBin, plan.m_nCentre[s], plan.m_nHalfWindow);
}

}  // namespace

bool ReadDeviations(const CComplex* spectrum, const BinPlan& plan, int selectedString,
                    float (&deviations)[kStringCount], std::uint8_t& autoString)
{
    if (spectrum == nullptr || selectedString < -1 || selectedString >= kStringCount) {
        return false;
    }
    if (selectedString == -1) {
        ReadAllStrings(spectrum, plan, deviations, autoString);
    } else {
        ReadOneString(spectrum, plan, selectedString, deviations);
    }
    // In manual mode this also clamps the five deviations that the call did not compute.
    for (float& deviation : deviations) {
        Clamp(deviation);
    }
    return true;
}
