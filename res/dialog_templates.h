// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/resources.h"

// The dialog templates, each defined in its own file.
namespace res {

extern const DialogTemplate kTunerDialog;
extern const DialogTemplate kAboutDialog;

} // namespace res
