// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "platform/win_types.h"

namespace platform {

// The image of an icon of the given size (32 or 16 pixels; 0: the icon's
// own size); null when there is none.
const QImage* IconImage(HICON hIcon, int size = 0);

} // namespace platform
