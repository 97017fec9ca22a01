// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/menu_pixels.h"

class ScreenShots;
class TunerProgram;
class XInput;
class XWindowQueries;

// The entries of the tuner's menu bar, left to right.
enum class BarEntry { Tuning, Strings, About };

// A popup as it shows on the screen.
struct PopupView {
    QRect frame;
    QImage image;
    menu_pixels::PopupReading reading;

    // A point on the text of item `item` (separators are not counted).
    QPoint ItemPoint(size_t item) const;
    // Which items carry a check mark.
    std::vector<bool> Marks() const;
};

// The tuner's menus, worked with real mouse clicks and read from the screen.
class TunerMenus final {
public:
    TunerMenus(const TunerProgram& program, const XWindowQueries& queries, const XInput& input, ScreenShots& shots);

    // Finds the bar's entries in a screenshot with no popup open. Throws
    // std::runtime_error when the bar does not show three of them.
    void FindEntries(const QImage& screen);
    QRect BarRect() const;
    // The columns of the entry's text, counted from the bar's left edge.
    menu_pixels::Span EntrySpan(BarEntry entry) const;
    // Where a click opens the entry, on the screen.
    QPoint EntryPoint(BarEntry entry) const;

    // Where a click opens the system menu: the icon at the left end of the bar.
    QPoint SystemIconPoint() const;

    // Clicks the entry and waits until its popup shows `items` items. Throws
    // std::runtime_error when it does not.
    PopupView Open(BarEntry entry, size_t items, const std::string& label);
    // Runs `open` (a click, a key) and waits until one popup shows `items`
    // items. Throws std::runtime_error, naming `how`, when none does.
    PopupView OpenBy(const std::function<void()>& open, size_t items, const std::string& label,
                     const std::string& how);
    // Clicks an item of the open popup and waits until the popup has gone.
    void Choose(const PopupView& popup, size_t item);
    // Opens the popup of `entry` and chooses `item` in it.
    void Choose(BarEntry entry, size_t items, size_t item, const std::string& label);

private:
    std::vector<QRect> Popups() const;

    const TunerProgram& m_program;
    const XWindowQueries& m_queries;
    const XInput& m_input;
    ScreenShots& m_shots;
    std::vector<menu_pixels::Span> m_entries;
};
