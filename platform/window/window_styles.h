// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// Window, dialog and control style bits used by the templates.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
// Two bits, so a test of style & WS_CAPTION is true when either one is set, and the window then
// gets a title bar.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
// Shares its bit with WS_GROUP; in a dialog's own style, the window layer takes this bit as the
// minimise box.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD DS_SETFONT = 0x00000040;
constexpr DWORD DS_MODALFRAME = 0x00000080;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
constexpr DWORD SS_LEFT = 0x00000000;
constexpr DWORD SS_BITMAP = 0x0000000E;
