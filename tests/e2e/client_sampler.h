// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

#include <string>

struct xcb_connection_t;

// Quick pictures of one rectangle of an X screen, read straight from the
// server: for watching a display many times a second, where a screenshot
// by a program of its own each time would be too slow.
class ClientSampler final {
public:
    // Throws std::runtime_error when the display cannot be opened.
    ClientSampler(const std::string& display, QRect area);
    ~ClientSampler();
    ClientSampler(const ClientSampler&) = delete;
    ClientSampler& operator=(const ClientSampler&) = delete;

    // What the area shows now. Throws std::runtime_error when the server
    // does not give it.
    QImage Take() const;

private:
    xcb_connection_t* m_connection { nullptr };
    unsigned m_root { 0 };
    QRect m_area;
};
