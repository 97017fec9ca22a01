// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>

#include "platform/drawing/raster.h"
#include "platform/drawing/raster_surface.h"
#include "platform/drawing/icon_image.h"

// IconImage gives null for a null icon or when a nonzero size differs from the image's width; then
// nothing is drawn.
bool platform::raster::Icon(RasterSurface& surface, int x, int y, HICON hIcon, int size)
{
    const QImage* image = IconImage(hIcon, size);
    if (!image)
        return false;
    {
        QPainter painter(&surface.Image());
        painter.drawImage(x, y, *image);
    }
    // Runs after the painter's scope has ended its painting.
    surface.MarkChangedLogical(QRect(QPoint(x, y), image->size()));
    return true;
}
