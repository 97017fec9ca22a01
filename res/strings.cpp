// SPDX-License-Identifier: GPL-3.0-or-later
// The string table.

#include "platform/window/resources.h"
#include "res/resource.h"

namespace {

const bool kRegistered = (platform::RegisterString(IDS_ABOUTBOX, "&About Zawirak"), true);

} // namespace
