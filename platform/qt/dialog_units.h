// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

struct DialogTemplate;

namespace platform {

// The font a template names, as this system can show it.
QFont DialogFont(const DialogTemplate& dialog);

// The dialog base units of a font: the average character width and the
// character height, in pixels.
QSize DialogBaseUnits(const QFont& font);

// Dialog units to pixels: x and widths in quarters of the average character
// width, y and heights in eighths of the character height.
QRect MapDialogRect(const QSize& baseUnits, int x, int y, int cx, int cy);

// The width of a one-line static text in pixels: what the template gives it,
// or more when the text needs more in this font.
int StaticTextWidth(const QFont& font, const char* text, int templateWidth);

} // namespace platform
