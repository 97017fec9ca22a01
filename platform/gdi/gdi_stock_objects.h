// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CBrush;
class CFont;
class CPen;

// The permanent objects a fresh device context starts with. They are never
// deleted.
namespace platform::gdi {

// Solid, one pixel wide, black.
CPen* StockPen();
// White.
CBrush* StockBrush();
// A bold sans-serif face with a 16-pixel cell, like the classic system font.
CFont* StockFont();

} // namespace platform::gdi
