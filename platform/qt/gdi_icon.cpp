/*
 * Draws an icon, at the system icon size, onto a device context's raster surface, then marks the
 * covered logical rectangle as changed; CDC::DrawIcon passes its handle to the same call.
 */
#include <QPainter>

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_record.h"
#include "platform/gdi/gdi_calls.h"
#include "platform/qt/icon_image.h"
#include "platform/qt/raster_surface.h"

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    DeviceContextRecord* context = hDC;
    const QImage* image = platform::IconImage(hIcon, GetSystemMetrics(SM_CXICON));
    // FALSE only for a null context or a missing image; a context without a surface still gets
    // TRUE.
    if (!context || !image)
        return FALSE;
    if (context->surface) {
        {
            // The painter is scoped so that it has finished before the change is noted.
            QPainter painter(&context->surface->Image());
            painter.drawImage(x, y, *image);
        }
        context->surface->MarkChangedLogical(QRect(QPoint(x, y), image->size()));
    }
    return TRUE;
}

// Kept with the handle call so that a context without icons links alone.
BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return ::DrawIcon(m_hDC, x, y, hIcon);
}
