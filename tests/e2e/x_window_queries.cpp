// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/x_window_queries.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/x_command.h"

namespace {

// Reads whitespace-separated decimal ids and stops at the first token that is not a number, so
// empty output gives an empty vector.
std::vector<XWindowId> Ids(const std::string& text)
{
    std::vector<XWindowId> ids;
    std::istringstream lines(text);
    XWindowId id = 0;
    while (lines >> id)
        ids.push_back(id);
    return ids;
}

std::optional<QSize> HintSize(const std::string& hints, const std::string& label)
{
    std::smatch match;
    // Matches xprop lines such as "program specified minimum size: 200 by 100", which gives
    // QSize(200, 100).
    const std::regex pattern(label + " size: ([0-9]+) by ([0-9]+)");
    if (!std::regex_search(hints, match, pattern))
        return std::nullopt;
    return QSize(std::stoi(match[1]), std::stoi(match[2]));
}

} // namespace

// `field` is passed straight to xdotool search as an option, so it must be one that xdotool
// accepts.
std::vector<XWindowId> XWindowQueries::VisibleWindows(const std::string& field, const std::string& pattern) const
{
    // xdotool exits with 1 when nothing matches: that is an empty answer.
    return Ids(RunOnDisplay(m_display, { "xdotool", "search", "--onlyvisible", field, pattern }).out);
}

std::vector<XWindowId> XWindowQueries::WaitForWindows(const std::string& pattern, std::chrono::milliseconds limit) const
{
    // --sync makes xdotool keep searching until a match appears. The exit status is not checked
    // here, so a search cut off at `limit` yields only the ids printed so far.
    return Ids(RunOnDisplay(m_display, { "xdotool", "search", "--sync", "--onlyvisible", "--name", pattern }, limit).out);
}

std::optional<QRect> XWindowQueries::Geometry(XWindowId window) const
{
    const CommandResult result =
        RunOnDisplay(m_display, { "xdotool", "getwindowgeometry", "--shell", std::to_string(window) });
    // A failing command, such as one for a window destroyed in the meantime, reads as no geometry
    // rather than throwing.
    if (!result.Succeeded())
        return std::nullopt;
    std::smatch match;
    // Parses the --shell output. For example, "X=10 Y=-5 WIDTH=640 HEIGHT=480" gives QRect(10, -5,
    // 640, 480); positions may be negative.
    const std::regex pattern("X=(-?[0-9]+)\\s+Y=(-?[0-9]+)\\s+WIDTH=([0-9]+)\\s+HEIGHT=([0-9]+)");
    if (!std::regex_search(result.out, match, pattern))
        return std::nullopt;
    return QRect(std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]), std::stoi(match[4]));
}

long XWindowQueries::ProcessId(XWindowId window) const
{
    // stol skips leading whitespace and stops at the trailing newline. It throws
    // std::invalid_argument when the output holds no number.
    return std::stol(CheckedRunOnDisplay(m_display, { "xdotool", "getwindowpid", std::to_string(window) }));
}

std::string XWindowQueries::Name(XWindowId window) const
{
    std::string name = CheckedRunOnDisplay(m_display, { "xdotool", "getwindowname", std::to_string(window) });
    // Removes only the single trailing newline; any other whitespace stays in the name.
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

std::string XWindowQueries::Properties(XWindowId window, const std::vector<std::string>& names) const
{
    std::vector<std::string> argv { "xprop", "-id", std::to_string(window) };
    // With no names given, xprop lists every property of the window.
    argv.insert(argv.end(), names.begin(), names.end());
    return CheckedRunOnDisplay(m_display, argv);
}

SizeHints XWindowQueries::NormalHints(XWindowId window) const
{
    const std::string hints = Properties(window, { "WM_NORMAL_HINTS" });
    // A limit that xprop does not print stays empty rather than becoming zero.
    return SizeHints { HintSize(hints, "minimum"), HintSize(hints, "maximum") };
}

std::optional<MotifHints> XWindowQueries::Motif(XWindowId window) const
{
    const std::string hints = Properties(window, { "_MOTIF_WM_HINTS" });
    std::smatch match;
    // Takes the first three hex values of the listing, so "= 0x3, 0x6, 0x0" gives flags 3,
    // functions 6 and decorations 0; any later values are ignored.
    const std::regex pattern("= (0x[0-9a-fA-F]+), (0x[0-9a-fA-F]+), (0x[0-9a-fA-F]+)");
    if (!std::regex_search(hints, match, pattern))
        return std::nullopt;
    // With base 16, stoul accepts the 0x prefix.
    return MotifHints { std::stoul(match[1], nullptr, 16), std::stoul(match[2], nullptr, 16),
                        std::stoul(match[3], nullptr, 16) };
}

QSize XWindowQueries::ScreenSize() const
{
    std::istringstream text(CheckedRunOnDisplay(m_display, { "xdotool", "getdisplaygeometry" }));
    int width = 0;
    int height = 0;
    // Expects two integers, for example "1024 768", which gives QSize(1024, 768).
    if (!(text >> width >> height))
        throw std::runtime_error("xdotool getdisplaygeometry gave no size");
    return QSize(width, height);
}
