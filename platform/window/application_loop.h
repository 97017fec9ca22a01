#pragma once

namespace platform {

// Runs the application's own message loop until the application quits;
// returns the exit code.
int RunApplicationLoop();

// Sets the application's names from the program file's path: the file name
// without its extension.
void SetProgramPath(const char* path);

} // namespace platform
