// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers of the drawing services: pen styles, background modes, system
// metrics and font fields.

// Pen styles.
constexpr int PS_SOLID = 0;

// Background modes of text output.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// GetSystemMetrics indices.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

// Font weights and character sets.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;

// Length of a font's face name, terminator included.
constexpr int LF_FACESIZE = 32;
