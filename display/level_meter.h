// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class CDC;

// The column of six level lamps at the left edge, lit from the bottom up.

inline constexpr int kLampCount = 6;
inline constexpr int kLampLeft = 20;

// Lamp k (0 at the top) has its top here.
int LampTop(int k);
// Lamp k is lit when the level is above 120 - 20 k.
bool LampIsLit(int k, std::uint8_t level);
// How many lamps a level lights.
int LitLampCount(std::uint8_t level);

// One lamp with its body's top-left corner at (left, top): a rounded body
// and a highlight, both red when lit and uniformly dark otherwise. Creates
// its five pens and brushes first (CResourceException when one cannot be
// made), leaves the context's pen and brush as it found them.
void DrawLevelLamp(CDC* pDC, int left, int top, int lit);
