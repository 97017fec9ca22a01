// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulse_capture.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// Fragments of about 100 ms, one tick of the tuner: each tick finds about
// one more fragment in the ring, and the event thread wakes for sound only
// ten times a second.
constexpr std::uint32_t kFragmentBytes = kCaptureSampleRate / 10;
// Half-second fragments while nobody reads the ring.
constexpr std::uint32_t kRelaxedFragmentBytes = kCaptureSampleRate / 2;
constexpr pa_sample_spec kSampleSpec { PA_SAMPLE_U8, kCaptureSampleRate, 1 };
// A buffer attribute left to the server.
constexpr std::uint32_t kServerChooses = static_cast<std::uint32_t>(-1);

pa_buffer_attr Fragments(bool relaxed)
{
    return { kServerChooses, kServerChooses, kServerChooses, kServerChooses,
             relaxed ? kRelaxedFragmentBytes : kFragmentBytes };
}

} // namespace

CPulseCaptureDevice::CPulseCaptureDevice(std::shared_ptr<CPulseConnection> connection)
    : m_pConnection(std::move(connection))
{
    CPulseExitGuard::Keep(this, m_pConnection);
}

CPulseCaptureDevice::~CPulseCaptureDevice()
{
    CPulseExitGuard::Forget(this);
}

HRESULT CPulseCaptureDevice::Initialize(LPCGUID)
{
    return DSERR_ALREADYINITIALIZED;
}

HRESULT CPulseCaptureDevice::CreateCaptureBuffer(const DSCBUFFERDESC* desc, IDirectSoundCaptureBuffer** buffer,
                                                 void* outer)
{
    if (buffer == nullptr)
        return E_INVALIDARG;
    *buffer = nullptr;
    if (outer != nullptr)
        return DSERR_NOAGGREGATION;
    if (!IsServedCaptureDesc(desc))
        return E_INVALIDARG;
    *buffer = new CPulseCaptureBuffer(m_pConnection, desc->dwBufferBytes);
    return S_OK;
}

ULONG CPulseCaptureDevice::Release()
{
    delete this;
    return 0;
}

CPulseCaptureBuffer::CPulseCaptureBuffer(std::shared_ptr<CPulseConnection> connection, DWORD ringBytes)
    : m_pConnection(std::move(connection))
    , m_ring(ringBytes)
    , m_snapshot(ringBytes)
{
    CPulseExitGuard::Keep(this, m_pConnection);
    std::lock_guard eventThread(*m_pConnection);
    m_pConnection->AddListener(this);
}

CPulseCaptureBuffer::~CPulseCaptureBuffer()
{
    CPulseExitGuard::Forget(this);
    std::lock_guard eventThread(*m_pConnection);
    m_pConnection->RemoveListener(this);
    if (m_pClock != nullptr)
        m_pConnection->FreeTimer(m_pClock);
    DropStream();
}

// Once started, on the default source of a ready connection.
void CPulseCaptureBuffer::OpenStream()
{
    pa_context* context = m_pConnection->Context();
    if (!m_bStarted || context == nullptr || m_pConnection->DefaultSource().empty() || m_pStream != nullptr)
        return;
    m_nLastOpen = pa_rtclock_now();
    m_pStream = pa_stream_new(context, "Zawirak capture", &kSampleSpec, nullptr);
    if (m_pStream == nullptr)
        return;
    m_nLastBlock = 0;
    m_nDeliveryInterval = 0;
    pa_stream_set_state_callback(m_pStream, &OnStreamState, this);
    pa_stream_set_read_callback(m_pStream, &OnStreamRead, this);
    pa_stream_set_moved_callback(m_pStream, &OnStreamChanged, this);
    pa_stream_set_buffer_attr_callback(m_pStream, &OnStreamChanged, this);
    pa_stream_set_suspended_callback(m_pStream, &OnStreamSuspended, this);
    m_bStreamRelaxed = m_bRelaxed;
    const pa_buffer_attr attributes = Fragments(m_bStreamRelaxed);
    // No device named: the server records from its default source.
    if (pa_stream_connect_record(m_pStream, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY) < 0)
        DropStream();
}

// The stream's callbacks go first, and so do the answers it still waits
// for, which would otherwise come after the buffer is gone. A stream that
// the server is still making cannot be disconnected yet, and once made it
// would record for nobody: it keeps its reference until EndOnceSettled has
// ended it.
void CPulseCaptureBuffer::DropStream()
{
    CancelOperation(m_pPaceChange);
    CancelOperation(m_pTimingRequest);
    pa_stream* stream = std::exchange(m_pStream, nullptr);
    if (stream == nullptr)
        return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_moved_callback(stream, nullptr, nullptr);
    pa_stream_set_buffer_attr_callback(stream, nullptr, nullptr);
    pa_stream_set_suspended_callback(stream, nullptr, nullptr);
    if (pa_stream_get_state(stream) == PA_STREAM_CREATING) {
        pa_stream_set_state_callback(stream, &EndOnceSettled, nullptr);
        return;
    }
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

// A dropped stream that was still being made: disconnected once it is
// ready, let go once it has ended (also when the server refused it or the
// connection went).
void CPulseCaptureBuffer::EndOnceSettled(pa_stream* stream, void*)
{
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        pa_stream_disconnect(stream);
    } else if (!PA_STREAM_IS_GOOD(state)) {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_unref(stream);
    }
}

// Asks the stream for relaxed or for the tuner's own fragments; a stream
// that is not ready yet is asked once it is.
void CPulseCaptureBuffer::SetPace(bool relaxed)
{
    m_bRelaxed = relaxed;
    if (m_pStream == nullptr || pa_stream_get_state(m_pStream) != PA_STREAM_READY || m_bStreamRelaxed == relaxed)
        return;
    CancelOperation(m_pPaceChange);
    m_bStreamRelaxed = relaxed;
    const pa_buffer_attr attributes = Fragments(relaxed);
    m_pPaceChange = pa_stream_set_buffer_attr(m_pStream, &attributes, &OnPaceSet, this);
}

// On the caller's thread: the ring is read, at the tuner's pace from now on.
void CPulseCaptureBuffer::NoteRead()
{
    m_nLastRead = pa_rtclock_now();
    if (!m_bRelaxed)
        return;
    std::lock_guard eventThread(*m_pConnection);
    SetPace(false);
}

// No sound can come (the connection is gone, the stream failed or its
// source is suspended): the ring forgets the sound it holds, so that no tick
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

// The clock (there from the first Start) is looked at every tick while
// silence is written; otherwise it wakes only when the data would be
// overdue, and a clock that finds data came meanwhile sleeps on until the
// new time.
void CPulseCaptureBuffer::ArmClock()
{
    if (m_pClock == nullptr)
        return;
    pa_usec_t wait = kClockTick;
    if (!m_bFillingGap) {
        const pa_usec_t due = m_nFilledUntil + GapLimit();
        const pa_usec_t now = pa_rtclock_now();
        wait = due > now ? due - now : 0;
    }
    m_pConnection->ArmTimer(m_pClock, wait);
}

// What the server says of the stream's pace: the fragment it granted, and
// (in the answer to a timing request) the source's configured latency.
void CPulseCaptureBuffer::LearnServerPace()
{
    const pa_buffer_attr* attributes = pa_stream_get_buffer_attr(m_pStream);
    if (attributes != nullptr && attributes->fragsize != kServerChooses)
        m_nDeliveryInterval = std::max(m_nDeliveryInterval, pa_bytes_to_usec(attributes->fragsize, &kSampleSpec));
    CancelOperation(m_pTimingRequest);
    m_pTimingRequest = pa_stream_update_timing_info(m_pStream, &OnTimingInfo, this);
}

// What the stream has shown: the interval since its last block. One longer
// than half the longest limit is an outage that ended, not the stream's pace.
void CPulseCaptureBuffer::LearnInterval(pa_usec_t now)
{
    if (m_nLastBlock != 0 && now - m_nLastBlock <= kLongestGapLimit / 2)
        m_nDeliveryInterval = std::max(m_nDeliveryInterval, now - m_nLastBlock);
    m_nLastBlock = now;
}

// How long the data may be missing before the gap is filled: twice the
// longest of the fragment the server granted, the source's configured
// latency and the longest interval between blocks seen so far (before the
// first block, at least kFirstBlockWait). A source that hands out two
// seconds at a time thus keeps its last block in the ring until the next,
// and a hung server still turns the ring silent, a few seconds later than a
// quick one. A stream that is not ready yet is given the shortest limit:
// the server it waits for may be hung.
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

// The connection came or went, or another source became the default.
void CPulseCaptureBuffer::OnServerChanged()
{
    if (m_pConnection->Context() == nullptr) {
        NoSoundCanCome();
        DropStream();
        return;
    }
    if (m_pStream != nullptr && pa_stream_get_state(m_pStream) == PA_STREAM_READY) {
        const char* device = pa_stream_get_device_name(m_pStream);
        if (device != nullptr && m_pConnection->DefaultSource() == device)
            return; // the server moved the stream already
    }
    DropStream();
    OpenStream();
}

void CPulseCaptureBuffer::OnStreamState(pa_stream* stream, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        buffer->LearnServerPace();
        buffer->SetPace(buffer->m_bRelaxed);
    } else if (!PA_STREAM_IS_GOOD(state)) {
        // The source went away without a successor, or the server refused
        // the stream: silence, and a new stream from the next clock tick.
        buffer->NoSoundCanCome();
        buffer->DropStream();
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
    buffer->LearnInterval(now);
    buffer->m_nFilledUntil = now;
    buffer->m_bFillingGap = false;
    // Each block asks for the pace that the reads call for, so a change the
    // server refused is asked for again.
    buffer->SetPace(now >= buffer->m_nLastRead + kRelaxAfter);
    // The clock is due only once this block is overdue: while blocks keep
    // their pace it never wakes the thread.
    buffer->ArmClock();
}

// Moved to another source, or given other buffer attributes: the pace is
// that of the new source.
void CPulseCaptureBuffer::OnStreamChanged(pa_stream*, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    buffer->m_nDeliveryInterval = 0;
    buffer->m_nLastBlock = 0;
    buffer->LearnServerPace();
}

void CPulseCaptureBuffer::OnStreamSuspended(pa_stream* stream, void* userdata)
{
    if (pa_stream_is_suspended(stream) > 0)
        static_cast<CPulseCaptureBuffer*>(userdata)->NoSoundCanCome();
}

void CPulseCaptureBuffer::OnTimingInfo(pa_stream* stream, int success, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    pa_operation_unref(std::exchange(buffer->m_pTimingRequest, nullptr));
    const pa_timing_info* timing = success != 0 ? pa_stream_get_timing_info(stream) : nullptr;
    if (stream == buffer->m_pStream && timing != nullptr)
        buffer->m_nDeliveryInterval = std::max(buffer->m_nDeliveryInterval, timing->configured_source_usec);
}

// The server answered a change of pace: granted, the new fragments' pace is
// learnt anew; refused, the stream keeps the pace it had.
void CPulseCaptureBuffer::OnPaceSet(pa_stream* stream, int success, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    pa_operation_unref(std::exchange(buffer->m_pPaceChange, nullptr));
    if (success == 0) {
        buffer->m_bStreamRelaxed = !buffer->m_bStreamRelaxed;
        return;
    }
    OnStreamChanged(stream, userdata);
}

void CPulseCaptureBuffer::OnClock(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    buffer->KeepTime();
    if (pa_rtclock_now() >= buffer->m_nLastOpen + kReopenPause)
        buffer->OpenStream();
    buffer->ArmClock();
}

HRESULT CPulseCaptureBuffer::Start(DWORD flags)
{
    if ((flags & ~DSCBSTART_LOOPING) != 0)
        return E_INVALIDARG;
    m_ring.Start((flags & DSCBSTART_LOOPING) != 0);
    // The stream is made without waiting for the server's answer.
    std::lock_guard eventThread(*m_pConnection);
    if (m_bStarted)
        return S_OK;
    m_bStarted = true;
    m_nFilledUntil = pa_rtclock_now();
    m_nLastRead = m_nFilledUntil;
    m_pClock = m_pConnection->NewTimer(&OnClock, this);
    OpenStream();
    ArmClock();
    return S_OK;
}

HRESULT CPulseCaptureBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2,
                                  DWORD flags)
{
    NoteRead();
    return m_snapshot.Lock(offset, bytes, p1, n1, p2, n2, flags, [this](BYTE* copy) { return m_ring.CopyTo(copy); });
}

HRESULT CPulseCaptureBuffer::Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2)
{
    return m_snapshot.Unlock(p1, n1, p2, n2);
}

HRESULT CPulseCaptureBuffer::GetCurrentPosition(LPDWORD capturePos, LPDWORD readPos)
{
    if (capturePos == nullptr && readPos == nullptr)
        return E_INVALIDARG;
    NoteRead();
    const DWORD position = m_snapshot.LockedReadPosition().value_or(m_ring.ReadPosition());
    if (capturePos != nullptr)
        *capturePos = position;
    if (readPos != nullptr)
        *readPos = position;
    return S_OK;
}

ULONG CPulseCaptureBuffer::Release()
{
    delete this;
    return 0;
}
