// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

// The environment of the processes the tests start. It begins nearly empty,
// so that nothing of the caller's desktop (display, sound server, style or
// theme) reaches them: PATH, HOME, a UTF-8 locale and the sanitizers'
// options if the caller has any.
class ChildEnvironment final {
public:
    ChildEnvironment();
    // All of this process's environment instead.
    static ChildEnvironment Inherited();

    ChildEnvironment& Set(const std::string& name, const std::string& value);
    ChildEnvironment& Unset(const std::string& name);
    std::vector<std::string> Entries() const;

private:
    std::map<std::string, std::string> m_variables;
};
