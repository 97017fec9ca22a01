// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/testing/wav_samples.h"

#include "platform/sound/dsound.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Reads the least significant byte first: bytes 0x01, 0x02 with width 2 give 0x0201. The caller
// must make sure that width bytes exist at the given offset.
DWORD ReadLittle(const std::vector<BYTE>& bytes, std::size_t at, int width)
{
    DWORD value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

bool HasTag(const std::vector<BYTE>& bytes, std::size_t at, const char* tag)
{
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// The 16-byte PCM header must say PCM, one channel, the capture rate, a byte rate equal to that
// rate (one byte per sample), block alignment 1 and 8 bits. A size below 16 rejects a body too
// short to read.
bool IsCaptureFormat(const std::vector<BYTE>& file, std::size_t at, DWORD size)
{
    if (size < 16)
        return false;
    return ReadLittle(file, at, 2) == WAVE_FORMAT_PCM && ReadLittle(file, at + 2, 2) == 1
        && ReadLittle(file, at + 4, 4) == kCaptureSampleRate && ReadLittle(file, at + 8, 4) == kCaptureSampleRate
        && ReadLittle(file, at + 12, 2) == 1 && ReadLittle(file, at + 14, 2) == 8;
}

} // namespace

std::optional<std::vector<BYTE>> ParseWavSamples(const std::vector<BYTE>& file)
{
    if (file.size() < 12 || !HasTag(file, 0, "RIFF") || !HasTag(file, 8, "WAVE"))
        return std::nullopt;
    bool formatSeen = false;
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const DWORD size = ReadLittle(file, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared by subtraction so that a huge declared size cannot overflow body + size. A
        // chunk running past the end rejects the whole file.
        if (size > file.size() - body)
            return std::nullopt;
        if (HasTag(file, at, "fmt ")) {
            if (!IsCaptureFormat(file, body, size))
                return std::nullopt;
            formatSeen = true;
        } else if (HasTag(file, at, "data")) {
            // A data chunk before any fmt chunk is refused, since its format would be unknown. The
            // first data chunk after it ends the scan.
            if (!formatSeen)
                return std::nullopt;
            return std::vector<BYTE>(file.begin() + static_cast<std::ptrdiff_t>(body),
                                     file.begin() + static_cast<std::ptrdiff_t>(body + size));
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    // Reached when the chunks run out without a data chunk.
    return std::nullopt;
}

std::optional<std::vector<BYTE>> ReadWavSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The whole file is read into memory and then parsed.
    std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWavSamples(file);
}
