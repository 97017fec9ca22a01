// SPDX-License-Identifier: GPL-3.0-or-later
// A program that uses the capture service as the tuner does and then ends
// without releasing anything, in one of several ways, for the exit tests.
//
//   sound_exit_probe MODE
//     running   start capture, let it run 200 ms, return from main
//     started   return from main right after the start
//     locked    exit() while the ring is locked
//     waiting   start, print "started", wait for a line on stdin, return
//
// Exit status 0 when everything up to the end went as expected; 2 when the
// device or buffer could not be made; 3 for an unknown mode.

#include "platform/sound/dsound.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

// Kept as the tuner keeps them: never released.
WAVEFORMATEX s_Format { WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0 };
DSCBUFFERDESC s_Desc { kCaptureDescSize, 0, 8192, 0, &s_Format, 0, nullptr };

IDirectSoundCaptureBuffer* StartCapture()
{
    IDirectSoundCapture* capture = nullptr;
    if (DirectSoundCaptureCreate(nullptr, &capture, nullptr) != S_OK)
        return nullptr;
    IDirectSoundCaptureBuffer* buffer = nullptr;
    if (capture->CreateCaptureBuffer(&s_Desc, &buffer, nullptr) != S_OK)
        return nullptr;
    buffer->Start(DSCBSTART_LOOPING);
    return buffer;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 3;
    const std::string mode = argv[1];
    IDirectSoundCaptureBuffer* buffer = StartCapture();
    if (buffer == nullptr)
        return 2;

    if (mode == "started")
        return 0;
    if (mode == "running") {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return 0;
    }
    if (mode == "locked") {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        LPVOID data = nullptr;
        DWORD count = 8192;
        if (buffer->Lock(0, count, &data, &count, nullptr, nullptr, 0) != S_OK)
            return 1;
        std::exit(0);
    }
    if (mode == "waiting") {
        std::cout << "started" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        // The ring must still answer after its server has gone.
        LPVOID data = nullptr;
        DWORD count = 8192;
        DWORD position = 0;
        if (buffer->Lock(0, count, &data, &count, nullptr, nullptr, 0) != S_OK
            || buffer->GetCurrentPosition(nullptr, &position) != S_OK
            || buffer->Unlock(data, count, nullptr, 0) != S_OK)
            return 1;
        return 0;
    }
    return 3;
}
