// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win_types.h"

// A text value. Held as UTF-8; lengths are counted in characters (code
// points), as the drawing calls that take a length expect.
class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(std::string text) : m_text(std::move(text)) {}

    // printf-style formatting; replaces the whole value.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Loads string resource `id`; false (value emptied) when there is none.
    BOOL LoadString(UINT id);

    int GetLength() const;
    bool IsEmpty() const { return m_text.empty(); }
    const std::string& Utf8() const { return m_text; }

    operator LPCTSTR() const { return m_text.c_str(); }
    bool operator==(const CString& other) const { return m_text == other.m_text; }

private:
    std::string m_text;
};

// UTF-8 text measured in characters (code points). A byte that does not
// begin a sequence of its own counts as part of the character before it.
namespace platform::utf8 {

std::size_t CharacterCount(std::string_view text);
// The first `count` characters of `text` (all of it when shorter).
std::string_view FirstCharacters(std::string_view text, std::size_t count);

} // namespace platform::utf8
