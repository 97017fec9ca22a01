// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/runtime_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

// Owns a directory made by mkdtemp (mode 0700) and removes it with all of its contents on
// destruction, ignoring any errors.
class TemporaryDirectory final {
public:
    TemporaryDirectory()
    {
        char pattern[] = "/tmp/zawirak-e2e-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TemporaryDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

const std::string& PrivateRuntimeDir()
{
    // A function-local static is made on the first call and destroyed at program exit, so every
    // caller gets the same path.
    static const TemporaryDirectory directory;
    return directory.Path();
}
