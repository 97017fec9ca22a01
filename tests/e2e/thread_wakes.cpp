// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/thread_wakes.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// How often the count is read: well under the tuner's 100 ms tick.
constexpr std::chrono::milliseconds kLookInterval(10);

// The thread's voluntary and involuntary context switches so far; none when
// the thread is gone.
std::optional<long long> Switches(long pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    if (!status)
        return std::nullopt;
    long long total = 0;
    std::string line;
    while (std::getline(status, line)) {
        if (line.find("ctxt_switches:") == std::string::npos)
            continue;
        std::istringstream fields(line.substr(line.find(':') + 1));
        long long count = 0;
        fields >> count;
        total += count;
    }
    return total;
}

} // namespace

ThreadWakeWatch::ThreadWakeWatch(long pid) : m_thread([this, pid] { Watch(pid); }) {}

ThreadWakeWatch::~ThreadWakeWatch()
{
    m_stop = true;
    m_thread.join();
}

std::vector<std::chrono::steady_clock::time_point> ThreadWakeWatch::Times() const
{
    std::lock_guard lock(m_mutex);
    return m_times;
}

void ThreadWakeWatch::Watch(long pid)
{
    std::optional<long long> last = Switches(pid);
    while (!m_stop && last) {
        std::this_thread::sleep_for(kLookInterval);
        const std::optional<long long> now = Switches(pid);
        if (now && *now > *last) {
            std::lock_guard lock(m_mutex);
            m_times.push_back(std::chrono::steady_clock::now());
        }
        last = now;
    }
}
