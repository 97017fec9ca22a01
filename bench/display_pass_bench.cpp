// SPDX-License-Identifier: GPL-3.0-or-later
// One display pass of the main window, drawn into its offscreen surface, in
// the state of a tuning at 16384 points: the automatic string A found a
// little flat with a loud signal, four lamps lit, the needle moving a little
// between passes as it does while a string is tuned.
//     QT_QPA_PLATFORM=offscreen bench_display_pass
// BM_DisplayPass is OnPaint alone; BM_DisplayPassShown also lets the toolkit
// put the changed pixels on the (offscreen) screen after each pass.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "platform/testing/window_testing.h"
#include "res/resource.h"
#include "tuner/tuner_dlg.h"

namespace {

class TuningWindow {
public:
    TuningWindow()
    {
        platform::testing::UseManualTimers();
        AfxGetApp()->SetDialogBkColor(RGB(0, 0, 60), RGB(255, 255, 255));
        m_created = platform::testing::CreateForTest(dlg, IDD_TUNER_DIALOG);
        dlg.m_bPaused = FALSE;
        dlg.m_nString = -1;
        dlg.m_nAutoString = 1;
        dlg.m_nFftBlocks = 2;
        dlg.m_bSignal = TRUE;
        dlg.m_nLevel = 90;
    }
    ~TuningWindow() { dlg.DestroyWindow(); }

    bool Created() const { return m_created; }
    // The shown deviation wanders between -0.05 and 0.05, one step a pass.
    void NextDeviation()
    {
        m_step = (m_step + 1) % 11;
        dlg.m_fDeviation[1] = -0.05f + 0.01f * static_cast<float>(m_step);
    }

    CTunerDlg dlg;

private:
    bool m_created { false };
    int m_step { 0 };
};

// One pass per iteration, each with a needle a step further; `shown`: the
// toolkit also puts the window's new pixels on its screen.
void RunPasses(benchmark::State& state, bool shown)
{
    TuningWindow window;
    if (!window.Created()) {
        state.SkipWithError("the main window could not be created");
        return;
    }
    for (auto _ : state) {
        window.NextDeviation();
        window.dlg.OnPaint();
        if (shown)
            platform::testing::ProcessEvents();
    }
}

void BM_DisplayPass(benchmark::State& state)
{
    RunPasses(state, false);
}
BENCHMARK(BM_DisplayPass)->Unit(benchmark::kMicrosecond);

void BM_DisplayPassShown(benchmark::State& state)
{
    RunPasses(state, true);
}
BENCHMARK(BM_DisplayPassShown)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
