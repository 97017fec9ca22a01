// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// Message, command and flag numbers of the window layer.

constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_MOUSEWHEEL = 0x020A;

constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// System commands.
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_CLOSE = 0xF060;

// Menu item flags.
constexpr UINT MF_STRING = 0x0000;
// MF_ENABLED and MF_UNCHECKED are 0: they mean only that MF_GRAYED, MF_DISABLED or MF_CHECKED is
// absent, and the code tests those bits, never these.
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
// AppendMenu refuses this flag; in a menu template it makes AddMenuItems build a nested menu.
constexpr UINT MF_POPUP = 0x0010;
// CCmdUI passes this flag, but CMenu always takes its item argument as a position.
constexpr UINT MF_BYPOSITION = 0x0400;
// Also implied for a menu template item whose text is null.
constexpr UINT MF_SEPARATOR = 0x0800;

// Dialog results and standard command identifiers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDC_STATIC = -1;
constexpr UINT ID_HELP = 0xE146;

// Message box types.
constexpr UINT MB_OK = 0x0000;

// Packing of message parameters.
constexpr WPARAM MAKEWPARAM(WORD low, WORD high)
{
    // Low word in bits 0-15, high word in bits 16-31: MAKEWPARAM(1, 2) gives 0x00020001.
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}

constexpr LPARAM MAKELPARAM(WORD low, WORD high)
{
    // Both halves are combined as a 32-bit unsigned DWORD before the conversion to LPARAM.
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
