// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The PulseAudio capture objects of the process, from their creation to
// their release. The program never releases its device and buffer, so they
// would still be capturing while the process exits: when it does, this stops
// the event thread of every connection still in use, before static objects
// go, so that no callback runs during the teardown. The objects themselves
// are left in place and stay reachable from here; after the stop they go on
// answering from their last data, like a buffer whose server has gone.

#include <memory>

class CPulseConnection;

class CPulseExitGuard final {
public:
    // From an object's creation: keep `object` (reachable) and stop
    // `connection`'s thread at exit.
    static void Keep(const void* object, std::shared_ptr<CPulseConnection> connection);
    // From an object's release.
    static void Forget(const void* object);
    // Stops the event thread of every connection still kept. Runs at exit
    // (registered with the first Keep); public for tests.
    static void StopAll();
};
