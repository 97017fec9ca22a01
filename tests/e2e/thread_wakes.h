// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// The times at which a process's main thread ran again after waiting, seen
// from the kernel's count of its context switches (/proc/PID/task/PID/status),
// from the moment the object is made until it goes. A tuner that ticks wakes
// its window thread for every tick, whether or not a pixel changes; a thread
// that is stuck or idle does not.
class ThreadWakeWatch final {
public:
    explicit ThreadWakeWatch(long pid);
    ~ThreadWakeWatch();
    ThreadWakeWatch(const ThreadWakeWatch&) = delete;
    ThreadWakeWatch& operator=(const ThreadWakeWatch&) = delete;

    // Every time a look found the count higher than the look before,
    // oldest first.
    std::vector<std::chrono::steady_clock::time_point> Times() const;

private:
    void Watch(long pid);

    mutable std::mutex m_mutex;
    std::vector<std::chrono::steady_clock::time_point> m_times;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};
