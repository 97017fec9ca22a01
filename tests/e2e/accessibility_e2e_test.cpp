// SPDX-License-Identifier: GPL-3.0-or-later
// The running program as a screen reader reads it over a real AT-SPI bus:
// the windows are dialogs, the display reads the tone, silence and the
// pause in words and as the needle's value, only changes are announced, and
// F10 and Esc work the menus from the keyboard.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <thread>

#include "tests/e2e/accessibility_session.h"

using namespace accessibility_session;
using namespace sound_session;

namespace {

constexpr const char* kMainWindow = "ZaWiRaK";
constexpr const char* kAboutBox = "Parę słów o programie...";

constexpr const char* kAutomaticE = "Auto struna E";
constexpr const char* kAutomaticA = "Auto struna A";
constexpr const char* kChosenA = "Struna A";
constexpr const char* kPaused = "Pauza";

constexpr const char* kStartReading = "Struna E, wybrana automatycznie: za nisko, za cicho, nie świeci żadna lampka.";
// The tone at its level lights three lamps (sound_session::kToneLevel).
constexpr const char* kToneReading = "Struna A, wybrana automatycznie: czysto, jest sygnał, świecą 3 lampki.";
constexpr const char* kChosenToneReading = "Struna A: czysto, jest sygnał, świecą 3 lampki.";
constexpr const char* kQuietTail = ", za cicho, nie świeci żadna lampka.";
constexpr const char* kPausedReading = "Pauza, ostatni odczyt: czysto, jest sygnał, świecą 3 lampki.";

// A steady tone this long is drawn in fifty display passes, ten a second:
// a reader told of every pass would hear fifty announcements.
constexpr auto kSteadyTone = 5s;
constexpr int kPassesOfSteadyTone = 50;
// What a steady tone may announce at most: a bin's flicker across the edge
// of the in-tune band once.
constexpr int kMostSteadyAnnouncements = 2;
// Time for announcements of a change to arrive after the change shows.
constexpr auto kSettle = 1s;

// One bin either side of the string's own reads deviation 1/14.
constexpr double kOneBin = 1.0 / kHalfWindowBins;

// What the needle's value says in words: in tune within a tenth of the half
// scale; a positive deviation (the needle leaning left) is a flat string.
std::string NeedleWords(double value)
{
    if (std::fabs(value) < 0.1)
        return "czysto";
    return value > 0 ? "za nisko" : "za wysoko";
}

// The automatic string when the input has gone quiet: the needle stays
// where the last frame with a signal put it. A tone that stops at once
// leaves frames that hold only its last moments, a burst that may read as
// another string; the string is whichever that last frame found.
bool ReadsQuietAutomatic(const DisplayView& view)
{
    const std::string prefix = "Auto struna ";
    if (!view.found || view.name.size() != prefix.size() + 1 || view.name.rfind(prefix, 0) != 0 ||
        std::string("EADGB").find(view.name.back()) == std::string::npos)
        return false;
    return view.description == std::string("Struna ") + view.name.back() + ", wybrana automatycznie: " +
                                   NeedleWords(view.value) + kQuietTail;
}

auto Reads(const std::string& name, const std::string& description)
{
    return [name, description](const DisplayView& view) {
        return view.found && view.name == name && view.description == description;
    };
}

} // namespace

class AccessibilityE2ETest : public AccessibilitySession {
protected:
    // Tunes in to the tone, on the screen and for the reader.
    DisplayView ReadTone(const std::string& label)
    {
        const QImage reading = TuneIn(label);
        EXPECT_TRUE(ReadsStringAInTune(reading)) << "the screen does not show the tone's reading";
        const DisplayView view = Reader().DisplayWhen(Reads(kAutomaticA, kToneReading), kReadingLimit);
        EXPECT_TRUE(Reads(kAutomaticA, kToneReading)(view)) << view.Describe();
        return view;
    }

    // The needle of `colour` on the screen ends where `value` puts it.
    void ExpectNeedleAt(double value, QRgb colour, const std::string& label)
    {
        const auto endsThere = [&](const QImage& client) {
            const NeedleTrace needle = TraceNeedle(client, colour);
            return needle.pixels >= kFewestNeedlePixels && Distance(needle.end, NeedleEnd(value)) <= kNeedleEndSlack;
        };
        const QImage client = ClientShotWhen(label, endsThere);
        EXPECT_TRUE(endsThere(client)) << "the needle shows " << Describe(TraceNeedle(client, colour))
                                       << ", the reader's value " << value << " puts its end at ("
                                       << NeedleEnd(value).x() << ", " << NeedleEnd(value).y() << ")";
    }

    void WaitUntilPopupsClosed()
    {
        const auto deadline = std::chrono::steady_clock::now() + e2e::kReactionLimit;
        while (Queries().VisibleWindows("--class", "^zawirak$").size() > 1 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
    }

    bool ReaderSeesPopup(size_t items, const std::string& first)
    {
        const auto deadline = std::chrono::steady_clock::now() + e2e::kReactionLimit;
        do {
            for (const std::vector<std::string>& popup : Reader().Popups())
                if (popup.size() == items && popup.front() == first)
                    return true;
            std::this_thread::sleep_for(100ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    bool ReaderSeesNoPopup()
    {
        const auto deadline = std::chrono::steady_clock::now() + e2e::kReactionLimit;
        while (!Reader().Popups().empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        return Reader().Popups().empty();
    }
};

TEST_F(AccessibilityE2ETest, WindowsAreDialogsAndTheAboutBoxGivesItsTexts)
{
    const DisplayView start = Reader().DisplayWhen([](const DisplayView& view) { return view.found; });
    ASSERT_TRUE(start.found) << "the reader finds no display in the main window";
    // Before tuning the grey needle lies on the left, where a flat string puts it.
    EXPECT_TRUE(Reads(kAutomaticE, kStartReading)(start)) << start.Describe();
    EXPECT_EQ(start.value, 1.0);
    const auto [role, name] = Reader().MainWindow();
    EXPECT_EQ(role, "dialog");
    EXPECT_EQ(name, kMainWindow);
    ShowTree("start");

    Input().Click(Menus().EntryPoint(BarEntry::About));
    ASSERT_EQ(Queries().WaitForWindows("^Parę słów o programie").size(), 1u) << "no About box opened";
    std::vector<DialogView> dialogs;
    const auto deadline = std::chrono::steady_clock::now() + e2e::kReactionLimit;
    while ((dialogs = Reader().Dialogs()).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    ASSERT_EQ(dialogs.size(), 1u) << "the reader finds no About dialog";
    EXPECT_EQ(dialogs.front().name, kAboutBox);
    const std::vector<std::string>& texts = dialogs.front().texts;
    for (const char* text : { "Zawirak ver. 1.0", "mniej dokładne.",
                              "Acha i jeszcze jedno, nie odpowiadam za pozrywane struny ;)" })
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << "the About box lacks \"" << text << "\"";
    ShowTree("about");
}

TEST_F(AccessibilityE2ETest, ToneReadsStringAInTuneAndOnlyChangesAreAnnounced)
{
    const DisplayView view = ReadTone("tone");
    EXPECT_EQ(view.role, "dial");
    EXPECT_TRUE(view.readOnly);
    ASSERT_TRUE(view.hasValue) << view.Describe();
    EXPECT_EQ(view.minimum, -1.0);
    EXPECT_EQ(view.maximum, 1.0);
    EXPECT_LE(std::fabs(view.value), kOneBin + 1e-6) << "the value lies off the tone's bin or a bin beside it";
    ExpectNeedleAt(view.value, kSignalNeedle, "needle-of-value");
    ShowTree("tuning");

    Reader().StartCounting();
    std::this_thread::sleep_for(kSteadyTone);
    const Announcements steady = Reader().StopCounting();
    std::cout << "[ measured ] announcements during " << kSteadyTone.count() << " s of a steady tone ("
              << kPassesOfSteadyTone << " display passes): " << steady.Describe() << "\n";
    EXPECT_LE(steady.Total(), kMostSteadyAnnouncements) << "a steady tone keeps the screen reader talking";
    EXPECT_TRUE(Reads(kAutomaticA, kToneReading)(Reader().Display())) << "the tone's reading did not last";

    // Choosing the string the tuner found changes the name and the head of
    // the description; the needle stays in tune.
    Reader().StartCounting();
    Menus().Choose(BarEntry::Strings, kStringItems, kStringA, "choose-a");
    const DisplayView chosen = Reader().DisplayWhen(Reads(kChosenA, kChosenToneReading));
    EXPECT_TRUE(Reads(kChosenA, kChosenToneReading)(chosen)) << chosen.Describe();
    std::this_thread::sleep_for(kSettle);
    const Announcements change = Reader().StopCounting();
    std::cout << "[ measured ] announcements of choosing string A: " << change.Describe() << "\n";
    EXPECT_GE(change.name, 1) << "the new name was not announced";
    EXPECT_GE(change.description, 1) << "the new description was not announced";
}

TEST_F(AccessibilityE2ETest, SilenceReadsQuietWithTheNeedleWhereItStood)
{
    ReadTone("tone");

    Reader().StartCounting();
    Daemon().Silence();
    const DisplayView quiet = Reader().DisplayWhen(ReadsQuietAutomatic, kReadingLimit);
    EXPECT_TRUE(ReadsQuietAutomatic(quiet)) << quiet.Describe();
    std::this_thread::sleep_for(kSettle);
    const Announcements change = Reader().StopCounting();
    std::cout << "[ measured ] announcements of the tone stopping: " << change.Describe() << "\n";
    EXPECT_GE(change.description, 1) << "the quiet input was not announced";

    // The grey needle stands where the value says, the lamps are dark.
    ExpectNeedleAt(quiet.value, kIdleNeedle, "silent");
    EXPECT_EQ(Lamps(ClientShot("silent-lamps")), LampsAt(0));
    ShowTree("quiet");
}

TEST_F(AccessibilityE2ETest, StoppedTuningReadsPauzaAfterTheNextRedraw)
{
    ReadTone("tone");

    // Stopping draws nothing: the reading stays what the display shows.
    Tuning(kStop, "stop");
    std::this_thread::sleep_for(kRingTime);
    const DisplayView stopped = Reader().Display();
    EXPECT_TRUE(Reads(kAutomaticA, kToneReading)(stopped)) << stopped.Describe();

    // The right button redraws: the status line and the reading say Pauza.
    Input().Click(ScreenPoint(kQuietPoint), XInput::kRightButton);
    const QImage paused = ClientShotWhen("paused", [this](const QImage& c) { return StatusShows(c, " Pauza"); });
    EXPECT_TRUE(StatusShows(paused, " Pauza"));
    const DisplayView view = Reader().DisplayWhen(Reads(kPaused, kPausedReading));
    EXPECT_TRUE(Reads(kPaused, kPausedReading)(view)) << view.Describe();
    EXPECT_NEAR(view.value, stopped.value, 1e-6) << "the pause moved the needle";
    ShowTree("paused");
}

TEST_F(AccessibilityE2ETest, KeyboardOpensTheMenusAndEscClosesThemWhileTuningGoesOn)
{
    ReadTone("tone");

    // F10 opens the first popup, on the screen and for the reader.
    Menus().OpenBy([&] { Input().Key(Program().Window(), "F10"); }, kTuningItems, "f10", "F10");
    EXPECT_TRUE(ReaderSeesPopup(kTuningItems, "Rozpocznij strojenie")) << "the reader sees no open Strojenie popup";
    ShowTree("menu-by-f10");

    // Esc closes the popup, not the tuner.
    Input().Press("Escape");
    WaitUntilPopupsClosed();
    EXPECT_EQ(Queries().VisibleWindows("--class", "^zawirak$").size(), 1u) << "Esc left a popup open";
    EXPECT_TRUE(ReaderSeesNoPopup()) << "the reader still sees a popup";
    ASSERT_FALSE(Program().WaitForExit(kSettle).has_value()) << "Esc in the popup ended the program";
    // Leaves the bar's keyboard mode, which the closed popup handed to the bar.
    Input().Press("Escape");
    ASSERT_FALSE(Program().WaitForExit(kSettle).has_value()) << "Esc on the menu bar ended the program";

    // Alt and the arrows still work the bar: Down opens the first popup,
    // Right moves to the next one.
    Input().Key(Program().Window(), "alt");
    Input().Press("Down");
    EXPECT_TRUE(ReaderSeesPopup(kTuningItems, "Rozpocznij strojenie")) << "Alt, then Down opened no Strojenie popup";
    Shots().Take("alt-down");
    Input().Press("Right");
    EXPECT_TRUE(ReaderSeesPopup(kStringItems, "Automatyczny")) << "Right did not move to the Wybór struny popup";
    Shots().Take("alt-down-right");
    Input().Press("Escape");
    WaitUntilPopupsClosed();
    Input().Press("Escape");
    ASSERT_FALSE(Program().WaitForExit(kSettle).has_value()) << "Esc after Alt ended the program";

    // Tuning went on meanwhile: the silence that follows reaches the reader.
    Daemon().Silence();
    const DisplayView quiet = Reader().DisplayWhen(ReadsQuietAutomatic, kReadingLimit);
    EXPECT_TRUE(ReadsQuietAutomatic(quiet)) << quiet.Describe();
}
