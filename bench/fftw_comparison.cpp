// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of one frame against FFTW's transform of the same length.
//
//   cmake --build build --target fftw_comparison
//   taskset -c 1 build/bench/fftw_comparison [rounds [pause-ms]]
//
// Every round times, one after another, each analysis case (BuildFrame and
// EstimateDeviations on a zero frame, as one loud tick runs them; once more
// with the tick's allocation of that frame), our transform alone, and
// fftw_execute of a FFTW_MEASURE plan of each length on the same frame; the
// table shows the medians over all rounds and the ratio of each to FFTW's
// transform of the same length. Interleaving the runs lets both sides share
// whatever else the machine is doing at the time.
//
// With a pause (the tuner's ticks come 100 ms apart), the bench sleeps that
// long before each run, so that every run finds the caches as a tick does:
// whatever else ran meanwhile has had them. 100 rounds of 100 ms take about
// two minutes.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <fftw3.h>
#include <malloc.h>

#include "dsp/analysis_constants.h"
#include "dsp/fft.h"
#include "dsp/frame_builder.h"
#include "dsp/pitch_estimation.h"
#include "guitar_ring.h"

namespace {

constexpr std::uint32_t kReadPosition = 3000;
constexpr int kDefaultRounds = 2000;
constexpr int kWarmUpRounds = 50;

// FFTW's measured out-of-place plan over a copy of the frame; the input is
// left intact, so every run does the same work.
class FftwTransform {
public:
    explicit FftwTransform(const std::vector<CComplex>& frame)
        : m_nLength(static_cast<int>(frame.size())),
          m_pIn(fftw_alloc_complex(frame.size())),
          m_pOut(fftw_alloc_complex(frame.size()))
    {
        m_Plan = fftw_plan_dft_1d(m_nLength, m_pIn, m_pOut, FFTW_FORWARD, FFTW_MEASURE);
        for (int k = 0; k < m_nLength; ++k) {  // after planning: MEASURE overwrites
            m_pIn[k][0] = frame[k].m_dReal;
            m_pIn[k][1] = frame[k].m_dImag;
        }
    }
    ~FftwTransform()
    {
        fftw_destroy_plan(m_Plan);
        fftw_free(m_pIn);
        fftw_free(m_pOut);
    }
    FftwTransform(const FftwTransform&) = delete;
    FftwTransform& operator=(const FftwTransform&) = delete;

    void Run() { fftw_execute(m_Plan); }
    double Sink() const { return m_pOut[1][0]; }

private:
    int m_nLength;
    fftw_complex* m_pIn;
    fftw_complex* m_pOut;
    fftw_plan m_Plan;
};

struct Case {
    std::string m_Name;
    int m_nPoints;
    bool m_bReference;  // FFTW's transform, the denominator of its length
    std::function<void()> m_Prepare;  // untimed, before every run
    std::function<void()> m_Run;
    std::vector<double> m_Micros;
};

// The program's start-up sets glibc's malloc so that a tick's frame (256 KiB
// at 16384 points) comes from the heap and its memory stays with the process
// when the frame is freed, instead of being mapped and given back to the
// kernel every tick. The same setting here, so that the fresh frame rows
// cost what the tick's frame costs.
void SetMallocAsTheProgram()
{
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    SetMallocAsTheProgram();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    const std::chrono::milliseconds pause(argc > 2 ? std::max(0, std::atoi(argv[2])) : 0);
    const int warmUpRounds = pause.count() > 0 ? 2 : kWarmUpRounds;
    const std::vector<std::uint8_t> ring = GuitarRing(110.0, kReadPosition);

    float deviations[kStringCount] {1, 1, 1, 1, 1, 1};
    std::uint8_t autoString = 0;
    volatile double sink = 0.0;

    std::vector<std::vector<CComplex>> inputs;
    std::vector<std::vector<CComplex>> work;
    std::vector<std::unique_ptr<FftwTransform>> fftw;
    std::vector<Case> cases;
    for (const int fftBlocks : {2, 1}) {
        const int n = fftBlocks * static_cast<int>(kFrameBlock);
        std::vector<CComplex> input(n);
        BuildFrame(ring.data(), kFrameBlock, kReadPosition, input.data(), static_cast<std::uint32_t>(n));
        inputs.push_back(input);
        work.push_back(input);
        fftw.push_back(std::make_unique<FftwTransform>(input));
    }

    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const int fftBlocks = i == 0 ? 2 : 1;
        const int n = static_cast<int>(inputs[i].size());
        for (const int selectedString : {-1, 1}) {
            const char* name = selectedString < 0 ? "analysis, automatic" : "analysis, manual";
            // The tick hands over a zero frame; zeroing it is not timed.
            cases.push_back({name, n, false,
                             [&, i] { std::fill(work[i].begin(), work[i].end(), CComplex(0.0, 0.0)); },
                             [&, i, fftBlocks, selectedString] {
                                 BuildFrame(ring.data(), kFrameBlock, kReadPosition, work[i].data(),
                                            static_cast<std::uint32_t>(work[i].size()));
                                 EstimateDeviations(work[i].data(), fftBlocks, selectedString, deviations,
                                                    autoString);
                                 sink = sink + deviations[1];
                             },
                             {}});
        }
        // The same with the tick's allocation of a fresh zero frame timed too.
        cases.push_back({"+ fresh frame, automatic", n, false,
                         [] {},
                         [&, fftBlocks, n] {
                             std::unique_ptr<CComplex[]> frame(new (std::nothrow) CComplex[n]);
                             BuildFrame(ring.data(), kFrameBlock, kReadPosition, frame.get(),
                                        static_cast<std::uint32_t>(n));
                             EstimateDeviations(frame.get(), fftBlocks, -1, deviations, autoString);
                             sink = sink + deviations[1];
                         },
                         {}});
        cases.push_back({"CFft::Transform alone", n, false,
                         [&, i] { std::copy(inputs[i].begin(), inputs[i].end(), work[i].begin()); },
                         [&, i, n] {
                             CFft fft;
                             fft.Transform(work[i].data(), n);
                             sink = sink + work[i][1].m_dReal;
                         },
                         {}});
        cases.push_back({"fftw_execute (MEASURE)", n, true,
                         [] {},
                         [&, i] {
                             fftw[i]->Run();
                             sink = sink + fftw[i]->Sink();
                         },
                         {}});
    }

    for (int round = -warmUpRounds; round < rounds; ++round) {
        for (Case& c : cases) {
            c.m_Prepare();
            if (pause.count() > 0) {
                std::this_thread::sleep_for(pause);
            }
            const auto start = std::chrono::steady_clock::now();
            c.m_Run();
            const auto stop = std::chrono::steady_clock::now();
            if (round >= 0) {
                c.m_Micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
            }
        }
    }

    std::printf("%d interleaved rounds, medians", rounds);
    if (pause.count() > 0) {
        std::printf(", each run after a %d ms pause", static_cast<int>(pause.count()));
    }
    std::printf("\n");
    std::printf("%-26s %7s %12s %12s\n", "case", "points", "median us", "x FFTW");
    for (const Case& c : cases) {
        double reference = 0.0;
        for (const Case& r : cases) {
            if (r.m_bReference && r.m_nPoints == c.m_nPoints) {
                reference = Median(r.m_Micros);
            }
        }
        const double median = Median(c.m_Micros);
        std::printf("%-26s %7d %12.1f %12.2f\n", c.m_Name.c_str(), c.m_nPoints, median, median / reference);
    }
    return sink == 12345.0 ? 1 : 0;
}
