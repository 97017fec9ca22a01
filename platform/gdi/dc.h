// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/base/geometry.h"
#include "platform/win_types.h"

class CBrush;
class CFont;
class CGdiObject;
class CPen;

// A device context. FromHandle gives the context's own object, which lives
// as long as the handle; a CDC of one's own is attached to a handle with
// Attach. Destroying a CDC never releases its handle.
class CDC {
public:
    HDC m_hDC = nullptr;

    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The context's own object; null for a null handle.
    static CDC* FromHandle(HDC hDC);
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC hDC);
    HDC Detach();

    // Each makes the object current and returns the one of the same kind
    // that was current before (the stock objects of a fresh context; null
    // for one selected by handle). A null object, or one without a handle,
    // changes nothing and gives null.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectStockObject(int index);

    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;

    // Returns the previous position.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);

    // `count` characters of the UTF-8 text, its first cell's top-left
    // corner at (x, y).
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL DrawIcon(int x, int y, HICON hIcon);

    // Each returns the previous value.
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    int SetBkMode(int mode);
    COLORREF GetTextColor() const;
    COLORREF GetBkColor() const;
    int GetBkMode() const;

private:
    CGdiObject* Select(CGdiObject* object);
    CGdiObject* Current(UINT kind) const;
};
