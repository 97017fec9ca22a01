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

QRegion RasterSurface::TakeChanged()
{
    const QRect drawn = std::exchange(m_drawn, QRect());
    if (m_shown.size() != m_image.size()) {
        m_shown = m_image.copy();
        return QRegion(0, 0, m_width, m_height);
    }
    // Runs of rows that changed, each as the rectangle that holds its
    // changed pixels.
    QRegion changed;
    QRect run;
    const auto endRun = [&] {
        if (run.isNull())
            return;
        changed += QRect(QPoint(run.left() / m_ratio, run.top() / m_ratio),
                         QPoint(run.right() / m_ratio, run.bottom() / m_ratio));
        run = QRect();
    };
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        const QRgb* now = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        QRgb* shown = reinterpret_cast<QRgb*>(m_shown.scanLine(y));
        int first = drawn.left();
        while (first <= drawn.right() && now[first] == shown[first])
            ++first;
        if (first > drawn.right()) {
            endRun();
            continue;
        }
        int last = drawn.right();
        while (now[last] == shown[last])
            --last;
        std::copy(now + first, now + last + 1, shown + first);
        run |= QRect(first, y, last - first + 1, 1);
    }
    endRun();
    return changed;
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
