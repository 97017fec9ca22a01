// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/client_area_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "platform/drawing/raster_surface.h"
#include "platform/qt/display_accessible.h"
#include "platform/qt/qt_window_host.h"
#include "platform/window/wnd.h"

namespace {

// Packs two coordinates into an LPARAM as signed 16-bit words: -5 becomes 0xFFFB, and values
// outside the short range wrap.
LPARAM PackPoint(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

} // namespace

platform::ClientAreaWidget::ClientAreaWidget(QtWindowHost* host, int width, int height, bool noControls)
    : QWidget(host), m_host(host), m_noControls(noControls)
{
    setFixedSize(width, height);
    // The widget paints every pixel from the surface, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void platform::ClientAreaWidget::SetReading(const DisplayReading& reading)
{
    // A window with controls has no display to read, so the reading is ignored.
    if (!m_noControls)
        return;
    // The old reading is kept so that the announcement reports only what changed.
    const DisplayReading before = std::exchange(m_reading, reading);
    AnnounceReading(this, before, m_reading);
}

void platform::ClientAreaWidget::paintEvent(QPaintEvent* event)
{
    const RasterSurface& surface = m_host->Surface();
    QPainter painter(this);
    // Widget coordinates are scaled into image pixels: with ratio 2, the area (10,10,5x5) is taken
    // from (20,20,10x10) of the image.
    const int ratio = surface.Ratio();
    for (const QRect& area : event->region())
        painter.drawImage(area, surface.Image(), QRect(area.topLeft() * ratio, area.size() * ratio));
}

void platform::ClientAreaWidget::mousePressEvent(QMouseEvent* event)
{
    // Only right clicks become messages, and only while a window is attached; other presses go to
    // QWidget.
    if (event->button() != Qt::RightButton || m_host->Window() == nullptr) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    ::SendMessage(m_host->Window(), WM_RBUTTONDOWN, 0, PackPoint(at.x(), at.y()));
}

void platform::ClientAreaWidget::wheelEvent(QWheelEvent* event)
{
    // Horizontal scrolling and the empty begin/end events of touchpads are
    // not turns of the wheel.
    const int delta = event->angleDelta().y();
    if (delta == 0 || m_host->Window() == nullptr) {
        event->ignore();
        return;
    }
    // The delta is clamped to the short range before it fills the high word of wParam.
    const short distance = static_cast<short>(std::clamp(delta, -32768, 32767));
    // The wheel message carries the pointer in screen coordinates.
    const QPoint at = event->globalPosition().toPoint();
    ::SendMessage(m_host->Window(), WM_MOUSEWHEEL,
                  MAKEWPARAM(0, static_cast<WORD>(distance)),
                  PackPoint(at.x(), at.y()));
    event->accept();
}
