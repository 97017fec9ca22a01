// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A private XDG_RUNTIME_DIR (mode 0700) for the processes the tests start,
// made on first use and removed when the test program ends.
const std::string& PrivateRuntimeDir();
