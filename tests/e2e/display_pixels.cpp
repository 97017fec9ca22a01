// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/display_pixels.h"

#include <algorithm>
#include <cmath>

namespace display_pixels {

namespace {

// Lamp 0's body starts at (20, 20), and each further lamp lies 15 pixels lower.
constexpr int kLampLeft = 20;
constexpr int kLampTop = 20;
constexpr int kLampSpacing = 15;
// The lamp's body, (left, top) to (left + 15, top + 7), and a pixel around
// it for the 2-pixel outline.
constexpr QRect kLampArea(kLampLeft - 1, kLampTop - 1, 18, 10);

// Projects p onto the line through a and b and clamps the projection to the segment; when a equals
// b it measures from a. For a (0, 0), b (10, 0) and p (15, 3), t is 1.5, clamped to 1, so the
// distance is hypot(5, 3), about 5.83.
double DistanceFromSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

QPoint NeedleEnd(double deviation)
{
    // Taking the angle in float and truncating the offsets gives the display's exact pixels. For
    // deviation 1.0 the angle is 3.14, cos times -65 is just under 65 and truncates to 64, so x is
    // 66; sin times 40 truncates to 0, so y is 100.
    const float angle = static_cast<float>((deviation + 1.0) * 1.57);
    const double t = angle;
    return QPoint(130 - static_cast<int>(std::cos(t) * -65), 100 - static_cast<int>(std::sin(t) * 40));
}

NeedleTrace TraceNeedle(const QImage& client, QRgb colour)
{
    NeedleTrace trace;
    std::vector<QPoint> pixels;
    double farthest = -1.0;
    // Only rows above the status band are searched, so white status text never counts as the white
    // needle; colours are compared without alpha.
    for (int y = 0; y < kStatusBand.top(); ++y)
        for (int x = 0; x < client.width(); ++x) {
            if ((client.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                continue;
            pixels.push_back(QPoint(x, y));
            const double distance = std::hypot(x - kGaugeCentre.x(), y - kGaugeCentre.y());
            // The strict comparison keeps the first pixel in row order on ties. With no matching
            // pixel, end stays (0, 0) and widest stays 0.
            if (distance > farthest) {
                farthest = distance;
                trace.end = QPoint(x, y);
            }
        }
    trace.pixels = static_cast<int>(pixels.size());
    // The width needs the final end, hence this second pass over the kept pixels.
    for (const QPoint& p : pixels)
        trace.widest = std::max(trace.widest, DistanceFromSegment(p, kGaugeCentre, trace.end));
    return trace;
}

std::ostream& operator<<(std::ostream& out, LampLook look)
{
    switch (look) {
    case LampLook::Dark: return out << "dark";
    case LampLook::Lit: return out << "lit";
    case LampLook::Unclear: return out << "neither dark nor lit";
    }
    return out;
}

QPoint LampBodyCentre(int lamp)
{
    // Lamp 2, for example, gives (27, 53).
    return QPoint(kLampLeft + 7, kLampTop + 3 + kLampSpacing * lamp);
}

LampLook LookOfLamp(const QImage& client, int lamp)
{
    int dark = 0;
    int outline = 0;
    int fill = 0;
    int highlight = 0;
    int other = 0;
    // Lamp 1's area runs from (19, 34) to (36, 43), both inclusive.
    const QRect area = kLampArea.translated(0, kLampSpacing * lamp);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = client.pixel(x, y) & 0xFFFFFF;
            if (pixel == (kDarkLamp & 0xFFFFFF))
                ++dark;
            else if (pixel == (kLitLampOutline & 0xFFFFFF))
                ++outline;
            else if (pixel == (kLitLampFill & 0xFFFFFF))
                ++fill;
            else if (pixel == (kLitLampHighlight & 0xFFFFFF))
                ++highlight;
            else if (pixel != (kBackground & 0xFFFFFF))
                ++other;
        }
    // Any colour other than the background and the lamp colours, such as a blend, makes the look
    // Unclear; Lit needs all three lit colours and no dark pixel.
    if (other == 0 && dark > 0 && outline == 0 && fill == 0 && highlight == 0)
        return LampLook::Dark;
    if (other == 0 && dark == 0 && outline > 0 && fill > 0 && highlight > 0)
        return LampLook::Lit;
    return LampLook::Unclear;
}

int CountOf(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                ++count;
    return count;
}

std::vector<QPoint> PixelsOtherThan(const QImage& image, const QRect& area, QRgb colour)
{
    std::vector<QPoint> pixels;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                pixels.push_back(QPoint(x, y));
    return pixels;
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    // Pictures of different sizes count as wholly different, reported as the larger one's pixel
    // count.
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                ++differing;
    return differing;
}

} // namespace display_pixels
