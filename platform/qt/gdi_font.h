// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

#include <string>

#include "platform/gdi/logfont.h"

namespace platform {

// The toolkit font that draws a font description: the face through the
// system's font matching ("System" and an empty face give Liberation Sans),
// a negative height as the em height in pixels, a positive one as the cell
// height, weight 0 as normal. Glyphs are drawn without antialiasing, so the
// same text always sets the same pixels.
QFont ToQFont(const LOGFONT& logFont);

// The same font, made once for each description and kept.
const QFont& CachedQFont(const LOGFONT& logFont);

// Every field of the description that the font depends on, as text.
std::string FontDescription(const LOGFONT& logFont);

} // namespace platform
