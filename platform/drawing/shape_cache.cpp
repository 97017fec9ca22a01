// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drawing/shape_cache.h"

#include <QtMath>

#include <algorithm>
#include <unordered_map>

namespace {

// Shapes kept at most; the display draws a few hundred distinct ones.
constexpr std::size_t kMostShapes = 4096;
// Opaque black fills the scratch image before each shape is taken, so any pixel still holding it
// afterwards counts as untouched by the painter.
constexpr QRgb kBlank = 0xFF000000;

struct KeyHash {
    // Folds the twelve parts in order by multiplying and xor-ing, so the same values in another
    // order give another hash. Each part goes through unsigned first, so a negative coordinate
    // widens without sign extension.
    std::size_t operator()(const platform::raster::ShapeKey& key) const
    {
        std::size_t hash = 0;
        for (int part : key)
            hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(part));
        return hash;
    }
};

using ShapeMap = std::unordered_map<platform::raster::ShapeKey, platform::raster::ShapeCoverage, KeyHash>;

// A single map for the whole program, built on first use. Shapes from surfaces of different sizes
// or ratios stay apart only because the key holds both.
ShapeMap& Shapes()
{
    static ShapeMap shapes;
    return shapes;
}

// An image of the surface's size and ratio, blank for each shape taken.
QImage& Scratch(const QImage& surface)
{
    // A single scratch image is reused for every shape. It is reallocated only when the surface's
    // size or ratio changes.
    static QImage scratch;
    if (scratch.size() != surface.size() || scratch.devicePixelRatio() != surface.devicePixelRatio()) {
        scratch = QImage(surface.size(), QImage::Format_RGB32);
        scratch.setDevicePixelRatio(surface.devicePixelRatio());
    }
    // Blanked on every call, so pixels of the previous shape never show up in the next one.
    scratch.fill(kBlank);
    return scratch;
}

void AddSpan(platform::raster::ShapeCoverage& coverage, std::vector<platform::raster::PixelSpan>& spans, int y,
             int left, int right)
{
    // An empty run adds nothing. Otherwise the bounds grow by a one-row rectangle.
    if (right <= left)
        return;
    spans.push_back({ y, left, right });
    coverage.bounds |= QRect(left, y, right - left, 1);
}

platform::raster::ShapeCoverage Take(const QImage& surface, const std::function<QRect(QPainter&)>& paint)
{
    QImage& scratch = Scratch(surface);
    QRect reach;
    {
        // The painter lives only in this block, so its painting has ended before the pixels are
        // read below.
        platform::raster::SurfacePainter painter(scratch);
        reach = paint(painter);
    }
    const qreal ratio = scratch.devicePixelRatio();
    // Turns the logical reach into device pixels, flooring the start and ceiling one past the end.
    // For example, ratio 2 and logical x 3..5 give device x 6..12. The result is then clipped to
    // the scratch image, so clipping matches the surface.
    const QRect device = QRect(QPoint(qFloor(reach.left() * ratio), qFloor(reach.top() * ratio)),
                               QPoint(qCeil((reach.right() + 1) * ratio), qCeil((reach.bottom() + 1) * ratio)))
                             .intersected(scratch.rect());
    platform::raster::ShapeCoverage coverage;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        int runStart = device.left();
        QRgb runColour = kBlank;
        // Runs one column past the right edge with a blank sentinel, which closes the last run of
        // each row.
        for (int x = device.left(); x <= device.right() + 1; ++x) {
            const QRgb colour = x <= device.right() ? row[x] : kBlank;
            if (colour == runColour)
                continue;
            // A run ends where the colour changes; the finished run is sorted by its colour into
            // outline or inside.
            if (runColour == platform::raster::kOutlineInk)
                AddSpan(coverage, coverage.outline, y, runStart, x);
            else if (runColour == platform::raster::kInsideInk)
                AddSpan(coverage, coverage.inside, y, runStart, x);
            else if (runColour != kBlank)
                coverage.exact = false;
            runStart = x;
            runColour = colour;
        }
    }
    return coverage;
}

} // namespace

namespace platform::raster {

// On a miss the whole cache is emptied once it holds kMostShapes entries, and then the new shape
// is taken. A returned reference stays valid only until a later miss empties the map.
const ShapeCoverage& CoverageOf(const ShapeKey& key, const QImage& surface,
                                const std::function<QRect(QPainter&)>& paint)
{
    auto& shapes = Shapes();
    auto found = shapes.find(key);
    if (found != shapes.end())
        return found->second;
    if (shapes.size() >= kMostShapes)
        shapes.clear();
    return shapes.emplace(key, Take(surface, paint)).first->second;
}

void SetSpans(QImage& image, const std::vector<PixelSpan>& spans, QRgb colour)
{
    if (spans.empty())
        return;
    // One detach check for all rows.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const PixelSpan& span : spans) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + span.y * stride);
        std::fill(row + span.left, row + span.right, colour);
    }
}

} // namespace platform::raster
