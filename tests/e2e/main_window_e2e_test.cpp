// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window under a private X server without a window manager:
// caption, fixed size, place, menu bar, background and the display's first
// picture.

#include "tests/e2e/display_pixels.h"
#include "tests/e2e/tuner_session.h"

namespace {

using namespace display_pixels;

constexpr const char* kCaption = "ZaWiRaK";
// A menu bar of one row of text is at least this high, and at most this.
constexpr int kLowestBar = 15;
constexpr int kHighestBar = 40;
// How far from the exact centre the window may open (rounding).
constexpr int kCentreSlack = 2;

struct BlankArea {
    const char* name;
    QRect area;
};

// Parts of the client area that nothing draws on.
const BlankArea kBlankAreas[] = {
    { "above the lamps and the scale", QRect(0, 0, 240, 16) },
    { "right of the scale", QRect(215, 10, 25, 101) },
    { "below the status text", QRect(0, 160, 240, 20) },
};

double Distance(QPoint a, QPoint b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

std::string Describe(const QImage& image, const std::vector<QPoint>& pixels)
{
    if (pixels.empty())
        return "none";
    const QPoint p = pixels.front();
    const QRgb colour = image.pixel(p);
    return std::to_string(pixels.size()) + " pixels, the first at (" + std::to_string(p.x()) + ", " +
           std::to_string(p.y()) + ") of RGB(" + std::to_string(qRed(colour)) + ", " + std::to_string(qGreen(colour)) +
           ", " + std::to_string(qBlue(colour)) + ")";
}

} // namespace

class MainWindowE2ETest : public TunerSession {};

TEST_F(MainWindowE2ETest, HasItsCaptionAFixedSizeNoMinimiseOrMaximiseAndOpensCentred)
{
    const XWindowId window = Program().Window();
    EXPECT_EQ(Queries().Name(window), kCaption);
    EXPECT_NE(Queries().Properties(window, { "WM_NAME" }).find(std::string("\"") + kCaption + "\""),
              std::string::npos);

    const QRect frame = Program().Frame();
    EXPECT_EQ(frame.width(), TunerProgram::kClientWidth);
    const int bar = frame.height() - TunerProgram::kClientHeight;
    EXPECT_GE(bar, kLowestBar);
    EXPECT_LE(bar, kHighestBar);

    // Fixed size: the window asks for no other size than its own.
    const SizeHints hints = Queries().NormalHints(window);
    ASSERT_TRUE(hints.minimum.has_value());
    ASSERT_TRUE(hints.maximum.has_value());
    EXPECT_EQ(*hints.minimum, frame.size());
    EXPECT_EQ(*hints.maximum, frame.size());

    // No minimise or maximise box and no sizing border: neither offered as a
    // function nor as a decoration (bit 0 of the flags: functions given;
    // bit 1: decorations).
    const std::optional<MotifHints> motif = Queries().Motif(window);
    ASSERT_TRUE(motif.has_value());
    ASSERT_EQ(motif->flags & 0x3, 0x3u);
    EXPECT_EQ(motif->functions & (MotifHints::kFunctionAllBut | MotifHints::kFunctionMinimize |
                                  MotifHints::kFunctionMaximize | MotifHints::kFunctionResize),
              0u);
    EXPECT_EQ(motif->decorations & (MotifHints::kDecorationMinimize | MotifHints::kDecorationMaximize |
                                    MotifHints::kDecorationResizeHandles),
              0u);

    const QSize screen = Queries().ScreenSize();
    EXPECT_EQ(screen, QSize(XServer::kScreenWidth, XServer::kScreenHeight));
    EXPECT_NEAR(frame.left(), (screen.width() - frame.width()) / 2.0, kCentreSlack);
    EXPECT_NEAR(frame.top(), (screen.height() - frame.height()) / 2.0, kCentreSlack);
}

TEST_F(MainWindowE2ETest, ShowsItsMenuBarAboveTheClientArea)
{
    const QImage screen = Shots().Take("menu-bar");
    const QImage bar = screen.copy(Menus().BarRect());
    const std::vector<QPoint> notBackground = PixelsOtherThan(bar, bar.rect(), kBackground);
    EXPECT_GT(notBackground.size(), static_cast<size_t>(bar.width() * bar.height() * 9 / 10))
        << "the strip above the client area is mostly the client area's colour";

    // "Strojenie", "Wybór struny" and "?", left to right.
    const std::vector<menu_pixels::Span> entries = menu_pixels::TextRuns(bar, 8);
    ASSERT_GE(entries.size(), 3u);
    const auto width = [](const menu_pixels::Span& s) { return s.right - s.left + 1; };
    const menu_pixels::Span tuning = entries[entries.size() - 3];
    const menu_pixels::Span strings = entries[entries.size() - 2];
    const menu_pixels::Span about = entries[entries.size() - 1];
    EXPECT_GT(width(strings), width(tuning));
    EXPECT_GT(width(tuning), 3 * width(about));
    EXPECT_LT(tuning.right, strings.left);
    EXPECT_LT(strings.right, about.left);

    // The bar ends where the client area begins.
    const QImage client = Program().ClientArea(screen);
    const QImage lastBarRow = bar.copy(0, bar.height() - 1, bar.width(), 1);
    EXPECT_FALSE(PixelsOtherThan(lastBarRow, lastBarRow.rect(), kBackground).empty());
    EXPECT_TRUE(PixelsOtherThan(client, QRect(0, 0, client.width(), 1), kBackground).empty());
}

TEST_F(MainWindowE2ETest, PaintsTheBackgroundWhereNothingIsDrawn)
{
    const QImage client = ClientShot("background");
    for (const BlankArea& blank : kBlankAreas) {
        const std::vector<QPoint> others = PixelsOtherThan(client, blank.area, kBackground);
        EXPECT_TRUE(others.empty()) << blank.name << ": " << Describe(client, others);
    }
}

TEST_F(MainWindowE2ETest, StartsWithTheGreyNeedleLyingLeftDarkLampsAndAutomaticLowE)
{
    const QImage client = ClientShot("start");

    // Deviation 1.0 of every string at the start: the needle points left.
    const NeedleTrace needle = TraceNeedle(client, kIdleNeedle);
    EXPECT_GE(needle.pixels, kFewestNeedlePixels);
    const QPoint end = NeedleEnd(1.0);
    EXPECT_EQ(end, QPoint(66, 100));
    EXPECT_LE(Distance(needle.end, end), kNeedleEndSlack)
        << "the needle ends at (" << needle.end.x() << ", " << needle.end.y() << ")";
    EXPECT_LE(needle.widest, kNeedleHalfWidth);
    EXPECT_EQ(TraceNeedle(client, kSignalNeedle).pixels, 0) << "a white needle before any signal";

    for (int lamp = 0; lamp < kLampCount; ++lamp) {
        EXPECT_EQ(LookOfLamp(client, lamp), LampLook::Dark) << "lamp " << lamp;
        EXPECT_EQ(client.pixel(LampBodyCentre(lamp)), kDarkLamp) << "lamp " << lamp;
    }

    // White text in the band's upper part, rows 120 to 159 of the client area.
    const QImage band = client.copy(kStatusBand);
    EXPECT_GT(CountOf(band, QRect(0, 0, band.width(), 40), qRgb(255, 255, 255)), 0);
    EXPECT_TRUE(StatusShows(client, " Auto struna E"))
        << DifferingPixels(band, ExpectedStatus(" Auto struna E")) << " pixels differ from the expected text";
}
