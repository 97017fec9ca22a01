// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sound/testing/test_capture_source.h"
#include "platform/testing/manual_timer_driver.h"
#include "platform/testing/window_testing.h"
#include "res/resource.h"
#include "tuner/tuner_dlg.h"

// One main window, created as at start-up but without its modal loop, on a
// clock that moves only when the test says, with a scripted capture device
// and message boxes recorded instead of shown.
class TunerWindowTest : public ::testing::Test {
protected:
    struct ShownMessage {
        std::string text;
        std::string caption;
        UINT type;
    };

    void SetUp() override
    {
        clock = &platform::testing::UseManualTimers();
        source.Install();
        platform::testing::AnswerMessageBoxes([this](const std::string& text, const std::string& caption, UINT type) {
            messages.push_back({text, caption, type});
        });
        // The colours start-up gives every dialog.
        AfxGetApp()->SetDialogBkColor(RGB(0, 0, 60), RGB(255, 255, 255));
        ASSERT_TRUE(platform::testing::CreateForTest(dlg, IDD_TUNER_DIALOG));
        platform::testing::CountPresents(dlg);
        AfxGetApp()->m_pMainWnd = &dlg;
    }

    void TearDown() override
    {
        dlg.DestroyWindow();
        platform::testing::AnswerMessageBoxes(nullptr);
        platform::testing::UseRealTimers();
    }

    LRESULT Command(UINT id) { return dlg.SendMessage(WM_COMMAND, id, 0); }
    void Tick() { dlg.SendMessage(WM_TIMER, 1, 0); }
    int Presents() { return platform::testing::PresentCount(dlg); }

    // A steady sine of `hertz` around the silent byte 128.
    static CTestCaptureSource::Signal Tone(double hertz, double amplitude)
    {
        return [hertz, amplitude](std::uint64_t k) {
            return static_cast<BYTE>(std::lround(128.0 + amplitude * std::sin(2.0 * M_PI * hertz * k / 11025.0)));
        };
    }

    // The whole tuner state, for comparing before and after.
    struct Snapshot {
        char names[6];
        BOOL paused;
        float deviation[6];
        int string;
        int blocks;
        std::uint8_t autoString;
        std::uint8_t level;
        BOOL signal;

        bool operator==(const Snapshot& o) const
        {
            return std::memcmp(names, o.names, 6) == 0 && paused == o.paused &&
                   std::memcmp(deviation, o.deviation, sizeof deviation) == 0 && string == o.string &&
                   blocks == o.blocks && autoString == o.autoString && level == o.level && signal == o.signal;
        }
    };

    Snapshot State() const
    {
        Snapshot s{};
        std::memcpy(s.names, dlg.m_chStringName, 6);
        s.paused = dlg.m_bPaused;
        std::memcpy(s.deviation, dlg.m_fDeviation, sizeof s.deviation);
        s.string = dlg.m_nString;
        s.blocks = dlg.m_nFftBlocks;
        s.autoString = dlg.m_nAutoString;
        s.level = dlg.m_nLevel;
        s.signal = dlg.m_bSignal;
        return s;
    }

    platform::ManualTimerDriver* clock = nullptr;
    CTestCaptureSource source;
    std::vector<ShownMessage> messages;
    CTunerDlg dlg;
};
