// SPDX-License-Identifier: GPL-3.0-or-later
// How long the window thread waits in a start of tuning, against a sound
// server that is absent, present or hung (its socket accepts, nothing
// answers). A start of tuning makes these calls the first time (and, while
// device creation fails, every time): DirectSoundCaptureCreate, Initialize,
// CreateCaptureBuffer and Start; the timer it sets costs nothing beside
// them. Each case runs against a private PulseAudio daemon of its own.
//
// Run: build/bench/bench_start_capture_wait [repetitions]
// Prints the median and the longest wait of each case, in milliseconds.

#include "platform/sound/dsound.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string kScript = ZAWIRAK_PULSE_DAEMON_SCRIPT;

bool Script(const std::string& command, const std::string& dir, const std::string& arguments = "")
{
    const std::string line = "'" + kScript + "' " + command + " '" + dir + "' " + arguments + " > /dev/null";
    return std::system(line.c_str()) == 0;
}

// The calls of one start of tuning; the milliseconds they took.
double TimeOneStart()
{
    WAVEFORMATEX format { WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0 };
    DSCBUFFERDESC desc { kCaptureDescSize, 0, 8192, 0, &format, 0, nullptr };
    IDirectSoundCapture* device = nullptr;
    IDirectSoundCaptureBuffer* buffer = nullptr;
    const auto start = std::chrono::steady_clock::now();
    if (DirectSoundCaptureCreate(nullptr, &device, nullptr) == 0) {
        device->Initialize(nullptr);
        if (SUCCEEDED(device->CreateCaptureBuffer(&desc, &buffer, nullptr)))
            buffer->Start(DSCBSTART_LOOPING);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (buffer != nullptr)
        buffer->Release();
    if (device != nullptr)
        device->Release();
    return ms;
}

void Measure(const char* name, int repetitions)
{
    std::vector<double> waits;
    for (int i = 0; i < repetitions; ++i)
        waits.push_back(TimeOneStart());
    std::sort(waits.begin(), waits.end());
    std::printf("%-40s median %7.1f ms   longest %7.1f ms   (%d starts)\n", name, waits[waits.size() / 2],
                waits.back(), repetitions);
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    char pattern[] = "/tmp/zawirak-bench-pulse-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    const std::string dir = pattern;
    const std::string owner = "--owner " + std::to_string(getpid()) + " --lifetime 300";
    setenv("PULSE_SERVER", ("unix:" + dir + "/native").c_str(), 1);

    Measure("absent server (no socket)", repetitions);
    if (!Script("start", dir, owner)) {
        std::fprintf(stderr, "the private PulseAudio daemon did not start\n");
        return 1;
    }
    Measure("present server with a source", repetitions);
    Script("hang", dir);
    Measure("hung server (accepts, never answers)", repetitions);
    Script("stop", dir);
    return 0;
}
