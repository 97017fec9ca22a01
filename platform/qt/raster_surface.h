#pragma once

#include <QImage>

#include <functional>

#include "platform/win_types.h"

// The persistent pixels of a window's client area. Every drawing call of
// the layer paints into this image; the window host shows it on the screen
// when the surface is presented.
class RasterSurface final {
public:
    RasterSurface(int width, int height, COLORREF fill);
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    void Fill(COLORREF colour);
    // New size; the pixels that the old and the new size share are kept,
    // the rest is filled with `fill`.
    void Resize(int width, int height, COLORREF fill);

    // What Present calls: the window host schedules a screen update with it.
    void SetPresenter(std::function<void()> presenter);
    // Tells the presenter, if any, that the pixels have changed.
    void Present();
    // How many times the surface has been presented.
    int PresentCount() const { return m_presentCount; }

private:
    QImage m_image;
    std::function<void()> m_presenter;
    int m_presentCount { 0 };
};

// The Qt colour of a COLORREF (0x00BBGGRR), fully opaque.
QColor ToQColor(COLORREF colour);
