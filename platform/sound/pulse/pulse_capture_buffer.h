// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A capture buffer on PulseAudio: a record stream of unsigned 8-bit mono at
// 11025 Hz from the default source, whose data the event thread writes into
// the ring as it arrives, in fragments of about 50 ms.
//
// The ring keeps time whatever the server does. While no data comes (the
// server has gone, hangs, or has no source), the event thread fills the
// ring with silence at the sample rate, so the newest 0.74 s are always
// what was heard, or nothing. When the connection comes back, or another
// source becomes the default, the stream is opened again on the default
// source and goes on filling the same ring. The caller's thread only ever
// takes the ring's short lock or the event thread's lock: no call waits for
// the server.

#include "platform/sound/capture_interfaces.h"
#include "platform/sound/capture_lock.h"
#include "platform/sound/capture_ring.h"
#include "platform/sound/pulse/pulse_session.h"
#include "platform/win_types.h"

#include <pulse/pulseaudio.h>

#include <memory>

class CPulseCaptureBuffer final : public IDirectSoundCaptureBuffer, private CPulseSession::Listener {
public:
    // How often the ring's clock is looked at, and how long the stream may
    // stay silent before the gap is filled: longer than the largest block a
    // server delivers at once (PipeWire's longest quantum, 8192 frames, is
    // 186 ms at 44.1 kHz).
    static constexpr pa_usec_t kClockTick = 100 * PA_USEC_PER_MSEC;
    static constexpr pa_usec_t kLongestGap = 300 * PA_USEC_PER_MSEC;

    // A buffer for a ring of `ringBytes` on `session`. The stream is opened
    // (corked) now if the server is ready, else as soon as it is. S_OK with
    // *buffer set, or E_OUTOFMEMORY.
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

    // On the event thread, or with the session's guard held.
    void OpenStream();
    void DropStream();
    void Uncork();
    void ScheduleReopen();
    void KeepTime();

    void OnConnected() override;
    void OnDisconnected() override;
    void OnDefaultSourceChanged() override;

    static void OnStreamState(pa_stream* stream, void* userdata);
    static void OnStreamRead(pa_stream* stream, std::size_t bytes, void* userdata);
    static void OnClock(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* userdata);
    static void OnReopen(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* userdata);

    std::shared_ptr<CPulseSession> m_pSession;
    CCaptureRing m_ring;
    CCaptureLock m_lock;
    pa_stream* m_pStream { nullptr };
    bool m_bStarted { false };
    pa_time_event* m_pClock { nullptr };
    pa_time_event* m_pReopen { nullptr };
    pa_usec_t m_nReopenPause { CPulseSession::kFirstRetry };
    // The monotonic time up to which the ring holds sound or silence, and
    // whether silence is being written for want of data.
    pa_usec_t m_nFilledUntil { 0 };
    bool m_bFillingGap { false };
};
