// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/menu_pixels.h"

#include <algorithm>
#include <map>

namespace menu_pixels {

namespace {

// Rows closer than this belong to one item (the dots of i and j).
constexpr int kRowGap = 3;
// How far the mark area reaches above and below an item's text rows (a
// check box is a little taller than the text), and how far it stays from
// the texts.
constexpr int kMarkReach = 3;
constexpr int kMarkMargin = 4;
// A separator's line covers most of the popup's width in one colour.
constexpr int kSeparatorPercent = 60;

bool IsText(QRgb pixel)
{
    const int high = std::max({ qRed(pixel), qGreen(pixel), qBlue(pixel) });
    const int low = std::min({ qRed(pixel), qGreen(pixel), qBlue(pixel) });
    return high < 110 && high - low < 30;
}

bool RowHasText(const QImage& image, int y, int left, int right)
{
    for (int x = left; x <= right; ++x)
        if (IsText(image.pixel(x, y)))
            return true;
    return false;
}

QRgb MostCommonColour(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

bool IsSeparatorRow(const QImage& image, int y, QRgb background)
{
    std::map<QRgb, int> counts;
    for (int x = 1; x < image.width() - 1; ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != background)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    for (const auto& [colour, count] : counts)
        if (count * 100 >= (image.width() - 2) * kSeparatorPercent)
            return true;
    return false;
}

int FirstDark(const QImage& image, const PopupItem& item)
{
    int first = image.width();
    for (int y = item.top; y <= item.bottom; ++y)
        for (int x = 1; x < first; ++x)
            if (IsText(image.pixel(x, y)))
                first = x;
    return first;
}

} // namespace

std::vector<Span> TextRuns(const QImage& strip, int gap)
{
    std::vector<Span> runs;
    int lastText = -gap - 2;
    for (int x = 0; x < strip.width(); ++x) {
        bool text = false;
        for (int y = 0; y < strip.height() && !text; ++y)
            text = IsText(strip.pixel(x, y));
        if (!text)
            continue;
        if (x - lastText - 1 > gap || runs.empty())
            runs.push_back(Span { x, x });
        runs.back().right = x;
        lastText = x;
    }
    return runs;
}

PopupReading ReadPopup(const QImage& popup)
{
    PopupReading reading;
    const int right = popup.width() - 2;
    int lastText = -kRowGap - 2;
    for (int y = 1; y < popup.height() - 1; ++y) {
        if (!RowHasText(popup, y, 1, right))
            continue;
        if (y - lastText - 1 > kRowGap || reading.items.empty())
            reading.items.push_back(PopupItem { y, y });
        reading.items.back().bottom = y;
        lastText = y;
    }
    if (reading.items.empty())
        return reading;

    std::vector<int> firsts;
    for (PopupItem& item : reading.items) {
        item.firstDark = FirstDark(popup, item);
        firsts.push_back(item.firstDark);
    }
    // The texts are aligned and at most one item of a popup is marked here,
    // so the median first dark pixel is where the texts begin.
    std::nth_element(firsts.begin(), firsts.begin() + firsts.size() / 2, firsts.end());
    reading.textLeft = firsts[firsts.size() / 2];

    const QRgb background = MostCommonColour(popup);
    for (size_t i = 0; i < reading.items.size(); ++i) {
        PopupItem& item = reading.items[i];
        const int above = i == 0 ? 1 : (reading.items[i - 1].bottom + item.top) / 2 + 1;
        const int below = i + 1 == reading.items.size() ? popup.height() - 2 : (item.bottom + reading.items[i + 1].top) / 2;
        const int top = std::max(above, item.top - kMarkReach);
        const int bottom = std::min(below, item.bottom + kMarkReach);
        item.blank = true;
        for (int y = top; y <= bottom; ++y) {
            if (IsSeparatorRow(popup, y, background))
                continue;
            for (int x = 1; x <= reading.textLeft - kMarkMargin; ++x) {
                const QRgb pixel = popup.pixel(x, y);
                item.marked = item.marked || IsText(pixel);
                item.blank = item.blank && (pixel & 0xFFFFFF) == background;
            }
        }
    }
    return reading;
}

} // namespace menu_pixels
