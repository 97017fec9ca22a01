// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/gdi_watcher.h"

namespace {

// Process-wide and unsynchronised; SetWatcher replaces any previous watcher without deleting it.
platform::gdi::Watcher* g_watcher = nullptr;

} // namespace

void platform::gdi::SetWatcher(Watcher* watcher)
{
    g_watcher = watcher;
}

platform::gdi::Watcher* platform::gdi::CurrentWatcher()
{
    return g_watcher;
}
