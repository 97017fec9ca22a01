// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/x11_frame_hints.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// The window manager hints of the Motif convention (_MOTIF_WM_HINTS).
constexpr std::uint32_t kHintsFunctions = 1u << 0;
// The flags word tells the window manager which of the following words to read.
constexpr std::uint32_t kHintsDecorations = 1u << 1;

// Function bits: resizing and maximising are never set here.
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionMinimise = 1u << 3;
constexpr std::uint32_t kFunctionClose = 1u << 5;

// Decoration bits: there is no resize handle and no maximise button.
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;
constexpr std::uint32_t kDecorationMenu = 1u << 4;
constexpr std::uint32_t kDecorationMinimise = 1u << 5;

// Looks up the atom by name and has the server create it if it does not exist yet; a failed
// request gives XCB_ATOM_NONE, and a reply is freed with free, as XCB requires.
xcb_atom_t MotifHintsAtom(xcb_connection_t* connection)
{
    constexpr const char* kName = "_MOTIF_WM_HINTS";
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kName)), kName);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

void platform::AskForFixedFrame(QWidget& window, bool minimiseBox)
{
    // Only the X11 platform plugin supplies this interface; on other platforms the function
    // returns without doing anything.
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t atom = MotifHintsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return;

    // Moving and closing are always offered; minimising is added only when asked for.
    std::uint32_t functions = kFunctionMove | kFunctionClose;
    std::uint32_t decorations = kDecorationBorder | kDecorationTitle | kDecorationMenu;
    if (minimiseBox) {
        functions |= kFunctionMinimise;
        decorations |= kDecorationMinimise;
    }
    // flags, functions, decorations, input mode, status
    const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};
    // Replaces the property on the native window with five 32-bit items, using the hints atom as
    // the property's type.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom, atom,
                        32, 5, hints);
    // Sends the request now instead of waiting for later traffic.
    xcb_flush(connection);
}
