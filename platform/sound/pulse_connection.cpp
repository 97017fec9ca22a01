// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulse_connection.h"

#include "platform/sound/dsound.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#include <sys/time.h>

HRESULT CPulseConnection::Open(std::shared_ptr<CPulseConnection>& connection)
{
    connection.reset(new CPulseConnection);
    CPulseConnection& opened = *connection;
    opened.m_pMainloop = pa_threaded_mainloop_new();
    // Named before it starts: once it runs, naming it would rename the
    // calling thread instead.
    if (opened.m_pMainloop != nullptr)
        pa_threaded_mainloop_set_name(opened.m_pMainloop, "zawirak-sound");
    if (opened.m_pMainloop == nullptr || pa_threaded_mainloop_start(opened.m_pMainloop) < 0) {
        connection.reset();
        return DSERR_NODRIVER;
    }
    opened.m_bThreadRunning = true;
    std::lock_guard eventThread(opened);
    opened.m_pRetry = opened.NewTimer(&OnRetry, &opened);
    opened.Connect();
    return S_OK;
}

CPulseConnection::~CPulseConnection()
{
    StopThread();
    if (m_pMainloop == nullptr)
        return;
    Drop();
    // The timers go with the loop.
    pa_threaded_mainloop_free(m_pMainloop);
}

void CPulseConnection::lock()
{
    pa_threaded_mainloop_lock(m_pMainloop);
}

void CPulseConnection::unlock()
{
    pa_threaded_mainloop_unlock(m_pMainloop);
}

pa_context* CPulseConnection::Context() const
{
    return m_bReady ? m_pContext : nullptr;
}

void CPulseConnection::AddListener(Listener* listener)
{
    m_listeners.push_back(listener);
}

void CPulseConnection::RemoveListener(Listener* listener)
{
    std::erase(m_listeners, listener);
}

pa_time_event* CPulseConnection::NewTimer(pa_time_event_cb_t callback, void* userdata)
{
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_pMainloop);
    return api->time_new(api, nullptr, callback, userdata);
}

// The loop's timers take a wall-clock time of day.
void CPulseConnection::ArmTimer(pa_time_event* timer, pa_usec_t wait)
{
    timeval when {};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, wait);
    pa_threaded_mainloop_get_api(m_pMainloop)->time_restart(timer, &when);
}

void CPulseConnection::FreeTimer(pa_time_event* timer)
{
    pa_threaded_mainloop_get_api(m_pMainloop)->time_free(timer);
}

void CPulseConnection::StopThread()
{
    if (m_bThreadRunning.exchange(false))
        pa_threaded_mainloop_stop(m_pMainloop);
}

// One attempt: a new context, connected without starting a server. Its
// state callback tells the outcome.
void CPulseConnection::Connect()
{
    m_pContext = pa_context_new(pa_threaded_mainloop_get_api(m_pMainloop), "Zawirak");
    if (m_pContext == nullptr) {
        Lost();
        return;
    }
    pa_context_set_state_callback(m_pContext, &OnContextState, this);
    pa_context_set_subscribe_callback(m_pContext, &OnSubscription, this);
    if (pa_context_connect(m_pContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        Lost();
}

// Disconnecting ends the context's callbacks and operations; the state
// callback it runs at once no longer finds its context.
void CPulseConnection::Drop()
{
    m_bReady = false;
    pa_context* context = std::exchange(m_pContext, nullptr);
    if (context == nullptr)
        return;
    pa_context_disconnect(context);
    pa_context_unref(context);
}

// The attempt failed or the connection is gone, and with it the streams
// made on it: the listeners are told, and another attempt follows.
void CPulseConnection::Lost()
{
    const bool wasReady = m_bReady;
    Drop();
    if (wasReady)
        for (Listener* listener : m_listeners)
            listener->OnServerChanged();
    ArmTimer(m_pRetry, kRetryPause);
}

// "@DEFAULT_SOURCE@" names whatever source is the default; when there is
// none, the answer is an error.
void CPulseConnection::AskForDefaultSource()
{
    pa_operation* operation = pa_context_get_source_info_by_name(m_pContext, "@DEFAULT_SOURCE@", &OnSourceInfo, this);
    if (operation == nullptr)
        SourceAnswered("");
    ForgetOperation(operation);
}

// The first answer after a connection completes it; later ones say whether
// the default source changed.
void CPulseConnection::SourceAnswered(const std::string& source)
{
    if (m_bReady && source == m_defaultSource)
        return;
    m_bReady = true;
    m_defaultSource = source;
    for (Listener* listener : m_listeners)
        listener->OnServerChanged();
}

void CPulseConnection::OnContextState(pa_context* context, void* userdata)
{
    auto* connection = static_cast<CPulseConnection*>(userdata);
    if (context != connection->m_pContext)
        return;
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        ForgetOperation(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
        connection->AskForDefaultSource();
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        connection->Lost();
    }
}

// Only the server's events are asked for; a change of the default source
// is one of them.
void CPulseConnection::OnSubscription(pa_context*, pa_subscription_event_type_t, uint32_t, void* userdata)
{
    static_cast<CPulseConnection*>(userdata)->AskForDefaultSource();
}

// A source comes as one record followed by the end of the list (ignored);
// no source, as an error.
void CPulseConnection::OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* connection = static_cast<CPulseConnection*>(userdata);
    if (eol == 0 && info != nullptr)
        connection->SourceAnswered(info->name);
    else if (eol < 0)
        connection->SourceAnswered("");
}

void CPulseConnection::OnRetry(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata)
{
    auto* connection = static_cast<CPulseConnection*>(userdata);
    if (connection->m_pContext == nullptr)
        connection->Connect();
}

namespace {

struct KeptObjects {
    std::mutex mutex;
    std::map<const void*, std::shared_ptr<CPulseConnection>> objects;
};

// Created on first use and never destroyed: what it keeps must outlive
// every static destructor.
KeptObjects& Kept()
{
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
    Kept().objects.emplace(object, std::move(connection));
}

void CPulseExitGuard::Forget(const void* object)
{
    std::lock_guard lock(Kept().mutex);
    Kept().objects.erase(object);
}

void CPulseExitGuard::StopAll()
{
    std::lock_guard lock(Kept().mutex);
    for (const auto& [object, connection] : Kept().objects)
        connection->StopThread();
}
