// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/surface_dc.h"

#include "platform/gdi/dc_record.h"
#include "platform/gdi/gdi_calls.h"

namespace platform {

HDC CreateSurfaceDC(RasterSurface* surface)
{
    if (!surface)
        return nullptr;
    // Opened as Kind::Surface, which is the kind DeleteDC checks before it closes a context.
    return gdi::OpenDeviceContext(DeviceContextRecord::Kind::Surface, nullptr, surface);
}

} // namespace platform

BOOL DeleteDC(HDC hDC)
{
    DeviceContextRecord* context = hDC;
    // A context that was not opened as a surface context is left open.
    if (!context || context->kind != DeviceContextRecord::Kind::Surface)
        return FALSE;
    platform::gdi::CloseDeviceContext(hDC);
    return TRUE;
}
