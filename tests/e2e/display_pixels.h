// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <ostream>
#include <vector>

// Reading the tuner's display from a picture of its client area (240 x 180
// pixels, origin at the client area's top-left corner).
namespace display_pixels {

inline const QRgb kBackground = qRgb(0, 0, 60);
inline const QRgb kIdleNeedle = qRgb(140, 140, 140);
inline const QRgb kSignalNeedle = qRgb(255, 255, 255);
inline const QRgb kDarkLamp = qRgb(130, 0, 0);
inline const QRgb kLitLampOutline = qRgb(230, 0, 0);
inline const QRgb kLitLampFill = qRgb(220, 0, 0);
inline const QRgb kLitLampHighlight = qRgb(255, 0, 0);

constexpr QPoint kGaugeCentre(130, 100);
constexpr int kLampCount = 6;
// The status line's band: the rectangle it clears before its text.
constexpr QRect kStatusBand(0, 120, 240, 60);

// Where the needle of a deviation ends: the display's own arithmetic, an
// angle of (d + 1) * 1.57 in single precision and truncated offsets.
QPoint NeedleEnd(double deviation);

// The pixels of one colour above the status band, read as a needle.
struct NeedleTrace {
    int pixels { 0 };
    // The needle pixel farthest from the gauge's centre.
    QPoint end;
    // How far the needle pixel farthest from the line centre-to-end lies from it.
    double widest { 0.0 };
};
NeedleTrace TraceNeedle(const QImage& client, QRgb colour);
// How far a needle's pixels may lie from its line, and its measured end
// from the computed one: the pen is 2 pixels wide with round ends.
constexpr double kNeedleHalfWidth = 2.0;
constexpr double kNeedleEndSlack = 2.0;
// A needle 40 to 65 pixels long and 2 wide has at least this many pixels.
constexpr int kFewestNeedlePixels = 60;

enum class LampLook { Dark, Lit, Unclear };
std::ostream& operator<<(std::ostream& out, LampLook look);
// Lamp 0 is the top one, at (20, 20); lamp k lies 15 k pixels lower.
LampLook LookOfLamp(const QImage& client, int lamp);
QPoint LampBodyCentre(int lamp);

// How many pixels of `area` are `colour`.
int CountOf(const QImage& image, const QRect& area, QRgb colour);
// The pixels of `area` that are not `colour`.
std::vector<QPoint> PixelsOtherThan(const QImage& image, const QRect& area, QRgb colour);
// How many pixels of two pictures of one size differ (all, if the sizes differ).
int DifferingPixels(const QImage& a, const QImage& b);

} // namespace display_pixels
