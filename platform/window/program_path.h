// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Sets the application's names from the program file's path: the file name
// without its extension.
void SetProgramPath(const char* path);

} // namespace platform
