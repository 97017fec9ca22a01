// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "platform/backend.h"

namespace {

constexpr int kDefaultDpi = 96;

QScreen* Screen()
{
    // Without an application object there is no screen to ask, and the DPI falls back to 96.
    return QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

namespace platform::raster {

int ScreenLogicalDpiY()
{
    QScreen* screen = Screen();
    // Rounded to the nearest whole number: 119.6 gives 120.
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDefaultDpi;
}

} // namespace platform::raster
