// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

// UTF-8 text measured in characters (code points). A byte that does not
// begin a sequence of its own counts as part of the character before it.
namespace platform::utf8 {

std::size_t CharacterCount(std::string_view text);
// The first `count` characters of `text` (all of it when shorter).
std::string_view FirstCharacters(std::string_view text, std::size_t count);

} // namespace platform::utf8
