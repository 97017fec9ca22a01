// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/complex.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

// Compares with exact equality on both parts, so even one ulp of difference fails.
void ExpectEqual(const CComplex& actual, double real, double imag)
{
    EXPECT_EQ(actual.m_dReal, real);
    EXPECT_EQ(actual.m_dImag, imag);
}

TEST(ComplexConstruction, TakesRealPartFirstAndDefaultsToZero)
{
    // The first constructor argument is the real part.
    ExpectEqual(CComplex(1.5, -2.5), 1.5, -2.5);
    ExpectEqual(CComplex(), 0.0, 0.0);

    const CComplex source(3.0, 4.0);
    const CComplex copy(source);
    ExpectEqual(copy, 3.0, 4.0);
}

TEST(ComplexAssignment, CopiesBothPartsAndLeavesTheSource)
{
    const CComplex source(-7.0, 0.125);
    CComplex target(1.0, 2.0);
    target = source;
    ExpectEqual(target, -7.0, 0.125);
    ExpectEqual(source, -7.0, 0.125);
}

TEST(ComplexAssignment, ToItselfChangesNothing)
{
    CComplex value(2.5, -9.75);
    CComplex& alias = value;
    // Self-assignment through a reference must leave both parts as they were.
    value = alias;
    ExpectEqual(value, 2.5, -9.75);
}

TEST(ComplexSet, ReplacesBothPartsEvenWhenOnlyOneChanges)
{
    CComplex value(1.0, 2.0);
    // Set with an unchanged real part must still write the new imaginary part, and the next call
    // the reverse.
    value.Set(1.0, -3.0);
    ExpectEqual(value, 1.0, -3.0);
    value.Set(6.0, -3.0);
    ExpectEqual(value, 6.0, -3.0);
}

using BinaryOperation = CComplex (CComplex::*)(const CComplex&) const;

// One two-operand method called through a member pointer, with its operands and the exact result
// expected.
struct BinaryCase {
    const char* name;
    BinaryOperation operation;
    CComplex a;
    CComplex b;
    CComplex expected;
};

TEST(ComplexArithmetic, GivesTheWorkedValuesAndLeavesBothOperands)
{
    // Every expected value is exact in double, for example (1 + 2i)(3 + 4i) = (3 - 8) + (4 + 6)i =
    // -5 + 10i, and i times i = -1 + 0i.
    const BinaryCase cases[] = {
        {"add", &CComplex::Add, {1, 2}, {3, 5}, {4, 7}},
        {"add negatives", &CComplex::Add, {-1.5, 2}, {0.5, -6}, {-1, -4}},
        {"subtract", &CComplex::Subtract, {1, 2}, {3, 5}, {-2, -3}},
        {"subtract reversed", &CComplex::Subtract, {3, 5}, {1, 2}, {2, 3}},
        {"multiply", &CComplex::Multiply, {1, 2}, {3, 4}, {-5, 10}},
        {"multiply by one", &CComplex::Multiply, {1.25, -3.5}, {1, 0}, {1.25, -3.5}},
        {"multiply i by i", &CComplex::Multiply, {0, 1}, {0, 1}, {-1, 0}},
        {"multiply by -i", &CComplex::Multiply, {2, 3}, {0, -1}, {3, -2}},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CComplex a = c.a;
        const CComplex b = c.b;
        // The operation is const, so the operand copies are checked afterwards to prove that
        // neither was changed.
        ExpectEqual((a.*c.operation)(b), c.expected.m_dReal, c.expected.m_dImag);
        ExpectEqual(a, c.a.m_dReal, c.a.m_dImag);
        ExpectEqual(b, c.b.m_dReal, c.b.m_dImag);
    }
}

TEST(ComplexArithmetic, MultiplyRoundsEachProductBeforeTheDifference)
{
    // (1 + 2^-27)^2 = 1 + 2^-26 + 2^-54 rounds to 1 + 2^-26, which the second
    // product equals exactly: the difference is 0. A fused multiply-subtract
    // would keep the 2^-54.
    const double x = 1.0 + std::ldexp(1.0, -27);
    // The imaginary part of a is exactly what x * x rounds to, so the two products of the real
    // part agree once each is rounded.
    const CComplex a(x, 1.0 + std::ldexp(1.0, -26));
    const CComplex b(x, 1.0);
    EXPECT_EQ(a.Multiply(b).m_dReal, 0.0);
}

TEST(ComplexSquaredMagnitude, IsTheSumOfSquaresWithoutARoot)
{
    const struct {
        CComplex value;
        double expected;
    } cases[] = {{{3, 4}, 25}, {{-3, -4}, 25}, {{0, 0}, 0}, {{1, 0}, 1}, {{0, -0.5}, 0.25}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.SquaredMagnitude(), c.expected);
    }
}

TEST(ComplexExp, OfZeroIsExactlyOne)
{
    // exp(0) = 1, cos 0 = 1 and sin 0 = 0 are all exact, so the result must be exactly (1, 0).
    ExpectEqual(CComplex(0, 0).Exp(), 1.0, 0.0);
}

TEST(ComplexExp, OfAnAngleIsItsCosineAndSine)
{
    for (const double angle : {-6.2831853 / 4.0, 0.5, 1.0, -2.75, 3.0}) {
        SCOPED_TRACE(angle);
        const CComplex value(0.0, angle);
        const CComplex result = value.Exp();
        // Exact equality with std::cos and std::sin means a zero real part must scale by exactly 1
        // and change no bit of either.
        ExpectEqual(result, std::cos(angle), std::sin(angle));
        EXPECT_NEAR(result.SquaredMagnitude(), 1.0, 1e-15);
        // Exp returns a new value and leaves its operand as it was.
        ExpectEqual(value, 0.0, angle);
    }
}

TEST(ComplexExp, TakesTheRealPartAsTheExponentOfTheMagnitude)
{
    const CComplex e = CComplex(1, 0).Exp();
    // e to the first power and no angle, so the imaginary part must be exactly zero.
    EXPECT_NEAR(e.m_dReal, std::numbers::e, 1e-15);
    EXPECT_EQ(e.m_dImag, 0.0);

    // e^(ln 2) = 2 with a quarter turn gives about (1.2e-16, 2), since cos(π/2) is not exactly
    // zero in double.
    const CComplex scaled = CComplex(std::log(2.0), std::numbers::pi / 2).Exp();
    EXPECT_NEAR(scaled.m_dReal, 0.0, 1e-15);
    EXPECT_NEAR(scaled.m_dImag, 2.0, 1e-15);
}

}  // namespace
