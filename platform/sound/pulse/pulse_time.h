// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Times for the event loop's timers, which take a wall-clock time of day.

#include <pulse/pulseaudio.h>

#include <sys/time.h>

inline timeval PulseTimeAfter(pa_usec_t wait)
{
    timeval when {};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, wait);
    return when;
}
