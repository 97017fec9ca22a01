#include "platform/sound/pulse/pulse_capture_buffer.h"

#include "platform/sound/capture_desc_check.h"
#include "platform/sound/dsound_results.h"
#include "platform/sound/pulse/pulse_exit_guard.h"
#include "platform/sound/pulse/pulse_session.h"

#include <utility>

namespace {

// Fragments of about 20 ms keep the ring filled in small steps.
constexpr std::uint32_t kFragmentBytes = kCaptureSampleRate / 50;

} // namespace

HRESULT CPulseCaptureBuffer::Create(const std::shared_ptr<CPulseSession>& session, DWORD ringBytes,
                                    IDirectSoundCaptureBuffer** buffer)
{
    *buffer = nullptr;
    auto* created = new CPulseCaptureBuffer(session, ringBytes);
    const HRESULT result = created->OpenStream();
    if (FAILED(result)) {
        delete created;
        return result;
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
    if (m_pStream == nullptr)
        return;
    CPulseSession::Guard guard(*m_pSession);
    pa_stream_set_state_callback(m_pStream, nullptr, nullptr);
    pa_stream_set_read_callback(m_pStream, nullptr, nullptr);
    pa_stream_disconnect(m_pStream);
    pa_stream_unref(m_pStream);
}

HRESULT CPulseCaptureBuffer::OpenStream()
{
    CPulseSession::Guard guard(*m_pSession);
    if (!m_pSession->IsConnected())
        return DSERR_NODRIVER;

    const pa_sample_spec spec { PA_SAMPLE_U8, kCaptureSampleRate, 1 };
    pa_channel_map map;
    pa_channel_map_init_mono(&map);
    m_pStream = pa_stream_new(m_pSession->Context(), "Zawirak capture", &spec, &map);
    if (m_pStream == nullptr)
        return E_FAIL;
    pa_stream_set_state_callback(m_pStream, &OnStreamState, this);
    pa_stream_set_read_callback(m_pStream, &OnStreamRead, this);

    pa_buffer_attr attributes;
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(-1);
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = kFragmentBytes;
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_record(m_pStream, nullptr, &attributes, flags) < 0)
        return E_FAIL;

    const bool settled = m_pSession->WaitUntil(
        [this] { return pa_stream_get_state(m_pStream) != PA_STREAM_CREATING; },
        pa_rtclock_now() + CPulseSession::kOpenTimeout);
    if (!settled || pa_stream_get_state(m_pStream) != PA_STREAM_READY)
        return m_pSession->IsConnected() ? E_FAIL : DSERR_NODRIVER;
    return S_OK;
}

void CPulseCaptureBuffer::OnStreamState(pa_stream*, void* userdata)
{
    static_cast<CPulseCaptureBuffer*>(userdata)->m_pSession->Signal();
}

void CPulseCaptureBuffer::OnStreamRead(pa_stream* stream, std::size_t, void* userdata)
{
    auto* buffer = static_cast<CPulseCaptureBuffer*>(userdata);
    while (pa_stream_readable_size(stream) > 0) {
        const void* data = nullptr;
        std::size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        // No data with a length is a gap in the stream; the ring records it
        // as silence.
        buffer->m_ring.Write(static_cast<const BYTE*>(data), bytes);
        pa_stream_drop(stream);
    }
}

HRESULT CPulseCaptureBuffer::Start(DWORD flags)
{
    if ((flags & ~DSCBSTART_LOOPING) != 0)
        return E_INVALIDARG;
    m_ring.Start((flags & DSCBSTART_LOOPING) != 0);

    // Uncorking is sent without waiting for the answer.
    CPulseSession::Guard guard(*m_pSession);
    if (pa_stream_get_state(m_pStream) != PA_STREAM_READY)
        return DSERR_NODRIVER;
    pa_operation* operation = pa_stream_cork(m_pStream, 0, nullptr, nullptr);
    if (operation == nullptr)
        return DSERR_NODRIVER;
    pa_operation_unref(operation);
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
