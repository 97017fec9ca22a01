// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstddef>

#include "platform/win_types.h"

namespace platform {

// The icon in an icon file's bytes, the resource `id`: made once and kept
// for the program's life; null when the file holds no image.
HICON IconFromFile(UINT id, const unsigned char* data, std::size_t size);

// The image of an icon of the given size (32 or 16 pixels; 0: the icon's
// own size); null when there is none.
const QImage* IconImage(HICON hIcon, int size = 0);

} // namespace platform
