#pragma once

// A complex number of two doubles, the value type of the spectrum analysis.
// Every operation other than construction, assignment and Set returns a new
// value and leaves both operands alone. Products are rounded to double before
// they are summed (the library is built with -ffp-contract=off).
class CComplex {
public:
    CComplex();
    CComplex(double real, double imag);
    CComplex(const CComplex& other);
    virtual ~CComplex() = default;

    // The source arrives as a copy, so assigning a value to itself is harmless.
    CComplex& operator=(CComplex other);

    void Set(double real, double imag);

    CComplex Add(const CComplex& other) const;
    CComplex Subtract(const CComplex& other) const;
    CComplex Multiply(const CComplex& other) const;
    CComplex Exp() const;
    double SquaredMagnitude() const;

    double m_dReal;
    double m_dImag;
};
