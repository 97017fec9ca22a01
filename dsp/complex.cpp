// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/complex.h"

#include <cmath>

CComplex CComplex::Exp() const
{
    // e^real is computed once; (0, 1.57) gives about (0.0008, 1.0).
    const double magnitude = std::exp(m_dReal);
    return CComplex(magnitude * std::cos(m_dImag), magnitude * std::sin(m_dImag));
}
