// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// The tuning cycle's timer: identifier and period in milliseconds.
inline constexpr UINT_PTR kTimerId = 1;
inline constexpr UINT kTimerPeriod = 100;
