// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drawing/gdi_objects.h"

// The program's account: every creation is allowed, nothing is kept.

bool platform::gdi::ledger::MayCreate(ObjectKind)
{
    return true;
}

void platform::gdi::ledger::Created() {}

void platform::gdi::ledger::Deleted() {}

void platform::gdi::ledger::DeleteRefused() {}

void platform::gdi::ledger::ContextOpened() {}

void platform::gdi::ledger::ContextClosed(bool) {}
