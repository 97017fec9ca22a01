// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/win_types.h"

class CGdiObject;
class RasterSurface;

// One device context. HDC points at it; its own CDC is what
// CDC::FromHandle gives for the handle.
struct DeviceContextRecord {
    enum class Kind {
        Window,  // GetDC / ReleaseDC
        Paint,   // BeginPaint / EndPaint
        Surface, // CreateSurfaceDC / DeleteDC
    };

    DeviceContextRecord(Kind contextKind, HWND ownerWindow, RasterSurface* target);
    ~DeviceContextRecord();
    DeviceContextRecord(const DeviceContextRecord&) = delete;
    DeviceContextRecord& operator=(const DeviceContextRecord&) = delete;

    Kind kind;
    HWND window;
    RasterSurface* surface;

    // Current objects; each counts this context in its `selections`. With
    // each, the wrapper it was selected through (null when selected by
    // handle), which SelectObject hands back when it is replaced.
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    CGdiObject* penWrapper = nullptr;
    CGdiObject* brushWrapper = nullptr;
    CGdiObject* fontWrapper = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT position { 0, 0 };

    CDC dc;
};

namespace platform::gdi {

// A new context over `surface` with the default attributes and the stock
// pen, brush and font selected.
HDC OpenDeviceContext(DeviceContextRecord::Kind kind, HWND window, RasterSurface* surface);
// Takes the current objects out, presents the surface and ends the context.
void CloseDeviceContext(HDC hDC);
// Makes `object` the current one of its kind and gives the one it replaces.
HGDIOBJ MakeCurrent(DeviceContextRecord& context, GdiObjectRecord& object);
// The slot of the wrapper of the current object of `object`'s kind.
CGdiObject*& CurrentWrapper(DeviceContextRecord& context, const GdiObjectRecord& object);

} // namespace platform::gdi
