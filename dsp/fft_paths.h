// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp/complex.h"

// The paths behind CFft::Butterflies and CFft::Transform. All perform the
// same rounded operations on the same operands as the plain stage-by-stage
// order and give the same bits; CFft picks AVX where the processor has it,
// else SSE2, else the portable one. Exposed so that tests can pin each
// against the plain order.
// n must be a power of two; data holds n values.

// Plain C++ on CComplex, for every processor.
void ButterfliesPortable(int n, CComplex* data);

// Two butterflies per 256-bit AVX register. Returns false, touching nothing,
// where the processor (or the build's architecture) has no AVX.
bool ButterfliesVector(int n, CComplex* data);

// The bit reversal and all stages with AVX, the first two or three stages
// done on each block of eight as soon as the reversal has filled it, while
// it is still in the cache. Returns false, touching nothing, where
// ButterfliesVector cannot run or n is not a power of two.
bool TransformVector(int n, CComplex* data);

// Whether ButterfliesVector and TransformVector can run here.
bool HasVectorButterflies();

// The same passes with SSE2, one value per 128-bit register, for x86
// processors without AVX. Return false, touching nothing, where the build's
// architecture has no SSE2 or n is not a power of two.
bool ButterfliesSse2(int n, CComplex* data);
bool TransformSse2(int n, CComplex* data);

// Whether ButterfliesSse2 and TransformSse2 can run here.
bool HasSse2Butterflies();
