#pragma once

// A capture buffer on PulseAudio: a record stream of unsigned 8-bit mono at
// 11025 Hz from the default source, whose data the event thread writes into
// the ring as it arrives, in fragments of about 20 ms. The caller's thread
// only ever takes the ring's short lock: Lock, Unlock and GetCurrentPosition
// never wait for the server, and when the server goes away the ring simply
// keeps its last contents.

#include "platform/sound/capture_interfaces.h"
#include "platform/sound/capture_lock.h"
#include "platform/sound/capture_ring.h"
#include "platform/win_types.h"

#include <pulse/pulseaudio.h>

#include <memory>

class CPulseSession;

class CPulseCaptureBuffer final : public IDirectSoundCaptureBuffer {
public:
    // Opens the stream (corked) on `session` for a ring of `ringBytes`.
    // S_OK with *buffer set; E_FAIL when the server refuses the stream or
    // does not answer in time; DSERR_NODRIVER when the connection is gone.
    static HRESULT Create(const std::shared_ptr<CPulseSession>& session, DWORD ringBytes,
                          IDirectSoundCaptureBuffer** buffer);

    HRESULT Start(DWORD flags) override;
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2,
                 DWORD flags) override;
    HRESULT Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2) override;
    HRESULT GetCurrentPosition(LPDWORD capturePos, LPDWORD readPos) override;
    ULONG Release() override;

private:
    CPulseCaptureBuffer(std::shared_ptr<CPulseSession> session, DWORD ringBytes);
    ~CPulseCaptureBuffer() override;
    HRESULT OpenStream();

    static void OnStreamState(pa_stream* stream, void* userdata);
    static void OnStreamRead(pa_stream* stream, std::size_t bytes, void* userdata);

    std::shared_ptr<CPulseSession> m_pSession;
    CCaptureRing m_ring;
    CCaptureLock m_lock;
    pa_stream* m_pStream { nullptr };
};
