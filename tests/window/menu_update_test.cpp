// SPDX-License-Identifier: GPL-3.0-or-later
// The update pass that the main window runs over a popup before it opens,
// on popups made for the purpose: items that update rules remove, nested
// popups, items without rules, and the command-update object's own rules.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/menu_testing.h"
#include "platform/testing/window_testing.h"
#include "res/resource.h"
#include "tuner/tuner_dlg.h"

using platform::testing::MenuItemFlags;
using platform::testing::TestPopup;

namespace {

// Identifiers for the probe's own update rules; kNoRuleNoHandler gets no entry in ProbedTunerDlg's
// map, so the tests use it as an item that nothing answers for.
constexpr UINT kRemovesItself = 40001;
constexpr UINT kRecordsIndex = 40002;
constexpr UINT kNoRuleNoHandler = 40003;
constexpr UINT kNestedFirst = 40004;

// The tuner's window with a few more update rules, to see the pass walk.
class ProbedTunerDlg : public CTunerDlg {
public:
    // Chains to CTunerDlg's map, so the tuner's own rules, such as the string-A check, still apply
    // under these probes; the function-local statics are built once, on the first call.
    static const MessageMap* GetThisMessageMap()
    {
        static const MessageMapEntry entries[] = {
            MapCommandUpdate<kRemovesItself, &ProbedTunerDlg::OnUpdateRemovesItself>(),
            MapCommandUpdate<kRecordsIndex, &ProbedTunerDlg::OnUpdateRecordsIndex>(),
            MapCommandUpdate<kNestedFirst, &ProbedTunerDlg::OnUpdateNestedFirst>(),
        };
        static const MessageMap map{CTunerDlg::GetThisMessageMap(), entries, std::size(entries)};
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

    // Records its call and then deletes its own item, so the item count drops by one in the middle
    // of the pass.
    void OnUpdateRemovesItself(CCmdUI* ui)
    {
        visits.emplace_back(ui->m_nID, ui->m_nIndex);
        platform::testing::RemoveMenuItem(*ui->m_pMenu, ui->m_nIndex);
    }
    void OnUpdateRecordsIndex(CCmdUI* ui) { visits.emplace_back(ui->m_nID, ui->m_nIndex); }
    void OnUpdateNestedFirst(CCmdUI* ui)
    {
        visits.emplace_back(ui->m_nID, ui->m_nIndex);
        // Notes whether the pass set m_pSubMenu while asking about a nested popup's first command;
        // the tests expect the check and disable that follow to reach no menu item.
        nestedSawSubMenu = ui->m_pSubMenu != nullptr;
        ui->SetCheck(1);
        ui->Enable(FALSE);
    }

    // Each rule call as an (identifier, index) pair, in call order; only the three probe rules
    // write here.
    std::vector<std::pair<UINT, UINT>> visits;
    bool nestedSawSubMenu = false;
};

class MenuUpdateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::testing::CreateForTest(dlg, IDD_TUNER_DIALOG)); }
    void TearDown() override { dlg.DestroyWindow(); }

    // Drives the pass the way an opening popup does, by dispatching WM_INITMENUPOPUP with the
    // popup's handle as wParam.
    void RunPass(TestPopup& popup) { dlg.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.Handle()), 0); }

    ProbedTunerDlg dlg;
};

} // namespace

// Trace: items [40001, 40002, string A], count 3. At index 0 the rule removes its item and the
// count becomes 2. The index steps back by one, and the loop increment returns it to 0, so 40002
// is asked at index 0 and string A at index 1.
TEST_F(MenuUpdateTest, ARemovedItemDoesNotMakeThePassSkipTheNextOne)
{
    TestPopup popup;
    popup.Menu().AppendMenu(MF_STRING, kRemovesItself, "goes away");
    popup.Menu().AppendMenu(MF_STRING, kRecordsIndex, "stays");
    popup.Menu().AppendMenu(MF_STRING, ID_STRING_A, "Struna A");
    // Selects string A so its update rule checks that item, giving a visible result at the last
    // position.
    dlg.m_nString = 1;
    RunPass(popup);

    const std::vector<std::pair<UINT, UINT>> expected{{kRemovesItself, 0}, {kRecordsIndex, 0}};
    EXPECT_EQ(dlg.visits, expected);
    ASSERT_EQ(popup.Menu().GetMenuItemCount(), 2u);
    EXPECT_EQ(MenuItemFlags(popup.Menu(), 1) & MF_CHECKED, static_cast<UINT>(MF_CHECKED))
        << "the item after the removed one still gets its update";
}

TEST_F(MenuUpdateTest, ANestedPopupStandsForItsFirstItemAndIsNotChanged)
{
    TestPopup nested;
    nested.Menu().AppendMenu(MF_STRING, kNestedFirst, "first");
    TestPopup popup;
    popup.AppendPopup(nested, "nested");
    popup.Menu().AppendMenu(MF_STRING, kRecordsIndex, "after");
    RunPass(popup);

    // The popup item at index 0 is asked about under its nested popup's first identifier, and the
    // next item keeps its own index 1.
    const std::vector<std::pair<UINT, UINT>> expected{{kNestedFirst, 0}, {kRecordsIndex, 1}};
    EXPECT_EQ(dlg.visits, expected);
    EXPECT_TRUE(dlg.nestedSawSubMenu);
    EXPECT_EQ(MenuItemFlags(popup.Menu(), 0) & (MF_CHECKED | MF_GRAYED), 0u)
        << "nothing is set on the popup item while the nested popup is being asked about";
    CMenu* inner = popup.Menu().GetSubMenu(0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(MenuItemFlags(*inner, 0) & (MF_CHECKED | MF_GRAYED), 0u);
}

// The pass asks about a nested popup with the disable flag set, yet an unanswered first command
// must not gray the popup item.
TEST_F(MenuUpdateTest, ANestedPopupWithoutAnyHandlerIsLeftAlone)
{
    TestPopup nested;
    nested.Menu().AppendMenu(MF_STRING, kNoRuleNoHandler, "orphan");
    TestPopup popup;
    popup.AppendPopup(nested, "nested");
    RunPass(popup);
    EXPECT_EQ(MenuItemFlags(popup.Menu(), 0) & MF_GRAYED, 0u);
}

TEST_F(MenuUpdateTest, AnOrdinaryItemWithoutARuleIsNeverDisabled)
{
    TestPopup popup;
    popup.Menu().AppendMenu(MF_STRING, kNoRuleNoHandler, "no rule, no handler");
    popup.Menu().AppendMenu(MF_SEPARATOR);
    popup.Menu().AppendMenu(MF_STRING, ID_TUNING_START, "start");
    RunPass(popup);
    // Index 1 is the separator, which the pass skips; ID_TUNING_START has a command handler but no
    // update rule.
    for (UINT i : {0u, 2u})
        EXPECT_EQ(MenuItemFlags(popup.Menu(), i) & (MF_GRAYED | MF_DISABLED | MF_CHECKED), 0u) << i;
}

TEST_F(MenuUpdateTest, AnEmptyPopupEndsThePass)
{
    TestPopup popup;
    // With no items the count is 0, so the loop body never runs and no rule is asked.
    RunPass(popup);
    EXPECT_TRUE(dlg.visits.empty());
}

TEST(CommandUpdate, IdentifiersZeroAndLowWordFFFFAreNotAsked)
{
    ProbedTunerDlg dlg;
    ASSERT_TRUE(platform::testing::CreateForTest(dlg, IDD_TUNER_DIALOG));
    TestPopup popup;
    popup.Menu().AppendMenu(MF_STRING, kRecordsIndex, "x");
    // 0x1FFFF has the same low word as 0xFFFF; the item at index 0 must stay ungrayed even with
    // the disable flag on.
    for (UINT id : {0u, 0xFFFFu, 0x1FFFFu}) {
        CCmdUI ui;
        ui.m_pMenu = &popup.Menu();
        ui.m_nID = id;
        ui.DoUpdate(&dlg, TRUE);
    }
    EXPECT_TRUE(dlg.visits.empty());
    EXPECT_EQ(MenuItemFlags(popup.Menu(), 0) & MF_GRAYED, 0u);
    dlg.DestroyWindow();
}

TEST(CommandUpdate, WithTheDisableFlagAnItemIsEnabledExactlyWhenItsCommandIsHandled)
{
    ProbedTunerDlg dlg;
    ASSERT_TRUE(platform::testing::CreateForTest(dlg, IDD_TUNER_DIALOG));
    TestPopup popup;
    // Item 0 starts grayed, so seeing it enabled shows that the update took effect.
    popup.Menu().AppendMenu(MF_STRING | MF_GRAYED, ID_TUNING_START, "handled");
    popup.Menu().AppendMenu(MF_STRING, kNoRuleNoHandler, "not handled");
    for (UINT index : {0u, 1u}) {
        CCmdUI ui;
        ui.m_pMenu = &popup.Menu();
        ui.m_nIndex = index;
        ui.m_nID = popup.Menu().GetMenuItemID(static_cast<int>(index));
        ui.DoUpdate(&dlg, TRUE);
    }
    EXPECT_EQ(MenuItemFlags(popup.Menu(), 0) & MF_GRAYED, 0u);
    EXPECT_EQ(MenuItemFlags(popup.Menu(), 1) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    dlg.DestroyWindow();
}
