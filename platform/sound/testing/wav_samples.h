// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The samples of a WAV file in the capture format: RIFF/WAVE, PCM, mono,
// 11025 Hz, 8 bits. Chunks other than "fmt " and "data" are skipped.

#include "platform/win_types.h"

#include <optional>
#include <string>
#include <vector>

// The sample bytes of the file's contents, or nothing when they are not a
// WAV file in the capture format.
std::optional<std::vector<BYTE>> ParseWavSamples(const std::vector<BYTE>& file);

// The same from a file on disk; nothing also when it cannot be read.
std::optional<std::vector<BYTE>> ReadWavSamples(const std::string& path);
