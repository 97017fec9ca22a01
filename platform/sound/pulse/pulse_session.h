#pragma once

// A connection to the PulseAudio server, with the library's own event
// thread (a threaded main loop) that runs every callback of the connection
// and of its streams.

#include "platform/win_types.h"

#include <pulse/pulseaudio.h>

#include <functional>
#include <memory>
#include <mutex>

class CPulseSession final {
public:
    // How long opening the connection, and opening a stream on it, may take.
    static constexpr pa_usec_t kOpenTimeout = 2 * PA_USEC_PER_SEC;

    // Connects to the server named by the environment or the client
    // configuration, without starting one, and checks that it has a default
    // capture source. S_OK with `session` set; DSERR_NODRIVER (no server, no
    // source, no answer within kOpenTimeout) or E_OUTOFMEMORY, silently.
    static HRESULT Open(std::shared_ptr<CPulseSession>& session);

    CPulseSession(const CPulseSession&) = delete;
    CPulseSession& operator=(const CPulseSession&) = delete;
    // Ends the event thread and closes the connection.
    ~CPulseSession();

    pa_context* Context() const { return m_pContext; }
    bool IsConnected() const;

    // Ends the event thread; the connection's objects stay allocated and no
    // callback runs any more. Safe to repeat and from any thread but the
    // event thread itself.
    void StopThread();

    // Holds the event thread's lock: callbacks do not run meanwhile, and the
    // connection's objects may be used.
    class Guard final {
    public:
        explicit Guard(const CPulseSession& session);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        pa_threaded_mainloop* m_pMainloop;
    };

    // With a Guard held: waits until `done` is true or the monotonic clock
    // (pa_rtclock_now) reaches `deadline`; returns `done`. Callbacks that
    // change what `done` looks at call Signal().
    bool WaitUntil(const std::function<bool()>& done, pa_usec_t deadline) const;
    // From a callback: wakes WaitUntil.
    void Signal() const;

private:
    CPulseSession() = default;
    HRESULT Connect();
    bool HasDefaultSource(pa_usec_t deadline);

    pa_threaded_mainloop* m_pMainloop { nullptr };
    pa_context* m_pContext { nullptr };
    std::mutex m_threadMutex;
    bool m_bThreadRunning { false };
};
