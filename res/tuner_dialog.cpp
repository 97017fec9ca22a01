// SPDX-License-Identifier: GPL-3.0-or-later
// Template IDD_TUNER_DIALOG: the main window, a dialog with a menu and no
// controls.

#include "platform/window/resources.h"
#include "res/dialog_templates.h"
#include "res/resource.h"

const DialogTemplate res::kTunerDialog{
    .extended = true,
    .x = 0,
    .y = 0,
    .cx = 158,
    .cy = 108,
    .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .exStyle = WS_EX_APPWINDOW,
    .menuId = IDR_TUNER_MENU,
    .caption = "ZaWiRaK",
    .pointSize = 8,
    .faceName = "MS Sans Serif",
    .controls = {},
    // The display is drawn at fixed pixels up to (240, 180); with the
    // stand-in dialog font 158 x 108 units come out a little smaller.
    .minClientWidth = 240,
    .minClientHeight = 180,
};
