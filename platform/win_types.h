// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Basic value types of the framework layer: the integer widths, handles and
// small geometry records that the window, drawing and sound-capture classes
// are declared with.

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using HRESULT = std::int32_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using COLORREF = DWORD;

using LPVOID = void*;
using LPDWORD = DWORD*;
using LPCTSTR = const char*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }

// Handles. A window's, a menu's, a device context's and a pen's, brush's or
// font's handle is its framework object; the others point at what only the
// framework layer knows.
class CWnd;
class CMenu;
class CDC;
class CGdiObject;
struct IconRecord;
struct InstanceRecord;

using HWND = CWnd*;
using HDC = CDC*;
using HGDIOBJ = CGdiObject*;
using HBRUSH = CGdiObject*;
using HMENU = CMenu*;
using HICON = IconRecord*;
using HCURSOR = IconRecord*;
using HINSTANCE = InstanceRecord*;

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;

// A resource named by number rather than by text.
inline LPCTSTR MAKEINTRESOURCE(UINT id)
{
    return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCTSTR p)
{
    return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0;
}
