// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <string>

class ScreenShots;

// The status band (240 x 60 pixels from the client area's row 120) as it
// must look with `text`, drawn by the status text tool on `display`, and
// kept among the screenshots. Throws std::runtime_error when the tool fails.
QImage StatusTextReference(const std::string& display, ScreenShots& shots, const std::string& text);
