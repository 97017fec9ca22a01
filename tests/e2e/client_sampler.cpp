// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/client_sampler.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

// xcb_connect hands back a connection object even when it fails, so it is disconnected before
// throwing to free it.
ClientSampler::ClientSampler(const std::string& display, QRect area)
    : m_connection(xcb_connect(display.c_str(), nullptr)), m_area(area)
{
    if (xcb_connection_has_error(m_connection) != 0) {
        xcb_disconnect(m_connection);
        throw std::runtime_error("cannot open the display " + display);
    }
    // Pictures are read from the first screen's root window, so the area is in screen coordinates
    // and shows whatever lies on top there.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

ClientSampler::~ClientSampler()
{
    xcb_disconnect(m_connection);
}

QImage ClientSampler::Take() const
{
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, static_cast<int16_t>(m_area.x()),
                      static_cast<int16_t>(m_area.y()), static_cast<uint16_t>(m_area.width()),
                      static_cast<uint16_t>(m_area.height()), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    // Four bytes per pixel: a 100 by 50 area needs 20000 bytes.
    const std::size_t bytes = static_cast<std::size_t>(m_area.width()) * m_area.height() * 4;
    // Only depth 24 is accepted, and data shorter than the area needs is refused rather than read
    // past its end.
    if (reply == nullptr || reply->depth != 24 || static_cast<std::size_t>(xcb_get_image_data_length(reply)) < bytes) {
        std::free(reply);
        throw std::runtime_error("the X server gave no picture of the area");
    }
    // 24-bit depth comes as 32-bit pixels, blue first: Qt's RGB32 in memory.
    QImage image(m_area.size(), QImage::Format_RGB32);
    // One copy suffices only because rows on both sides are exactly width times four bytes, with
    // no padding between them.
    std::memcpy(image.bits(), xcb_get_image_data(reply), bytes);
    std::free(reply);
    return image;
}
