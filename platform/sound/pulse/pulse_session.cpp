// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulse/pulse_session.h"

#include "platform/sound/dsound_results.h"
#include "platform/sound/pulse/pulse_time.h"

#include <algorithm>
#include <new>

HRESULT CPulseSession::Open(std::shared_ptr<CPulseSession>& session)
{
    // Reset first, so session stays null on every failure path.
    session.reset();
    std::shared_ptr<CPulseSession> opened(new (std::nothrow) CPulseSession);
    if (!opened)
        return E_OUTOFMEMORY;
    // On failure opened is released here, and the destructor frees whatever main loop was made.
    const HRESULT started = opened->StartThread();
    if (FAILED(started))
        return started;
    Verdict verdict = Verdict::Pending;
    {
        // Connect and the wait run under the loop's lock, so no callback can decide the verdict
        // before the wait begins; pa_threaded_mainloop_wait releases the lock while it sleeps.
        Guard guard(*opened);
        opened->Connect();
        verdict = opened->WaitForVerdict(kAnswerWait);
    }
    // Only Refused fails; a verdict still Pending after kAnswerWait returns S_OK and the session
    // goes on trying.
    if (verdict == Verdict::Refused)
        return DSERR_NODRIVER;
    session = std::move(opened);
    return S_OK;
}

HRESULT CPulseSession::StartThread()
{
    m_pMainloop = pa_threaded_mainloop_new();
    if (m_pMainloop == nullptr)
        return E_OUTOFMEMORY;
    pa_threaded_mainloop_set_name(m_pMainloop, "zawirak-sound");
    if (pa_threaded_mainloop_start(m_pMainloop) < 0)
        return DSERR_NODRIVER;
    std::lock_guard lock(m_threadMutex);
    // Set under m_threadMutex, so StopThread from the exit guard and from the destructor stops the
    // loop once.
    m_bThreadRunning = true;
    return S_OK;
}

CPulseSession::Verdict CPulseSession::WaitForVerdict(pa_usec_t wait)
{
    m_bDeadlinePassed = false;
    const timeval deadline = PulseTimeAfter(wait);
    // If this timer cannot be made, the loop below does not wait at all and the current verdict is
    // returned.
    pa_time_event* timer = Api()->time_new(Api(), &deadline, &OnDeadline, this);
    while (m_verdict == Verdict::Pending && !m_bDeadlinePassed && timer != nullptr)
        pa_threaded_mainloop_wait(m_pMainloop);
    // OnDeadline leaves its timer to this call, which frees it whether it fired or the verdict
    // came first.
    if (timer != nullptr)
        Api()->time_free(timer);
    return m_verdict;
}

CPulseSession::~CPulseSession()
{
    // The thread is stopped first, so no callback runs while the retry timer, context and loop are
    // freed.
    StopThread();
    if (m_pMainloop == nullptr)
        return;
    if (m_pRetry != nullptr)
        Api()->time_free(m_pRetry);
    DropContext();
    pa_threaded_mainloop_free(m_pMainloop);
}

pa_context* CPulseSession::Context() const
{
    // m_bReady is set only once the default source has been answered, not at PA_CONTEXT_READY, so
    // listeners never see a context whose source is unknown.
    return m_bReady ? m_pContext : nullptr;
}

pa_mainloop_api* CPulseSession::Api() const
{
    return pa_threaded_mainloop_get_api(m_pMainloop);
}

void CPulseSession::AddListener(Listener* listener)
{
    m_listeners.push_back(listener);
}

void CPulseSession::RemoveListener(Listener* listener)
{
    std::erase(m_listeners, listener);
}

void CPulseSession::StopThread()
{
    std::lock_guard lock(m_threadMutex);
    if (!m_bThreadRunning)
        return;
    pa_threaded_mainloop_stop(m_pMainloop);
    m_bThreadRunning = false;
}

// One attempt: a new context, connected without starting a server. Its
// state callback reports the outcome; an attempt that hangs is given up
// after kAttemptTimeout.
void CPulseSession::Connect()
{
    // A context that cannot be made decides nothing: only a retry is scheduled, and Open waits out
    // its deadline.
    m_pContext = pa_context_new(Api(), "Zawirak");
    if (m_pContext == nullptr) {
        ScheduleRetry();
        return;
    }
    pa_context_set_state_callback(m_pContext, &OnContextState, this);
    pa_context_set_subscribe_callback(m_pContext, &OnSubscription, this);
    // A call that fails at once refuses the verdict, drops the context and schedules a retry.
    if (pa_context_connect(m_pContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        DropContext();
        Decide(Verdict::Refused);
        ScheduleRetry();
        return;
    }
    const timeval timeout = PulseTimeAfter(kAttemptTimeout);
    m_pAttemptTimeout = Api()->time_new(Api(), &timeout, &OnAttemptTimeout, this);
}

void CPulseSession::CancelAttemptTimeout()
{
    if (m_pAttemptTimeout == nullptr)
        return;
    Api()->time_free(m_pAttemptTimeout);
    m_pAttemptTimeout = nullptr;
}

void CPulseSession::DropContext()
{
    // Callbacks are cleared before the disconnect so this context's later events never reach the
    // session; m_bReady is cleared even with no context.
    CancelAttemptTimeout();
    m_bReady = false;
    if (m_pContext == nullptr)
        return;
    pa_context_set_state_callback(m_pContext, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_pContext, nullptr, nullptr);
    pa_context_disconnect(m_pContext);
    pa_context_unref(m_pContext);
    m_pContext = nullptr;
}

void CPulseSession::ScheduleRetry()
{
    // At most one retry is pending. The pauses run 250, 500, 1000, 2000 ms, then 2000 ms each,
    // until a ready context resets them.
    if (m_pRetry != nullptr)
        return;
    const timeval when = PulseTimeAfter(m_nRetryPause);
    m_pRetry = Api()->time_new(Api(), &when, &OnRetry, this);
    m_nRetryPause = std::min(m_nRetryPause * 2, kLongestRetry);
}

void CPulseSession::AskForDefaultSource()
{
    // If the request cannot be sent, no answer comes and m_bReady stays as it was.
    pa_operation* operation = pa_context_get_server_info(m_pContext, &OnServerInfo, this);
    if (operation != nullptr)
        pa_operation_unref(operation);
}

// The default source's name, and whether such a source exists: the first
// answer after a connection completes it; later ones say whether the
// default changed.
void CPulseSession::SourceAnswered(const std::string& name, bool found)
{
    // A missing source is stored as the empty name.
    const std::string source = found ? name : std::string();
    if (!m_bReady) {
        m_bReady = true;
        m_defaultSource = source;
        // With no source the first answer refuses the verdict but still marks the connection ready
        // and tells listeners.
        Decide(found ? Verdict::Ready : Verdict::Refused);
        Tell([](Listener* listener) { listener->OnConnected(); });
    } else if (source != m_defaultSource) {
        m_defaultSource = source;
        Tell([](Listener* listener) { listener->OnDefaultSourceChanged(); });
    }
}

void CPulseSession::Decide(Verdict verdict)
{
    // Only the first verdict counts; later attempts, after Open has returned, neither change it
    // nor signal.
    if (m_verdict != Verdict::Pending)
        return;
    m_verdict = verdict;
    pa_threaded_mainloop_signal(m_pMainloop, 0);
}

template <typename Call> void CPulseSession::Tell(Call call)
{
    // A listener may come or go from inside its own call.
    const std::vector<Listener*> listeners = m_listeners;
    // Each listener is called only if still registered, so one removed by an earlier call is
    // skipped and one added during the loop waits for the next event.
    for (Listener* listener : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            call(listener);
}

void CPulseSession::OnContextState(pa_context* context, void* userdata)
{
    auto* session = static_cast<CPulseSession*>(userdata);
    // Events from a context that has already been dropped are ignored.
    if (context != session->m_pContext)
        return;
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: {
        session->CancelAttemptTimeout();
        // The retry pauses start again from kFirstRetry after a success; readiness itself waits
        // for the source answer.
        session->m_nRetryPause = kFirstRetry;
        pa_operation* operation = pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr);
        if (operation != nullptr)
            pa_operation_unref(operation);
        session->AskForDefaultSource();
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: {
        // Read before DropContext clears it, so only listeners told of a connection hear
        // OnDisconnected.
        const bool wasReady = session->m_bReady;
        session->DropContext();
        if (wasReady)
            session->Tell([](Listener* listener) { listener->OnDisconnected(); });
        // A no-op unless this is the first attempt's outcome.
        session->Decide(Verdict::Refused);
        session->ScheduleRetry();
        break;
    }
    default:
        break;
    }
}

void CPulseSession::OnSubscription(pa_context* context, pa_subscription_event_type_t type, uint32_t, void* userdata)
{
    auto* session = static_cast<CPulseSession*>(userdata);
    if (context != session->m_pContext)
        return;
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SERVER)
        session->AskForDefaultSource();
}

void CPulseSession::OnServerInfo(pa_context* context, const pa_server_info* info, void* userdata)
{
    auto* session = static_cast<CPulseSession*>(userdata);
    if (context != session->m_pContext)
        return;
    const char* name = info != nullptr && info->default_source_name != nullptr ? info->default_source_name
                                                                               : "@DEFAULT_SOURCE@";
    // The name alone does not say that the source exists.
    pa_operation* operation = pa_context_get_source_info_by_name(context, name, &OnSourceInfo, userdata);
    // A query that cannot be sent counts as no source.
    if (operation != nullptr)
        pa_operation_unref(operation);
    else
        session->SourceAnswered(std::string(), false);
}

void CPulseSession::OnSourceInfo(pa_context* context, const pa_source_info* info, int eol, void* userdata)
{
    auto* session = static_cast<CPulseSession*>(userdata);
    if (context != session->m_pContext)
        return;
    // A source that exists comes as one record followed by the end of the
    // list (ignored); one that does not, as an error.
    if (eol == 0 && info != nullptr && info->name != nullptr)
        session->SourceAnswered(info->name, true);
    else if (eol < 0)
        session->SourceAnswered(std::string(), false);
}

void CPulseSession::OnRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* userdata)
{
    auto* session = static_cast<CPulseSession*>(userdata);
    // The one-shot timer is freed and forgotten first, so a later failure can schedule a new
    // retry; a context that already exists is left alone.
    api->time_free(event);
    session->m_pRetry = nullptr;
    if (session->m_pContext == nullptr)
        session->Connect();
}

void CPulseSession::OnAttemptTimeout(pa_mainloop_api* api, pa_time_event* event, const struct timeval*,
                                     void* userdata)
{
    auto* session = static_cast<CPulseSession*>(userdata);
    api->time_free(event);
    // Nulled before DropContext, which would otherwise free this event again; no verdict is given
    // and listeners hear nothing.
    session->m_pAttemptTimeout = nullptr;
    session->DropContext();
    session->ScheduleRetry();
}

void CPulseSession::OnDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata)
{
    auto* session = static_cast<CPulseSession*>(userdata);
    session->m_bDeadlinePassed = true;
    // Wakes the thread in WaitForVerdict, which frees this timer.
    pa_threaded_mainloop_signal(session->m_pMainloop, 0);
}

CPulseSession::Guard::Guard(const CPulseSession& session)
    : m_pMainloop(session.m_pMainloop)
{
    // Blocks callbacks until the destructor unlocks; callbacks on the event thread use the session
    // without a Guard.
    pa_threaded_mainloop_lock(m_pMainloop);
}

CPulseSession::Guard::~Guard()
{
    pa_threaded_mainloop_unlock(m_pMainloop);
}
