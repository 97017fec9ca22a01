// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulse/pulse_exit_guard.h"

#include "platform/sound/pulse/pulse_session.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// The address is only compared in Forget, never followed; the session reference keeps the session
// alive for StopAll.
struct KeptObject {
    const void* object;
    std::shared_ptr<CPulseSession> session;
};

struct KeptObjects {
    std::mutex mutex;
    std::vector<KeptObject> objects;
};

// Created on first use and never destroyed: what it keeps must outlive
// every static destructor.
KeptObjects& Kept()
{
    // The handler is registered on the first call, and the list is never deleted, so it still
    // exists when StopAll runs at exit.
    static KeptObjects* kept = [] {
        auto* created = new KeptObjects;
        std::atexit(&CPulseExitGuard::StopAll);
        return created;
    }();
    return *kept;
}

} // namespace

void CPulseExitGuard::StopAll()
{
    // Sessions are copied out under the mutex and stopped after it is released, so StopThread
    // never runs with the list locked.
    std::vector<std::shared_ptr<CPulseSession>> sessions;
    {
        std::lock_guard lock(Kept().mutex);
        for (const KeptObject& kept : Kept().objects)
            sessions.push_back(kept.session);
    }
    for (const std::shared_ptr<CPulseSession>& session : sessions)
        session->StopThread();
}

void CPulseExitGuard::Keep(const void* object, std::shared_ptr<CPulseSession> session)
{
    KeptObjects& kept = Kept();
    std::lock_guard lock(kept.mutex);
    kept.objects.push_back({ object, std::move(session) });
}

void CPulseExitGuard::Forget(const void* object)
{
    KeptObjects& kept = Kept();
    std::lock_guard lock(kept.mutex);
    // Removes every entry with this address, so an object kept twice is forgotten in one call.
    std::erase_if(kept.objects, [object](const KeptObject& entry) { return entry.object == object; });
}
