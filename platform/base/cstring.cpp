// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/base/utf8.h"

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measuring;
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) {
        m_text.clear();
    } else {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        m_text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
}

int CString::GetLength() const
{
    return static_cast<int>(platform::utf8::CharacterCount(m_text));
}
