// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: where it opens from, what it shows, that the tuner goes on
// ticking behind it and that closing it leaves everything as it was.

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

#include "about/about_dlg.h"
#include "tests/tuner/tuner_window_fixture.h"

namespace {

constexpr int kAboutCommand = 2; // "?" on the menu bar

// What one opening of the box recorded; tests reset it with `visit = {}` before each opening so
// counts start from zero.
struct AboutVisit {
    int opened = 0;
    // Colours of each text control's place as shown, by text.
    std::map<std::string, std::map<COLORREF, int>> textColours;
    // Colours of the strip between the picture and the first line of advice.
    std::map<COLORREF, int> gapColours;
    bool aboutBox = false;
    // Starts true, so only the hook can make a test see a disabled owner.
    bool ownerEnabled = true;
    std::string title;
    std::vector<platform::testing::ControlState> controls;
    platform::testing::FrameState frame;
};

} // namespace

class AboutBoxTest : public TunerWindowTest {
protected:
    // The next modal loop records its box and closes it with `close`.
    void ExpectBox(std::function<void(CDialog&)> close)
    {
        // The hook runs inside the modal loop while the box is shown, so everything is recorded
        // before `close` runs; `close` is captured by value because the parameter ends with
        // ExpectBox.
        platform::testing::SetModalLoopHook([this, close](CDialog& box) {
            ++visit.opened;
            visit.aboutBox = dynamic_cast<CAboutDlg*>(&box) != nullptr;
            // Read while the box is open; once the box has closed the owner is expected to be
            // enabled again.
            visit.ownerEnabled = dlg.IsWindowEnabled() != FALSE;
            visit.frame = platform::testing::Frame(box);
            visit.controls = platform::testing::Controls(box);
            for (const auto& control : visit.controls) {
                if (control.kind == "text")
                    visit.textColours[control.text] = platform::testing::RenderedColours(box, control.rect);
            }
            // Must follow the Controls call above: GapBelowThePicture finds its edges in
            // visit.controls.
            visit.gapColours = platform::testing::RenderedColours(box, GapBelowThePicture());
            close(box);
        });
    }

    static void PressEscape(CDialog& box) { platform::testing::PressKey(box, Qt::Key_Escape); }

    // Below the picture (7, 7 and 151 pixels high) and above the first line
    // of advice (7, 110 in dialog units): nothing but the background.
    RECT GapBelowThePicture() const
    {
        // Without a picture or an advice line both stay 0 and the rectangle's bottom lies above
        // its top.
        LONG pictureBottom = 0;
        LONG adviceTop = 0;
        for (const auto& control : visit.controls) {
            if (control.kind == "picture")
                pictureBottom = control.rect.bottom;
            if (control.text.rfind("Tunerek", 0) == 0)
                adviceTop = control.rect.top;
        }
        // One pixel clear of both edges, 200 pixels wide from the left edge.
        return RECT{0, pictureBottom + 1, 200, adviceTop - 1};
    }

    AboutVisit visit;
};

TEST_F(AboutBoxTest, OpensFromTheSystemMenuEntry)
{
    const auto items = platform::testing::OpenSystemMenu(dlg);
    ASSERT_GE(items.size(), 2u);
    ASSERT_EQ(items.back().text, "&About Zawirak");
    ExpectBox(PressEscape);
    // The last entry is the one just checked to read "&About Zawirak".
    platform::testing::ChooseSystemMenuItem(dlg, static_cast<int>(items.size()) - 1);
    EXPECT_EQ(visit.opened, 1);
    EXPECT_TRUE(visit.aboutBox);
}

TEST_F(AboutBoxTest, OpensFromTheQuestionMark)
{
    ExpectBox(PressEscape);
    platform::testing::ChooseBarCommand(dlg, kAboutCommand);
    EXPECT_EQ(visit.opened, 1);
    EXPECT_TRUE(visit.aboutBox);
}

TEST_F(AboutBoxTest, EverySystemCommandFromSixteenToThirtyOneOpensIt)
{
    // Each command gets a fresh record and a fresh hook, so a command that opens nothing leaves
    // opened at 0.
    for (UINT id = 16; id <= 31; ++id) {
        visit = {};
        ExpectBox(PressEscape);
        dlg.SendMessage(WM_SYSCOMMAND, id, 0);
        EXPECT_EQ(visit.opened, 1) << id;
    }
    visit = {};
    ExpectBox(PressEscape);
    // 0x10010 keeps 0x0010, that is 16, in its low sixteen bits, so it must act like command 16.
    dlg.SendMessage(WM_SYSCOMMAND, 0x10010, 0);
    EXPECT_EQ(visit.opened, 1) << "bits above 15 do not matter";
}

TEST_F(AboutBoxTest, OtherSystemCommandsKeepTheirEffect)
{
    // This hook only counts; no box should open, so it never needs to close one.
    platform::testing::SetModalLoopHook([this](CDialog&) { ++visit.opened; });
    // 15 and 32 lie just outside the 16–31 range that opens the box.
    for (UINT id : {15u, 32u, 0xF010u})
        dlg.SendMessage(WM_SYSCOMMAND, id, 0);
    EXPECT_EQ(visit.opened, 0);
    EXPECT_TRUE(platform::testing::Frame(dlg).visible);
    dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(visit.opened, 0);
    EXPECT_FALSE(platform::testing::Frame(dlg).visible) << "close ends the window's dialog";
    // Cleared so that no later modal loop runs this hook.
    platform::testing::SetModalLoopHook(nullptr);
}

TEST_F(AboutBoxTest, TicksGoOnWhileItIsOpenAndTheOwnerTakesNoInput)
{
    source.SetSignal(Tone(110.0, 100.0));
    Command(ID_TUNING_START);
    int ticksInside = 0;
    int presentsInside = 0;
    int stringAfterClick = 0;
    platform::testing::SetModalLoopHook([&](CDialog& box) {
        const auto locks = source.Count(CaptureCallKind::Lock);
        const int presents = Presents();
        // Fake time moved on inside the box's loop; the expected 5 means one capture lock per 100
        // ms.
        clock->Advance(500);
        ticksInside = static_cast<int>(source.Count(CaptureCallKind::Lock) - locks);
        presentsInside = Presents() - presents;
        // A known string, so any effect of the click or the wheel on the main window would show in
        // m_nString.
        dlg.m_nString = 3;
        platform::testing::RightClick(dlg, 50, 50);
        platform::testing::TurnWheel(dlg, 120, 50, 50);
        stringAfterClick = dlg.m_nString;
        // Recorded inside the loop, as the owner is expected to be enabled again once the box has
        // closed (checked below).
        visit.ownerEnabled = dlg.IsWindowEnabled() != FALSE;
        platform::testing::PressKey(box, Qt::Key_Escape);
    });
    Command(ID_HELP_ABOUT);
    EXPECT_EQ(ticksInside, 5);
    EXPECT_GE(presentsInside, 5) << "the display behind the box keeps being redrawn";
    EXPECT_EQ(stringAfterClick, 3) << "mouse input to the main window is ignored while the box is open";
    EXPECT_FALSE(visit.ownerEnabled);
    EXPECT_TRUE(dlg.IsWindowEnabled());
}

TEST_F(AboutBoxTest, ItsModalLoopDeliversTheRealTimersTicks)
{
    // The real clock this time: the ticks must come out of the box's own
    // event loop, not from a test stepping the timers by hand.
    platform::testing::UseRealTimers();
    source.SetSignal(Tone(110.0, 100.0));
    Command(ID_TUNING_START);

    constexpr std::size_t kTicksWanted = 3;
    std::size_t locksAtOpen = 0;
    std::size_t ticksInside = 0;
    QElapsedTimer open;
    // Checks the lock count every 10 ms from within the box's own event loop.
    QTimer poll;
    poll.setInterval(10);
    platform::testing::SetModalLoopHook([&](CDialog& box) {
        locksAtOpen = source.Count(CaptureCallKind::Lock);
        open.start();
        // Connected inside the hook because the box exists only there; the lambda holds a
        // reference to it.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ticksInside = source.Count(CaptureCallKind::Lock) - locksAtOpen;
            // Closes the box once the ticks have come, or after a long wait
            // so that a box whose loop delivers none still ends.
            if (ticksInside >= kTicksWanted || open.elapsed() > 20000) {
                poll.stop();
                platform::testing::PressKey(box, Qt::Key_Escape);
            }
        });
        poll.start();
    });
    Command(ID_HELP_ABOUT);
    // Stopped only after the box has closed, so the ticks counted came while it was open.
    Command(ID_TUNING_STOP);
    EXPECT_GE(ticksInside, kTicksWanted) << "no tick reached the main window while the box was open";
    EXPECT_TRUE(dlg.IsWindowEnabled());
}

TEST_F(AboutBoxTest, EveryControlFitsInsideTheBoxAtItsDialogUnitPlace)
{
    ExpectBox(PressEscape);
    Command(ID_HELP_ABOUT);
    ASSERT_EQ(visit.opened, 1);
    const LONG width = visit.frame.client.right - visit.frame.client.left;
    const LONG height = visit.frame.client.bottom - visit.frame.client.top;

    // The OK button (200, 208, 50 x 14 dialog units) gives the base units
    // in pixels; every other control stands where the same units put it.
    const auto ok = std::find_if(visit.controls.begin(), visit.controls.end(),
                                 [](const auto& c) { return c.kind == "button"; });
    ASSERT_NE(ok, visit.controls.end());
    // E.g. a button 75 pixels wide gives 1.5 pixels per unit, so its left edge is expected at 300
    // ± 2 pixels.
    const double unitX = (ok->rect.right - ok->rect.left) / 50.0;
    const double unitY = (ok->rect.bottom - ok->rect.top) / 14.0;
    EXPECT_NEAR(ok->rect.left, 200 * unitX, 2.0);
    EXPECT_NEAR(ok->rect.top, 208 * unitY, 2.0);

    struct Place {
        const char* text;
        int x, y;
    };
    const Place places[] = {
        {"Zawirak ver. 1.0", 147, 18},
        {"Tunerek umożliwia strojenie w podstawowej tonacji z dokładnością do 0.5Hz", 7, 110},
        {"wybierając odpowiednią opcję z menu, bądź szybciej - za pomocą scrolla.", 7, 140},
        {"Aby wrócić do automatycznego kliknij prawym przyciskiem myszki na okienku.", 7, 150},
        {"mniej dokładne.", 7, 170},
        {"Acha i jeszcze jedno, nie odpowiadam za pozrywane struny ;)", 7, 195},
    };
    for (const auto& place : places) {
        const auto control = std::find_if(visit.controls.begin(), visit.controls.end(),
                                          [&](const auto& c) { return c.text == place.text; });
        ASSERT_NE(control, visit.controls.end()) << place.text;
        EXPECT_NEAR(control->rect.left, place.x * unitX, 2.0) << place.text;
        EXPECT_NEAR(control->rect.top, place.y * unitY, 2.0) << place.text;
    }

    // Every control, the picture and the button included, must lie wholly inside the client area.
    for (const auto& control : visit.controls) {
        EXPECT_GE(control.rect.left, 0) << control.kind << " " << control.text;
        EXPECT_GE(control.rect.top, 0) << control.kind << " " << control.text;
        EXPECT_LE(control.rect.right, width) << "cut off at the right: " << control.text;
        EXPECT_LE(control.rect.bottom, height) << "cut off at the bottom: " << control.kind << " " << control.text;
    }
}

TEST_F(AboutBoxTest, ClosingItAnyWayLeavesTheTunerAsItWas)
{
    const std::vector<std::pair<const char*, std::function<void(CDialog&)>>> ways{
        {"OK button", [](CDialog& box) { platform::testing::ClickButton(box, "OK"); }},
        {"Enter", [](CDialog& box) { platform::testing::PressKey(box, Qt::Key_Return); }},
        {"Esc", PressEscape},
        {"close box", [](CDialog& box) { platform::testing::RequestClose(box); }},
    };
    // A state away from the defaults, so that closing the box in a way that reset the tuner would
    // show up in State().
    Command(ID_STRING_D);
    Command(ID_TUNING_FAST);
    for (const auto& [name, close] : ways) {
        // Taken anew for each way, so each closing is compared with the state just before it.
        const Snapshot before = State();
        visit = {};
        ExpectBox(close);
        Command(ID_HELP_ABOUT);
        EXPECT_EQ(visit.opened, 1) << name;
        EXPECT_EQ(State(), before) << name;
        EXPECT_TRUE(dlg.IsWindowEnabled()) << name;
        EXPECT_TRUE(platform::testing::Frame(dlg).visible) << name;
    }
}

TEST_F(AboutBoxTest, ShowsItsTextsInWhiteOnDarkBlue)
{
    ExpectBox(PressEscape);
    Command(ID_HELP_ABOUT);
    ASSERT_EQ(visit.opened, 1);
    EXPECT_EQ(visit.frame.title, "Parę słów o programie...");
    EXPECT_EQ(visit.frame.background, RGB(0, 0, 60));
    EXPECT_FALSE(visit.ownerEnabled);

    const std::vector<std::string> texts{
        "Zawirak ver. 1.0",
        "Tunerek umożliwia strojenie w podstawowej tonacji z dokładnością do 0.5Hz",
        "Automatyczny dobór struny jest dobry w przypadku dostrajania gitary, jednak",
        "przy duży rozregulowaniu zalecam ręczny wybór struny. Można tego dokonać",
        "wybierając odpowiednią opcję z menu, bądź szybciej - za pomocą scrolla.",
        "Szybkie strojenie zalecam w przypadku wolniejszych kompów, jest to jednak",
        "mniej dokładne.",
        "Acha i jeszcze jedno, nie odpowiadam za pozrywane struny ;)",
        "Aby wrócić do automatycznego kliknij prawym przyciskiem myszki na okienku.",
    };
    std::vector<std::string> shown;
    int pictures = 0;
    int buttons = 0;
    for (const auto& control : visit.controls) {
        EXPECT_TRUE(control.visible);
        if (control.kind == "text") {
            shown.push_back(control.text);
            EXPECT_EQ(control.textColour, RGB(255, 255, 255)) << control.text;
        } else if (control.kind == "picture") {
            ++pictures;
            EXPECT_EQ(control.pictureWidth, 159);
            EXPECT_EQ(control.pictureHeight, 151);
            // The control's width must equal the bitmap's 159 pixels.
            EXPECT_EQ(control.rect.right - control.rect.left, 159) << "the picture control takes its bitmap's size";
        } else if (control.kind == "button") {
            ++buttons;
            EXPECT_EQ(control.text, "OK");
            EXPECT_TRUE(control.isDefault);
            EXPECT_TRUE(control.hasFocus);
        }
    }
    // Compared in order: the text controls must come in the sequence of `texts`.
    EXPECT_EQ(shown, texts);
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(buttons, 1);

    // As drawn: every line shows white ink on the dark blue, and nothing
    // else; the strip between the picture and the advice is all background.
    const COLORREF background = RGB(0, 0, 60);
    for (const auto& [text, colours] : visit.textColours) {
        // More than 100 background pixels around each line; a missing entry counts as 0.
        EXPECT_GT(colours.count(background) ? colours.at(background) : 0, 100) << text;
        int light = 0;
        int lightest = 0;
        for (const auto& [colour, count] : colours) {
            const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
            // Smoothed glyph edges lie between the two colours.
            EXPECT_TRUE(r == g && b >= 60 && b >= r)
                << text << ": a pixel of colour " << std::hex << colour << " in the text";
            // Red at 160 or more counts as light ink.
            if (r >= 160)
                light += count;
            lightest = std::max(lightest, r);
        }
        EXPECT_GT(light, 10) << text << ": too little light ink";
        EXPECT_GE(lightest, 230) << text << ": no stroke comes near white";
    }
    ASSERT_FALSE(visit.gapColours.empty());
    // Exactly one colour, the background, in the whole strip.
    EXPECT_EQ(visit.gapColours.size(), 1u);
    EXPECT_EQ(visit.gapColours.begin()->first, background);
}

TEST_F(AboutBoxTest, AdviceReadsFromTopToBottom)
{
    ExpectBox(PressEscape);
    Command(ID_HELP_ABOUT);
    std::vector<std::pair<LONG, std::string>> lines;
    for (const auto& control : visit.controls) {
        // The left bound drops the version line at 147 dialog units and keeps the advice lines.
        if (control.kind == "text" && control.rect.left < 100)
            lines.emplace_back(control.rect.top, control.text);
    }
    // Sorted by top edge, so the vector gives the lines in reading order.
    std::sort(lines.begin(), lines.end());
    // Nine texts less the version line.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4].second, "Aby wrócić do automatycznego kliknij prawym przyciskiem myszki na okienku.")
        << "the last control of the template stands between the lines at 140 and 160";
    EXPECT_EQ(lines[7].second, "Acha i jeszcze jedno, nie odpowiadam za pozrywane struny ;)");
}
