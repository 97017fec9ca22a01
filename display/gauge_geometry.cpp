// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/gauge_geometry.h"

#include <cmath>

namespace {

// Half-axes of the three ellipses: inner tick ends, outer tick ends and needle tip. The centre
// tick's inner end uses 45 instead of 50, so it reaches 5 further in than the other ticks.
constexpr int kInnerRadiusX = 70;
constexpr int kInnerRadiusY = 50;
constexpr int kCentreTickInnerRadiusY = 45;
constexpr int kOuterRadiusX = 80;
constexpr int kOuterRadiusY = 60;
constexpr int kNeedleRadiusX = 65;
constexpr int kNeedleRadiusY = 40;

// A point of the ellipse around the centre, each coordinate truncated
// toward zero before it is taken from the centre's.
CPoint OnEllipse(double angle, int radiusX, int radiusY)
{
    // trunc(cos × -r) is -trunc(cos × r), so x = centre + trunc(cos × r): angle 0 with radius 80
    // gives (210, 100), right of the centre, and a positive sine moves the point up.
    return CPoint(kGaugeCentreX - static_cast<int>(std::cos(angle) * -radiusX),
                  kGaugeCentreY - static_cast<int>(std::sin(angle) * radiusY));
}

double TickAngle(int i)
{
    // Tick i sits at i degrees: tick 90 is 1.57, straight up, and ticks 20 to 159 fan from the
    // right side to the left.
    return static_cast<double>(i) * kDegreeFactor;
}

} // namespace

float ClampNonNegative(float x)
{
    // A not-a-number input fails the comparison and so also gives 0.
    return x >= 0 ? x : 0.0f;
}

COLORREF ScaleTickColour(int i)
{
    // Green follows cos(4° per tick from the centre), so it falls to 0 about 22 ticks out and is
    // clamped there beyond that.
    const float cosine = static_cast<float>(std::cos(static_cast<double>((i - kCentreTick) * 4) * kDegreeFactor));
    const int green = static_cast<int>(static_cast<double>(ClampNonNegative(cosine)) * 255);
    // Red is |sin(2.5° per tick)|: tick 126 gives sin(1.57) × 255, which truncates to 254.
    const int red = static_cast<int>(std::fabs(std::sin(static_cast<double>(i - kCentreTick) * kRedFactor)) * 255.0);
    // Red goes in the low byte and green in the next one, with blue left at 0.
    return static_cast<COLORREF>(red & 0xFF) + static_cast<COLORREF>(green & 0xFF) * 256;
}

CPoint ScaleTickInner(int i)
{
    return OnEllipse(TickAngle(i), kInnerRadiusX, i == kCentreTick ? kCentreTickInnerRadiusY : kInnerRadiusY);
}

CPoint ScaleTickOuter(int i)
{
    return OnEllipse(TickAngle(i), kOuterRadiusX, kOuterRadiusY);
}

float NeedleAngle(float deviation)
{
    // The deviation -1 gives 0, 0 gives 1.57 and 1 gives 3.14, so a positive deviation leans the
    // needle left.
    return static_cast<float>((deviation + 1.0) * kNeedleFactor);
}

CPoint NeedleEnd(float angle)
{
    return OnEllipse(static_cast<double>(angle), kNeedleRadiusX, kNeedleRadiusY);
}
