// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

class RasterSurface;

namespace platform {

// A device context over a surface that belongs to no window, with the
// defaults of GetDC; give it back with DeleteDC, which presents the surface.
HDC CreateSurfaceDC(RasterSurface* surface);

} // namespace platform
