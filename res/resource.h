// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Resource and command identifiers of Zawirak.

inline constexpr unsigned int IDM_ABOUTBOX = 0x0010;
// Identifiers of the dialog, string, icon, menu and bitmap resources, which the Find functions in
// res/ compare against to return their templates.
inline constexpr unsigned int IDD_ABOUTBOX = 100;
inline constexpr unsigned int IDS_ABOUTBOX = 101;
inline constexpr unsigned int IDD_TUNER_DIALOG = 102;
inline constexpr unsigned int IDR_MAINFRAME = 128;
inline constexpr unsigned int IDR_TUNER_MENU = 133;
inline constexpr unsigned int IDB_ABOUT = 138;

// Menu command identifiers used by the items in tuner_menu.cpp. 32783 is skipped, so the string
// commands are not one contiguous run.
inline constexpr unsigned int ID_TUNING_START = 32775;
inline constexpr unsigned int ID_TUNING_STOP = 32776;
inline constexpr unsigned int ID_STRING_AUTO = 32777;
inline constexpr unsigned int ID_STRING_LOW_E = 32778;
inline constexpr unsigned int ID_STRING_A = 32779;
inline constexpr unsigned int ID_STRING_D = 32780;
inline constexpr unsigned int ID_STRING_G = 32781;
inline constexpr unsigned int ID_STRING_B = 32782;
inline constexpr unsigned int ID_STRING_HIGH_E = 32784;
inline constexpr unsigned int ID_TUNING_FAST = 32785;
inline constexpr unsigned int ID_HELP_ABOUT = 32786;
