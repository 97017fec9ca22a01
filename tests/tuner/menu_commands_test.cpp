// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar, its check marks, the string commands, the wheel and the
// right button, driven through the toolkit's menus and input events.

#include "platform/testing/menu_testing.h"
#include "res/resource.h"
#include "tests/tuner/tuner_window_fixture.h"

namespace {

using platform::testing::MenuItemState;

// These are the positions of the popups on the menu bar, as OpenPopup and ChoosePopupItem take
// them.
constexpr int kTuningPopup = 0;
constexpr int kStringPopup = 1;

// Item positions of "Wybór struny".
constexpr int kAutoItem = 0;
constexpr int kFirstStringItem = 2; // low E; the strings follow in order

// Returns the positions, in ascending order, of the items that carry a check mark, or an empty
// list when none does.
std::vector<int> CheckedPositions(const std::vector<MenuItemState>& items)
{
    std::vector<int> checked;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].checked)
            checked.push_back(static_cast<int>(i));
    }
    return checked;
}

} // namespace

TEST_F(TunerWindowTest, MenuBarHasTwoPopupsAndTheQuestionMark)
{
    EXPECT_EQ(platform::testing::MenuBarTexts(dlg), (std::vector<std::string>{"Strojenie", "Wybór struny", "?"}));

    // The tuning popup holds start, stop, a separator, then fast tuning at position 3.
    const auto tuning = platform::testing::OpenPopup(dlg, kTuningPopup);
    ASSERT_EQ(tuning.size(), 4u);
    EXPECT_EQ(tuning[0].text, "Rozpocznij strojenie");
    EXPECT_EQ(tuning[1].text, "Zatrzymaj strojenie");
    EXPECT_TRUE(tuning[2].separator);
    EXPECT_EQ(tuning[3].text, "Szybkie strojenie");

    const auto strings = platform::testing::OpenPopup(dlg, kStringPopup);
    const std::vector<std::string> texts{"Automatyczny", "", "Struna E", "Struna A", "Struna D",
                                         "Struna G", "Struna B", "Struna E"};
    ASSERT_EQ(strings.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Position 1 is the separator, and its text is not compared.
        EXPECT_EQ(strings[i].separator, i == 1) << i;
        if (i != 1) {
            EXPECT_EQ(strings[i].text, texts[i]) << i;
        }
    }
}

TEST_F(TunerWindowTest, AtStartOnlyAutomaticIsCheckedAndFastTuningIsNot)
{
    // Automatic, at position 0, is the only mark in the string popup.
    EXPECT_EQ(CheckedPositions(platform::testing::OpenPopup(dlg, kStringPopup)), std::vector<int>{kAutoItem});
    EXPECT_TRUE(CheckedPositions(platform::testing::OpenPopup(dlg, kTuningPopup)).empty())
        << "the resource's check mark on fast tuning is never seen";
}

TEST_F(TunerWindowTest, EachStringCommandChecksOnlyItsOwnItem)
{
    // The two "Struna E" items are told apart by their places.
    const std::vector<std::pair<int, int>> itemAndString{{kFirstStringItem + 0, 0}, {kFirstStringItem + 1, 1},
                                                         {kFirstStringItem + 2, 2}, {kFirstStringItem + 3, 3},
                                                         {kFirstStringItem + 4, 4}, {kFirstStringItem + 5, 5},
                                                         {kAutoItem, -1}};
    // Each pair is a menu position and the m_nString it must give, with automatic as -1. The items
    // are chosen one after another, so each check must move off the previous one.
    for (const auto& [item, string] : itemAndString) {
        const int presents = Presents();
        platform::testing::ChoosePopupItem(dlg, kStringPopup, item);
        EXPECT_EQ(dlg.m_nString, string);
        EXPECT_GT(Presents(), presents) << "a string command redraws";
        EXPECT_EQ(CheckedPositions(platform::testing::OpenPopup(dlg, kStringPopup)), std::vector<int>{item});
    }
}

TEST_F(TunerWindowTest, ChoosingTheSelectedStringAgainRedrawsAndChangesNothingElse)
{
    // String G is chosen twice. The second choice leaves every field of the snapshot equal, yet it
    // still presents a frame.
    Command(ID_STRING_G);
    const Snapshot before = State();
    const int presents = Presents();
    Command(ID_STRING_G);
    EXPECT_EQ(State(), before);
    EXPECT_GT(Presents(), presents);
}

TEST_F(TunerWindowTest, FastTuningTogglesWithoutRedrawingAndItsMarkFollows)
{
    const int presents = Presents();
    // Fast tuning takes m_nFftBlocks from its starting 2 to 1 and back again. Its mark shows
    // exactly while the value is 1.
    platform::testing::ChoosePopupItem(dlg, kTuningPopup, 3);
    EXPECT_EQ(dlg.m_nFftBlocks, 1);
    EXPECT_EQ(Presents(), presents) << "fast tuning redraws nothing";
    EXPECT_EQ(CheckedPositions(platform::testing::OpenPopup(dlg, kTuningPopup)), std::vector<int>{3});

    platform::testing::ChoosePopupItem(dlg, kTuningPopup, 3);
    EXPECT_EQ(dlg.m_nFftBlocks, 2);
    EXPECT_TRUE(CheckedPositions(platform::testing::OpenPopup(dlg, kTuningPopup)).empty());
}

TEST_F(TunerWindowTest, StartAndStopAreNeverGreyedOrChecked)
{
    // Start and stop are repeated, and commands from both popups are mixed in, to show that no
    // command greys or checks these two items.
    const std::vector<UINT> commands{ID_TUNING_START, ID_TUNING_FAST, ID_STRING_B, ID_TUNING_STOP,
                                     ID_TUNING_STOP, ID_TUNING_START, ID_TUNING_FAST};
    for (UINT command : commands) {
        Command(command);
        const auto items = platform::testing::OpenPopup(dlg, kTuningPopup);
        ASSERT_EQ(items.size(), 4u);
        for (int i : {0, 1}) {
            EXPECT_TRUE(items[i].enabled) << "after command " << command;
            EXPECT_FALSE(items[i].checked) << "after command " << command;
        }
    }
}

TEST_F(TunerWindowTest, ChosenCheckedItemDoesNotUncheckItselfInTheMenu)
{
    // Choosing Automatic while it is already checked keeps m_nString at -1 and keeps its mark on.
    platform::testing::ChoosePopupItem(dlg, kStringPopup, kAutoItem);
    EXPECT_EQ(dlg.m_nString, -1);
    EXPECT_EQ(CheckedPositions(platform::testing::OpenPopup(dlg, kStringPopup)), std::vector<int>{kAutoItem});
}

TEST_F(TunerWindowTest, ChoosingAnItemLeavesItsMarkToTheNextUpdatePass)
{
    // The items as the click left them, before the popup opens again: a
    // click toggles no mark by itself.
    platform::testing::ChoosePopupItem(dlg, kStringPopup, kAutoItem);
    // PopupAsLastShown gives the items without the update pass that opening a popup runs, so the
    // marks there lag one command behind.
    EXPECT_EQ(CheckedPositions(platform::testing::PopupAsLastShown(dlg, kStringPopup)),
              std::vector<int>{kAutoItem});

    // Position 3 of the string popup is "Struna A", which is m_nString 1.
    const int stringA = kAutoItem + 3;
    platform::testing::ChoosePopupItem(dlg, kStringPopup, stringA);
    EXPECT_EQ(dlg.m_nString, 1);
    const auto shown = platform::testing::PopupAsLastShown(dlg, kStringPopup);
    ASSERT_GT(shown.size(), static_cast<std::size_t>(stringA));
    EXPECT_EQ(shown[stringA].text, "Struna A");
    // Only Automatic is still marked until the popup is opened again and its update pass moves the
    // check.
    EXPECT_EQ(CheckedPositions(shown), std::vector<int>{kAutoItem});
    EXPECT_EQ(CheckedPositions(platform::testing::OpenPopup(dlg, kStringPopup)), std::vector<int>{stringA});
}

// Holds a starting m_nString, a wheel distance and the m_nString expected after one wheel message.
struct WheelCase {
    int before;
    short distance;
    int after;
};

// Names a case in failure output as "before by distance -> after".
void PrintTo(const WheelCase& c, std::ostream* os)
{
    *os << c.before << " by " << c.distance << " -> " << c.after;
}

class WheelTest : public TunerWindowTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, MovesOneStringPerMessage)
{
    const WheelCase& c = GetParam();
    dlg.m_nString = c.before;
    const int presents = Presents();
    // The distance goes in the high word of wParam as an unsigned WORD, as a wheel message carries
    // it. The low word, which holds the key state, stays 0.
    const WPARAM wParam = MAKEWPARAM(0, static_cast<WORD>(c.distance));
    const LRESULT result = dlg.SendMessage(WM_MOUSEWHEEL, wParam, 0);
    EXPECT_EQ(dlg.m_nString, c.after);
    EXPECT_GT(Presents(), presents);
    EXPECT_EQ(result, dlg.DefWindowProc(WM_MOUSEWHEEL, wParam, 0)) << "the default handling's answer";
}

// Only the sign of the distance matters. A positive distance steps forward and wraps 5 to 0, while
// a zero or negative one steps back and wraps 0 to 5. From automatic (-1), a forward step gives 0
// and a backward step gives 5. The extremes 32767 and -32768 still move by one string, as does a
// distance of 1.
INSTANTIATE_TEST_SUITE_P(Table, WheelTest,
                         ::testing::Values(WheelCase{-1, 120, 0}, WheelCase{-1, -120, 5}, WheelCase{0, 120, 1},
                                           WheelCase{0, -120, 5}, WheelCase{1, 120, 2}, WheelCase{4, -120, 3},
                                           WheelCase{5, 120, 0}, WheelCase{5, -120, 4}, WheelCase{2, 0, 1},
                                           WheelCase{-1, 0, 5}, WheelCase{3, 32767, 4},
                                           WheelCase{3, -32768, 2}, WheelCase{0, 1, 1}));

TEST_F(TunerWindowTest, RealWheelEventsStepOneStringEachWhateverTheDistance)
{
    // Distances of 120, 960 and 15 each step forward once from automatic, giving 0, 1 and 2.
    platform::testing::TurnWheel(dlg, 120, 100, 50);
    EXPECT_EQ(dlg.m_nString, 0);
    platform::testing::TurnWheel(dlg, 960, 100, 50);
    EXPECT_EQ(dlg.m_nString, 1);
    platform::testing::TurnWheel(dlg, 15, 100, 50);
    EXPECT_EQ(dlg.m_nString, 2);
    // Three backward turns from 2 give 1, then 0, then 5.
    platform::testing::TurnWheel(dlg, -480, 100, 50);
    platform::testing::TurnWheel(dlg, -120, 100, 50);
    platform::testing::TurnWheel(dlg, -120, 100, 50);
    EXPECT_EQ(dlg.m_nString, 5) << "backwards from 0 gives 5, never automatic";
}

TEST_F(TunerWindowTest, RightButtonAnywhereReturnsToAutomatic)
{
    // These are corners and inner points of the window. Every starting string, automatic included,
    // is tried at every point.
    const std::vector<std::pair<int, int>> points{{0, 0}, {130, 100}, {20, 20}, {200, 150}};
    for (int string : {0, 3, 5, -1}) {
        for (const auto& [x, y] : points) {
            dlg.m_nString = string;
            const int presents = Presents();
            platform::testing::RightClick(dlg, x, y);
            EXPECT_EQ(dlg.m_nString, -1) << "from " << string << " at " << x << "," << y;
            EXPECT_GT(Presents(), presents);
        }
    }
    // After a stop the window is paused, yet the right button still resets the string, and the
    // menu mark follows.
    Command(ID_TUNING_STOP);
    dlg.m_nString = 2;
    platform::testing::RightClick(dlg, 5, 5);
    EXPECT_EQ(dlg.m_nString, -1) << "paused too";
    EXPECT_EQ(CheckedPositions(platform::testing::OpenPopup(dlg, kStringPopup)), std::vector<int>{kAutoItem});
}

TEST_F(TunerWindowTest, SystemMenuUpdatePassChangesNothing)
{
    // Items are described as (ID, flags) pairs, so any change to an ID or to the flags shows in
    // the comparison.
    CMenu* system = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(system, nullptr);
    auto describe = [system] {
        std::vector<std::pair<UINT, UINT>> items;
        for (UINT i = 0; i < system->GetMenuItemCount(); ++i)
            items.emplace_back(system->GetMenuItemID(static_cast<int>(i)), platform::testing::MenuItemFlags(*system, i));
        return items;
    };
    const auto before = describe();
    const auto shownBefore = platform::testing::OpenSystemMenu(dlg);
    // The high word 1 of lParam marks the popup as the window menu, so the window's update pass
    // runs on the system menu directly.
    dlg.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(system->m_hMenu), MAKELPARAM(0, 1));
    EXPECT_EQ(describe(), before);
    const auto shownAfter = platform::testing::OpenSystemMenu(dlg);
    ASSERT_EQ(shownAfter.size(), shownBefore.size());
    for (std::size_t i = 0; i < shownAfter.size(); ++i) {
        EXPECT_EQ(shownAfter[i].enabled, shownBefore[i].enabled);
        // No system-menu item shows a check mark.
        EXPECT_EQ(shownAfter[i].checked, false);
    }
}
