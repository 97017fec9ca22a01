// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
