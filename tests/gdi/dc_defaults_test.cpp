// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh device context's attributes, and selection returning what was
// current before.

#include "tests/gdi/surface_dc_fixture.h"

using DcDefaultsTest = SurfaceDcTest;

// The current font of a fresh context can only be seen through the return of the first
// SelectObject. The test selects a font of its own to get the stock font, checks the stock font's
// description, then puts it back.
TEST_F(DcDefaultsTest, FreshContextHasTheSystemFontSelected)
{
    CFont own;
    ASSERT_TRUE(own.CreatePointFont(100, "Arial"));
    CFont* stock = m_pDC->SelectObject(&own);
    ASSERT_NE(stock, nullptr);
    const LOGFONT& described = stock->m_logFont;
    EXPECT_EQ(described.lfHeight, 16);
    EXPECT_EQ(described.lfWeight, FW_BOLD);
    EXPECT_STREQ(described.lfFaceName, "System");
    m_pDC->SelectObject(stock);
}

TEST_F(DcDefaultsTest, DefaultPenDrawsOnePixelBlackLines)
{
    m_pDC->MoveTo(10, 10);
    m_pDC->LineTo(30, 10);
    // Ink() is the bounding box of the drawn pixels. The line from x 10 to x 30 covers columns 10
    // to 29, so the box is 20 wide, because LineTo leaves out its end point. It is 1 high from the
    // default pen.
    EXPECT_EQ(Ink(), QRect(10, 10, 20, 1));
    EXPECT_EQ(Pixel(15, 10), RGB(0, 0, 0));
}

TEST_F(DcDefaultsTest, DefaultBrushFillsWhiteInsideTheBlackOutline)
{
    // With zero corner sizes RoundRect draws a plain rectangle covering 10..49 by 10..39, which is
    // 40 × 30. The edge pixel at (10,20) comes from the black pen, and the inside pixel at (30,20)
    // comes from the white brush.
    EXPECT_TRUE(RoundRect(m_hDC, 10, 10, 50, 40, 0, 0));
    EXPECT_EQ(Ink(), QRect(10, 10, 40, 30));
    EXPECT_EQ(Pixel(10, 20), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(30, 20), RGB(255, 255, 255));
}

TEST_F(DcDefaultsTest, AttributesSetOnOneContextDoNotReachTheNext)
{
    m_pDC->SetTextColor(RGB(1, 2, 3));
    m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->MoveTo(5, 6);
    CPen pen(PS_SOLID, 2, RGB(9, 9, 9));
    CPen* kept = m_pDC->SelectObject(&pen);
    EndContext();

    // A new context on the same surface starts from the defaults: black text, opaque background
    // and position (0,0). It also starts from the same stock pen that the first context gave back
    // as `kept`.
    CDC fresh(&m_surface, nullptr);
    EXPECT_EQ(fresh.SetTextColor(RGB(4, 5, 6)), RGB(0, 0, 0));
    EXPECT_EQ(fresh.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(fresh.MoveTo(1, 1), CPoint(0, 0));
    // Selecting the pen returns the stock pen that was current, and it is the very object the
    // ended context returned. Stock objects are therefore shared between contexts.
    EXPECT_EQ(fresh.SelectObject(&pen), kept);
    fresh.SelectObject(kept);
}

TEST_F(DcDefaultsTest, SettersReturnThePreviousValue)
{
    EXPECT_EQ(m_pDC->SetTextColor(RGB(255, 255, 255)), RGB(0, 0, 0));
    EXPECT_EQ(m_pDC->SetTextColor(RGB(10, 20, 30)), RGB(255, 255, 255));
    EXPECT_EQ(m_pDC->SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(m_pDC->SetBkMode(OPAQUE), TRANSPARENT);
    EXPECT_EQ(m_pDC->MoveTo(130, 100), CPoint(0, 0));
    EXPECT_EQ(m_pDC->MoveTo(1, 2), CPoint(130, 100));
    // LineTo leaves the current position at its end point, which is why the next MoveTo returns
    // (7,8).
    m_pDC->LineTo(7, 8);
    EXPECT_EQ(m_pDC->MoveTo(0, 0), CPoint(7, 8));
}

TEST_F(DcDefaultsTest, AnUnknownBackgroundModeIsRefused)
{
    // The value 3 is neither mode. The call returns 0 and leaves the mode unchanged, as the next
    // call still returns OPAQUE.
    EXPECT_EQ(m_pDC->SetBkMode(3), 0);
    EXPECT_EQ(m_pDC->SetBkMode(TRANSPARENT), OPAQUE);
}

TEST_F(DcDefaultsTest, TheContextIsItsOwnHandle)
{
    // The HDC is the CDC's own address. FromHandle maps it back to the object, and GetSafeHdc
    // returns that same address.
    EXPECT_EQ(CDC::FromHandle(m_hDC), m_pDC);
    EXPECT_EQ(m_pDC->GetSafeHdc(), m_pDC);
    // Constructing a context raises LiveDeviceContextCount by one, and destroying it at the end of
    // the inner scope lowers it again.
    const int live = platform::testing::LiveDeviceContextCount();
    {
        CDC other(&m_surface, nullptr);
        EXPECT_EQ(platform::testing::LiveDeviceContextCount(), live + 1);
        EXPECT_EQ(CDC::FromHandle(other.m_hDC), &other);
    }
    EXPECT_EQ(platform::testing::LiveDeviceContextCount(), live);
}

TEST_F(DcDefaultsTest, EndingTheContextPresentsTheSurface)
{
    int presented = 0;
    // The presenter runs once, when the context ends, and not on each drawing call.
    m_surface.SetPresenter([&presented] { ++presented; });
    m_pDC->MoveTo(0, 0);
    m_pDC->LineTo(10, 10);
    EXPECT_EQ(presented, 0);
    EndContext();
    EXPECT_EQ(presented, 1);
}

TEST_F(DcDefaultsTest, SystemMetricsGiveTheIconSizes)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CYSMICON), 16);
}

// Selection, the same for each kind of object.

template <class Object>
struct Made;
template <>
struct Made<CPen> {
    // Create gives the typed tests one way to make each kind, and `n` makes the two objects of a
    // test differ. ASSERT_TRUE here only returns from Create, not from the test.
    static void Create(CPen& pen, int n) { ASSERT_TRUE(pen.CreatePen(PS_SOLID, 2, RGB(n, 0, 0))); }
};
template <>
struct Made<CBrush> {
    static void Create(CBrush& brush, int n) { ASSERT_TRUE(brush.CreateSolidBrush(RGB(0, n, 0))); }
};
template <>
struct Made<CFont> {
    static void Create(CFont& font, int n) { ASSERT_TRUE(font.CreatePointFont(100 + n, "Arial")); }
};

template <class Object>
class SelectionTest : public SurfaceDcTest {};

using SelectedKinds = ::testing::Types<CPen, CBrush, CFont>;
TYPED_TEST_SUITE(SelectionTest, SelectedKinds);

TYPED_TEST(SelectionTest, SelectReturnsTheObjectThatWasCurrent)
{
    using Kind = Made<TypeParam>;
    TypeParam first;
    TypeParam second;
    Kind::Create(first, 1);
    Kind::Create(second, 2);
    CDC* dc = this->m_pDC;

    // The first selection returns the stock object, marked m_bStock. Each later selection returns
    // whatever was current before it, including the stock object as the selection cycles back.
    TypeParam* stock = dc->SelectObject(&first);
    ASSERT_NE(stock, nullptr);
    EXPECT_TRUE(stock->m_bStock);
    EXPECT_EQ(dc->SelectObject(&second), &first);
    EXPECT_EQ(dc->SelectObject(&first), &second);
    EXPECT_EQ(dc->SelectObject(stock), &first);
    EXPECT_EQ(dc->SelectObject(&second), stock);
    EXPECT_EQ(dc->SelectObject(stock), &second);
    EXPECT_EQ(dc->SelectObject(&first), stock);
    dc->SelectObject(stock);
}

TYPED_TEST(SelectionTest, TheStockObjectIsOnePermanentObjectForEveryContext)
{
    using Kind = Made<TypeParam>;
    TypeParam own;
    Kind::Create(own, 3);
    CDC other(&this->m_surface, nullptr);
    TypeParam* fromFirst = this->m_pDC->SelectObject(&own);
    TypeParam* fromOther = other.SelectObject(&own);
    // Two contexts hand back the same stock pointer, so there is one stock object per kind.
    EXPECT_EQ(fromFirst, fromOther);
    this->m_pDC->SelectObject(fromFirst);
    other.SelectObject(fromOther);

    // Deleting a stock object does nothing: it stays usable.
    EXPECT_FALSE(fromFirst->DeleteObject());
    // After the refused delete the stock object still has its own address as its handle, and it
    // can still be selected.
    EXPECT_EQ(fromFirst->m_hObject, fromFirst);
    EXPECT_EQ(this->m_pDC->SelectObject(&own), fromFirst);
    this->m_pDC->SelectObject(fromFirst);
}

TYPED_TEST(SelectionTest, AnObjectWithoutHandleChangesNothing)
{
    using Kind = Made<TypeParam>;
    TypeParam own;
    Kind::Create(own, 4);
    TypeParam empty;
    CDC* dc = this->m_pDC;
    TypeParam* stock = dc->SelectObject(&own);
    // An object that was never created has no handle. Selecting it, or selecting null, returns
    // nullptr and leaves the current selection alone, which is why restoring the stock object
    // afterwards returns &own.
    EXPECT_EQ(dc->SelectObject(&empty), nullptr);
    EXPECT_EQ(dc->SelectObject(static_cast<TypeParam*>(nullptr)), nullptr);
    EXPECT_EQ(dc->SelectObject(stock), &own);
}
