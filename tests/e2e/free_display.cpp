// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/free_display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr int kFirst = 200;
constexpr int kLast = 400;

bool SomeoneListens(const std::string& abstractName)
{
    // If the socket cannot be made, nobody counts as listening.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte.
    std::memcpy(address.sun_path + 1, abstractName.data(), abstractName.size());
    // The length covers the family, the leading zero byte and the name, with no terminator.
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstractName.size());
    const bool listens = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return listens;
}

} // namespace

std::string UnusedDisplay()
{
    for (int n = kFirst; n <= kLast; ++n) {
        const std::string number = std::to_string(n);
        const std::string socket = "/tmp/.X11-unix/X" + number;
        // Numbers 200 to 400 are tried in rising order. A lock file, a socket file or a listener
        // on the abstract name (the socket file's path) each skips the number.
        if (std::filesystem::exists("/tmp/.X" + number + "-lock") || std::filesystem::exists(socket) ||
            SomeoneListens(socket))
            continue;
        return ":" + number;
    }
    // Thrown only when all 201 numbers are taken.
    throw std::runtime_error("no unused display number found");
}
