#pragma once

#include <memory>

#include "platform/gdi/gdi_constants.h"
#include "platform/win_types.h"

class CDC;
class RasterSurface;

// What the layer knows of one device context. HDC points at it.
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

    // Current objects; each counts this context in its `selections`.
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT position { 0, 0 };

    // The CDC attached to this handle, if any.
    CDC* attached = nullptr;
    // The CDC made by CDC::FromHandle when none was attached.
    std::unique_ptr<CDC> madeForHandle;
};

namespace platform::gdi {

// A new context over `surface` with the default attributes and the stock
// pen, brush and font selected.
HDC OpenDeviceContext(DeviceContextRecord::Kind kind, HWND window, RasterSurface* surface);
// The record of a live handle; null otherwise.
DeviceContextRecord* ContextRecord(HDC hDC);
// Takes the current objects out, presents the surface and ends the context.
void CloseDeviceContext(HDC hDC);
// Makes `object` the current one of its kind and gives the one it replaces.
HGDIOBJ MakeCurrent(DeviceContextRecord& context, GdiObjectRecord& object);

} // namespace platform::gdi
