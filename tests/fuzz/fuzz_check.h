// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A property that must hold for every input. A violation stops the fuzzer
// with an abort, which it reports as a crash and saves the input for.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzPropertyFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, condition);
    std::abort();
}

#define FUZZ_CHECK(condition)                                          \
    do {                                                               \
        if (!(condition)) {                                            \
            FuzzPropertyFailed(#condition, __FILE__, __LINE__);        \
        }                                                              \
    } while (false)
