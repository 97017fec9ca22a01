// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A display name (":N") on which no X server runs: no lock file, no socket
// file and nobody listening on the abstract socket.
std::string UnusedDisplay();
