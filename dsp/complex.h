// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A complex number of two doubles, the value type of the spectrum analysis.
// Every operation other than construction, assignment and Set returns a new
// value and leaves both operands alone. Products are rounded to double before
// they are summed: the arithmetic is inline so that the transform's inner loop
// needs no calls, and every target that includes this header through
// zawirak_dsp is compiled with -ffp-contract=off.
class CComplex {
public:
    CComplex() : m_dReal(0.0), m_dImag(0.0) {}
    CComplex(double real, double imag) : m_dReal(real), m_dImag(imag) {}
    CComplex(const CComplex& other) : m_dReal(other.m_dReal), m_dImag(other.m_dImag) {}
    virtual ~CComplex() = default;

    // The source arrives as a copy, so assigning a value to itself is harmless.
    CComplex& operator=(CComplex other)
    {
        m_dReal = other.m_dReal;
        m_dImag = other.m_dImag;
        return *this;
    }

    void Set(double real, double imag)
    {
        m_dReal = real;
        m_dImag = imag;
    }

    CComplex Add(const CComplex& other) const
    {
        return CComplex(other.m_dReal + m_dReal, other.m_dImag + m_dImag);
    }

    CComplex Subtract(const CComplex& other) const
    {
        return CComplex(m_dReal - other.m_dReal, m_dImag - other.m_dImag);
    }

    CComplex Multiply(const CComplex& other) const
    {
        return CComplex((m_dReal * other.m_dReal) - (other.m_dImag * m_dImag),
                        (other.m_dImag * m_dReal) + (other.m_dReal * m_dImag));
    }

    // e to the power of this value: e^real x (cos imag, sin imag).
    CComplex Exp() const;

    double SquaredMagnitude() const { return (m_dReal * m_dReal) + (m_dImag * m_dImag); }

    double m_dReal;
    double m_dImag;
};
