// SPDX-License-Identifier: GPL-3.0-or-later
// The menus of the running program, opened with real mouse clicks; their
// check marks read from screenshots; the mouse wheel, the right button and
// the keys that end the program.

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/display_pixels.h"
#include "tests/e2e/menu_items.h"
#include "tests/e2e/tuner_session.h"

namespace {

using namespace menu_items;

// The system menu: move and close, then the entry the program appends.
constexpr size_t kSystemItems = 3;
constexpr size_t kAboutEntry = 2;

constexpr const char* kAutomaticLowE = " Auto struna E";
constexpr const char* kManualA = "     Struna A";
constexpr const char* kManualE = "     Struna E";

// A point of the client area away from the drawing.
constexpr QPoint kQuietPoint(200, 165);

std::vector<bool> OnlyMarked(size_t count, std::optional<size_t> marked)
{
    std::vector<bool> marks(count, false);
    if (marked)
        marks.at(*marked) = true;
    return marks;
}

std::string Describe(const std::vector<bool>& marks)
{
    std::string text;
    for (bool mark : marks)
        text += mark ? "[x]" : "[ ]";
    return text;
}

std::string Describe(const PopupView& popup)
{
    std::string text = "the popup at (" + std::to_string(popup.frame.left()) + ", " +
                       std::to_string(popup.frame.top()) + "), texts from x " +
                       std::to_string(popup.reading.textLeft) + ", items at rows";
    for (const menu_pixels::PopupItem& item : popup.reading.items)
        text += " " + std::to_string(item.top) + "-" + std::to_string(item.bottom);
    return text;
}

} // namespace

class MenuE2ETest : public TunerSession {
protected:
    // Opens the popup and checks that exactly `marked` carries a mark and
    // that nothing at all is drawn beside the other items.
    void ExpectMarks(BarEntry entry, size_t items, std::optional<size_t> marked, const std::string& label)
    {
        const PopupView popup = Menus().Open(entry, items, label);
        EXPECT_EQ(Describe(popup.Marks()), Describe(OnlyMarked(items, marked))) << label;
        for (size_t i = 0; i < items; ++i) {
            if (!marked || i != *marked) {
                EXPECT_TRUE(popup.reading.items[i].blank) << label << ": something beside item " << i << " of "
                                                          << Describe(popup);
            }
        }
        // Closed by the key, which goes to the popup, so that the next click
        // meets no open popup.
        Input().Press("Escape");
        WaitUntilPopupsClosed();
    }

    void WaitUntilPopupsClosed()
    {
        const auto deadline = std::chrono::steady_clock::now() + e2e::kReactionLimit;
        while (Queries().VisibleWindows("--class", "^zawirak$").size() > 1 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(Program().Running()) << "closing the popup ended the program";
    }

    // Which of the bar's entries look other than in `idle`, a picture of the
    // bar with none chosen: each entry is the columns of its text.
    std::vector<bool> ChangedEntries(const QImage& idle, const QImage& now)
    {
        std::vector<bool> changed;
        for (BarEntry entry : { BarEntry::Tuning, BarEntry::Strings, BarEntry::About }) {
            const menu_pixels::Span text = Menus().EntrySpan(entry);
            const QRect columns(text.left, 0, text.right - text.left + 1, idle.height());
            changed.push_back(idle.copy(columns) != now.copy(columns));
        }
        return changed;
    }

    void ExpectStatus(const std::string& text, const std::string& label)
    {
        const QImage client = ClientShotWhen(label, [&](const QImage& c) { return StatusShows(c, text); });
        EXPECT_TRUE(StatusShows(client, text)) << "the status line does not read \"" << text << "\"";
    }
};

TEST_F(MenuE2ETest, StringPopupOpensWithOnlyAutomaticMarked)
{
    ExpectMarks(BarEntry::Strings, kStringItems, kAutomatic, "strings-at-start");
}

TEST_F(MenuE2ETest, FastTuningOpensUnmarkedAndTogglesWhenChosen)
{
    // The resource marks it; the update rule runs before the popup shows.
    ExpectMarks(BarEntry::Tuning, kTuningItems, std::nullopt, "tuning-at-start");
    Menus().Choose(BarEntry::Tuning, kTuningItems, kFastTuning, "choose-fast");
    ExpectMarks(BarEntry::Tuning, kTuningItems, kFastTuning, "tuning-fast");
    Menus().Choose(BarEntry::Tuning, kTuningItems, kFastTuning, "choose-fast-again");
    ExpectMarks(BarEntry::Tuning, kTuningItems, std::nullopt, "tuning-normal");
}

TEST_F(MenuE2ETest, RightButtonReturnsToAutomatic)
{
    Menus().Choose(BarEntry::Strings, kStringItems, kStringA, "choose-a");
    ExpectStatus(kManualA, "string-a");
    Input().Click(ScreenPoint(kQuietPoint), XInput::kRightButton);
    ExpectStatus(kAutomaticLowE, "right-button");
    ExpectMarks(BarEntry::Strings, kStringItems, kAutomatic, "strings-after-right-button");
}

TEST_F(MenuE2ETest, SystemMenuOpensFromItsIconAndFromAltSpace)
{
    const PopupView byIcon = Menus().OpenBy([&] { Input().Click(Menus().SystemIconPoint()); }, kSystemItems,
                                            "system-menu-by-icon", "clicking the system-menu icon");
    EXPECT_EQ(Describe(byIcon.Marks()), Describe(OnlyMarked(kSystemItems, std::nullopt)))
        << "the update pass leaves the system menu's entries alone";
    Input().Press("Escape");
    WaitUntilPopupsClosed();

    const PopupView byKey = Menus().OpenBy([&] { Input().Key(Program().Window(), "alt+space"); }, kSystemItems,
                                           "system-menu-by-key", "Alt+Space");
    Input().Click(byKey.ItemPoint(kAboutEntry));
    const std::vector<XWindowId> boxes = Queries().WaitForWindows("^Parę słów o programie");
    ASSERT_EQ(boxes.size(), 1u) << "the About entry opened no About box";
    Input().Key(boxes.front(), "Escape");
    // The box is one of the program's windows besides the main one, as a popup is.
    WaitUntilPopupsClosed();
    EXPECT_TRUE(Queries().VisibleWindows("--name", "^Parę słów o programie").empty()) << "Esc left the box open";
}

// F10 or a lone Alt gives the keyboard to the menu bar, and the bar shows
// which of its menus has it; the arrows move that mark, and Esc takes the
// keyboard and the mark away again, leaving the tuner running.
class BarKeyE2ETest : public MenuE2ETest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BarKeyE2ETest, TheBarShowsWhichMenuHasTheKeyboard)
{
    const QImage idle = Shots().Take("bar-idle").copy(Menus().BarRect());
    const std::vector<std::pair<std::string, std::vector<bool>>> steps = {
        { GetParam(), { true, false, false } },
        { "Right", { false, true, false } },
        { "Escape", { false, false, false } },
    };
    for (const auto& [key, expected] : steps) {
        if (key == GetParam())
            Input().Key(Program().Window(), key);
        else
            Input().Press(key);
        const auto shows = [&](const QImage& screen) {
            return ChangedEntries(idle, screen.copy(Menus().BarRect())) == expected;
        };
        const QImage screen = Shots().TakeWhen("bar-after-" + key, shows, e2e::kReactionLimit);
        EXPECT_EQ(Describe(ChangedEntries(idle, screen.copy(Menus().BarRect()))), Describe(expected))
            << "the entries that look chosen after " << key;
    }
    EXPECT_TRUE(Program().Running()) << "the keys ended the tuner";
}

INSTANTIATE_TEST_SUITE_P(Keys, BarKeyE2ETest, ::testing::Values("F10", "Alt_L"),
                         [](const auto& info) { return std::string(info.param); });

struct StringChoice {
    const char* name;
    size_t item;
    const char* status;
};

void PrintTo(const StringChoice& choice, std::ostream* out)
{
    *out << choice.name;
}

// The two E strings share their text; only their places tell them apart.
const StringChoice kStringChoices[] = {
    { "LowE", kLowE, kManualE },
    { "A", kStringA, kManualA },
    { "HighE", kHighE, kManualE },
};

class StringChoiceE2ETest : public MenuE2ETest, public ::testing::WithParamInterface<StringChoice> {};

TEST_P(StringChoiceE2ETest, MovesTheMarkToTheChosenString)
{
    Menus().Choose(BarEntry::Strings, kStringItems, GetParam().item, "choose");
    ExpectStatus(GetParam().status, "chosen");
    ExpectMarks(BarEntry::Strings, kStringItems, GetParam().item, "strings-after-choice");
}

INSTANTIATE_TEST_SUITE_P(Strings, StringChoiceE2ETest, ::testing::ValuesIn(kStringChoices),
                         [](const auto& info) { return std::string(info.param.name); });

struct WheelStep {
    const char* name;
    int button;
    size_t item;
};

void PrintTo(const WheelStep& step, std::ostream* out)
{
    *out << step.name;
}

// From automatic mode one step forward selects the low E, one backward the
// high E.
const WheelStep kWheelSteps[] = {
    { "Forward", XInput::kWheelUp, kLowE },
    { "Backward", XInput::kWheelDown, kHighE },
};

class WheelE2ETest : public MenuE2ETest, public ::testing::WithParamInterface<WheelStep> {};

TEST_P(WheelE2ETest, StepsFromAutomaticToAnEString)
{
    Input().Click(ScreenPoint(kQuietPoint), GetParam().button);
    ExpectStatus(kManualE, "wheel");
    ExpectMarks(BarEntry::Strings, kStringItems, GetParam().item, "strings-after-wheel");
}

INSTANTIATE_TEST_SUITE_P(Wheel, WheelE2ETest, ::testing::ValuesIn(kWheelSteps),
                         [](const auto& info) { return std::string(info.param.name); });

class ClosingKeyE2ETest : public MenuE2ETest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosingKeyE2ETest, EndsTheProgram)
{
    Input().Key(Program().Window(), GetParam());
    const std::optional<ExitStatus> status = Program().WaitForExit();
    ASSERT_TRUE(status.has_value()) << "the program still runs";
    EXPECT_TRUE(status->ExitedWith(0)) << status->Describe();
}

INSTANTIATE_TEST_SUITE_P(Keys, ClosingKeyE2ETest, ::testing::Values("Escape", "Return"),
                         [](const auto& info) { return std::string(info.param); });
