// SPDX-License-Identifier: GPL-3.0-or-later
// Minimises or restores a top-level window as an ICCCM window manager does,
// for a display that runs none: to minimise, the window is unmapped and its
// WM_STATE becomes Iconic; to restore, WM_STATE becomes Normal and the
// window is mapped again. The program sees what it would see on a desktop.
//
//   window_state WINDOW iconic|normal

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// ICCCM 4.1.3.1
constexpr uint32_t kNormalState = 1;
constexpr uint32_t kIconicState = 3;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply != nullptr)
        atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string state = argc == 3 ? argv[2] : "";
    if (state != "iconic" && state != "normal") {
        std::fprintf(stderr, "usage: window_state WINDOW iconic|normal\n");
        return 2;
    }
    const xcb_window_t window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "window_state: no X display\n");
        return 1;
    }
    const xcb_atom_t wmState = Atom(connection, "WM_STATE");
    // WM_STATE: the state and the icon window (none).
    const uint32_t value[2] = { state == "iconic" ? kIconicState : kNormalState, XCB_NONE };
    xcb_void_cookie_t last;
    if (state == "iconic") {
        xcb_unmap_window(connection, window);
        last = xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, value);
    } else {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, value);
        last = xcb_map_window_checked(connection, window);
    }
    // The checked request's answer comes after the server has done both.
    xcb_generic_error_t* error = xcb_request_check(connection, last);
    xcb_disconnect(connection);
    if (error != nullptr) {
        std::fprintf(stderr, "window_state: X error %d for window %s\n", error->error_code, argv[1]);
        std::free(error);
        return 1;
    }
    return 0;
}
