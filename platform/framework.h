// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Everything the program's own code uses of the framework layer.

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi_objects.h"
#include "platform/base/exception.h"
#include "platform/win_types.h"
#include "platform/window/dialog.h"
#include "platform/window/menu.h"
#include "platform/window/messages.h"
#include "platform/window/win_app.h"
#include "platform/window/wnd.h"
