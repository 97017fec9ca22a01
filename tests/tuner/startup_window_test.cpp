// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and the main window: the application object's start routine, the
// window's frame, menu, icon and system menu, and the ways it closes.

#include "app/tuner_app.h"
#include "platform/testing/menu_testing.h"
#include "platform/testing/window_testing.h"
#include "res/resource.h"
#include "tests/tuner/tuner_window_fixture.h"

namespace {

// Records what the window holds when its initialisation runs.
class ObservedTunerDlg : public CTunerDlg {
public:
    // Copies the capture pointers and records the call before the real initialisation runs, so the
    // test sees them as they stood on entry.
    BOOL OnInitDialog() override
    {
        captureAtInit = m_pCapture;
        bufferAtInit = m_pCaptureBuffer;
        sawInit = true;
        return CTunerDlg::OnInitDialog();
    }
    // These start non-null, so a null read afterwards can only have been copied from the window.
    IDirectSoundCapture* captureAtInit = reinterpret_cast<IDirectSoundCapture*>(1);
    IDirectSoundCaptureBuffer* bufferAtInit = reinterpret_cast<IDirectSoundCaptureBuffer*>(1);
    bool sawInit = false;
};

} // namespace

TEST_F(TunerWindowTest, SystemMenuEndsWithASeparatorAndTheAboutEntry)
{
    CMenu* system = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(system, nullptr);
    const UINT count = system->GetMenuItemCount();
    ASSERT_EQ(count, 4u) << "move and close, then what the program appends";
    EXPECT_EQ(system->GetMenuItemID(0), SC_MOVE);
    EXPECT_EQ(system->GetMenuItemID(1), SC_CLOSE);
    EXPECT_EQ(system->GetMenuItemID(2), 0u);
    // Masking leaves only the separator bit, which must be set.
    EXPECT_EQ(platform::testing::MenuItemFlags(*system, 2) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(system->GetMenuItemID(3), IDM_ABOUTBOX);
    EXPECT_EQ(platform::testing::MenuItemText(*system, 3), "&About Zawirak");
}

TEST_F(TunerWindowTest, OnlyTheLargeIconIsAssigned)
{
    // The drag-icon reply is the large icon the window holds.
    const HICON big = reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON));
    ASSERT_NE(big, nullptr);
    // WM_SETICON answers with the icon it replaces: each is set again as it was.
    EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_SETICON, ICON_SMALL, 0)), nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big))), big);
}

TEST_F(TunerWindowTest, FrameIsFixedCentredCaptionedAndDarkBlue)
{
    const auto frame = platform::testing::Frame(dlg);
    EXPECT_EQ(frame.title, "ZaWiRaK");
    EXPECT_TRUE(frame.visible);
    EXPECT_TRUE(frame.fixedSize);
    EXPECT_FALSE(frame.minimiseButton);
    EXPECT_FALSE(frame.maximiseButton);
    EXPECT_TRUE(frame.closeButton);
    EXPECT_EQ(frame.background, RGB(0, 0, 60));

    // The centres come from halved integer sums, so up to 2 pixels of rounding is allowed.
    const LONG frameCentreX = (frame.frame.left + frame.frame.right) / 2;
    const LONG frameCentreY = (frame.frame.top + frame.frame.bottom) / 2;
    const LONG screenCentreX = (frame.screen.left + frame.screen.right) / 2;
    const LONG screenCentreY = (frame.screen.top + frame.screen.bottom) / 2;
    EXPECT_NEAR(frameCentreX, screenCentreX, 2);
    EXPECT_NEAR(frameCentreY, screenCentreY, 2);

    // The display draws up to x 240 and y 180.
    EXPECT_GE(platform::testing::SurfaceWidth(dlg), 240);
    EXPECT_GE(platform::testing::SurfaceHeight(dlg), 180);
    // The rightmost column, two rows down, lies outside anything the display draws.
    EXPECT_EQ(platform::testing::PixelAt(dlg, platform::testing::SurfaceWidth(dlg) - 1, 2), RGB(0, 0, 60))
        << "undrawn pixels keep the background";
}

// This test runs without the fixture. Capture is opened only by a tuning start, so both pointers
// are still null when initialisation runs.
TEST(TunerStartup, InitDialogFindsTheCaptureNotYetOpened)
{
    ObservedTunerDlg dlg;
    ASSERT_TRUE(platform::testing::CreateForTest(dlg, IDD_TUNER_DIALOG));
    EXPECT_TRUE(dlg.sawInit);
    EXPECT_EQ(dlg.captureAtInit, nullptr);
    EXPECT_EQ(dlg.bufferAtInit, nullptr);
    dlg.DestroyWindow();
}

TEST(TunerStartup, EnterEscAndTheCloseBoxEndTheModalRun)
{
    struct Way {
        const char* name;
        std::function<void(CDialog&)> act;
        INT_PTR result;
    };
    const std::vector<Way> ways{
        {"Enter", [](CDialog& d) { platform::testing::PressKey(d, Qt::Key_Return); }, IDOK},
        {"Esc", [](CDialog& d) { platform::testing::PressKey(d, Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](CDialog& d) { platform::testing::RequestClose(d); }, IDCANCEL},
        {"system close", [](CDialog& d) { d.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
    };
    // Each way gets a fresh window. The hook runs once the modal loop has been entered, and it
    // acts on the dialog there.
    for (const auto& way : ways) {
        CTunerDlg dlg;
        bool ran = false;
        platform::testing::SetModalLoopHook([&](CDialog& d) {
            ran = true;
            way.act(d);
        });
        // Enter ends the run with IDOK, while Esc, the close box and SC_CLOSE all end it with
        // IDCANCEL. Every way leaves no window handle behind.
        EXPECT_EQ(dlg.DoModal(), way.result) << way.name;
        EXPECT_TRUE(ran) << way.name;
        EXPECT_EQ(dlg.m_hWnd, nullptr) << way.name << ": the window is gone";
    }
}

// InitInstance runs the window modally and returns FALSE, which in MFC ends the application
// instead of entering its message loop.
TEST(TunerStartup, InitInstanceRunsTheWindowAndReturnsFalseWithNoMainWindowLeft)
{
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    bool wasMain = false;
    COLORREF background = 0;
    // While the loop runs, the dialog must be the application's main window, with the background
    // set at start-up. Esc then ends the run.
    platform::testing::SetModalLoopHook([&](CDialog& d) {
        wasMain = app->m_pMainWnd == &d;
        background = platform::testing::Frame(d).background;
        platform::testing::PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(app->InitInstance(), FALSE);
    EXPECT_TRUE(wasMain);
    EXPECT_EQ(background, RGB(0, 0, 60));
    EXPECT_EQ(app->m_pMainWnd, nullptr) << "the main-window reference never outlives the window";
}

TEST(TunerStartup, CreateMakesTheWindowModelessFromItsTemplate)
{
    // Create's arguments play no part here. The title and the initial state come from the dialog
    // template, as the title and m_nFftBlocks 2 show.
    CTunerDlg dlg;
    const RECT ignored{10, 10, 20, 20};
    ASSERT_TRUE(dlg.Create("ignored", "ignored", 0, ignored, nullptr, 77));
    ASSERT_NE(dlg.m_hWnd, nullptr);
    EXPECT_EQ(platform::testing::Frame(dlg).title, "ZaWiRaK");
    EXPECT_EQ(dlg.m_nFftBlocks, 2) << "initialised like the modal window";
    dlg.DestroyWindow();
}
