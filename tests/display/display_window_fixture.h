// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>

#include "display/display_colours.h"
#include "display/gauge_needle.h"
#include "platform/drawing/raster.h"
#include "platform/testing/gdi_testing.h"
#include "platform/testing/window_testing.h"
#include "tests/support/surface_pixels.h"
#include "res/resource.h"
#include "tuner/tuner_dlg.h"

// The main window, created as at start-up without its modal loop, whose
// paint pass the tests call directly after setting the tuner state.
class DisplayWindowTest : public ::testing::Test {
protected:
    static constexpr COLORREF kBackground = kBackgroundColour;

    void SetUp() override
    {
        platform::testing::UseManualTimers();
        AfxGetApp()->SetDialogBkColor(kBackgroundColour, RGB(255, 255, 255));
        ASSERT_TRUE(platform::testing::CreateForTest(dlg, IDD_TUNER_DIALOG));
        platform::testing::CountPresents(dlg);
        ASSERT_GE(Surface().Width(), 240);
        ASSERT_GE(Surface().Height(), 180);
        SetState(-1.0f, FALSE, 0);
    }

    void TearDown() override
    {
        platform::testing::ClearInjectedFailures();
        dlg.DestroyWindow();
        platform::testing::UseRealTimers();
    }

    // The state of the tuner after set-up, with the shown deviation, the
    // signal flag and the level given.
    void SetState(float deviation, BOOL signal, std::uint8_t level)
    {
        std::memcpy(dlg.m_chStringName, "EADGBE", 6);
        dlg.m_bPaused = FALSE;
        for (float& d : dlg.m_fDeviation)
            d = 1.0f;
        dlg.m_nString = -1;
        dlg.m_nAutoString = 0;
        dlg.m_fDeviation[0] = deviation;
        dlg.m_bSignal = signal;
        dlg.m_nLevel = level;
    }

    // A window whose background was just painted and no needle drawn yet.
    void StartFromScratch()
    {
        Surface().Fill(kBackgroundColour);
        s_fNeedleAngle = 0.0f;
    }

    RasterSurface& Surface() { return *dlg.Surface(); }
    const QImage& Image() { return Surface().Image(); }
    COLORREF Pixel(int x, int y) { return test_support::PixelAt(Image(), x, y); }

    CTunerDlg dlg;
};
