// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/twiddle_table.h"

#include <mutex>
#include <vector>

namespace {

// The angle of one full turn, rounded by hand (not 2 pi). Each stage's
// twiddle step turns by this divided by the stage size.
constexpr double kFullTurn = -6.2831853;

// Stage sizes 2^1 .. 2^30, the powers of two an int holds.
constexpr int kSizeBits = 31;

struct StageTable {
    std::once_flag m_Built;
    std::vector<Twiddle> m_Values;
};

int Log2(int size)
{
    int bits = 0;
    while ((size >> (bits + 1)) > 0) {
        ++bits;
    }
    return bits;
}

void Build(int size, std::vector<Twiddle>& values)
{
    const CComplex step = CComplex(0.0, kFullTurn / static_cast<double>(size)).Exp();
    values.reserve(static_cast<std::size_t>(size / 2 + 1));
    CComplex w(1.0, 0.0);
    for (int j = 0; j <= size / 2; ++j) {
        values.push_back({w.m_dReal, w.m_dImag});
        w = w.Multiply(step);
    }
}

}  // namespace

const Twiddle* StageTwiddles(int size)
{
    static StageTable tables[kSizeBits];
    StageTable& table = tables[Log2(size)];
    std::call_once(table.m_Built, [&] { Build(size, table.m_Values); });
    return table.m_Values.data();
}
