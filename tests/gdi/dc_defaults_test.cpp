// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh device context's attributes, and selection returning what was
// current before.

#include "tests/gdi/surface_dc_fixture.h"

#include <cstring>

using DcDefaultsTest = SurfaceDcTest;

TEST_F(DcDefaultsTest, FreshContextHasTheStockObjectsSelected)
{
    ASSERT_NE(m_pDC->GetCurrentPen(), nullptr);
    ASSERT_NE(m_pDC->GetCurrentBrush(), nullptr);
    ASSERT_NE(m_pDC->GetCurrentFont(), nullptr);
    EXPECT_EQ(m_pDC->GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(m_pDC->GetCurrentBrush()->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(m_pDC->GetCurrentFont()->m_hObject, GetStockObject(SYSTEM_FONT));
}

TEST_F(DcDefaultsTest, FreshContextDrawsBlackTextOnOpaqueWhiteFromTheOrigin)
{
    EXPECT_EQ(m_pDC->GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(m_pDC->GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(m_pDC->GetBkMode(), OPAQUE);
    EXPECT_EQ(m_pDC->GetCurrentPosition(), CPoint(0, 0));
}

TEST_F(DcDefaultsTest, DefaultPenDrawsOnePixelBlackLines)
{
    m_pDC->MoveTo(10, 10);
    m_pDC->LineTo(30, 10);
    EXPECT_EQ(Ink(), QRect(10, 10, 20, 1));
    EXPECT_EQ(Pixel(15, 10), RGB(0, 0, 0));
}

TEST_F(DcDefaultsTest, AttributesSetOnOneContextDoNotReachTheNext)
{
    m_pDC->SetTextColor(RGB(1, 2, 3));
    m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->MoveTo(5, 6);
    CPen pen(PS_SOLID, 2, RGB(9, 9, 9));
    CPen* kept = m_pDC->SelectObject(&pen);
    DeleteDC(m_hDC);

    m_hDC = platform::CreateSurfaceDC(&m_surface);
    CDC* fresh = CDC::FromHandle(m_hDC);
    EXPECT_EQ(fresh->GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(fresh->GetBkMode(), OPAQUE);
    EXPECT_EQ(fresh->GetCurrentPosition(), CPoint(0, 0));
    EXPECT_EQ(fresh->GetCurrentPen(), kept);
}

TEST_F(DcDefaultsTest, SettersReturnThePreviousValue)
{
    EXPECT_EQ(m_pDC->SetTextColor(RGB(255, 255, 255)), RGB(0, 0, 0));
    EXPECT_EQ(m_pDC->SetTextColor(RGB(10, 20, 30)), RGB(255, 255, 255));
    EXPECT_EQ(m_pDC->SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(m_pDC->SetBkMode(OPAQUE), TRANSPARENT);
    EXPECT_EQ(m_pDC->SetBkColor(RGB(0, 0, 60)), RGB(255, 255, 255));
    EXPECT_EQ(m_pDC->GetBkColor(), RGB(0, 0, 60));
    EXPECT_EQ(m_pDC->MoveTo(130, 100), CPoint(0, 0));
    EXPECT_EQ(m_pDC->MoveTo(1, 2), CPoint(130, 100));
    m_pDC->LineTo(7, 8);
    EXPECT_EQ(m_pDC->GetCurrentPosition(), CPoint(7, 8));
}

TEST_F(DcDefaultsTest, AnUnknownBackgroundModeIsRefused)
{
    EXPECT_EQ(m_pDC->SetBkMode(3), 0);
    EXPECT_EQ(m_pDC->GetBkMode(), OPAQUE);
}

TEST_F(DcDefaultsTest, FromHandleGivesOneObjectPerHandleForItsLifetime)
{
    EXPECT_EQ(CDC::FromHandle(m_hDC), m_pDC);
    EXPECT_EQ(m_pDC->GetSafeHdc(), m_hDC);
    const int live = platform::testing::LiveDeviceContextCount();
    HDC other = platform::CreateSurfaceDC(&m_surface);
    EXPECT_EQ(platform::testing::LiveDeviceContextCount(), live + 1);
    EXPECT_NE(CDC::FromHandle(other), m_pDC);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_EQ(platform::testing::LiveDeviceContextCount(), live);
}

TEST_F(DcDefaultsTest, GivingTheContextBackPresentsTheSurface)
{
    int presented = 0;
    m_surface.SetPresenter([&presented] { ++presented; });
    m_pDC->MoveTo(0, 0);
    m_pDC->LineTo(10, 10);
    EXPECT_EQ(presented, 0);
    EXPECT_TRUE(DeleteDC(m_hDC));
    m_hDC = nullptr;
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
    static void Create(CPen& pen, int n) { ASSERT_TRUE(pen.CreatePen(PS_SOLID, 2, RGB(n, 0, 0))); }
    static int StockIndex() { return BLACK_PEN; }
    static CPen* Current(CDC* dc) { return dc->GetCurrentPen(); }
};
template <>
struct Made<CBrush> {
    static void Create(CBrush& brush, int n) { ASSERT_TRUE(brush.CreateSolidBrush(RGB(0, n, 0))); }
    static int StockIndex() { return WHITE_BRUSH; }
    static CBrush* Current(CDC* dc) { return dc->GetCurrentBrush(); }
};
template <>
struct Made<CFont> {
    static void Create(CFont& font, int n) { ASSERT_TRUE(font.CreatePointFont(100 + n, "Arial")); }
    static int StockIndex() { return SYSTEM_FONT; }
    static CFont* Current(CDC* dc) { return dc->GetCurrentFont(); }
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

    TypeParam* stock = dc->SelectObject(&first);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->m_hObject, GetStockObject(Kind::StockIndex()));
    EXPECT_EQ(Kind::Current(dc), &first);
    EXPECT_EQ(dc->SelectObject(&second), &first);
    EXPECT_EQ(dc->SelectObject(&first), &second);
    EXPECT_EQ(dc->SelectObject(stock), &first);
    EXPECT_EQ(dc->SelectObject(&second), stock);
    EXPECT_EQ(dc->SelectObject(stock), &second);
    EXPECT_EQ(Kind::Current(dc), stock);
}

TYPED_TEST(SelectionTest, TheStockObjectIsOnePermanentObjectForEveryContext)
{
    using Kind = Made<TypeParam>;
    TypeParam own;
    Kind::Create(own, 3);
    HDC other = platform::CreateSurfaceDC(&this->m_surface);
    TypeParam* fromFirst = this->m_pDC->SelectObject(&own);
    TypeParam* fromOther = CDC::FromHandle(other)->SelectObject(&own);
    EXPECT_EQ(fromFirst, fromOther);
    this->m_pDC->SelectObject(fromFirst);
    CDC::FromHandle(other)->SelectObject(fromOther);
    DeleteDC(other);

    // Deleting a stock object does nothing: it stays usable.
    EXPECT_TRUE(DeleteObject(GetStockObject(Kind::StockIndex())));
    EXPECT_EQ(this->m_pDC->SelectObject(&own), fromFirst);
    EXPECT_EQ(fromFirst->m_hObject, GetStockObject(Kind::StockIndex()));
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
    EXPECT_EQ(dc->SelectObject(&empty), nullptr);
    EXPECT_EQ(dc->SelectObject(static_cast<TypeParam*>(nullptr)), nullptr);
    EXPECT_EQ(Kind::Current(dc), &own);
    EXPECT_EQ(dc->SelectStockObject(Kind::StockIndex()), &own);
    EXPECT_EQ(Kind::Current(dc), stock);
}
