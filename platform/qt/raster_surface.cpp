// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/raster_surface.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

// Builds the colour from the red, green and blue channels of the COLORREF; QColor's constructor
// leaves alpha fully opaque.
QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Without a Qt application instance the ratio is 1; otherwise the screen's device pixel ratio is
// rounded up to a whole number, at least 1, so 1.25 gives 2.
int ScreenSurfaceRatio()
{
    if (!QGuiApplication::instance())
        return 1;
    return std::max(1, static_cast<int>(std::ceil(qGuiApp->devicePixelRatio())));
}

// Width and height are logical pixels, and the image holds ratio times as many device pixels in
// each direction: 100 by 50 at ratio 2 gives a 200 by 100 image, and a ratio below 1 counts as 1.
RasterSurface::RasterSurface(int width, int height, COLORREF fill, int ratio)
    : m_width(width), m_height(height), m_ratio(std::max(ratio, 1)),
      m_image(width * m_ratio, height * m_ratio, QImage::Format_RGB32)
{
    // Lets painters draw in logical coordinates on the larger image.
    m_image.setDevicePixelRatio(m_ratio);
    Fill(fill);
}

void RasterSurface::Fill(COLORREF colour)
{
    m_image.fill(ToQColor(colour));
    // Marks the whole image as drawn, so the next TakeChanged compares every row.
    m_drawn = m_image.rect();
}

void RasterSurface::MarkChanged(const QRect& devicePixels)
{
    // Parts of the rectangle outside the image are dropped before it joins the drawn region.
    m_drawn |= devicePixels.intersected(m_image.rect());
}

void RasterSurface::MarkChangedLogical(const QRect& logicalPixels)
{
    // Scales logical to device pixels: (3,4) with size 5 by 6 at ratio 2 becomes (6,8) with size
    // 10 by 12.
    MarkChanged(QRect(logicalPixels.topLeft() * m_ratio, logicalPixels.size() * m_ratio));
}

QRect RasterSurface::TakeChanged()
{
    // Resets the drawn region; an empty one leaves the row loop with nothing to do.
    const QRect drawn = std::exchange(m_drawn, QRect());
    // On the first call the shown copy is taken from the current pixels, so every row matches and
    // the whole image is reported.
    QRect differing = m_shown.isNull() ? m_image.rect() : QRect();
    if (m_shown.isNull())
        m_shown = m_image.copy();
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        const QRgb* now = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        QRgb* shown = reinterpret_cast<QRgb*>(m_shown.scanLine(y));
        // Rows whose drawn span already matches the shown copy are skipped.
        if (std::memcmp(now + drawn.left(), shown + drawn.left(), sizeof(QRgb) * drawn.width()) == 0)
            continue;
        int left = drawn.left();
        int right = drawn.right();
        // Narrows the span to its first and last differing pixel before copying it into the shown
        // copy.
        while (left <= right && now[left] == shown[left])
            ++left;
        while (right >= left && now[right] == shown[right])
            --right;
        std::copy(now + left, now + right + 1, shown + left);
        if (left <= right)
            differing |= QRect(QPoint(left, y), QPoint(right, y));
    }
    if (differing.isEmpty())
        return QRect();
    // Integer division maps device pixels to the logical pixels that hold them: at ratio 2,
    // columns 5 to 8 become 2 to 4.
    return QRect(QPoint(differing.left() / m_ratio, differing.top() / m_ratio),
                 QPoint(differing.right() / m_ratio, differing.bottom() / m_ratio));
}

void RasterSurface::SetPresenter(std::function<void()> presenter)
{
    m_presenter = std::move(presenter);
}

void RasterSurface::TellPresenter()
{
    // With no presenter set, nothing happens.
    if (m_presenter)
        m_presenter();
}
