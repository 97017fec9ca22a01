// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The bytes of the files in art/, compiled in by the build.
extern const unsigned char kZawirakIco[];
extern const std::size_t kZawirakIcoSize;
extern const unsigned char kAboutBmp[];
extern const std::size_t kAboutBmpSize;
