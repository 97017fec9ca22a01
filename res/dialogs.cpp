// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog templates by identifier.

#include "res/dialog_templates.h"
#include "res/resource.h"

const DialogTemplate* platform::FindDialog(UINT id)
{
    switch (id) {
    case IDD_TUNER_DIALOG:
        return &res::kTunerDialog;
    case IDD_ABOUTBOX:
        return &res::kAboutDialog;
    default:
        return nullptr;
    }
}
