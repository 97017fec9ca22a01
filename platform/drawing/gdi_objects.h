// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// Pens, brushes and fonts, and the numbers they are made with.

// Pen styles.
constexpr int PS_SOLID = 0;

// Background modes of text output.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// GetSystemMetrics indices.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

// Font weights and character sets.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;

// Length of a font's face name, terminator included.
constexpr int LF_FACESIZE = 32;

class CDC;

// The account of the drawing services: it hears of every pen, brush and
// font made and deleted and of every device context opened and closed, and
// may refuse a creation as if the system had run out of resources. The
// program's account (gdi_object_ledger.cpp) allows every creation and keeps
// nothing; a test links its own account in that file's place.
namespace platform::gdi::ledger {

enum class ObjectKind { Pen, Brush, Font };

// Before a pen, brush or font is made: false makes the creation fail.
bool MayCreate(ObjectKind kind);
void Created();
void Deleted();
// DeleteObject of an object still selected into a context; it stays.
void DeleteRefused();
void ContextOpened();
// `ownObjectSelected`: a pen, brush or font other than a stock object was
// still selected into the context.
void ContextClosed(bool ownObjectSelected);

} // namespace platform::gdi::ledger

// The description a font is created from. Height in pixels of the device:
// negative for the character (em) height, positive for the cell height,
// 0 for the default size. Weight 0 means normal.
struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfCharSet;
    char lfFaceName[LF_FACESIZE]; // UTF-8, zero-terminated
};

// A pen, brush or font: the object is its own handle (m_hObject is `this`
// once it has been created). Deleting it ends the handle; destroying the
// object deletes it first.
class CGdiObject {
public:
    HGDIOBJ m_hObject = nullptr;
    // A permanent object that a fresh context starts with; it is never deleted.
    bool m_bStock = false;
    // Device contexts in which this object is current.
    int m_nSelections = 0;

    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Ends the handle. False when there was none, or when the object is
    // still selected into a device context: then the handle stays.
    BOOL DeleteObject();

protected:
    // Gives the object its handle when the account allows one of `kind`.
    BOOL Create(platform::gdi::ledger::ObjectKind kind);
};

// A pen. The constructor with a style creates it and raises
// CResourceException when it cannot.
class CPen : public CGdiObject {
public:
    int m_nWidth = 1;
    COLORREF m_crColour = 0;

    CPen() = default;
    CPen(int style, int width, COLORREF colour);

    BOOL CreatePen(int style, int width, COLORREF colour);
};

// A solid brush. The constructor with a colour creates it and raises
// CResourceException when it cannot.
class CBrush : public CGdiObject {
public:
    COLORREF m_crColour = 0;

    CBrush() = default;
    explicit CBrush(COLORREF colour);

    BOOL CreateSolidBrush(COLORREF colour);
};

// A font. Creation failures are reported by the result, never thrown; a
// font that could not be created holds no handle.
class CFont : public CGdiObject {
public:
    // The description the font was created from.
    LOGFONT m_logFont {};

    CFont() = default;

    // `pointSize` in tenths of a point. The height in pixels is
    // -(the screen's logical pixels per inch * pointSize / 720); character
    // set DEFAULT_CHARSET, every other field zero. `pDC` draws on the screen
    // and changes nothing.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* pDC = nullptr);
};

// The permanent objects a fresh device context starts with. They are never
// deleted.
namespace platform::gdi {

// Solid, one pixel wide, black.
CPen* StockPen();
// White.
CBrush* StockBrush();
// A bold sans-serif face with a 16-pixel cell, like the classic system font.
CFont* StockFont();

} // namespace platform::gdi

// SM_CXICON / SM_CYICON: 32; SM_CXSMICON / SM_CYSMICON: 16; 0 otherwise.
int GetSystemMetrics(int index);
