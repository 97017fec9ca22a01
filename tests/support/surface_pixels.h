// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

#include <vector>

#include "platform/win_types.h"

// Reading a surface's pixels back in tests.
namespace test_support {

inline COLORREF PixelAt(const QImage& image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return RGB(static_cast<BYTE>(qRed(rgb)), static_cast<BYTE>(qGreen(rgb)), static_cast<BYTE>(qBlue(rgb)));
}

// The pixels inside `area` that have (or, with `equal` false, do not have)
// `colour`, row by row.
inline std::vector<QPoint> PixelsWhere(const QImage& image, COLORREF colour, bool equal = true,
                                       QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    area = area.intersected(image.rect());
    std::vector<QPoint> found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((PixelAt(image, x, y) == colour) == equal)
                found.emplace_back(x, y);
    return found;
}

// The smallest rectangle holding every pixel that differs from `background`;
// null when there is none.
inline QRect InkExtent(const QImage& image, COLORREF background, QRect area = QRect())
{
    QRect extent;
    for (const QPoint& p : PixelsWhere(image, background, false, area))
        extent |= QRect(p, QSize(1, 1));
    return extent;
}

} // namespace test_support
