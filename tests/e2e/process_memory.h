// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

// The resident memory of a running process in KiB (VmRSS of
// /proc/<pid>/status). Throws std::runtime_error when it cannot be read.
long ResidentKiB(pid_t pid);
