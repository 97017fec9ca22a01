// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CDC;

// The 140 coloured ticks of the gauge, in increasing order, each with a pen
// of its own that is taken out of the context and deleted right after its
// line. Raises CResourceException when a pen cannot be created.
void DrawGaugeScale(CDC* pDC);
