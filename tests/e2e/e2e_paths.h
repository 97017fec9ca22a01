// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the build put the program and the tools the end-to-end tests use,
// and where the tests leave their screenshots and logs. Given by the build.

namespace e2e {

inline constexpr const char* kProgram = ZAWIRAK_E2E_PROGRAM;
inline constexpr const char* kScreenGrab = ZAWIRAK_E2E_SCREEN_GRAB;
inline constexpr const char* kStatusTextTool = ZAWIRAK_E2E_STATUS_TEXT_TOOL;
inline constexpr const char* kDamageLog = ZAWIRAK_E2E_DAMAGE_LOG;
inline constexpr const char* kWindowState = ZAWIRAK_E2E_WINDOW_STATE;
inline constexpr const char* kOutputRoot = ZAWIRAK_E2E_OUTPUT_DIR;

} // namespace e2e
