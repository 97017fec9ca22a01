// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/gdi_font.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// Cell height used when lfHeight is 0; it goes through EmHeightForCell just as a positive height
// does.
constexpr int kDefaultCellHeight = 16;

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
    // Measure at an em of `cellHeight`, then scale down by how much the cell came out taller than
    // asked.
    font.setPixelSize(cellHeight);
    const int measured = QFontMetrics(font).height();
    // A zero or negative height would divide by zero, so the requested height serves as the em
    // height unchanged.
    if (measured <= 0)
        return cellHeight;
    // Example: an em of 16 that measures 19 tall gives 16 × 16 / 19 = 13 (truncated), which yields
    // a cell close to 16; never less than 1.
    return std::max(1, cellHeight * cellHeight / measured);
}

} // namespace

namespace platform {

QFont ToQFont(const LOGFONT& logFont)
{
    QFont font(FamilyOf(logFont));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    // Weight 0 (FW_DONTCARE) becomes FW_NORMAL; any other value is clamped to 1..1000, the range
    // of Qt 6's weight scale, on which 400 is normal.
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

std::string FontDescription(const LOGFONT& logFont)
{
    // The fields are joined with spaces. The face name is bounded by LF_FACESIZE, so a name with
    // no terminator is not read past its array.
    return std::to_string(logFont.lfHeight) + ' ' + std::to_string(logFont.lfWidth) + ' ' +
           std::to_string(logFont.lfWeight) + ' ' + std::to_string(logFont.lfItalic) + ' ' +
           std::to_string(logFont.lfUnderline) + ' ' + std::to_string(logFont.lfCharSet) + ' ' +
           std::string(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
}

const QFont& CachedQFont(const LOGFONT& logFont)
{
    // Entries are never removed, and map nodes do not move, so each returned reference stays valid
    // for the rest of the program.
    static std::map<std::string, QFont> fonts;
    const std::string description = FontDescription(logFont);
    auto found = fonts.find(description);
    if (found == fonts.end())
        found = fonts.emplace(description, ToQFont(logFont)).first;
    return found->second;
}

} // namespace platform
