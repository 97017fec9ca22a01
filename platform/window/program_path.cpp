// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "platform/window/program_path.h"
#include "platform/window/win_app.h"

namespace {

std::string& ProgramName()
{
    static std::string name;
    return name;
}

} // namespace

void platform::SetProgramPath(const char* path)
{
    std::string name = path != nullptr ? path : "";
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot != 0)
        name.erase(dot);
    CWinApp* app = AfxGetApp();
    // An application name taken from the program file follows it; one the
    // application gave itself stays.
    const bool nameFromFile =
        app != nullptr && (app->m_pszAppName == nullptr || app->m_pszAppName == app->m_pszExeName);
    ProgramName() = name;
    if (app != nullptr) {
        app->m_pszExeName = ProgramName().c_str();
        if (nameFromFile)
            app->m_pszAppName = ProgramName().c_str();
    }
}
