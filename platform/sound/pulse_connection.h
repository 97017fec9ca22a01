// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A connection to the PulseAudio server that keeps itself up. It has the
// library's own event thread (a threaded main loop) that runs every callback
// of the connection and of its streams. Whenever there is no connection (no
// server yet, a server that refuses the client, one that went away) it is
// tried again every kRetryPause for as long as the object lives; it watches
// which source is the default.

#include "platform/win_types.h"

#include <pulse/pulseaudio.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CPulseConnection final {
public:
    // The pause after a failed attempt or a lost connection.
    static constexpr pa_usec_t kRetryPause = 500 * PA_USEC_PER_MSEC;

    // Told on the event thread when the connection came or went, or another
    // source became the default.
    class Listener {
    public:
        virtual void OnServerChanged() = 0;

    protected:
        ~Listener() = default;
    };

    // Starts the event thread and the first attempt to connect to the server
    // named by the environment or the client configuration, without starting
    // one and without waiting for its answer. Fails (DSERR_NODRIVER) only
    // when the event thread cannot be started.
    static HRESULT Open(std::shared_ptr<CPulseConnection>& connection);
    // Ends the event thread and closes the connection.
    ~CPulseConnection();

    // The event thread's lock, for std::lock_guard: no callback runs while
    // it is held, and the connection's objects may be used.
    void lock();
    void unlock();

    // With the lock held: the ready connection, or null while there is none;
    // the name of the default source ("" when the server has none).
    pa_context* Context() const;
    const std::string& DefaultSource() const { return m_defaultSource; }
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

    // With the lock held: a timer of the event loop, idle until armed.
    pa_time_event* NewTimer(pa_time_event_cb_t callback, void* userdata);
    void ArmTimer(pa_time_event* timer, pa_usec_t wait);
    void FreeTimer(pa_time_event* timer);

    // Ends the event thread; the objects stay and no callback runs any more.
    // Safe to repeat, from any thread but the event thread itself.
    void StopThread();

private:
    CPulseConnection() = default;

    void Connect();
    void Drop();
    void Lost();
    void AskForDefaultSource();
    void SourceAnswered(const std::string& source);

    static void OnContextState(pa_context* context, void* userdata);
    static void OnSubscription(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                               void* userdata);
    static void OnSourceInfo(pa_context* context, const pa_source_info* info, int eol, void* userdata);
    static void OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* userdata);

    pa_threaded_mainloop* m_pMainloop { nullptr };
    std::atomic<bool> m_bThreadRunning { false };
    pa_context* m_pContext { nullptr };
    bool m_bReady { false };
    pa_time_event* m_pRetry { nullptr };
    std::string m_defaultSource;
    std::vector<Listener*> m_listeners;
};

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

// Lets go of an operation whose answer comes to its callback, if any.
inline void ForgetOperation(pa_operation* operation)
{
    if (operation != nullptr)
        pa_operation_unref(operation);
}

// Lets go of an operation whose callback must not run any more, if any.
inline void CancelOperation(pa_operation*& operation)
{
    if (operation == nullptr)
        return;
    pa_operation_cancel(operation);
    pa_operation_unref(std::exchange(operation, nullptr));
}
