#include "platform/qt/gdi_raster.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/gdi_object_record.h"
#include "platform/qt/gdi_font.h"
#include "platform/qt/raster_surface.h"

namespace {

// A painter over the surface without antialiasing. One at a time.
class SurfacePainter : public QPainter {
public:
    explicit SurfacePainter(RasterSurface& surface) : QPainter(&surface.Image())
    {
        setRenderHint(QPainter::Antialiasing, false);
        setRenderHint(QPainter::TextAntialiasing, false);
    }
};

// Outlines: one pixel wide for thin pens, round ends and joins for wider ones.
QPen ToQPen(const GdiObjectRecord& pen)
{
    if (pen.penStyle == PS_NULL)
        return QPen(Qt::NoPen);
    QPen qpen(ToQColor(pen.colour));
    qpen.setWidth(pen.penWidth);
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    return qpen;
}

// A 1-pixel line stepped along its longer axis from `from`, leaving out
// `to`, whichever way it runs.
void ThinLine(QImage& image, COLORREF colour, POINT from, POINT to)
{
    const QRgb rgb = ToQColor(colour).rgb();
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    const int steps = std::max(dx, dy);
    int x = from.x;
    int y = from.y;
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
            image.setPixel(x, y, rgb);
        const int before = error;
        if (before > -dx) {
            error -= dy;
            x += sx;
        }
        if (before < dy) {
            error += dx;
            y += sy;
        }
    }
}

QBrush ToQBrush(const GdiObjectRecord& brush)
{
    if (brush.hollowBrush)
        return QBrush(Qt::NoBrush);
    return QBrush(ToQColor(brush.colour));
}

} // namespace

namespace platform::raster {

void Line(RasterSurface& surface, const GdiObjectRecord& pen, POINT from, POINT to)
{
    if (pen.penStyle == PS_NULL || (from.x == to.x && from.y == to.y))
        return;
    if (pen.penWidth <= 1) {
        ThinLine(surface.Image(), pen.colour, from, to);
        return;
    }
    SurfacePainter painter(surface);
    painter.setPen(ToQPen(pen));
    painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void RoundRect(RasterSurface& surface, const GdiObjectRecord& pen, const GdiObjectRecord& brush, const RECT& box,
               int ellipseWidth, int ellipseHeight)
{
    // The outline runs through the outermost pixels left..right-1 and
    // top..bottom-1; the brush fills what lies inside it.
    const int width = box.right - box.left - 1;
    const int height = box.bottom - box.top - 1;
    if (width < 0 || height < 0)
        return;
    SurfacePainter painter(surface);
    painter.setPen(ToQPen(pen));
    painter.setBrush(ToQBrush(brush));
    painter.drawRoundedRect(QRectF(box.left, box.top, width, height), ellipseWidth / 2.0, ellipseHeight / 2.0,
                            Qt::AbsoluteSize);
}

void FillRect(RasterSurface& surface, const RECT& box, const GdiObjectRecord& brush)
{
    if (brush.hollowBrush || box.right <= box.left || box.bottom <= box.top)
        return;
    SurfacePainter painter(surface);
    painter.fillRect(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top), ToQColor(brush.colour));
}

void Text(RasterSurface& surface, const GdiObjectRecord& font, POINT topLeft, std::string_view text,
          COLORREF textColour, int bkMode, COLORREF bkColour)
{
    if (text.empty())
        return;
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    SurfacePainter painter(surface);
    painter.setFont(ToQFont(font.font));
    const QFontMetrics metrics = painter.fontMetrics();
    if (bkMode == OPAQUE)
        painter.fillRect(QRect(topLeft.x, topLeft.y, metrics.horizontalAdvance(shown), metrics.height()),
                         ToQColor(bkColour));
    painter.setPen(ToQColor(textColour));
    painter.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), shown);
}

void Present(RasterSurface& surface)
{
    surface.Present();
}

RECT SurfaceRect(const RasterSurface& surface)
{
    return RECT { 0, 0, surface.Width(), surface.Height() };
}

} // namespace platform::raster
