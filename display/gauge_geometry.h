// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/base/geometry.h"
#include "platform/win_types.h"

// The arithmetic of the tuning gauge: the colour and end points of each
// tick of the scale, and the angle and end point of the needle. Angles are
// in radians with pi taken as 3.14.

inline constexpr int kGaugeCentreX = 130;
inline constexpr int kGaugeCentreY = 100;
// 3.14 / 180 and 2.5 * 3.14 / 180, in double precision.
inline constexpr double kDegreeFactor = 3.14 / 180;
inline constexpr double kRedFactor = 2.5 * 3.14 / 180;
inline constexpr double kNeedleFactor = 1.57;

inline constexpr int kFirstTick = 20;
inline constexpr int kLastTick = 159;
inline constexpr int kCentreTick = 90;

// x when x >= 0, otherwise (and for not-a-number) 0.
float ClampNonNegative(float x);

// Tick i of the scale: red + 256 * green, green shading from 255 at the
// centre tick, red growing towards the sides.
COLORREF ScaleTickColour(int i);
// The tick's end nearer the centre of the gauge, and the far one.
CPoint ScaleTickInner(int i);
CPoint ScaleTickOuter(int i);

// The needle's angle for a deviation in [-1, 1], rounded to single precision:
// 0 points right, 1.57 up, 3.14 left.
float NeedleAngle(float deviation);
// The end of the needle at `angle` (widened to double); it starts at the centre.
CPoint NeedleEnd(float angle);
