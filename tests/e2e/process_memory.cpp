// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/process_memory.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

long ResidentKiB(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    std::ifstream status(path);
    std::string line;
    while (std::getline(status, line)) {
        // Only the "VmRSS:" line counts: "VmRSS:   5120 kB" gives 5120. Any other unit is skipped,
        // and if no line matches the function throws.
        if (line.rfind("VmRSS:", 0) != 0)
            continue;
        std::istringstream fields(line.substr(6));
        long kib = -1;
        std::string unit;
        if (fields >> kib >> unit && unit == "kB")
            return kib;
    }
    throw std::runtime_error("no VmRSS in " + path);
}
