// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "platform/window/resources.h"
#include "platform/qt/qt_window_host.h"

namespace {

// MulDiv: a × b / c rounded to the nearest integer.
int ScaleRounded(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

} // namespace

QFont platform::DialogFont(const DialogTemplate& dialog)
{
    // The classic dialog face is a bitmap font this system does not have;
    // Liberation Sans, metric-compatible with Arial, stands in for it.
    static const bool substituted = [] {
        QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
        QFont::insertSubstitution("MS Shell Dlg", "Liberation Sans");
        return true;
    }();
    (void)substituted;
    QFont font(QString::fromUtf8(dialog.faceName != nullptr ? dialog.faceName : "MS Sans Serif"));
    font.setPointSize(dialog.pointSize > 0 ? dialog.pointSize : 8);
    return font;
}

QSize platform::DialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize((alphabet / 26 + 1) / 2, metrics.height());
}

QRect platform::MapDialogRect(const QSize& baseUnits, int x, int y, int cx, int cy)
{
    return QRect(ScaleRounded(x, baseUnits.width(), 4), ScaleRounded(y, baseUnits.height(), 8),
                 ScaleRounded(cx, baseUnits.width(), 4), ScaleRounded(cy, baseUnits.height(), 8));
}

int platform::StaticTextWidth(const QFont& font, const char* text, int templateWidth)
{
    const QString line = QString::fromUtf8(text != nullptr ? text : "");
    return std::max(templateWidth, QFontMetrics(font).horizontalAdvance(line) + 1);
}

void platform::DialogClientSize(const DialogTemplate& dialog, int& width, int& height)
{
    const QFont font = DialogFont(dialog);
    const QSize units = DialogBaseUnits(font);
    const QRect r = MapDialogRect(units, 0, 0, dialog.cx, dialog.cy);
    width = std::max<int>(r.width(), dialog.minClientWidth);
    height = std::max<int>(r.height(), dialog.minClientHeight);

    // A line of text may come out wider in the stand-in font than the
    // template allows for; the box then grows so that the whole line shows,
    // keeping the template's left margin on the right as well.
    int margin = width;
    int textRight = 0;
    for (const auto& control : dialog.controls) {
        const QRect place = MapDialogRect(units, control.x, control.y, control.cx, control.cy);
        margin = std::min(margin, place.left());
        if (control.kind == DialogControlTemplate::Kind::StaticText)
            textRight = std::max(textRight, place.left() + StaticTextWidth(font, control.text, place.width()));
    }
    if (textRight > 0)
        width = std::max(width, textRight + std::max(margin, 0));
}
