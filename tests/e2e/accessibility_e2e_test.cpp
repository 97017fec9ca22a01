// SPDX-License-Identifier: GPL-3.0-or-later
// The running program as a screen reader reads it over a real AT-SPI bus:
// the windows are dialogs, the display reads the tone, silence and the
// pause in words and as the needle's value, only changes are announced and
// each announcement carries its new text, and the keys work the menus
// without ever ending the tuner by surprise.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <thread>

#include "tests/e2e/accessibility_session.h"

using namespace accessibility_session;
using namespace sound_session;

namespace {

constexpr const char* kMainWindow = "ZaWiRaK";
constexpr const char* kAboutBox = "Parę słów o programie...";

constexpr const char* kDisplayName = "Wskaźnik stroju";

constexpr const char* kStartReading =
    "Struna E 82 Hz, wybrana automatycznie: jeszcze bez odczytu, za cicho, nie świeci żadna lampka.";
// The tone at its level lights three lamps (sound_session::kToneLevel).
constexpr const char* kToneReading = "Struna A 110 Hz, wybrana automatycznie: czysto, jest sygnał, świecą 3 lampki.";
constexpr const char* kChosenToneReading = "Struna A 110 Hz: czysto, jest sygnał, świecą 3 lampki.";
constexpr const char* kQuietTail = ", za cicho, nie świeci żadna lampka.";
constexpr const char* kPausedReading =
    "Pauza, struna A 110 Hz, ostatni odczyt: czysto, jest sygnał, świecą 3 lampki.";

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

// Whether the needle's words fit its value: in tune within a tenth of the
// half scale, and also up to 0.15 when the words said in tune before; a
// positive deviation (the needle leaning left) is a flat string.
bool NeedleWordsFit(const std::string& words, double value)
{
    if (std::fabs(value) < 0.1)
        return words == "czysto";
    const std::string side = value > 0 ? "za nisko" : "za wysoko";
    return words == side || (std::fabs(value) < 0.15 && words == "czysto");
}

// The automatic string when the input has gone quiet: the needle stays
// where the last frame with a signal put it. A tone that stops at once
// leaves frames that hold only its last moments, a burst that may read as
// another string; the string is whichever that last frame found.
bool ReadsQuietAutomatic(const DisplayView& view)
{
    static const std::map<char, std::string> kStrings { { 'E', "E 82" }, { 'A', "A 110" }, { 'D', "D 147" },
                                                        { 'G', "G 196" }, { 'B', "B 247" } };
    if (!view.found || view.name != kDisplayName)
        return false;
    for (const auto& [letter, string] : kStrings) {
        const std::string head = "Struna " + string + " Hz, wybrana automatycznie: ";
        const std::string& text = view.description;
        if (text.rfind(head, 0) != 0 || text.size() < head.size() + std::strlen(kQuietTail) ||
            text.compare(text.size() - std::strlen(kQuietTail), std::string::npos, kQuietTail) != 0)
            continue;
        return NeedleWordsFit(text.substr(head.size(), text.size() - head.size() - std::strlen(kQuietTail)),
                              view.value);
    }
    return false;
}

// Every name or description event carried a text, as a screen reader needs
// it to speak, and the last one carried what the display says now.
void ExpectEventsCarryTheirText(const Announcements& heard, const std::string& now)
{
    ASSERT_FALSE(heard.carried.empty()) << "no name or description event";
    for (const std::string& text : heard.carried)
        EXPECT_TRUE(text.rfind("<not a text", 0) != 0 && !text.empty()) << "an event carried " << text;
    EXPECT_EQ(heard.carried.back(), now);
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
        const DisplayView view = Reader().DisplayWhen(Reads(kDisplayName, kToneReading), kReadingLimit);
        EXPECT_TRUE(Reads(kDisplayName, kToneReading)(view)) << view.Describe();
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
    // Before tuning the grey needle lies on the left where it starts, which
    // the words do not call flat: nothing has been measured.
    EXPECT_TRUE(Reads(kDisplayName, kStartReading)(start)) << start.Describe();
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
    // The advice is read a paragraph at a time, its short last line too.
    const std::vector<std::string>& texts = dialogs.front().texts;
    for (const char* text : { "Zawirak ver. 1.0", "Acha i jeszcze jedno, nie odpowiadam za pozrywane struny ;)" })
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << "the About box lacks \"" << text << "\"";
    const auto paragraph = std::find_if(texts.begin(), texts.end(), [](const std::string& text) {
        return text.rfind("Tunerek umożliwia", 0) == 0;
    });
    ASSERT_NE(paragraph, texts.end()) << "the About box lacks its advice";
    EXPECT_NE(paragraph->find("jest to jednak mniej dokładne."), std::string::npos) << *paragraph;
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
    EXPECT_TRUE(Reads(kDisplayName, kToneReading)(Reader().Display())) << "the tone's reading did not last";

    // Choosing the string the tuner found changes the head of the
    // description, in one event that carries the new words; the needle
    // stays in tune and the display keeps its name.
    Reader().StartCounting();
    Menus().Choose(BarEntry::Strings, kStringItems, kStringA, "choose-a");
    const DisplayView chosen = Reader().DisplayWhen(Reads(kDisplayName, kChosenToneReading));
    EXPECT_TRUE(Reads(kDisplayName, kChosenToneReading)(chosen)) << chosen.Describe();
    std::this_thread::sleep_for(kSettle);
    const Announcements change = Reader().StopCounting();
    std::cout << "[ measured ] announcements of choosing string A: " << change.Describe() << "\n";
    EXPECT_EQ(change.name, 0) << "the display's name changed";
    EXPECT_EQ(change.description, 1) << "the new description was not announced once";
    ExpectEventsCarryTheirText(change, kChosenToneReading);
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
    ExpectEventsCarryTheirText(change, Reader().Display().description);

    // The grey needle stands where the value says, the lamps are dark.
    ExpectNeedleAt(quiet.value, kIdleNeedle, "silent");
    EXPECT_EQ(Lamps(ClientShot("silent-lamps")), LampsAt(0));
    ShowTree("quiet");
}

TEST_F(AccessibilityE2ETest, StoppedTuningReadsPauzaAtOnceThoughNothingIsRedrawn)
{
    ReadTone("tone");

    // Stopping draws nothing: the status line still names the string. The
    // words say the pause at once, with the string of the last reading.
    Reader().StartCounting();
    Tuning(kStop, "stop");
    const DisplayView stopped = Reader().DisplayWhen(Reads(kDisplayName, kPausedReading));
    EXPECT_TRUE(Reads(kDisplayName, kPausedReading)(stopped)) << stopped.Describe();
    std::this_thread::sleep_for(kSettle);
    ExpectEventsCarryTheirText(Reader().StopCounting(), kPausedReading);
    EXPECT_TRUE(StatusShows(ClientShot("stopped"), " Auto struna A")) << "stopping redrew the display";

    // The right button redraws: the status line says Pauza, the words stay.
    Input().Click(ScreenPoint(kQuietPoint), XInput::kRightButton);
    const QImage paused = ClientShotWhen("paused", [this](const QImage& c) { return StatusShows(c, " Pauza"); });
    EXPECT_TRUE(StatusShows(paused, " Pauza"));
    const DisplayView view = Reader().Display();
    EXPECT_TRUE(Reads(kDisplayName, kPausedReading)(view)) << view.Describe();
    EXPECT_NEAR(view.value, stopped.value, 1e-6) << "the pause moved the needle";
    ShowTree("paused");
}

TEST_F(AccessibilityE2ETest, KeyboardOpensTheMenusAndEscClosesThemWhileTuningGoesOn)
{
    ReadTone("tone");

    // F10 gives the keyboard to the menu bar, Down opens the first popup,
    // on the screen and for the reader.
    Input().Key(Program().Window(), "F10");
    Input().Press("Down");
    EXPECT_TRUE(ReaderSeesPopup(kTuningItems, "Rozpocznij strojenie")) << "the reader sees no open Strojenie popup";
    Shots().Take("f10-down");
    ShowTree("menu-by-f10");

    // Esc closes the popup, not the tuner.
    Input().Press("Escape");
    WaitUntilPopupsClosed();
    EXPECT_EQ(Queries().VisibleWindows("--class", "^zawirak$").size(), 1u) << "Esc left a popup open";
    EXPECT_TRUE(ReaderSeesNoPopup()) << "the reader still sees a popup";
    ASSERT_FALSE(Program().WaitForExit(kSettle).has_value()) << "Esc in the popup ended the program";
    // Leaves the bar's keyboard mode, which the closed popup handed back to the bar.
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

// The keys of the menus on the real window, each sequence from a fresh start
// while the tone plays: what has the keyboard afterwards, as the reader
// finds it, whether the About box shows, and whether the tuner still runs.
struct KeySequence {
    const char* label;
    std::vector<const char*> keys;
    // The role and name of what has the keyboard ("" when not looked at).
    const char* focusRole;
    const char* focusName;
    bool aboutBox;
    bool running;
    // Whether tuning started: the reader hears the tone's reading.
    bool tunes;
};

class KeyTableTest : public AccessibilityE2ETest, public ::testing::WithParamInterface<KeySequence> {};

TEST_P(KeyTableTest, KeysWorkTheMenusAndEndTheTunerOnlyOutsideThem)
{
    const KeySequence& sequence = GetParam();
    ASSERT_TRUE(Reads(kDisplayName, kStartReading)(Reader().DisplayWhen(Reads(kDisplayName, kStartReading))));
    // The keys go in once the display has the keyboard, as a user starts
    // typing once the window shows.
    const auto focused = std::pair<std::string, std::string>("dial", kDisplayName);
    const auto ready = std::chrono::steady_clock::now() + e2e::kReactionLimit;
    while (Reader().Focus() != focused && std::chrono::steady_clock::now() < ready)
        std::this_thread::sleep_for(100ms);
    ASSERT_EQ(Reader().Focus(), focused) << "the display never got the keyboard";
    TypeKeys(sequence.keys, 300ms);
    Shots().Take("keys");

    if (!sequence.running) {
        const std::optional<ExitStatus> status = Program().WaitForExit();
        ASSERT_TRUE(status.has_value()) << "the tuner still runs";
        EXPECT_TRUE(status->ExitedWith(0)) << status->Describe();
        return;
    }
    ASSERT_FALSE(Program().WaitForExit(kSettle).has_value()) << "the keys ended the tuner";
    if (sequence.aboutBox)
        EXPECT_EQ(Queries().WaitForWindows("^Parę słów o programie").size(), 1u) << "no About box opened";
    else
        EXPECT_TRUE(Queries().VisibleWindows("--name", "^Parę słów o programie").empty()) << "an About box opened";

    const auto deadline = std::chrono::steady_clock::now() + e2e::kReactionLimit;
    std::pair<std::string, std::string> focus;
    while ((focus = Reader().Focus()) != std::pair<std::string, std::string>(sequence.focusRole, sequence.focusName) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(focus.first, sequence.focusRole);
    EXPECT_EQ(focus.second, sequence.focusName);

    if (sequence.tunes) {
        const DisplayView view = Reader().DisplayWhen(Reads(kDisplayName, kToneReading), kReadingLimit);
        EXPECT_TRUE(Reads(kDisplayName, kToneReading)(view)) << view.Describe();
    } else {
        EXPECT_TRUE(Reads(kDisplayName, kStartReading)(Reader().Display())) << "tuning started";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(
        KeySequence { "f10", { "F10" }, "menu item", "Strojenie", false, true, false },
        KeySequence { "f10_down_enter", { "F10", "Down", "Return" }, "dial", kDisplayName, false, true, true },
        KeySequence { "f10_right", { "F10", "Right" }, "menu item", "Wybór struny", false, true, false },
        KeySequence { "f10_right_right_enter", { "F10", "Right", "Right", "Return" }, "push button", "OK", true, true,
                      false },
        KeySequence { "f10_left_enter", { "F10", "Left", "Return" }, "push button", "OK", true, true, false },
        KeySequence { "f10_down_esc_esc", { "F10", "Down", "Escape", "Escape" }, "dial", kDisplayName, false, true,
                      false },
        KeySequence { "f10_right_right_esc", { "F10", "Right", "Right", "Escape" }, "dial", kDisplayName, false, true,
                      false },
        KeySequence { "enter", { "Return" }, "", "", false, false, false }),
    [](const ::testing::TestParamInfo<KeySequence>& info) { return std::string(info.param.label); });
