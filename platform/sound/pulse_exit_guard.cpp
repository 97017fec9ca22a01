// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulse_exit_guard.h"

#include "platform/sound/pulse_connection.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace {

// The mutex guards the map. Each key is a kept object's address, and its value keeps that object's
// connection alive until Forget.
struct KeptObjects {
    std::mutex mutex;
    std::map<const void*, std::shared_ptr<CPulseConnection>> objects;
};

// Created on first use and never destroyed: what it keeps must outlive
// every static destructor.
KeptObjects& Kept()
{
    // The lambda runs only once, so StopAll is registered with atexit a single time, before the
    // first object is stored.
    static KeptObjects* kept = [] {
        std::atexit(&CPulseExitGuard::StopAll);
        return new KeptObjects;
    }();
    return *kept;
}

} // namespace

void CPulseExitGuard::Keep(const void* object, std::shared_ptr<CPulseConnection> connection)
{
    std::lock_guard lock(Kept().mutex);
    // emplace leaves an existing entry untouched, so a second Keep for the same address keeps the
    // first connection.
    Kept().objects.emplace(object, std::move(connection));
}

void CPulseExitGuard::Forget(const void* object)
{
    std::lock_guard lock(Kept().mutex);
    // Erasing an address that was never kept does nothing.
    Kept().objects.erase(object);
}

void CPulseExitGuard::StopAll()
{
    // The map's mutex is held while stopping, so a Keep or Forget on another thread waits until
    // every kept thread has been stopped.
    std::lock_guard lock(Kept().mutex);
    for (const auto& [object, connection] : Kept().objects)
        connection->StopThread();
}
