// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/testing/wav_samples.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

// Little-endian, low byte first: 258 with width 2 gives 2, 1.
void PutLittle(std::vector<BYTE>& out, DWORD value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

void PutTag(std::vector<BYTE>& out, const char* tag)
{
    // Exactly four characters, with no terminator.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(tag[i]));
}

// The defaults are the only format the parser accepts: PCM, mono, 11025 Hz, 8-bit. Each table case
// changes one field or the chunk layout.
struct WavParts {
    DWORD formatTag = 1;
    DWORD channels = 1;
    DWORD rate = 11025;
    DWORD bytesPerSecond = 11025;
    DWORD blockAlign = 1;
    DWORD bits = 8;
    bool extraChunkFirst = false; // an odd-sized chunk before "fmt "
    bool dataBeforeFormat = false;
    std::vector<BYTE> samples { 10, 20, 30, 40, 250 };
};

// Builds the chunks separately so they can be reordered. The fmt chunk is 16 bytes, the data chunk
// size is the sample count, and the RIFF size covers "WAVE" and every chunk after it.
std::vector<BYTE> MakeWav(const WavParts& p)
{
    std::vector<BYTE> format;
    PutTag(format, "fmt ");
    PutLittle(format, 16, 4);
    PutLittle(format, p.formatTag, 2);
    PutLittle(format, p.channels, 2);
    PutLittle(format, p.rate, 4);
    PutLittle(format, p.bytesPerSecond, 4);
    PutLittle(format, p.blockAlign, 2);
    PutLittle(format, p.bits, 2);

    std::vector<BYTE> data;
    PutTag(data, "data");
    PutLittle(data, static_cast<DWORD>(p.samples.size()), 4);
    data.insert(data.end(), p.samples.begin(), p.samples.end());

    std::vector<BYTE> body;
    PutTag(body, "WAVE");
    if (p.extraChunkFirst) {
        PutTag(body, "LIST");
        // The odd size 3 is followed by one pad byte, so skipping the chunk needs its size rounded
        // up to even.
        PutLittle(body, 3, 4);
        body.insert(body.end(), { 1, 2, 3, 0 }); // three bytes and the pad byte
    }
    // Swapping the chunks: the table expects a file whose data comes before fmt to be refused.
    const auto& first = p.dataBeforeFormat ? data : format;
    const auto& second = p.dataBeforeFormat ? format : data;
    body.insert(body.end(), first.begin(), first.end());
    body.insert(body.end(), second.begin(), second.end());

    std::vector<BYTE> file;
    PutTag(file, "RIFF");
    PutLittle(file, static_cast<DWORD>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

struct WavCase {
    const char* name;
    std::function<void(WavParts&)> change;
    bool accepted;
};

// Lets gtest print the case name in test output instead of the struct's bytes.
void PrintTo(const WavCase& c, std::ostream* os)
{
    *os << c.name;
}

class WavSamples : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavSamples, ReadsOnlyTheCaptureFormat)
{
    WavParts parts;
    // Applies the case's one change to the default parts.
    GetParam().change(parts);
    const std::optional<std::vector<BYTE>> samples = ParseWavSamples(MakeWav(parts));
    ASSERT_EQ(samples.has_value(), GetParam().accepted);
    if (samples) {
        // Accepted samples must be exactly the data chunk's bytes, padding and other chunks
        // excluded.
        EXPECT_EQ(*samples, parts.samples);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WavSamples,
    ::testing::Values(WavCase { "Plain", [](WavParts&) {}, true },
                      WavCase { "SkipsOtherChunksAndTheirPadding", [](WavParts& p) { p.extraChunkFirst = true; }, true },
                      WavCase { "NoSamples", [](WavParts& p) { p.samples.clear(); }, true },
                      WavCase { "DataBeforeFormat", [](WavParts& p) { p.dataBeforeFormat = true; }, false },
                      WavCase { "NotPcm", [](WavParts& p) { p.formatTag = 3; }, false },
                      WavCase { "Stereo", [](WavParts& p) { p.channels = 2; }, false },
                      WavCase { "Rate", [](WavParts& p) { p.rate = 44100; }, false },
                      WavCase { "BytesPerSecond", [](WavParts& p) { p.bytesPerSecond = 22050; }, false },
                      WavCase { "BlockAlign", [](WavParts& p) { p.blockAlign = 2; }, false },
                      WavCase { "SixteenBits", [](WavParts& p) { p.bits = 16; }, false }));

TEST(WavSamplesDamaged, RefusesWhatIsNotAWholeWavFile)
{
    const std::vector<BYTE> good = MakeWav({});
    std::vector<BYTE> notRiff = good;
    notRiff[0] = 'X';
    std::vector<BYTE> notWave = good;
    // Byte 8 is the first letter of "WAVE", after the "RIFF" tag and its size.
    notWave[8] = 'X';
    // Cutting two bytes leaves the data chunk shorter than its declared size.
    const std::vector<BYTE> cut(good.begin(), good.end() - 2);
    // Eleven bytes end inside the "WAVE" tag.
    for (const auto& file : { notRiff, notWave, cut, std::vector<BYTE>(good.begin(), good.begin() + 11) })
        EXPECT_FALSE(ParseWavSamples(file).has_value());
}

TEST(WavSamplesFile, ReadsAFileAndRefusesAMissingOne)
{
    char path[] = "/tmp/zawirak-wav-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        const std::vector<BYTE> file = MakeWav({});
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    // Read before the file is removed; the same path read afterwards must give nullopt.
    const std::optional<std::vector<BYTE>> samples = ReadWavSamples(path);
    std::remove(path);
    ASSERT_TRUE(samples.has_value());
    EXPECT_EQ(*samples, WavParts {}.samples);
    EXPECT_FALSE(ReadWavSamples(path).has_value());
}

} // namespace
