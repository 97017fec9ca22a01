// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/base/cstring.h"

// What a window's drawn display shows, as assistive technology reads it:
// a name and a description in words, and a value on a scale from minimum
// to maximum.
struct DisplayReading {
    CString name;
    CString description;
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    // What a listener is told about: listeners hear of a new description
    // only when this differs from the headline before it (and of a new
    // name whenever the name changes). Whatever moves on every pass, the
    // value or a level, stays out of it, so that a screen reader is not
    // kept talking.
    CString headline;
};
