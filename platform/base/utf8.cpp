// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/utf8.h"

namespace {

// Continuation bytes have the form 10xxxxxx; every other byte, malformed ones included, begins a
// character.
bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

namespace platform::utf8 {

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuationByte(c))
            ++count;
    return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            // Cutting at the lead byte after the last wanted character keeps that character's
            // continuation bytes in the result; count 0 gives an empty view.
            if (seen == count)
                return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

} // namespace platform::utf8
