// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/raster_surface.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <utility>

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

int ScreenSurfaceRatio()
{
    if (!QGuiApplication::instance())
        return 1;
    return std::max(1, static_cast<int>(std::ceil(qGuiApp->devicePixelRatio())));
}

RasterSurface::RasterSurface(int width, int height, COLORREF fill, int ratio)
    : m_width(width), m_height(height), m_ratio(std::max(ratio, 1)),
      m_image(width * m_ratio, height * m_ratio, QImage::Format_RGB32)
{
    m_image.setDevicePixelRatio(m_ratio);
    Fill(fill);
}

void RasterSurface::Fill(COLORREF colour)
{
    m_image.fill(ToQColor(colour));
    m_drawn = m_image.rect();
}

void RasterSurface::MarkChanged(const QRect& devicePixels)
{
    m_drawn |= devicePixels.intersected(m_image.rect());
}

void RasterSurface::MarkChangedLogical(const QRect& logicalPixels)
{
    MarkChanged(QRect(logicalPixels.topLeft() * m_ratio, logicalPixels.size() * m_ratio));
}

QRect RasterSurface::TakeChanged()
{
    const QRect drawn = std::exchange(m_drawn, QRect());
    if (drawn.isEmpty())
        return QRect();
    return QRect(QPoint(drawn.left() / m_ratio, drawn.top() / m_ratio),
                 QPoint(drawn.right() / m_ratio, drawn.bottom() / m_ratio));
}

void RasterSurface::SetPresenter(std::function<void()> presenter)
{
    m_presenter = std::move(presenter);
}

void RasterSurface::Present()
{
    ++m_presentCount;
    if (m_presenter)
        m_presenter();
}
