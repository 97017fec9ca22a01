// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/child_environment.h"

#include <cstdlib>

extern char** environ;

namespace {

// Used only when the caller has no PATH.
constexpr const char* kDefaultPath = "/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin";
constexpr const char* kPassedThrough[] = { "HOME", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS" };

} // namespace

ChildEnvironment::ChildEnvironment()
{
    const char* path = std::getenv("PATH");
    m_variables["PATH"] = path != nullptr ? path : kDefaultPath;
    m_variables["LANG"] = "C.UTF-8";
    // Only variables that are set are copied; absent ones stay out rather than becoming empty.
    for (const char* name : kPassedThrough)
        if (const char* value = std::getenv(name))
            m_variables[name] = value;
}

ChildEnvironment ChildEnvironment::Inherited()
{
    ChildEnvironment inherited;
    // Drops the defaults, including LANG, so only what this process really has remains.
    inherited.m_variables.clear();
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // Splits at the first '=', so values may contain '='. Entries without one are skipped.
        const size_t equals = variable.find('=');
        if (equals != std::string::npos)
            inherited.Set(variable.substr(0, equals), variable.substr(equals + 1));
    }
    return inherited;
}

ChildEnvironment& ChildEnvironment::Set(const std::string& name, const std::string& value)
{
    m_variables[name] = value;
    return *this;
}

ChildEnvironment& ChildEnvironment::Unset(const std::string& name)
{
    m_variables.erase(name);
    return *this;
}

std::vector<std::string> ChildEnvironment::Entries() const
{
    std::vector<std::string> entries;
    // The map keeps names unique and sorted, so entries come out in name order, and Set replaces
    // any earlier value.
    for (const auto& [name, value] : m_variables)
        entries.push_back(name + "=" + value);
    return entries;
}
