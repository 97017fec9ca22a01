// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include <array>
#include <functional>
#include <vector>

// The pixels that the toolkit's painter sets for one shape, taken once and
// kept, so that drawing the shape again with other colours sets the same
// pixels without a painter. A shape is known by a key of whole numbers that
// holds everything its pixels depend on (kind, coordinates, pen width, the
// surface's size and pixel ratio); the painter draws it into a scratch image
// of the surface's size, so clipping is the surface's too.
namespace platform::raster {

// A painter without antialiasing, so that the same call always sets the same pixels.
class SurfacePainter : public QPainter {
public:
    explicit SurfacePainter(QImage& image) : QPainter(&image)
    {
        setRenderHint(QPainter::Antialiasing, false);
        setRenderHint(QPainter::TextAntialiasing, false);
    }
};

// One run of pixels of a row, in device pixels: x from `left` to `right - 1`.
struct PixelSpan {
    int y;
    int left;
    int right;
};

// What the painter set: the outline in the pen's colour, the inside in the
// brush's colour. `exact` is false when the painter set other colours than
// those two (antialiased text, say); then the shape must be painted.
struct ShapeCoverage {
    std::vector<PixelSpan> outline;
    std::vector<PixelSpan> inside;
    // Device pixels holding every span.
    QRect bounds;
    bool exact { true };
};

using ShapeKey = std::array<int, 12>;

// The colours the painter is given when a shape is taken: `paint` draws the
// shape with kOutlineInk as the pen's colour and kInsideInk as the brush's.
inline constexpr QRgb kOutlineInk = 0xFFFF0000;
inline constexpr QRgb kInsideInk = 0xFF00FF00;

// The shape's pixels on a surface like `surface`: taken with `paint` the
// first time, kept afterwards. `paint` returns what bounds, in logical
// pixels, where the shape can set pixels.
const ShapeCoverage& CoverageOf(const ShapeKey& key, const QImage& surface,
                                const std::function<QRect(QPainter&)>& paint);

// Sets the spans' pixels to `colour`.
void SetSpans(QImage& image, const std::vector<PixelSpan>& spans, QRgb colour);

} // namespace platform::raster
