// SPDX-License-Identifier: GPL-3.0-or-later
// The layer keeps the pixels the painter sets for each line, rounded
// rectangle and text, and sets them again itself when the shape comes back.
// Whether taken the first time or set from what was kept, the pixels are
// exactly the painter's, in any colour, on surfaces of ratio 1 and 2.

#include "tests/gdi/surface_dc_fixture.h"

#include <QPainter>

#include <random>

namespace {

struct Stroke {
    int width;
    POINT from;
    POINT to;
};

struct Box {
    int penWidth;
    RECT rect;
    int ellipse;
};

// The painter's own drawing of what the layer is asked for.
class PainterPicture {
public:
    PainterPicture(const QImage& like, COLORREF paper) : m_image(like.size(), QImage::Format_RGB32)
    {
        m_image.setDevicePixelRatio(like.devicePixelRatio());
        m_image.fill(ToQColor(paper));
    }

    void Line(const Stroke& s, COLORREF colour)
    {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(RoundPen(s.width, colour));
        painter.drawLine(QPoint(s.from.x, s.from.y), QPoint(s.to.x, s.to.y));
    }

    void RoundRect(const Box& b, COLORREF outline, COLORREF inside)
    {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(RoundPen(b.penWidth, outline));
        painter.setBrush(ToQColor(inside));
        painter.drawRoundedRect(QRectF(b.rect.left, b.rect.top, b.rect.right - b.rect.left - 1,
                                       b.rect.bottom - b.rect.top - 1),
                                b.ellipse / 2.0, b.ellipse / 2.0, Qt::AbsoluteSize);
    }

    const QImage& Image() const { return m_image; }

private:
    static QPen RoundPen(int width, COLORREF colour)
    {
        QPen pen(ToQColor(colour));
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }

    QImage m_image;
};

// Lines of every direction and length, some leaving the surface.
std::vector<Stroke> SomeStrokes()
{
    std::vector<Stroke> strokes {
        { 2, { 130, 100 }, { 195, 100 } }, { 2, { 130, 100 }, { 66, 100 } }, { 2, { 130, 100 }, { 130, 61 } },
        { 2, { 195, 83 }, { 205, 80 } },   { 2, { 130, 56 }, { 130, 41 } },  { 2, { 65, 83 }, { 56, 79 } },
        { 2, { -5, 10 }, { 20, -4 } },     { 3, { 230, 170 }, { 250, 190 } },
    };
    std::mt19937 random(12);
    std::uniform_int_distribution<int> x(-10, 250), y(-10, 190), width(2, 4);
    for (int k = 0; k < 150; ++k)
        strokes.push_back({ width(random), { x(random), y(random) }, { x(random), y(random) } });
    return strokes;
}

class KeptShapesTest : public ::testing::TestWithParam<int> {
protected:
    static constexpr COLORREF kPaper = RGB(0, 0, 60);

    void Line(const Stroke& s, COLORREF colour)
    {
        CPen pen(PS_SOLID, s.width, colour);
        CPen* kept = m_pDC->SelectObject(&pen);
        m_pDC->MoveTo(s.from);
        m_pDC->LineTo(s.to);
        m_pDC->SelectObject(kept);
    }

    void RoundRect(const Box& b, COLORREF outline, COLORREF inside)
    {
        CPen pen(PS_SOLID, b.penWidth, outline);
        CBrush brush(inside);
        CPen* keptPen = m_pDC->SelectObject(&pen);
        CBrush* keptBrush = m_pDC->SelectObject(&brush);
        ::RoundRect(m_pDC->m_hDC, b.rect.left, b.rect.top, b.rect.right, b.rect.bottom, b.ellipse, b.ellipse);
        m_pDC->SelectObject(keptBrush);
        m_pDC->SelectObject(keptPen);
    }

    RasterSurface m_surface { 240, 180, kPaper, GetParam() };
    CDC m_dc { &m_surface, nullptr };
    CDC* m_pDC = &m_dc;
};

} // namespace

TEST_P(KeptShapesTest, LinesSetThePaintersPixelsFirstAndAgain)
{
    PainterPicture painter(m_surface.Image(), kPaper);
    // Twice over: the second round sets what the first one kept, in other
    // colours, over the first round's pixels.
    for (COLORREF colour : { RGB(255, 255, 255), RGB(140, 140, 140) }) {
        for (const Stroke& s : SomeStrokes()) {
            const COLORREF ink = colour ^ static_cast<COLORREF>(s.from.x * 7 + s.to.y);
            Line(s, ink);
            painter.Line(s, ink);
        }
        ASSERT_TRUE(m_surface.Image() == painter.Image());
    }
}

TEST_P(KeptShapesTest, RoundedRectanglesSetThePaintersPixelsFirstAndAgain)
{
    PainterPicture painter(m_surface.Image(), kPaper);
    const Box boxes[] = {
        { 2, { 20, 20, 35, 27 }, 10 }, { 2, { 27, 21, 33, 24 }, 10 }, { 2, { 20, 95, 35, 102 }, 10 },
        { 1, { 50, 50, 90, 80 }, 12 }, { 3, { 100, 30, 160, 90 }, 30 }, { 2, { 230, 170, 260, 200 }, 10 },
    };
    for (COLORREF outline : { RGB(230, 0, 0), RGB(130, 0, 0) }) {
        for (const Box& b : boxes) {
            RoundRect(b, outline, outline ^ 0x00202020);
            painter.RoundRect(b, outline, outline ^ 0x00202020);
        }
        ASSERT_TRUE(m_surface.Image() == painter.Image());
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, KeptShapesTest, ::testing::Values(1, 2));
