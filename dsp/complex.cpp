#include "dsp/complex.h"

#include <cmath>

CComplex::CComplex() : m_dReal(0.0), m_dImag(0.0) {}

CComplex::CComplex(double real, double imag) : m_dReal(real), m_dImag(imag) {}

CComplex::CComplex(const CComplex& other) : m_dReal(other.m_dReal), m_dImag(other.m_dImag) {}

CComplex& CComplex::operator=(CComplex other)
{
    m_dReal = other.m_dReal;
    m_dImag = other.m_dImag;
    return *this;
}

void CComplex::Set(double real, double imag)
{
    m_dReal = real;
    m_dImag = imag;
}

CComplex CComplex::Add(const CComplex& other) const
{
    return CComplex(other.m_dReal + m_dReal, other.m_dImag + m_dImag);
}

CComplex CComplex::Subtract(const CComplex& other) const
{
    return CComplex(m_dReal - other.m_dReal, m_dImag - other.m_dImag);
}

CComplex CComplex::Multiply(const CComplex& other) const
{
    return CComplex((m_dReal * other.m_dReal) - (other.m_dImag * m_dImag),
                    (other.m_dImag * m_dReal) + (other.m_dReal * m_dImag));
}

CComplex CComplex::Exp() const
{
    const double magnitude = std::exp(m_dReal);
    return CComplex(magnitude * std::cos(m_dImag), magnitude * std::sin(m_dImag));
}

double CComplex::SquaredMagnitude() const
{
    return (m_dReal * m_dReal) + (m_dImag * m_dImag);
}
