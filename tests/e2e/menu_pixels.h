// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <vector>

// Reading menus from pictures: the entries of the menu bar and the items of
// an open popup with their check marks. Text is told by its dark grey
// pixels; the menus' own colours are the desktop style's.
namespace menu_pixels {

// Columns left..right (inclusive) of one stretch of text.
struct Span {
    int left { 0 };
    int right { 0 };

    int Centre() const { return (left + right) / 2; }
};

// The stretches of text along a strip, split where more than `gap` columns
// hold no text.
std::vector<Span> TextRuns(const QImage& strip, int gap);

// One item of a popup: its rows, where its first dark pixel lies, and what
// lies left of the item texts.
struct PopupItem {
    int top { 0 };
    int bottom { 0 };
    int firstDark { 0 };
    // A dark mark (the tick) left of the texts.
    bool marked { false };
    // Left of the texts there is nothing but the popup's background.
    bool blank { false };

    int Middle() const { return (top + bottom) / 2; }
};

struct PopupReading {
    // Top to bottom; separators are not items.
    std::vector<PopupItem> items;
    // Where the item texts begin.
    int textLeft { 0 };
};

PopupReading ReadPopup(const QImage& popup);

} // namespace menu_pixels
