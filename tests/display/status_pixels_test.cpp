// SPDX-License-Identifier: GPL-3.0-or-later
// The status line as the paint pass draws it into the window.

#include "tests/display/display_window_fixture.h"

#include <QRect>

#include "tests/display/display_reference.h"

namespace {

// The rectangle the status line clears before its text.
const QRect kStatusArea(0, 120, 240, 60);

// One state of the status line: the pause flag, the chosen string and the auto-detected string the
// window holds, with the exact text, leading spaces included, that the line should show for them;
// name is used both as the test name and in failure messages.
struct StatusCase {
    const char* name;
    BOOL paused;
    int string;
    std::uint8_t autoString;
    const char* text;
};

// When paused, the same text shows whether the string is -1 or 2. With string -1, autoString picks
// the name: 0 gives low E and 3 gives G. A chosen string ignores autoString, so ManualA shows A
// although its autoString is 4.
const StatusCase kStatusCases[] = {
    { "Paused", TRUE, -1, 0, " Pauza" },
    { "PausedManual", TRUE, 2, 0, " Pauza" },
    { "AutoLowE", FALSE, -1, 0, " Auto struna E" },
    { "AutoG", FALSE, -1, 3, " Auto struna G" },
    { "ManualA", FALSE, 1, 4, "     Struna A" },
    { "ManualHighE", FALSE, 5, 1, "     Struna E" },
};

} // namespace

class StatusPixelsTest : public DisplayWindowTest {
protected:
    // Only the three status fields differ between cases, because SetState fixes the rest first.
    // There is no StartFromScratch here, so the previous picture stays in the surface and the
    // ReplacesWhateverTextWasThere test relies on that.
    void Show(const StatusCase& c)
    {
        SetState(0.0f, TRUE, 0);
        dlg.m_bPaused = c.paused;
        dlg.m_nString = c.string;
        dlg.m_nAutoString = c.autoString;
        dlg.OnPaint();
    }

    // Only the cleared status rectangle is compared, so the lamps and gauge drawn in the same pass
    // cannot affect the result.
    QImage StatusLine() { return Image().copy(kStatusArea); }

    // Draws the text alone on a background-filled picture the size of the window surface and cuts
    // the same rectangle. Passing statusFont false draws it in the default font instead, which the
    // font-failure test needs.
    QImage Expected(const char* text, bool statusFont = true)
    {
        ReferencePicture reference(Surface().Width(), Surface().Height(), kBackground);
        reference.StatusText(text, statusFont);
        return reference.Image().copy(kStatusArea);
    }
};

class StatusTextPixelsTest : public StatusPixelsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTextPixelsTest, ShowsTheTextWhiteInArialAtItsPlace)
{
    StartFromScratch();
    Show(GetParam());
    // QImage equality is pixel for pixel, so any shift of the text or any change of font or colour
    // fails.
    EXPECT_TRUE(StatusLine() == Expected(GetParam().text));
}

// After each of the others: nothing of an earlier text shows through.
TEST_P(StatusTextPixelsTest, ReplacesWhateverTextWasThere)
{
    StartFromScratch();
    // Every case, including the one under test, is drawn just before it. A longer earlier text
    // would show through unless the pass clears kStatusArea first.
    for (const StatusCase& before : kStatusCases) {
        Show(before);
        Show(GetParam());
        EXPECT_TRUE(StatusLine() == Expected(GetParam().text)) << "after " << before.name;
    }
}

// The name field becomes the test name, so each name in kStatusCases must be distinct and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(States, StatusTextPixelsTest, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusPixelsTest, EachTextHasPixelsOfItsOwn)
{
    StartFromScratch();
    Show(kStatusCases[0]);
    const QImage paused = StatusLine();
    Show(kStatusCases[2]);
    const QImage automatic = StatusLine();
    Show(kStatusCases[4]);
    const QImage manual = StatusLine();
    EXPECT_FALSE(paused == automatic);
    EXPECT_FALSE(paused == manual);
    EXPECT_FALSE(automatic == manual);
    // Finding white pixels shows that text was drawn at all, so the three inequalities are not met
    // by chance.
    EXPECT_FALSE(test_support::PixelsWhere(paused, RGB(255, 255, 255)).empty());
}

TEST_F(StatusPixelsTest, StringsZeroAndFiveLookTheSame)
{
    StartFromScratch();
    // The text field is unused here; the two pictures are only compared with each other. Like the
    // ManualHighE case, string 0 must show the same E.
    Show({ "LowE", FALSE, 0, 3, "" });
    const QImage low = StatusLine();
    Show({ "HighE", FALSE, 5, 3, "" });
    EXPECT_TRUE(StatusLine() == low);
}

TEST_F(StatusPixelsTest, WithoutItsFontTheTextIsInTheContextsDefaultFont)
{
    StartFromScratch();
    const int objects = platform::testing::LiveGdiObjectCount();
    // The first font creation fails. The pass must neither throw nor keep a GDI object, and it
    // draws the text in the context's default font.
    platform::testing::FailFontCreation(1);
    EXPECT_NO_THROW(Show(kStatusCases[2]));
    EXPECT_EQ(platform::testing::LiveGdiObjectCount(), objects);
    EXPECT_TRUE(StatusLine() == Expected(" Auto struna E", false));
    // The two fonts draw different pixels, so the match above is not met trivially.
    EXPECT_FALSE(StatusLine() == Expected(" Auto struna E", true));

    // The next pass has its font again.
    Show(kStatusCases[2]);
    // The failure only hits one creation, so the next pass creates the font again.
    EXPECT_TRUE(StatusLine() == Expected(" Auto struna E", true));
}
