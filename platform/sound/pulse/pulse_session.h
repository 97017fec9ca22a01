// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A connection to the PulseAudio server that keeps itself up. It has the
// library's own event thread (a threaded main loop) that runs every
// callback of the connection and of its streams. When the server goes away
// (a crash, a restart, an update) or never answers, the event thread drops
// the connection and tries again, sooner at first and then every
// kLongestRetry, for as long as the session lives; it watches which source
// is the default and tells its listeners.

#include "platform/win_types.h"

#include <pulse/pulseaudio.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CPulseSession final {
public:
    // How long Open waits for the server's first answer.
    static constexpr pa_usec_t kAnswerWait = 150 * PA_USEC_PER_MSEC;
    // How long one connection attempt may take before it is given up.
    static constexpr pa_usec_t kAttemptTimeout = 5 * PA_USEC_PER_SEC;
    // Pauses between attempts: the first, doubled up to the longest.
    static constexpr pa_usec_t kFirstRetry = 250 * PA_USEC_PER_MSEC;
    static constexpr pa_usec_t kLongestRetry = 2 * PA_USEC_PER_SEC;

    // What the users of the connection are told, on the event thread.
    class Listener {
    public:
        // The server is ready (Context() is set) and the default source is
        // known.
        virtual void OnConnected() = 0;
        // The connection is gone; streams made on it are dead.
        virtual void OnDisconnected() = 0;
        // Another source became the default.
        virtual void OnDefaultSourceChanged() = 0;

    protected:
        ~Listener() = default;
    };

    // Starts the event thread and connects to the server named by the
    // environment or the client configuration, without starting one, and
    // waits at most kAnswerWait for its answer.
    // S_OK: the server is ready and has a default source, or it has not
    // answered yet (it may be hung or slow: the session goes on trying).
    // DSERR_NODRIVER: no server, or one without a capture source; the
    // session is not kept. E_OUTOFMEMORY. Nothing is printed.
    static HRESULT Open(std::shared_ptr<CPulseSession>& session);

    CPulseSession(const CPulseSession&) = delete;
    CPulseSession& operator=(const CPulseSession&) = delete;
    // Ends the event thread and closes the connection.
    ~CPulseSession();

    // With a Guard held (or on the event thread): the ready connection, or
    // null while there is none.
    pa_context* Context() const;
    // With a Guard held: the name of the default source, once connected.
    const std::string& DefaultSource() const { return m_defaultSource; }
    pa_mainloop_api* Api() const;

    // With a Guard held: listeners are told from the next event on.
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

    // Ends the event thread; the connection's objects stay allocated and no
    // callback runs any more. Safe to repeat and from any thread but the
    // event thread itself.
    void StopThread();

    // Holds the event thread's lock: callbacks do not run meanwhile, and the
    // connection's objects may be used. The event thread holds it only
    // while a callback runs, and no callback waits for the server.
    class Guard final {
    public:
        explicit Guard(const CPulseSession& session);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        pa_threaded_mainloop* m_pMainloop;
    };

private:
    // Where the first attempt stands, for Open.
    enum class Verdict { Pending, Ready, Refused };

    CPulseSession() = default;
    HRESULT StartThread();
    Verdict WaitForVerdict(pa_usec_t deadline);

    void Connect();
    void CancelAttemptTimeout();
    void DropContext();
    void ScheduleRetry();
    void AskForDefaultSource();
    void SourceAnswered(const std::string& name, bool found);
    void Decide(Verdict verdict);
    template <typename Call> void Tell(Call call);

    static void OnContextState(pa_context* context, void* userdata);
    static void OnSubscription(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                               void* userdata);
    static void OnServerInfo(pa_context* context, const pa_server_info* info, void* userdata);
    static void OnSourceInfo(pa_context* context, const pa_source_info* info, int eol, void* userdata);
    static void OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* userdata);
    static void OnAttemptTimeout(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when,
                                 void* userdata);
    static void OnDeadline(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when,
                           void* userdata);

    pa_threaded_mainloop* m_pMainloop { nullptr };
    pa_context* m_pContext { nullptr };
    bool m_bReady { false };
    pa_time_event* m_pRetry { nullptr };
    pa_time_event* m_pAttemptTimeout { nullptr };
    pa_usec_t m_nRetryPause { kFirstRetry };
    std::string m_defaultSource;
    std::vector<Listener*> m_listeners;
    Verdict m_verdict { Verdict::Pending };
    bool m_bDeadlinePassed { false };
    std::mutex m_threadMutex;
    bool m_bThreadRunning { false };
};
