// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/capture_desc_check.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The description the tuner fills in, with its format.
struct Description {
    // 8-bit mono PCM at 11025 Hz: block align 1, so the average bytes per second equals the sample
    // rate.
    WAVEFORMATEX format { WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0 };
    // desc.lpwfxFormat points at this object's own format, so changes to d.format reach the check;
    // a copy of a Description would still point at the original's format.
    DSCBUFFERDESC desc { kCaptureDescSize, 0, 8192, 0, &format, 0, nullptr };
};

// One table row: a name for the test output, a change to the tuner's description, and the result
// the check must give.
struct DescCase {
    const char* name;
    std::function<void(Description&)> change;
    HRESULT expected;
};

// Prints only the row name, so a failing row is shown by its name.
void PrintTo(const DescCase& c, std::ostream* os)
{
    *os << c.name;
}

class CaptureDescCheck : public ::testing::TestWithParam<DescCase> {};

TEST_P(CaptureDescCheck, AcceptsOnlyWhatTheServiceDelivers)
{
    Description d;
    // Each row changes one thing in a fresh description before the check runs.
    GetParam().change(d);
    EXPECT_EQ(CheckCaptureBufferDesc(&d.desc), GetParam().expected);
}

DSCEFFECTDESC* SomeEffects()
{
    static int effects;
    // The static int gives the effect list a real, non-null address.
    return reinterpret_cast<DSCEFFECTDESC*>(&effects);
}

// The S_OK rows mark what is accepted: buffer sizes from 1 to kMaxCaptureRingBytes, any cbSize for
// PCM, and sizeof(DSCBUFFERDESC) as dwSize only when it is 28. Every other change is refused with
// E_INVALIDARG.
INSTANTIATE_TEST_SUITE_P(
    Table, CaptureDescCheck,
    ::testing::Values(
        DescCase { "TheTunersDescription", [](Description&) {}, S_OK },
        DescCase { "Size20", [](Description& d) { d.desc.dwSize = 20; }, E_INVALIDARG },
        DescCase { "SizeOfThe64BitRecord", [](Description& d) { d.desc.dwSize = sizeof(DSCBUFFERDESC); },
                   sizeof(DSCBUFFERDESC) == 28 ? S_OK : E_INVALIDARG },
        DescCase { "SizeZero", [](Description& d) { d.desc.dwSize = 0; }, E_INVALIDARG },
        DescCase { "Size24", [](Description& d) { d.desc.dwSize = 24; }, E_INVALIDARG },
        DescCase { "Flags", [](Description& d) { d.desc.dwFlags = 0x200; }, E_INVALIDARG },
        DescCase { "Reserved", [](Description& d) { d.desc.dwReserved = 1; }, E_INVALIDARG },
        DescCase { "NoBytes", [](Description& d) { d.desc.dwBufferBytes = 0; }, E_INVALIDARG },
        DescCase { "OneByte", [](Description& d) { d.desc.dwBufferBytes = 1; }, S_OK },
        DescCase { "LargestRing", [](Description& d) { d.desc.dwBufferBytes = kMaxCaptureRingBytes; }, S_OK },
        DescCase { "TooLarge", [](Description& d) { d.desc.dwBufferBytes = kMaxCaptureRingBytes + 1; },
                   E_INVALIDARG },
        DescCase { "EffectCount", [](Description& d) { d.desc.dwFXCount = 1; }, E_INVALIDARG },
        DescCase { "EffectList", [](Description& d) { d.desc.lpDSCFXDesc = SomeEffects(); }, E_INVALIDARG },
        DescCase { "NoFormat", [](Description& d) { d.desc.lpwfxFormat = nullptr; }, E_INVALIDARG },
        DescCase { "FormatTag", [](Description& d) { d.format.wFormatTag = 3; }, E_INVALIDARG },
        DescCase { "Stereo",
                   [](Description& d) {
                       // The block align and byte rate are kept consistent for two channels, so
                       // the channel count alone makes the check refuse.
                       d.format.nChannels = 2;
                       d.format.nBlockAlign = 2;
                       d.format.nAvgBytesPerSec = 22050;
                   },
                   E_INVALIDARG },
        DescCase { "Rate44100",
                   [](Description& d) {
                       // The byte rate follows the new rate, so the rate of 44100 alone makes the
                       // check refuse.
                       d.format.nSamplesPerSec = 44100;
                       d.format.nAvgBytesPerSec = 44100;
                   },
                   E_INVALIDARG },
        DescCase { "SixteenBits",
                   [](Description& d) {
                       // Block align and byte rate match 16 bits, so the sample size alone makes
                       // the check refuse.
                       d.format.wBitsPerSample = 16;
                       d.format.nBlockAlign = 2;
                       d.format.nAvgBytesPerSec = 22050;
                   },
                   E_INVALIDARG },
        DescCase { "BlockAlign", [](Description& d) { d.format.nBlockAlign = 2; }, E_INVALIDARG },
        DescCase { "AverageBytes", [](Description& d) { d.format.nAvgBytesPerSec = 11024; }, E_INVALIDARG },
        DescCase { "ExtraFormatBytesIgnoredForPcm", [](Description& d) { d.format.cbSize = 22; }, S_OK }));

TEST(CaptureDescCheckNull, RefusesNoDescription)
{
    // A null description is refused rather than read.
    EXPECT_EQ(CheckCaptureBufferDesc(nullptr), E_INVALIDARG);
}

} // namespace
