// SPDX-License-Identifier: GPL-3.0-or-later
// Creation, failure and deletion of pens, brushes and fonts.

#include "tests/gdi/surface_dc_fixture.h"

#include <functional>
#include <optional>
#include <vector>

using platform::testing::FailFontCreation;
using platform::testing::FailPenOrBrushCreation;
using platform::testing::LiveGdiObjectCount;
using platform::testing::SelectionViolationCount;

using GdiObjectsTest = SurfaceDcTest;

TEST_F(GdiObjectsTest, ObjectsAreTheirOwnHandlesWhileTheyLive)
{
    // A pen or brush built with arguments is created at once, and the font through
    // CreatePointFont. Each is its own handle and adds one to the live count, and leaving the
    // scope releases all three.
    const int before = LiveGdiObjectCount();
    {
        CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
        CBrush brush(RGB(4, 5, 6));
        CFont font;
        EXPECT_TRUE(font.CreatePointFont(220, "Arial", m_pDC));
        EXPECT_EQ(pen.m_hObject, &pen);
        EXPECT_EQ(brush.m_hObject, &brush);
        EXPECT_EQ(font.m_hObject, &font);
        EXPECT_EQ(LiveGdiObjectCount(), before + 3);
    }
    EXPECT_EQ(LiveGdiObjectCount(), before);
}

TEST_F(GdiObjectsTest, DeleteObjectLetsGoOfTheHandle)
{
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    const int live = LiveGdiObjectCount();
    // DeleteObject clears m_hObject and lowers the live count. A second call finds no handle and
    // returns false.
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(pen.m_hObject, nullptr);
    EXPECT_EQ(LiveGdiObjectCount(), live - 1);
    EXPECT_FALSE(pen.DeleteObject());
}

// Which creation of a sequence fails, and the sequence of pens and brushes.
struct InjectedFailureCase {
    // `nth` is 1-based and counts pens and brushes together. An `nth` larger than the sequence
    // means nothing fails, as in the case of 6 with three creations.
    int nth;
    std::vector<char> sequence; // 'p' a pen, 'b' a brush
};

class InjectedPenOrBrushFailureTest : public SurfaceDcTest,
                                      public ::testing::WithParamInterface<InjectedFailureCase> {};

TEST_P(InjectedPenOrBrushFailureTest, OnlyTheNthCreationRaisesResourceException)
{
    const InjectedFailureCase& c = GetParam();
    const int before = LiveGdiObjectCount();
    // This arms one failure for the nth pen or brush creation from here on.
    FailPenOrBrushCreation(c.nth);
    std::vector<std::unique_ptr<CGdiObject>> made;
    for (std::size_t i = 0; i < c.sequence.size(); ++i) {
        const bool expectFailure = static_cast<int>(i) + 1 == c.nth;
        // Records whether the creation threw a CResourceException. Any other CException counts as
        // false, so a failing creation that throws the wrong type also fails the expectation.
        std::optional<bool> thrown;
        try {
            if (c.sequence[i] == 'p')
                made.push_back(std::make_unique<CPen>(PS_SOLID, 2, RGB(200, 0, 0)));
            else
                made.push_back(std::make_unique<CBrush>(RGB(0, 200, 0)));
            thrown = false;
        } catch (const CException& e) {
            thrown = dynamic_cast<const CResourceException*>(&e) != nullptr;
        }
        ASSERT_TRUE(thrown.has_value());
        EXPECT_EQ(*thrown, expectFailure) << "creation " << i + 1;
    }
    // For example, nth 2 over p, b, p leaves 3 − 1 = 2 live objects. nth 6 over three creations
    // leaves all 3.
    const int succeeded = static_cast<int>(c.sequence.size()) - (c.nth <= static_cast<int>(c.sequence.size()) ? 1 : 0);
    EXPECT_EQ(LiveGdiObjectCount(), before + succeeded);
    // Destroying the survivors must bring the count back to `before`, which also shows that the
    // failed creation left nothing counted.
    made.clear();
    EXPECT_EQ(LiveGdiObjectCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Sequences, InjectedPenOrBrushFailureTest,
                         ::testing::Values(InjectedFailureCase { 1, { 'p', 'p' } },
                                           InjectedFailureCase { 2, { 'p', 'b', 'p' } },
                                           InjectedFailureCase { 3, { 'b', 'p', 'b', 'p' } },
                                           InjectedFailureCase { 4, { 'p', 'p', 'p', 'b', 'b' } },
                                           InjectedFailureCase { 6, { 'p', 'b', 'p' } }));

TEST_F(GdiObjectsTest, CreateCallsReportInjectedFailuresAndMayBeRepeated)
{
    CPen pen;
    CBrush brush;
    FailPenOrBrushCreation(1);
    // A Create call reports the injected failure by returning false instead of throwing, and it
    // leaves the object without a handle.
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, 2, 0));
    FailPenOrBrushCreation(1);
    EXPECT_FALSE(brush.CreateSolidBrush(0));
    EXPECT_EQ(pen.m_hObject, nullptr);
    EXPECT_EQ(brush.m_hObject, nullptr);
    // The failure hits one creation only, so the same objects can be created afterwards.
    EXPECT_TRUE(pen.CreatePen(PS_SOLID, 2, 0));
    EXPECT_TRUE(brush.CreateSolidBrush(0));
    // A brush that already holds a handle refuses a second CreateSolidBrush.
    EXPECT_FALSE(brush.CreateSolidBrush(0));
}

TEST_F(GdiObjectsTest, CancelledFailureIsNotRaised)
{
    FailPenOrBrushCreation(1);
    // Arming with 0 cancels the failure that is still pending.
    FailPenOrBrushCreation(0);
    EXPECT_NO_THROW(CPen(PS_SOLID, 2, 0));
}

TEST_F(GdiObjectsTest, CreationsAreCounted)
{
    const int before = platform::testing::PenOrBrushCreationCount();
    CPen pen(PS_SOLID, 2, 0);
    CBrush brush(0);
    FailPenOrBrushCreation(1);
    EXPECT_THROW(CPen(PS_SOLID, 2, 0), CResourceException);
    // The count includes the failed attempt: two creations that succeeded plus one injected
    // failure gives before + 3.
    EXPECT_EQ(platform::testing::PenOrBrushCreationCount(), before + 3);
}

TEST_F(GdiObjectsTest, FailedFontCreationLeavesTheFontEmpty)
{
    const int before = LiveGdiObjectCount();
    // Font failures are armed separately from pen and brush failures. The failed font holds no
    // handle and adds nothing to the live count.
    FailFontCreation(1);
    CFont failed;
    EXPECT_FALSE(failed.CreatePointFont(220, "Arial", m_pDC));
    EXPECT_EQ(failed.m_hObject, nullptr);
    EXPECT_EQ(LiveGdiObjectCount(), before);

    CFont next;
    EXPECT_TRUE(next.CreatePointFont(220, "Arial", m_pDC));
    // The failed font never got a handle, so there is nothing to delete.
    EXPECT_FALSE(failed.DeleteObject());
}

TEST_F(GdiObjectsTest, FontFailureAfterOthersHitsOnlyTheNth)
{
    // The count starts when the failure is armed, so of the three fonts only the second one fails.
    FailFontCreation(2);
    CFont first;
    CFont second;
    CFont third;
    EXPECT_TRUE(first.CreatePointFont(100, "Arial"));
    EXPECT_FALSE(second.CreatePointFont(100, "Arial"));
    EXPECT_TRUE(third.CreatePointFont(100, "Arial"));
}

TEST_F(GdiObjectsTest, DeletingASelectedObjectIsRefusedAndCounted)
{
    CPen pen(PS_SOLID, 2, RGB(255, 255, 255));
    CPen* kept = m_pDC->SelectObject(&pen);
    const int live = LiveGdiObjectCount();
    const int violations = SelectionViolationCount();

    // Deleting an object that is still selected is refused. The refusal adds one to
    // SelectionViolationCount and leaves the pen alive, current and drawing its white line.
    EXPECT_FALSE(pen.DeleteObject());
    EXPECT_EQ(SelectionViolationCount(), violations + 1);
    EXPECT_EQ(LiveGdiObjectCount(), live);
    // Still current and still drawing.
    EXPECT_EQ(pen.m_hObject, &pen);
    m_pDC->MoveTo(10, 50);
    m_pDC->LineTo(50, 50);
    EXPECT_EQ(Pixel(30, 50), RGB(255, 255, 255));

    // Taken out, it can be deleted.
    EXPECT_EQ(m_pDC->SelectObject(kept), &pen);
    // Once the pen is deselected, deletion succeeds and adds no new violation.
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_EQ(LiveGdiObjectCount(), live - 1);
    EXPECT_EQ(SelectionViolationCount(), violations + 1);
}

TEST_F(GdiObjectsTest, AnObjectLeftSelectedIsFreeOnceTheContextEnds)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Arial", m_pDC));
    m_pDC->SelectObject(&font);
    const int leftSelected = platform::testing::ReleasedWithObjectSelectedCount();
    // Ending a context with a non-stock object still selected adds one to
    // ReleasedWithObjectSelectedCount and frees that object. The font can then be deleted without
    // a violation.
    EndContext();
    EXPECT_EQ(platform::testing::ReleasedWithObjectSelectedCount(), leftSelected + 1);
    const int violations = SelectionViolationCount();
    EXPECT_TRUE(font.DeleteObject());
    EXPECT_EQ(SelectionViolationCount(), violations);
}

TEST_F(GdiObjectsTest, AContextGivenBackWithStockObjectsOnlyIsClean)
{
    CPen pen(PS_SOLID, 2, 0);
    CPen* kept = m_pDC->SelectObject(&pen);
    m_pDC->SelectObject(kept);
    const int leftSelected = platform::testing::ReleasedWithObjectSelectedCount();
    // The stock pen was put back before the end, so the counter does not change.
    EndContext();
    EXPECT_EQ(platform::testing::ReleasedWithObjectSelectedCount(), leftSelected);
}

TEST_F(GdiObjectsTest, SelectedInTwoContextsItWaitsForBoth)
{
    CPen pen(PS_SOLID, 1, 0);
    CDC other(&m_surface, nullptr);
    CPen* keptHere = m_pDC->SelectObject(&pen);
    CPen* keptThere = other.SelectObject(&pen);
    m_pDC->SelectObject(keptHere);
    // The pen is still selected in `other`, so deletion is refused until every context has given
    // it back.
    EXPECT_FALSE(pen.DeleteObject());
    other.SelectObject(keptThere);
    EXPECT_TRUE(pen.DeleteObject());
}
