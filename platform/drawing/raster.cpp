// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drawing/raster.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/drawing/shape_cache.h"

// One image of an icon resource, shared by everyone who loads it.
struct IconRecord {
    QImage image;
};

using platform::raster::CoverageOf;
using platform::raster::kInsideInk;
using platform::raster::kOutlineInk;
using platform::raster::SetSpans;
using platform::raster::ShapeCoverage;
using platform::raster::ShapeKey;
using platform::raster::SurfacePainter;

namespace {

enum ShapeKind { kLineShape = 1, kRoundRectShape, kTextShape };

constexpr int kDefaultDpi = 96;
constexpr int kLargeIconSize = 32;
constexpr int kDefaultCellHeight = 16;

// Every image of an icon file, by its width.
std::map<int, QImage> DecodeIconFile(const unsigned char* data, std::size_t size)
{
    std::map<int, QImage> images;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ICO");
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
        if (i > 0 && !reader.jumpToNextImage())
            break;
        QImage image = reader.read();
        if (!image.isNull())
            images.emplace(image.width(), image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

// Outlines: one pixel wide for thin pens, round ends and joins for wider ones.
QPen ToQPen(const CPen& pen, QColor colour)
{
    QPen qpen(colour);
    qpen.setWidth(pen.m_nWidth);
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    return qpen;
}

QRgb ToRgb(COLORREF colour)
{
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// What a shape of the surface is known by: its own numbers, then the
// surface's size in device pixels and its ratio.
ShapeKey KeyOf(const RasterSurface& surface, std::initializer_list<int> shape)
{
    ShapeKey key {};
    std::copy(shape.begin(), shape.end(), key.begin());
    key[9] = surface.Image().width();
    key[10] = surface.Image().height();
    key[11] = surface.Ratio();
    return key;
}

// `rect` in logical pixels, grown by `margin` on every side.
QRect Grown(QRect rect, int margin)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

// Draws the shape that `paint` draws with the outline's and the inside's
// colours; `paint` returns where, in logical pixels, the shape can set
// pixels. The shape's pixels are taken once and kept; when they are exact,
// they are set in `outline` and `inside` without a painter.
template <class Paint>
void DrawShape(RasterSurface& surface, const ShapeKey& key, COLORREF outline, COLORREF inside, const Paint& paint)
{
    const ShapeCoverage& coverage = CoverageOf(key, surface.Image(), [&](QPainter& painter) {
        return paint(painter, QColor::fromRgb(kOutlineInk), QColor::fromRgb(kInsideInk));
    });
    if (coverage.exact) {
        SetSpans(surface.Image(), coverage.inside, ToRgb(inside));
        SetSpans(surface.Image(), coverage.outline, ToRgb(outline));
        surface.MarkChanged(coverage.bounds);
        return;
    }
    SurfacePainter painter(surface.Image());
    surface.MarkChangedLogical(paint(painter, ToQColor(outline), ToQColor(inside)));
}

// A 1-pixel line stepped along its longer axis from `from`, leaving out
// `to`, whichever way it runs. Each step sets a square of ratio × ratio
// device pixels.
void ThinLine(RasterSurface& surface, COLORREF colour, POINT from, POINT to)
{
    QImage& image = surface.Image();
    const int ratio = surface.Ratio();
    const QRgb rgb = ToRgb(colour);
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    const int steps = std::max(dx, dy);
    int x = from.x;
    int y = from.y;
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        for (int row = y * ratio; row < (y + 1) * ratio; ++row)
            for (int column = x * ratio; column < (x + 1) * ratio; ++column)
                if (column >= 0 && row >= 0 && column < image.width() && row < image.height())
                    image.setPixel(column, row, rgb);
        const int before = error;
        if (before > -dx) {
            error -= dy;
            x += sx;
        }
        if (before < dy) {
            error += dx;
            y += sy;
        }
    }
    surface.MarkChangedLogical(QRect(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                                     QPoint(std::max(from.x, to.x), std::max(from.y, to.y))));
}

// A small number for each text drawn, so that a text's shape has a key of
// whole numbers. A text drawn before is only looked up: every tick draws
// the same few again.
int NumberOf(std::string_view text)
{
    static std::map<std::string, int, std::less<>> numbers;
    if (auto found = numbers.find(text); found != numbers.end())
        return found->second;
    return numbers.emplace(text, static_cast<int>(numbers.size())).first->second;
}

// A toolkit font, made once for each font description, and the number that
// stands for the description in the keys of text shapes.
struct KeptFont {
    QFont font;
    int number;
};

// Orders font descriptions by every field the font depends on.
struct FontFieldsLess {
    bool operator()(const LOGFONT& a, const LOGFONT& b) const
    {
        const auto fields = [](const LOGFONT& f) {
            return std::tie(f.lfHeight, f.lfWidth, f.lfWeight, f.lfItalic, f.lfUnderline, f.lfCharSet);
        };
        if (fields(a) != fields(b))
            return fields(a) < fields(b);
        return std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) < 0;
    }
};

const KeptFont& Kept(const LOGFONT& logFont)
{
    static std::map<LOGFONT, KeptFont, FontFieldsLess> fonts;
    auto found = fonts.find(logFont);
    if (found == fonts.end())
        found = fonts.emplace(logFont, KeptFont { platform::ToQFont(logFont), static_cast<int>(fonts.size()) }).first;
    return found->second;
}

QString FamilyOf(const LOGFONT& logFont)
{
    const QString face = QString::fromUtf8(logFont.lfFaceName);
    if (face.isEmpty() || face == QLatin1String("System"))
        return QStringLiteral("Liberation Sans");
    return face;
}

// The em height that gives a cell (ascent + descent) of `cellHeight`.
int EmHeightForCell(QFont font, int cellHeight)
{
    font.setPixelSize(cellHeight);
    const int measured = QFontMetrics(font).height();
    if (measured <= 0)
        return cellHeight;
    return std::max(1, cellHeight * cellHeight / measured);
}

} // namespace

namespace platform::raster {

void Line(RasterSurface& surface, const CPen& pen, POINT from, POINT to)
{
    if (from.x == to.x && from.y == to.y)
        return;
    if (pen.m_nWidth <= 1) {
        ThinLine(surface, pen.m_crColour, from, to);
        return;
    }
    const QRect reach = Grown(QRect(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)),
                                    QPoint(std::max(from.x, to.x), std::max(from.y, to.y))),
                              pen.m_nWidth + 1);
    DrawShape(surface, KeyOf(surface, { kLineShape, pen.m_nWidth, from.x, from.y, to.x, to.y }), pen.m_crColour,
              pen.m_crColour, [&](QPainter& painter, QColor ink, QColor) {
                  painter.setPen(ToQPen(pen, ink));
                  painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
                  return reach;
              });
}

void RoundRect(RasterSurface& surface, const CPen& pen, const CBrush& brush, const RECT& box, int ellipseWidth,
               int ellipseHeight)
{
    // The outline runs through the outermost pixels left..right-1 and
    // top..bottom-1; the brush fills what lies inside it.
    const int width = box.right - box.left - 1;
    const int height = box.bottom - box.top - 1;
    if (width < 0 || height < 0)
        return;
    const QRect reach = Grown(QRect(box.left, box.top, width + 1, height + 1), pen.m_nWidth + 1);
    DrawShape(surface,
              KeyOf(surface, { kRoundRectShape, pen.m_nWidth, box.left, box.top, box.right, box.bottom, ellipseWidth,
                               ellipseHeight }),
              pen.m_crColour, brush.m_crColour, [&](QPainter& painter, QColor outline, QColor inside) {
                  painter.setPen(ToQPen(pen, outline));
                  painter.setBrush(QBrush(inside));
                  painter.drawRoundedRect(QRectF(box.left, box.top, width, height), ellipseWidth / 2.0,
                                          ellipseHeight / 2.0, Qt::AbsoluteSize);
                  return reach;
              });
}

void FillRect(RasterSurface& surface, const RECT& box, const CBrush& brush)
{
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    const int ratio = surface.Ratio();
    QImage& image = surface.Image();
    const QRect device = QRect(QPoint(box.left * ratio, box.top * ratio),
                               QPoint(box.right * ratio - 1, box.bottom * ratio - 1))
                             .intersected(image.rect());
    const QRgb rgb = ToRgb(brush.m_crColour);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + device.left(), row + device.right() + 1, rgb);
    }
    surface.MarkChanged(device);
}

void Text(RasterSurface& surface, const CFont& font, POINT topLeft, std::string_view text,
          COLORREF textColour, int bkMode, COLORREF bkColour)
{
    if (text.empty())
        return;
    const KeptFont& kept = Kept(font.m_logFont);
    // Paints the text with `ink` (its cell filled with `background` first,
    // unless transparent) and returns where it can have set pixels. Setting
    // the text out is the costly part: a kept text is drawn without it.
    const auto paint = [&](QPainter& painter, QColor ink, std::optional<QColor> background) {
        const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const QFontMetrics metrics(kept.font, &surface.Image());
        const QRect cell(topLeft.x, topLeft.y, metrics.horizontalAdvance(shown), metrics.height());
        if (background)
            painter.fillRect(cell, *background);
        painter.setFont(kept.font);
        painter.setPen(ink);
        painter.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), shown);
        return Grown(cell, metrics.height());
    };
    if (bkMode == OPAQUE) {
        SurfacePainter painter(surface.Image());
        surface.MarkChangedLogical(paint(painter, ToQColor(textColour), ToQColor(bkColour)));
        return;
    }
    DrawShape(surface, KeyOf(surface, { kTextShape, kept.number, NumberOf(text), topLeft.x, topLeft.y }), textColour,
              textColour, [&](QPainter& painter, QColor ink, QColor) { return paint(painter, ink, std::nullopt); });
}

bool Icon(RasterSurface& surface, int x, int y, HICON hIcon, int size)
{
    const QImage* image = IconImage(hIcon, size);
    if (!image)
        return false;
    {
        SurfacePainter painter(surface.Image());
        painter.drawImage(x, y, *image);
    }
    surface.MarkChangedLogical(QRect(QPoint(x, y), image->size()));
    return true;
}

int ScreenLogicalDpiY()
{
    QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDefaultDpi;
}

} // namespace platform::raster

QFont platform::ToQFont(const LOGFONT& logFont)
{
    QFont font(FamilyOf(logFont));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    const int weight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(logFont.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    if (logFont.lfHeight < 0)
        font.setPixelSize(-logFont.lfHeight);
    else
        font.setPixelSize(EmHeightForCell(font, logFont.lfHeight > 0 ? logFont.lfHeight : kDefaultCellHeight));
    return font;
}
QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

int ScreenSurfaceRatio()
{
    if (!QGuiApplication::instance())
        return 1;
    return std::max(1, static_cast<int>(std::ceil(qGuiApp->devicePixelRatio())));
}

RasterSurface::RasterSurface(int width, int height, COLORREF fill, int ratio)
    : m_width(width), m_height(height), m_ratio(std::max(ratio, 1)),
      m_image(width * m_ratio, height * m_ratio, QImage::Format_RGB32)
{
    m_image.setDevicePixelRatio(m_ratio);
    Fill(fill);
}

void RasterSurface::Fill(COLORREF colour)
{
    m_image.fill(ToQColor(colour));
    m_drawn = m_image.rect();
}

void RasterSurface::MarkChanged(const QRect& devicePixels)
{
    m_drawn |= devicePixels.intersected(m_image.rect());
}

void RasterSurface::MarkChangedLogical(const QRect& logicalPixels)
{
    MarkChanged(QRect(logicalPixels.topLeft() * m_ratio, logicalPixels.size() * m_ratio));
}

QRect RasterSurface::TakeChanged()
{
    const QRect drawn = std::exchange(m_drawn, QRect());
    QRect differing = m_shown.isNull() ? m_image.rect() : QRect();
    if (m_shown.isNull())
        m_shown = m_image.copy();
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        const QRgb* now = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        QRgb* shown = reinterpret_cast<QRgb*>(m_shown.scanLine(y));
        if (std::memcmp(now + drawn.left(), shown + drawn.left(), sizeof(QRgb) * drawn.width()) == 0)
            continue;
        int left = drawn.left();
        int right = drawn.right();
        while (left <= right && now[left] == shown[left])
            ++left;
        while (right >= left && now[right] == shown[right])
            --right;
        std::copy(now + left, now + right + 1, shown + left);
        if (left <= right)
            differing |= QRect(QPoint(left, y), QPoint(right, y));
    }
    if (differing.isEmpty())
        return QRect();
    return QRect(QPoint(differing.left() / m_ratio, differing.top() / m_ratio),
                 QPoint(differing.right() / m_ratio, differing.bottom() / m_ratio));
}

void RasterSurface::SetPresenter(std::function<void()> presenter)
{
    m_presenter = std::move(presenter);
}

void RasterSurface::TellPresenter()
{
    if (m_presenter)
        m_presenter();
}

HICON platform::IconFromFile(UINT id, const unsigned char* data, std::size_t size)
{
    static std::map<UINT, std::unique_ptr<IconRecord>> loaded;
    if (auto it = loaded.find(id); it != loaded.end())
        return it->second.get();

    const auto images = DecodeIconFile(data, size);
    if (images.empty())
        return nullptr;
    // The large size when the file has it, otherwise the largest image.
    auto chosen = images.find(kLargeIconSize);
    const QImage& image = chosen != images.end() ? chosen->second : images.rbegin()->second;
    auto record = std::make_unique<IconRecord>(IconRecord{image});
    HICON handle = record.get();
    loaded.emplace(id, std::move(record));
    return handle;
}

const QImage* platform::IconImage(HICON hIcon, int size)
{
    if (hIcon == nullptr)
        return nullptr;
    if (size != 0 && hIcon->image.width() != size)
        return nullptr;
    return &hIcon->image;
}
