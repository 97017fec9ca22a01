// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a line for each time a window's contents are drawn, as the X
// server sees it (the DAMAGE extension): the time of the steady clock in
// microseconds. The first line is "ready", once the drawing is watched.
//
//   damage_log WINDOW

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

long long Now()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: damage_log WINDOW\n");
        return 2;
    }
    const xcb_window_t window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "damage_log: no X display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (extension == nullptr || !extension->present) {
        std::fprintf(stderr, "damage_log: the X server has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

    // One event when the damage turns from empty to not empty; taking the
    // damage away again at once makes the next drawing give the next event.
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    const xcb_void_cookie_t created =
        xcb_damage_create_checked(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    if (xcb_generic_error_t* error = xcb_request_check(connection, created)) {
        std::fprintf(stderr, "damage_log: window %s cannot be watched (X error %d)\n", argv[1], error->error_code);
        std::free(error);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    const uint8_t notify = extension->first_event + XCB_DAMAGE_NOTIFY;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool drawn = (event->response_type & 0x7f) == notify;
        std::free(event);
        if (!drawn)
            continue;
        std::printf("%lld\n", Now());
        std::fflush(stdout);
        xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
        xcb_flush(connection);
    }
    // The window or the display has gone.
    xcb_disconnect(connection);
    return 0;
}
