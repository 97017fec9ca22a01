// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measuring;
    // vsnprintf consumes the va_list it is given, so the measuring pass uses a copy and args stays
    // usable for the real write.
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    // A negative length is vsnprintf's error result; the value is emptied rather than left as it
    // was.
    if (length < 0) {
        m_text.clear();
    } else {
        // One extra byte for the terminating zero that vsnprintf writes; assign takes only length
        // bytes, so the zero is not kept.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        m_text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
}

int CString::GetLength() const
{
    // Counts code points, not bytes: a two-byte character such as "é" counts as 1.
    return static_cast<int>(platform::utf8::CharacterCount(m_text));
}

namespace {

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
            if (seen == count)
                return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

} // namespace platform::utf8
