// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "platform/win_types.h"

namespace platform {

// The client area of a window on screen: shows the window's surface and
// turns the mouse input the program handles into messages.
class ClientAreaWidget final : public QWidget {
public:
    ClientAreaWidget(HWND hWnd, int width, int height, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    HWND m_hWnd;
};

// The key-state flags of a mouse message.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

} // namespace platform
