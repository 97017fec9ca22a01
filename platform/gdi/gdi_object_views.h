#pragma once

#include "platform/win_types.h"

class CBrush;
class CFont;
class CPen;

// The C++ object to hand out for a handle, as SelectObject returns it: the
// object that owns the handle when it is of the asked class, otherwise a
// wrapper kept with the handle that never deletes it. Null when the handle
// is not live or of another kind.
namespace platform::gdi {

CPen* PenObject(HGDIOBJ hObject);
CBrush* BrushObject(HGDIOBJ hObject);
CFont* FontObject(HGDIOBJ hObject);

} // namespace platform::gdi
