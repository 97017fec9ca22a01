#include "platform/qt/raster_surface.h"

#include <QPainter>

#include <utility>

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

RasterSurface::RasterSurface(int width, int height, COLORREF fill)
    : m_image(width, height, QImage::Format_RGB32)
{
    Fill(fill);
}

void RasterSurface::Fill(COLORREF colour)
{
    m_image.fill(ToQColor(colour));
}

void RasterSurface::Resize(int width, int height, COLORREF fill)
{
    if (width == m_image.width() && height == m_image.height())
        return;
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(ToQColor(fill));
    {
        QPainter painter(&resized);
        painter.drawImage(0, 0, m_image);
    }
    m_image = std::move(resized);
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
