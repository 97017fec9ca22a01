// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/backend.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/qt/gdi_font.h"
#include "platform/qt/raster_surface.h"
#include "platform/qt/shape_coverage.h"

using platform::raster::CoverageOf;
using platform::raster::kInsideInk;
using platform::raster::kOutlineInk;
using platform::raster::SetSpans;
using platform::raster::ShapeCoverage;
using platform::raster::ShapeKey;

namespace {

enum ShapeKind { kLineShape = 1, kRoundRectShape, kTextShape };

// A painter over the surface without antialiasing. One at a time.
class SurfacePainter : public QPainter {
public:
    explicit SurfacePainter(QImage& image) : QPainter(&image)
    {
        setRenderHint(QPainter::Antialiasing, false);
        setRenderHint(QPainter::TextAntialiasing, false);
    }
};

// Outlines: one pixel wide for thin pens, round ends and joins for wider ones.
QPen ToQPen(const CPen& pen, QColor colour)
{
    QPen qpen(colour);
    qpen.setWidth(pen.m_nWidth);
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    return qpen;
}

QRgb ToRgb(COLORREF colour)
{
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// What a shape of the surface is known by: its own numbers, then the
// surface's size in device pixels and its ratio.
ShapeKey KeyOf(const RasterSurface& surface, std::initializer_list<int> shape)
{
    ShapeKey key {};
    std::copy(shape.begin(), shape.end(), key.begin());
    key[9] = surface.Image().width();
    key[10] = surface.Image().height();
    key[11] = surface.Ratio();
    return key;
}

// `rect` in logical pixels, grown by `margin` on every side.
QRect Grown(QRect rect, int margin)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

// Sets the shape's pixels in the pen's and the brush's colours and notes
// what changed.
void DrawCoverage(RasterSurface& surface, const ShapeCoverage& coverage, QRgb outline, QRgb inside)
{
    SetSpans(surface.Image(), coverage.inside, inside);
    SetSpans(surface.Image(), coverage.outline, outline);
    surface.MarkChanged(coverage.bounds);
}

// A 1-pixel line stepped along its longer axis from `from`, leaving out
// `to`, whichever way it runs. Each step sets a square of ratio × ratio
// device pixels.
void ThinLine(RasterSurface& surface, COLORREF colour, POINT from, POINT to)
{
    QImage& image = surface.Image();
    const int ratio = surface.Ratio();
    const QRgb rgb = ToRgb(colour);
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    const int steps = std::max(dx, dy);
    int x = from.x;
    int y = from.y;
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        for (int row = y * ratio; row < (y + 1) * ratio; ++row)
            for (int column = x * ratio; column < (x + 1) * ratio; ++column)
                if (column >= 0 && row >= 0 && column < image.width() && row < image.height())
                    image.setPixel(column, row, rgb);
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
    surface.MarkChangedLogical(QRect(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                                     QPoint(std::max(from.x, to.x), std::max(from.y, to.y))));
}

// A small number for each font description and each text drawn, so that a
// text's shape has a key of whole numbers. A text drawn before is only
// looked up: every tick draws the same few again.
int NumberOf(std::string_view description)
{
    static std::map<std::string, int, std::less<>> numbers;
    if (auto found = numbers.find(description); found != numbers.end())
        return found->second;
    return numbers.emplace(description, static_cast<int>(numbers.size())).first->second;
}

} // namespace

namespace platform::raster {

void Line(RasterSurface& surface, const CPen& pen, POINT from, POINT to)
{
    if (from.x == to.x && from.y == to.y)
        return;
    if (pen.m_nWidth <= 1) {
        ThinLine(surface, pen.m_crColour, from, to);
        return;
    }
    const QRect reach = Grown(QRect(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                                    QPoint(std::max(from.x, to.x), std::max(from.y, to.y))),
                              pen.m_nWidth + 1);
    const ShapeCoverage& coverage =
        CoverageOf(KeyOf(surface, { kLineShape, pen.m_nWidth, from.x, from.y, to.x, to.y }), surface.Image(),
                   [&](QPainter& painter) {
                       painter.setPen(ToQPen(pen, QColor::fromRgb(kOutlineInk)));
                       painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
                       return reach;
                   });
    if (coverage.exact) {
        DrawCoverage(surface, coverage, ToRgb(pen.m_crColour), ToRgb(pen.m_crColour));
        return;
    }
    SurfacePainter painter(surface.Image());
    painter.setPen(ToQPen(pen, ToQColor(pen.m_crColour)));
    painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    surface.MarkChangedLogical(reach);
}

void RoundRect(RasterSurface& surface, const CPen& pen, const CBrush& brush, const RECT& box, int ellipseWidth,
               int ellipseHeight)
{
    // The outline runs through the outermost pixels left..right-1 and
    // top..bottom-1; the brush fills what lies inside it.
    const int width = box.right - box.left - 1;
    const int height = box.bottom - box.top - 1;
    if (width < 0 || height < 0)
        return;
    const auto paint = [&](QPainter& painter, QColor outline, QColor inside) {
        painter.setPen(ToQPen(pen, outline));
        painter.setBrush(QBrush(inside));
        painter.drawRoundedRect(QRectF(box.left, box.top, width, height), ellipseWidth / 2.0, ellipseHeight / 2.0,
                                Qt::AbsoluteSize);
    };
    const QRect reach = Grown(QRect(box.left, box.top, width + 1, height + 1), pen.m_nWidth + 1);
    const ShapeCoverage& coverage =
        CoverageOf(KeyOf(surface, { kRoundRectShape, pen.m_nWidth, box.left, box.top, box.right, box.bottom,
                                    ellipseWidth, ellipseHeight }),
                   surface.Image(), [&](QPainter& painter) {
                       paint(painter, QColor::fromRgb(kOutlineInk), QColor::fromRgb(kInsideInk));
                       return reach;
                   });
    if (coverage.exact) {
        DrawCoverage(surface, coverage, ToRgb(pen.m_crColour), ToRgb(brush.m_crColour));
        return;
    }
    SurfacePainter painter(surface.Image());
    paint(painter, ToQColor(pen.m_crColour), ToQColor(brush.m_crColour));
    surface.MarkChangedLogical(reach);
}

void FillRect(RasterSurface& surface, const RECT& box, const CBrush& brush)
{
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    const int ratio = surface.Ratio();
    QImage& image = surface.Image();
    const QRect device = QRect(QPoint(box.left * ratio, box.top * ratio),
                               QPoint(box.right * ratio - 1, box.bottom * ratio - 1))
                             .intersected(image.rect());
    const QRgb rgb = ToRgb(brush.m_crColour);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + device.left(), row + device.right() + 1, rgb);
    }
    surface.MarkChanged(device);
}

void Text(RasterSurface& surface, const CFont& font, POINT topLeft, std::string_view text,
          COLORREF textColour, int bkMode, COLORREF bkColour)
{
    if (text.empty())
        return;
    // Paints the text with `ink` (its cell filled with `background` first,
    // unless transparent) and returns where it can have set pixels. Setting
    // the text out is the costly part: a kept text is drawn without it.
    const auto paint = [&](QPainter& painter, QColor ink, std::optional<QColor> background) {
        const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QFont& qfont = CachedQFont(font.m_logFont);
        const QFontMetrics metrics(qfont, &surface.Image());
        const QRect cell(topLeft.x, topLeft.y, metrics.horizontalAdvance(shown), metrics.height());
        if (background)
            painter.fillRect(cell, *background);
        painter.setFont(qfont);
        painter.setPen(ink);
        painter.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), shown);
        return Grown(cell, metrics.height());
    };
    if (bkMode == OPAQUE) {
        SurfacePainter painter(surface.Image());
        surface.MarkChangedLogical(paint(painter, ToQColor(textColour), ToQColor(bkColour)));
        return;
    }
    const int fontNumber = NumberOf(FontDescription(font.m_logFont));
    const int textNumber = NumberOf(text);
    const ShapeCoverage& coverage =
        CoverageOf(KeyOf(surface, { kTextShape, fontNumber, textNumber, topLeft.x, topLeft.y }), surface.Image(),
                   [&](QPainter& painter) { return paint(painter, QColor::fromRgb(kOutlineInk), std::nullopt); });
    if (coverage.exact) {
        DrawCoverage(surface, coverage, ToRgb(textColour), ToRgb(textColour));
        return;
    }
    SurfacePainter painter(surface.Image());
    surface.MarkChangedLogical(paint(painter, ToQColor(textColour), std::nullopt));
}

void DrawingEnded(RasterSurface& surface)
{
    surface.TellPresenter();
}

} // namespace platform::raster
