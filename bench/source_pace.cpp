// SPDX-License-Identifier: GPL-3.0-or-later
// The pace at which a private PulseAudio daemon's sources hand a client its
// sound, when nothing else records from them (as on a user's desktop): for
// each kind of source of tests/support/pulse-daemon.sh, a record stream made
// as the tuner's capture buffer makes it (u8 mono 11025 Hz, 100 ms fragments
// asked for, latency adjusted) reads for some seconds. Prints what the server
// grants (fragment, the source's configured latency), when the first block
// comes, the longest interval between later blocks, and the time the
// capture buffer lets data be missing before it writes silence: twice the
// longest of these paces, within its bounds.
//
// Run: build/bench/bench_source_pace [seconds]   (default 10 per source)

#include "platform/sound/pulse_capture.h"

#include <pulse/pulseaudio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string kScript = ZAWIRAK_PULSE_DAEMON_SCRIPT;
constexpr pa_sample_spec kSpec { PA_SAMPLE_U8, 11025, 1 };

struct Pace {
    pa_usec_t opened { 0 };
    pa_usec_t fragment { 0 };
    pa_usec_t sourceLatency { 0 };
    pa_usec_t firstBlock { 0 };
    pa_usec_t lastBlock { 0 };
    pa_usec_t longestInterval { 0 };
};

void OnTiming(pa_stream* stream, int success, void* userdata)
{
    const pa_timing_info* timing = success != 0 ? pa_stream_get_timing_info(stream) : nullptr;
    if (timing != nullptr)
        static_cast<Pace*>(userdata)->sourceLatency = timing->configured_source_usec;
}

void OnState(pa_stream* stream, void* userdata)
{
    if (pa_stream_get_state(stream) != PA_STREAM_READY)
        return;
    static_cast<Pace*>(userdata)->fragment = pa_bytes_to_usec(pa_stream_get_buffer_attr(stream)->fragsize, &kSpec);
    pa_operation_unref(pa_stream_update_timing_info(stream, &OnTiming, userdata));
}

void OnRead(pa_stream* stream, std::size_t, void* userdata)
{
    auto* pace = static_cast<Pace*>(userdata);
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0)
        pa_stream_drop(stream);
    const pa_usec_t now = pa_rtclock_now();
    if (pace->firstBlock == 0)
        pace->firstBlock = now;
    else
        pace->longestInterval = std::max(pace->longestInterval, now - pace->lastBlock);
    pace->lastBlock = now;
}

bool Script(const std::string& command, const std::string& dir, const std::string& arguments = "")
{
    const std::string line = "'" + kScript + "' " + command + " '" + dir + "' " + arguments + " > /dev/null";
    return std::system(line.c_str()) == 0;
}

// Records from the default source of the server at `server` for `seconds`.
bool Measure(const std::string& server, int seconds, Pace& pace)
{
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Zawirak source pace");
    pa_stream* stream = nullptr;
    bool ok = pa_context_connect(context, server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0;
    const pa_usec_t end = pa_rtclock_now() + static_cast<pa_usec_t>(seconds) * PA_USEC_PER_SEC;
    while (ok && pa_rtclock_now() < end) {
        pa_mainloop_iterate(loop, 0, nullptr);
        const pa_context_state_t state = pa_context_get_state(context);
        ok = PA_CONTEXT_IS_GOOD(state);
        if (state == PA_CONTEXT_READY && stream == nullptr) {
            stream = pa_stream_new(context, "pace", &kSpec, nullptr);
            pa_stream_set_state_callback(stream, &OnState, &pace);
            pa_stream_set_read_callback(stream, &OnRead, &pace);
            const std::uint32_t unset = static_cast<std::uint32_t>(-1);
            const pa_buffer_attr attributes { unset, unset, unset, unset, kSpec.rate / 10 };
            pace.opened = pa_rtclock_now();
            ok = pa_stream_connect_record(stream, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY) == 0;
        }
    }
    if (stream != nullptr)
        pa_stream_unref(stream);
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return ok && pace.firstBlock != 0;
}

double Ms(pa_usec_t usec)
{
    return static_cast<double>(usec) / PA_USEC_PER_MSEC;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10;
    std::printf("%-8s %10s %12s %12s %14s %14s\n", "source", "fragment", "src latency", "first block",
                "longest later", "silence after");
    for (const char* kind : { "monitor", "sine" }) {
        char pattern[] = "/tmp/zawirak-bench-pulse-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return 1;
        const std::string dir = pattern;
        const std::string options = std::string("--source ") + kind + " --tone 110 --owner " +
                                    std::to_string(getpid()) + " --lifetime 300";
        if (!Script("start", dir, options)) {
            std::fprintf(stderr, "the private PulseAudio daemon did not start\n");
            return 1;
        }
        Pace pace;
        const bool measured = Measure("unix:" + dir + "/native", seconds, pace);
        Script("stop", dir);
        if (!measured) {
            std::fprintf(stderr, "%s: no data\n", kind);
            return 1;
        }
        const pa_usec_t paceUsec = std::max({ pace.fragment, pace.sourceLatency, pace.longestInterval });
        const pa_usec_t limit = std::clamp(2 * paceUsec, CPulseCaptureBuffer::kShortestGapLimit,
                                           CPulseCaptureBuffer::kLongestGapLimit);
        std::printf("%-8s %7.0f ms %9.0f ms %9.0f ms %11.0f ms %11.0f ms\n", kind, Ms(pace.fragment),
                    Ms(pace.sourceLatency), Ms(pace.firstBlock - pace.opened), Ms(pace.longestInterval), Ms(limit));
    }
    return 0;
}
