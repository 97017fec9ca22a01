// SPDX-License-Identifier: GPL-3.0-or-later
// Draws what the tuner's status line must look like for a text, on the X
// display given by DISPLAY, so that the fonts are those the program gets
// there: status_text_tool OUTPUT.png TEXT
//
// The picture is the status band, 240 x 60 pixels from the client area's
// row 120: the background RGB(0, 0, 60), the text in white, its cell's
// top-left corner at (20, 0), in Arial at 22 points of the screen's logical
// resolution (-(dpi * 220 / 720) pixels), without antialiasing.

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kBandWidth = 240;
constexpr int kBandHeight = 60;
constexpr int kTextLeft = 20;
constexpr int kPointSizeTenths = 220;

QFont StatusFont(int dotsPerInch)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    font.setWeight(QFont::Normal);
    font.setPixelSize(dotsPerInch * kPointSizeTenths / 720);
    return font;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png TEXT\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 1;
    const int dotsPerInch = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));

    QImage band(kBandWidth, kBandHeight, QImage::Format_RGB32);
    band.fill(QColor(0, 0, 60));
    {
        QPainter painter(&band);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(StatusFont(dotsPerInch));
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(QPoint(kTextLeft, painter.fontMetrics().ascent()), QString::fromUtf8(argv[2]));
    }
    return band.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
