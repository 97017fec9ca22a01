// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "platform/window/display_reading.h"
#include "platform/win_types.h"

namespace platform {

class QtWindowHost;

// The client area of a window on screen: shows the window's surface and
// turns the mouse input the program handles into messages. The client area
// of a window without controls is drawn by the window as a whole: it is
// the window's display, and holds what the display shows in words.
class ClientAreaWidget final : public QWidget {
public:
    ClientAreaWidget(QtWindowHost* host, int width, int height, bool noControls);

    bool HasNoControls() const { return m_noControls; }
    const DisplayReading& Reading() const { return m_reading; }
    // Keeps the display's new reading and announces what changed in it.
    void SetReading(const DisplayReading& reading);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QtWindowHost* m_host;
    bool m_noControls;
    DisplayReading m_reading;
};

} // namespace platform
