// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulse/pulse_capture_buffer.h"

#include "platform/sound/capture_desc_check.h"
#include "platform/sound/dsound_results.h"
#include "platform/sound/pulse/pulse_exit_guard.h"
#include "platform/sound/pulse/pulse_time.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Fragments of about 50 ms: the ring fills in steps well under a tick of
// the tuner (100 ms), and the event thread wakes only twenty times a second.
constexpr std::uint32_t kFragmentBytes = kCaptureSampleRate / 20;
constexpr pa_sample_spec kSampleSpec { PA_SAMPLE_U8, kCaptureSampleRate, 1 };

} // namespace

HRESULT CPulseCaptureBuffer::Create(const std::shared_ptr<CPulseSession>& session, DWORD ringBytes,
                                    IDirectSoundCaptureBuffer** buffer)
{
    *buffer = nullptr;
    auto* created = new (std::nothrow) CPulseCaptureBuffer(session, ringBytes);
    if (created == nullptr)
        return E_OUTOFMEMORY;
    {
        CPulseSession::Guard guard(*session);
        session->AddListener(created);
        const timeval later = PulseTimeAfter(kLongestGapLimit);
        created->m_pClock = session->Api()->time_new(session->Api(), &later, &OnClock, created);
        created->OpenStream();
    }
    CPulseExitGuard::Keep(created, session);
    *buffer = created;
    return S_OK;
}

CPulseCaptureBuffer::CPulseCaptureBuffer(std::shared_ptr<CPulseSession> session, DWORD ringBytes)
    : m_pSession(std::move(session))
    , m_ring(ringBytes)
    , m_lock(ringBytes)
{
}

CPulseCaptureBuffer::~CPulseCaptureBuffer()
{
    CPulseSession::Guard guard(*m_pSession);
    m_pSession->RemoveListener(this);
    pa_mainloop_api* api = m_pSession->Api();
    if (m_pClock != nullptr)
        api->time_free(m_pClock);
    if (m_pReopen != nullptr)
        api->time_free(m_pReopen);
    DropStream();
}

void CPulseCaptureBuffer::OpenStream()
{
    pa_context* context = m_pSession->Context();
    if (context == nullptr || m_pStream != nullptr)
        return;
    pa_channel_map map;
    pa_channel_map_init_mono(&map);
    m_pStream = pa_stream_new(context, "Zawirak capture", &kSampleSpec, &map);
    if (m_pStream == nullptr) {
        ScheduleReopen();
        return;
    }
    m_nLastBlock = 0;
    m_nDeliveryInterval = 0;
    pa_stream_set_state_callback(m_pStream, &OnStreamState, this);
    pa_stream_set_read_callback(m_pStream, &OnStreamRead, this);
    pa_stream_set_moved_callback(m_pStream, &OnStreamChanged, this);
    pa_stream_set_buffer_attr_callback(m_pStream, &OnStreamChanged, this);
    pa_stream_set_suspended_callback(m_pStream, &OnStreamSuspended, this);

    pa_buffer_attr attributes;
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(-1);
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = kFragmentBytes;
    // No device named: the server records from its default source.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                      (m_bStarted ? 0 : PA_STREAM_START_CORKED));
    if (pa_stream_connect_record(m_pStream, nullptr, &attributes, flags) < 0) {
        DropStream();
        ScheduleReopen();
    }
}

void CPulseCaptureBuffer::DropStream()
{
    if (m_pStream == nullptr)
        return;
    pa_stream_set_state_callback(m_pStream, nullptr, nullptr);
    pa_stream_set_read_callback(m_pStream, nullptr, nullptr);
    pa_stream_set_moved_callback(m_pStream, nullptr, nullptr);
    pa_stream_set_buffer_attr_callback(m_pStream, nullptr, nullptr);
    pa_stream_set_suspended_callback(m_pStream, nullptr, nullptr);
    pa_stream_disconnect(m_pStream);
    pa_stream_unref(m_pStream);
    m_pStream = nullptr;
}

void CPulseCaptureBuffer::Uncork()
{
    pa_operation* operation = pa_stream_cork(m_pStream, 0, nullptr, nullptr);
    if (operation != nullptr)
        pa_operation_unref(operation);
}

void CPulseCaptureBuffer::ScheduleReopen()
{
    if (m_pReopen != nullptr)
        return;
    const timeval when = PulseTimeAfter(m_nReopenPause);
    m_pReopen = m_pSession->Api()->time_new(m_pSession->Api(), &when, &OnReopen, this);
    m_nReopenPause = std::min(m_nReopenPause * 2, CPulseSession::kLongestRetry);
}

// Silence at once: the ring forgets the sound it holds, so that no tick
// reads the last moments before the loss as a fading burst, and from the
// next clock tick on the silence keeps time. The block after this gap tells
// nothing of the stream's pace.
void CPulseCaptureBuffer::NoSoundCanCome()
{
    m_ring.Clear();
    m_bFillingGap = true;
    m_nLastBlock = 0;
    ArmClock();
}

// The clock is looked at every tick while silence is written; otherwise it
// wakes only when the data would be overdue, and a clock that finds data
// came meanwhile sleeps on until the new time.
void CPulseCaptureBuffer::ArmClock()
{
    if (m_pClock == nullptr)
        return;
    pa_usec_t wait = kLongestGapLimit;
    if (m_bStarted && m_bFillingGap) {
        wait = kClockTick;
    } else if (m_bStarted) {
        const pa_usec_t due = m_nFilledUntil + GapLimit();
        const pa_usec_t now = pa_rtclock_now();
        wait = due > now ? due - now : 0;
    }
    const timeval when = PulseTimeAfter(wait);
    m_pSession->Api()->time_restart(m_pClock, &when);
}

// What the server says of the stream's pace: the fragment it granted, and
// (in the answer to a timing request) the source's configured latency.
void CPulseCaptureBuffer::LearnServerPace()
{
    const pa_buffer_attr* attributes = pa_stream_get_buffer_attr(m_pStream);
    if (attributes != nullptr && attributes->fragsize != static_cast<std::uint32_t>(-1))
        m_nDeliveryInterval = std::max(m_nDeliveryInterval, pa_bytes_to_usec(attributes->fragsize, &kSampleSpec));
    pa_operation* operation = pa_stream_update_timing_info(m_pStream, &OnTimingInfo, this);
    if (operation != nullptr)
        pa_operation_unref(operation);
}

// What the stream has shown: the interval since its last block. One longer
// than half the longest limit is an outage that ended, not the stream's pace.
void CPulseCaptureBuffer::LearnInterval(pa_usec_t now)
{
    if (m_nLastBlock != 0 && now - m_nLastBlock <= kLongestGapLimit / 2)
        m_nDeliveryInterval = std::max(m_nDeliveryInterval, now - m_nLastBlock);
    m_nLastBlock = now;
}

// How long the data may be missing before the gap is filled. A stream that
// is not ready yet is given the shortest limit: the server it waits for may
// be hung.
pa_usec_t CPulseCaptureBuffer::GapLimit() const
{
    if (m_pStream == nullptr || pa_stream_get_state(m_pStream) != PA_STREAM_READY)
        return kShortestGapLimit;
    const pa_usec_t interval = m_nLastBlock == 0 ? std::max(m_nDeliveryInterval, kFirstBlockWait) : m_nDeliveryInterval;
    return std::clamp(2 * interval, kShortestGapLimit, kLongestGapLimit);
}

// Fills a gap in the data with silence, up to now, once no sound can come
// or the gap has lasted longer than the stream's delivery allows; from then
// on at every clock tick, until data comes again.
void CPulseCaptureBuffer::KeepTime()
{
    if (!m_bStarted)
        return;
    const pa_usec_t now = pa_rtclock_now();
    if (!m_bFillingGap && now < m_nFilledUntil + GapLimit())
        return;
    m_bFillingGap = true;
    const pa_usec_t missing = (now - m_nFilledUntil) * kCaptureSampleRate / PA_USEC_PER_SEC;
    // After a long gap (a suspended machine) one ring of silence is enough,
    // and the rest only moves the read position on.
    const pa_usec_t size = m_ring.Size();
    m_ring.Write(nullptr, missing <= size ? missing : size + missing % size);
    // What a byte less than a whole one stands for waits for the next tick.
    m_nFilledUntil += missing * PA_USEC_PER_SEC / kCaptureSampleRate;
}

void CPulseCaptureBuffer::OnConnected()
{
    m_nReopenPause = CPulseSession::kFirstRetry;
    OpenStream();
}

void CPulseCaptureBuffer::OnDisconnected()
{
    // No data can come now: silence from the next clock tick on.
    NoSoundCanCome();
    DropStream();
    if (m_pReopen != nullptr) {
        m_pSession->Api()->time_free(m_pReopen);
        m_pReopen = nullptr;
    }
}

void CPulseCaptureBuffer::OnDefaultSourceChanged()
{
    if (m_pStream != nullptr && pa_stream_get_state(m_pStream) == PA_STREAM_READY) {
        const char* device = pa_stream_get_device_name(m_pStream);
        if (device != nullptr && m_pSession->DefaultSource() == device)
            return; // the server moved the stream already
    }
    DropStream();
    OpenStream();
}

void CPulseCaptureBuffer::OnStreamState(pa_stream* stream, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    if (stream != buffer->m_pStream)
        return;
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        buffer->m_nReopenPause = CPulseSession::kFirstRetry;
        buffer->LearnServerPace();
        // Started while the stream was being made.
        if (buffer->m_bStarted && pa_stream_is_corked(stream) > 0)
            buffer->Uncork();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        // The source went away without a successor, or the server refused
        // the stream: silence, and try again while the connection stands.
        buffer->NoSoundCanCome();
        buffer->DropStream();
        buffer->ScheduleReopen();
        break;
    default:
        break;
    }
}

void CPulseCaptureBuffer::OnStreamRead(pa_stream* stream, std::size_t, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    while (pa_stream_readable_size(stream) > 0) {
        const void* data = nullptr;
        std::size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        // No data with a length is a hole in the stream; the ring records
        // it as silence.
        buffer->m_ring.Write(static_cast<const BYTE*>(data), bytes);
        pa_stream_drop(stream);
    }
    const pa_usec_t now = pa_rtclock_now();
    const bool firstBlock = buffer->m_nLastBlock == 0;
    buffer->LearnInterval(now);
    buffer->m_nFilledUntil = now;
    buffer->m_bFillingGap = false;
    // The wait for a first block was the longest; the clock now keeps the
    // stream's own pace.
    if (firstBlock)
        buffer->ArmClock();
}

// Moved to another source, or given other buffer attributes: the pace is
// that of the new source.
void CPulseCaptureBuffer::OnStreamChanged(pa_stream* stream, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    if (stream != buffer->m_pStream)
        return;
    buffer->m_nDeliveryInterval = 0;
    buffer->m_nLastBlock = 0;
    buffer->LearnServerPace();
}

void CPulseCaptureBuffer::OnStreamSuspended(pa_stream* stream, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    if (stream == buffer->m_pStream && pa_stream_is_suspended(stream) > 0)
        buffer->NoSoundCanCome();
}

void CPulseCaptureBuffer::OnTimingInfo(pa_stream* stream, int success, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    const pa_timing_info* timing = success != 0 ? pa_stream_get_timing_info(stream) : nullptr;
    if (stream == buffer->m_pStream && timing != nullptr)
        buffer->m_nDeliveryInterval = std::max(buffer->m_nDeliveryInterval, timing->configured_source_usec);
}

void CPulseCaptureBuffer::OnClock(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    buffer->KeepTime();
    buffer->ArmClock();
}

void CPulseCaptureBuffer::OnReopen(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    api->time_free(event);
    buffer->m_pReopen = nullptr;
    buffer->OpenStream();
}

HRESULT CPulseCaptureBuffer::Start(DWORD flags)
{
    if ((flags & ~DSCBSTART_LOOPING) != 0)
        return E_INVALIDARG;
    m_ring.Start((flags & DSCBSTART_LOOPING) != 0);

    // Uncorking is sent without waiting for the answer; a stream opened
    // later starts uncorked.
    CPulseSession::Guard guard(*m_pSession);
    if (!m_bStarted) {
        m_bStarted = true;
        m_nFilledUntil = pa_rtclock_now();
        ArmClock();
    }
    if (m_pStream != nullptr && pa_stream_get_state(m_pStream) == PA_STREAM_READY)
        Uncork();
    return S_OK;
}

HRESULT CPulseCaptureBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2,
                                  DWORD flags)
{
    return m_lock.Lock(offset, bytes, p1, n1, p2, n2, flags, [this](BYTE* copy) { return m_ring.CopyTo(copy); });
}

HRESULT CPulseCaptureBuffer::Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2)
{
    return m_lock.Unlock(p1, n1, p2, n2);
}

HRESULT CPulseCaptureBuffer::GetCurrentPosition(LPDWORD capturePos, LPDWORD readPos)
{
    if (capturePos == nullptr && readPos == nullptr)
        return E_INVALIDARG;
    const DWORD position = m_lock.LockedReadPosition().value_or(m_ring.ReadPosition());
    if (capturePos != nullptr)
        *capturePos = position;
    if (readPos != nullptr)
        *readPos = position;
    return S_OK;
}

ULONG CPulseCaptureBuffer::Release()
{
    CPulseExitGuard::Forget(this);
    delete this;
    return 0;
}
