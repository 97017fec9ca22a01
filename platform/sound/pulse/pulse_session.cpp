#include "platform/sound/pulse/pulse_session.h"

#include "platform/sound/dsound_results.h"

namespace {

void OnContextState(pa_context*, void* userdata)
{
    static_cast<CPulseSession*>(userdata)->Signal();
}

struct SourceQuery {
    const CPulseSession* session;
    bool done { false };
    bool found { false };
};

void OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* query = static_cast<SourceQuery*>(userdata);
    if (eol == 0 && info != nullptr)
        query->found = true;
    else
        query->done = true;
    query->session->Signal();
}

struct DeadlineWatch {
    const CPulseSession* session;
    bool passed { false };
};

void OnDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata)
{
    auto* watch = static_cast<DeadlineWatch*>(userdata);
    watch->passed = true;
    watch->session->Signal();
}

} // namespace

HRESULT CPulseSession::Open(std::shared_ptr<CPulseSession>& session)
{
    session.reset();
    std::shared_ptr<CPulseSession> opened(new CPulseSession);
    const HRESULT result = opened->Connect();
    if (FAILED(result))
        return result;
    session = std::move(opened);
    return S_OK;
}

HRESULT CPulseSession::Connect()
{
    m_pMainloop = pa_threaded_mainloop_new();
    if (m_pMainloop == nullptr)
        return E_OUTOFMEMORY;
    m_pContext = pa_context_new(pa_threaded_mainloop_get_api(m_pMainloop), "Zawirak");
    if (m_pContext == nullptr)
        return E_OUTOFMEMORY;
    pa_context_set_state_callback(m_pContext, &OnContextState, this);
    if (pa_threaded_mainloop_start(m_pMainloop) < 0)
        return DSERR_NODRIVER;
    {
        std::lock_guard lock(m_threadMutex);
        m_bThreadRunning = true;
    }

    Guard guard(*this);
    if (pa_context_connect(m_pContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return DSERR_NODRIVER;
    const pa_usec_t deadline = pa_rtclock_now() + kOpenTimeout;
    const bool settled = WaitUntil(
        [this] {
            const pa_context_state_t state = pa_context_get_state(m_pContext);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        },
        deadline);
    if (!settled || !IsConnected())
        return DSERR_NODRIVER;
    return HasDefaultSource(deadline) ? S_OK : DSERR_NODRIVER;
}

bool CPulseSession::HasDefaultSource(pa_usec_t deadline)
{
    SourceQuery query { this };
    pa_operation* operation
        = pa_context_get_source_info_by_name(m_pContext, "@DEFAULT_SOURCE@", &OnSourceInfo, &query);
    if (operation == nullptr)
        return false;
    const bool answered = WaitUntil([this, &query] { return query.done || !IsConnected(); }, deadline);
    if (!query.done)
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
    return answered && query.found;
}

CPulseSession::~CPulseSession()
{
    StopThread();
    if (m_pContext != nullptr) {
        pa_context_set_state_callback(m_pContext, nullptr, nullptr);
        pa_context_disconnect(m_pContext);
        pa_context_unref(m_pContext);
    }
    if (m_pMainloop != nullptr)
        pa_threaded_mainloop_free(m_pMainloop);
}

bool CPulseSession::IsConnected() const
{
    return pa_context_get_state(m_pContext) == PA_CONTEXT_READY;
}

void CPulseSession::StopThread()
{
    std::lock_guard lock(m_threadMutex);
    if (!m_bThreadRunning)
        return;
    pa_threaded_mainloop_stop(m_pMainloop);
    m_bThreadRunning = false;
}

CPulseSession::Guard::Guard(const CPulseSession& session)
    : m_pMainloop(session.m_pMainloop)
{
    pa_threaded_mainloop_lock(m_pMainloop);
}

CPulseSession::Guard::~Guard()
{
    pa_threaded_mainloop_unlock(m_pMainloop);
}

bool CPulseSession::WaitUntil(const std::function<bool()>& done, pa_usec_t deadline) const
{
    if (done())
        return true;
    DeadlineWatch watch { this };
    pa_time_event* timer = pa_context_rttime_new(m_pContext, deadline, &OnDeadline, &watch);
    if (timer == nullptr)
        return false;
    while (!done() && !watch.passed)
        pa_threaded_mainloop_wait(m_pMainloop);
    pa_threaded_mainloop_get_api(m_pMainloop)->time_free(timer);
    return done();
}

void CPulseSession::Signal() const
{
    pa_threaded_mainloop_signal(m_pMainloop, 0);
}
