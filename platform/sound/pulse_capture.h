// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The capture device and buffer on PulseAudio.
//
// A device is a connection to the server whose default source its buffers
// record from.
//
// A buffer, from its first Start, is a record stream of unsigned 8-bit mono
// at 11025 Hz from the default source, whose data the event thread writes
// into the ring as it arrives.
//
// The ring keeps time whatever the server does, and silence never takes the
// place of sound that is on its way: silence is written when no sound can
// come, or when a live stream's gap lasts longer than its own pace allows
// (GapLimit). When the connection comes (also for the first time after a
// start without a server, or without a source) or comes back, or another
// source becomes the default, a new stream goes on filling the same ring;
// the server never keeps a stream the buffer has let go of. The caller's
// thread only takes the ring's short lock or the event thread's lock: no
// call waits for the server.
//
// While nobody reads the ring (the tuner is paused), the stream asks for
// its sound in bigger blocks, so that the event thread, and the server,
// wake a few times a second instead of ten; the first read afterwards asks
// for the tuner's pace again.

#include "platform/sound/capture_ring.h"
#include "platform/sound/dsound.h"
#include "platform/sound/pulse_connection.h"
#include "platform/win_types.h"

#include <pulse/pulseaudio.h>

#include <atomic>
#include <memory>

class CPulseCaptureDevice final : public IDirectSoundCapture {
public:
    explicit CPulseCaptureDevice(std::shared_ptr<CPulseConnection> connection);

    HRESULT Initialize(LPCGUID device) override;
    HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* desc, IDirectSoundCaptureBuffer** buffer,
                                void* outer) override;
    ULONG Release() override;

private:
    ~CPulseCaptureDevice() override;

    std::shared_ptr<CPulseConnection> m_pConnection;
};

class CPulseCaptureBuffer final : public IDirectSoundCaptureBuffer, private CPulseConnection::Listener {
public:
    // How often the ring's clock is looked at while silence is written.
    static constexpr pa_usec_t kClockTick = 100 * PA_USEC_PER_MSEC;
    // Bounds of the time a live stream may go without data before the gap
    // is filled. The shortest is longer than the largest block a server
    // sends at small latency (PipeWire's longest quantum, 8192 frames, is
    // 186 ms at 44.1 kHz); the longest is PulseAudio's greatest latency.
    static constexpr pa_usec_t kShortestGapLimit = 300 * PA_USEC_PER_MSEC;
    static constexpr pa_usec_t kLongestGapLimit = 10 * PA_USEC_PER_SEC;
    // Until its first block a stream may wait as long as a source that runs
    // at PulseAudio's default latency takes to render it: a null sink's
    // monitor hands a new client its first two seconds in one piece.
    static constexpr pa_usec_t kFirstBlockWait = 2 * PA_USEC_PER_SEC;
    // A stream the server refused or ended is asked for again by the clock
    // at most this often (at once when the server or its default source
    // changes), so that a server that keeps refusing is not asked ten times
    // a second.
    static constexpr pa_usec_t kReopenPause = 500 * PA_USEC_PER_MSEC;
    // How long the ring may go unread before the stream's pace is relaxed:
    // long enough that only a paused tuner leaves it so.
    static constexpr pa_usec_t kRelaxAfter = 3 * PA_USEC_PER_SEC;

    // A ring of `ringBytes` of silence, to be filled from `connection`.
    CPulseCaptureBuffer(std::shared_ptr<CPulseConnection> connection, DWORD ringBytes);

    HRESULT Start(DWORD flags) override;
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2,
                 DWORD flags) override;
    HRESULT Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2) override;
    HRESULT GetCurrentPosition(LPDWORD capturePos, LPDWORD readPos) override;
    ULONG Release() override;

private:
    ~CPulseCaptureBuffer() override;

    // On the event thread, or with the connection's lock held.
    void OpenStream();
    void DropStream();
    void SetPace(bool relaxed);
    void NoteRead();
    void NoSoundCanCome();
    void ArmClock();
    void LearnServerPace();
    void LearnInterval(pa_usec_t now);
    pa_usec_t GapLimit() const;
    void KeepTime();
    void OnServerChanged() override;

    static void OnStreamState(pa_stream* stream, void* userdata);
    static void EndOnceSettled(pa_stream* stream, void* userdata);
    static void OnStreamRead(pa_stream* stream, std::size_t bytes, void* userdata);
    static void OnStreamChanged(pa_stream* stream, void* userdata);
    static void OnStreamSuspended(pa_stream* stream, void* userdata);
    static void OnTimingInfo(pa_stream* stream, int success, void* userdata);
    static void OnPaceSet(pa_stream* stream, int success, void* userdata);
    static void OnClock(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* userdata);

    std::shared_ptr<CPulseConnection> m_pConnection;
    CCaptureRing m_ring;
    CRingSnapshot m_snapshot;
    pa_stream* m_pStream { nullptr };
    bool m_bStarted { false };
    pa_time_event* m_pClock { nullptr };
    // The monotonic time up to which the ring holds sound or silence, and
    // whether silence is being written for want of data.
    pa_usec_t m_nFilledUntil { 0 };
    bool m_bFillingGap { false };
    // When the stream last delivered (0: not since it opened or since no
    // sound could come), and how far apart its blocks may come.
    pa_usec_t m_nLastBlock { 0 };
    pa_usec_t m_nDeliveryInterval { 0 };
    // When the last stream was asked for.
    pa_usec_t m_nLastOpen { 0 };
    // When the caller last read the ring or its position; whether the pace
    // is relaxed, and the pace the present stream was asked for.
    std::atomic<pa_usec_t> m_nLastRead { 0 };
    std::atomic<bool> m_bRelaxed { false };
    bool m_bStreamRelaxed { false };
    // Requests of the present stream whose answers have not come yet.
    pa_operation* m_pPaceChange { nullptr };
    pa_operation* m_pTimingRequest { nullptr };
};
