// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test hooks of the drawing services: injected creation failures and the
// accounting of live objects and selection mistakes.

namespace platform::testing {

// The `nth` next creation of a pen or a brush (1: the very next) fails, as
// if the system had run out of resources; the ones before and after it
// succeed. 0 cancels.
void FailPenOrBrushCreation(int nth);
// The `nth` next creation of a font fails. 0 cancels.
void FailFontCreation(int nth);
// Cancels every injected failure.
void ClearInjectedFailures();

// Pens and brushes created (successfully or not) since the start.
int PenOrBrushCreationCount();
// Pens, brushes and fonts that exist now, stock objects left out.
int LiveGdiObjectCount();
// Device contexts that exist now.
int LiveDeviceContextCount();
// Attempts to delete an object while it was selected into a live context.
int SelectionViolationCount();
// Contexts given back (or deleted) while a pen, brush or font other than a
// stock object was still selected into them.
int ReleasedWithObjectSelectedCount();

} // namespace platform::testing
