// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "dsp/complex.h"

// The transform in its plainest order: every index swapped with its
// ReverseBits, then per stage a twiddle from (1, 0) advanced by one product
// per j, and for each j one pass over all blocks. The library visits the
// butterflies in another order, with vectors, and finds the reversals
// another way; the results must not differ in a single bit. `data` holds a
// power of two of values.
void PlainTransform(std::vector<CComplex>& data);
