// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer's dispatch: message maps along the class chain, command
// routing to the application, Default for the message being handled, the
// dialog manager's keys and what a failing handler leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/manual_timer_driver.h"
#include "platform/testing/window_testing.h"
#include "res/resource.h"

namespace {

// kWindowCommand is handled by both the window and the application, kAppCommand only by the
// application, and kNobodysCommand by neither.
constexpr UINT kAppCommand = 40100;
constexpr UINT kWindowCommand = 40101;
constexpr UINT kNobodysCommand = 40102;

// One log shared by every handler and test, kept in a function-local static; the fixtures clear it
// before each check.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

class TestApp : public CWinApp {
public:
    // Maps kWindowCommand too, so an extra "app shadowed" line would show the application being
    // asked after the window had already handled the command.
    static const MessageMap* GetThisMessageMap()
    {
        static const MessageMapEntry entries[] = {
            MapCommand<kAppCommand, &TestApp::OnAppCommand>(),
            MapCommand<kWindowCommand, &TestApp::OnShadowed>(),
        };
        static const MessageMap map{CWinApp::GetThisMessageMap(), entries, std::size(entries)};
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    void OnAppCommand() { Log().push_back("app command"); }
    void OnShadowed() { Log().push_back("app shadowed"); }
};

// Defined at namespace scope, so the application object exists before any test runs.
TestApp g_app;

// A window on the tuner's template whose handlers log what reaches them.
class BaseWindow : public CDialog {
public:
    BaseWindow() : CDialog(IDD_TUNER_DIALOG) {}
    static const MessageMap* GetThisMessageMap()
    {
        static const MessageMapEntry entries[] = {
            MapTimer<&BaseWindow::OnTimer>(),
            MapRButtonDown<&BaseWindow::OnRButtonDown>(),
        };
        static const MessageMap map{CDialog::GetThisMessageMap(), entries, std::size(entries)};
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    void OnTimer(UINT_PTR id) { Log().push_back("base timer " + std::to_string(id)); }
    void OnRButtonDown(UINT flags, CPoint at)
    {
        Log().push_back("base right " + std::to_string(flags) + " " + std::to_string(at.x) + "," +
                        std::to_string(at.y));
    }
};

class DerivedWindow : public BaseWindow {
public:
    // Overrides the base's timer entry and adds its own entries; the chain to BaseWindow's map
    // keeps the right-button entry reachable.
    static const MessageMap* GetThisMessageMap()
    {
        static const MessageMapEntry entries[] = {
            MapTimer<&DerivedWindow::OnTimer>(),
            MapCommand<kWindowCommand, &DerivedWindow::OnWindowCommand>(),
            MapPaint<&DerivedWindow::OnPaint>(),
            MapMouseWheel<&DerivedWindow::OnMouseWheel>(),
        };
        static const MessageMap map{BaseWindow::GetThisMessageMap(), entries, std::size(entries)};
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    // Calls Default after logging; the tests expect no base timer line, so Default must not
    // dispatch the message again to BaseWindow's handler.
    void OnTimer(UINT_PTR id)
    {
        Log().push_back("derived timer " + std::to_string(id));
        Default();
    }
    void OnWindowCommand() { Log().push_back("window command"); }
    // Counts every paint, including one that throws before it reaches Default.
    void OnPaint()
    {
        paints++;
        if (throwInPaint)
            throw CResourceException();
        Default();
    }
    BOOL OnMouseWheel(UINT, short delta, CPoint)
    {
        Log().push_back("wheel " + std::to_string(delta));
        // An unusual value, so the test can tell the handler's return apart from any default
        // result.
        return 42;
    }
    int paints = 0;
    bool throwInPaint = false;
};

class DispatchTest : public ::testing::Test {
protected:
    // Switches to manual timers before creating the window, so its timers run on the test clock;
    // the log and paint count are reset again after creation, which may log or paint.
    void SetUp() override
    {
        Log().clear();
        clock = &platform::testing::UseManualTimers();
        ASSERT_TRUE(platform::testing::CreateForTest(window, IDD_TUNER_DIALOG));
        Log().clear();
        window.paints = 0;
    }
    void TearDown() override
    {
        // Destroys the window while manual timers are still in use, then restores the real ones.
        window.DestroyWindow();
        platform::testing::UseRealTimers();
    }
    platform::ManualTimerDriver* clock = nullptr;
    DerivedWindow window;
};

} // namespace

TEST_F(DispatchTest, TheMostDerivedHandlerWinsAndBaseEntriesStillServe)
{
    window.SendMessage(WM_TIMER, 3, 0);
    // MAKELPARAM(17, 23) puts x in the low word and y in the high word; the derived class has no
    // right-button entry, so the base handler logs 17,23.
    window.SendMessage(WM_RBUTTONDOWN, 2, MAKELPARAM(17, 23));
    EXPECT_EQ(Log(), (std::vector<std::string>{"derived timer 3", "base right 2 17,23"}));
}

TEST_F(DispatchTest, CommandsGoToTheWindowThenTheApplication)
{
    window.SendMessage(WM_COMMAND, kWindowCommand, 0);
    window.SendMessage(WM_COMMAND, kAppCommand, 0);
    // The third command has no handler anywhere and must log nothing.
    window.SendMessage(WM_COMMAND, kNobodysCommand, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"window command", "app command"}));
}

TEST_F(DispatchTest, WheelHandlerResultIsTheMessageResultAndTheDistanceIsSigned)
{
    // -240 as a WORD is 0xFF10 in the high word; the handler must read it back as a signed -240.
    EXPECT_EQ(window.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0), 42);
    EXPECT_EQ(Log(), std::vector<std::string>{"wheel -240"});
}

TEST_F(DispatchTest, TimersDeliverThroughTheDispatchAndReplaceBySameIdentifier)
{
    window.SetTimer(1, 100, nullptr);
    window.SetTimer(2, 250, nullptr);
    clock->Advance(500);
    // Over 500 ms, timer 1 fires at 100, 200, 300, 400 and 500, and timer 2 at 250 and 500; at
    // 500, timer 1 is delivered first.
    const std::vector<std::string> expected{"derived timer 1", "derived timer 1", "derived timer 2",
                                            "derived timer 1", "derived timer 1", "derived timer 1",
                                            "derived timer 2"};
    EXPECT_EQ(Log(), expected);
    Log().clear();
    // Setting identifier 1 again replaces its 100 ms timer, so 600 ms give two ticks, where a kept
    // old timer would add six more.
    window.SetTimer(1, 300, nullptr);
    window.KillTimer(2);
    clock->Advance(600);
    EXPECT_EQ(Log(), (std::vector<std::string>{"derived timer 1", "derived timer 1"}));
    EXPECT_FALSE(window.KillTimer(2)) << "killing a timer that is not set finds nothing";
}

TEST_F(DispatchTest, PaintDefaultValidatesAndAFailingPaintIsContained)
{
    // Invalidate only queues the paint; ProcessEvents delivers it.
    window.Invalidate(FALSE);
    platform::testing::ProcessEvents();
    EXPECT_EQ(window.paints, 1);
    window.throwInPaint = true;
    window.Invalidate(FALSE);
    // The exception from OnPaint must not escape ProcessEvents.
    EXPECT_NO_THROW(platform::testing::ProcessEvents());
    EXPECT_EQ(window.paints, 2);
    window.throwInPaint = false;
    window.Invalidate(FALSE);
    platform::testing::ProcessEvents();
    EXPECT_EQ(window.paints, 3) << "the window keeps working after a failed pass";
}

TEST_F(DispatchTest, AWindowMadeAgainAfterDestroyingItWithAPaintQueuedPaintsOnce)
{
    // A paint is queued for the first window, which is destroyed before events are processed, so
    // that paint must not reach the new window.
    window.Invalidate(FALSE);
    window.DestroyWindow();
    ASSERT_TRUE(platform::testing::CreateForTest(window, IDD_TUNER_DIALOG));
    window.paints = 0;
    window.Invalidate(FALSE);
    platform::testing::ProcessEvents();
    EXPECT_EQ(window.paints, 1);
}

TEST(DialogKeys, EnterChoosesTheDefaultButtonAndEscCancels)
{
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, IDOK}, std::pair{Qt::Key_Escape, IDCANCEL}}) {
        BaseWindow dialog;
        // The init-capture copies key because structured bindings cannot be captured by name
        // before C++20; the hook runs inside the modal loop and presses the key there.
        platform::testing::SetModalLoopHook([key = key](CDialog& d) { platform::testing::PressKey(d, key); });
        EXPECT_EQ(dialog.DoModal(), result);
    }
}

TEST(DialogLifetime, DestroyingTheMainWindowClearsTheApplicationsReference)
{
    BaseWindow dialog;
    ASSERT_TRUE(platform::testing::CreateForTest(dialog, IDD_TUNER_DIALOG));
    AfxGetApp()->m_pMainWnd = &dialog;
    dialog.DestroyWindow();
    // DestroyWindow alone clears both references, with no further call.
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(DialogLifetime, AModalBoxDisablesItsOwnerUntilItCloses)
{
    BaseWindow owner;
    ASSERT_TRUE(platform::testing::CreateForTest(owner, IDD_TUNER_DIALOG));
    AfxGetApp()->m_pMainWnd = &owner;
    CDialog box(IDD_ABOUTBOX);
    bool ownerEnabledInside = true;
    platform::testing::SetModalLoopHook([&](CDialog& d) {
        // Sampled while the box is open, before Escape closes it.
        ownerEnabledInside = owner.IsWindowEnabled() != FALSE;
        platform::testing::PressKey(d, Qt::Key_Escape);
    });
    box.DoModal();
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

TEST(DialogTemplates, AMissingTemplateFailsWithoutAWindow)
{
    // No template with this identifier exists, so DoModal returns -1 and no window is made.
    CDialog missing(9999);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(missing.m_hWnd, nullptr);
}
