// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dsp/complex.h"

// The twiddles of one butterfly stage, made once per stage size and kept for
// the life of the process. For a stage of size (a power of two from 2 up to
// 2^30) they are the values its recurrence gives: w[0] = (1, 0) and
// w[j + 1] = w[j].Multiply(step), step = Exp of (0, full turn / size), the
// full turn being the transform's hand-rounded -6.2831853. The table holds
// w[0] .. w[size / 2]: the butterflies use the first size / 2, the last is the
// product the recurrence makes after a stage's last butterfly.
//
// The first call for a size builds its table; calls from several threads at
// once are safe, and later calls only read.
//
// A table keeps each value as its two parts and nothing else, so that the
// vector passes read two neighbouring twiddles as one run of doubles.
struct Twiddle {
    double m_dReal;
    double m_dImag;
};

const Twiddle* StageTwiddles(int size);

// A twiddle as the value the butterflies multiply with.
inline CComplex ValueOf(const Twiddle& w)
{
    return CComplex(w.m_dReal, w.m_dImag);
}
