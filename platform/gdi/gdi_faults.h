#pragma once

// Injected creation failures (see gdi_testing.h). Each creation asks once.

namespace platform::gdi {

// Counts one pen or brush creation; true when this one must fail.
bool PenOrBrushCreationFails();
// Counts one font creation; true when this one must fail.
bool FontCreationFails();

int PenOrBrushCreations();

} // namespace platform::gdi
