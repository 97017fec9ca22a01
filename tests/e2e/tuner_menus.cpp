// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/tuner_menus.h"

#include <stdexcept>
#include <thread>

#include "tests/e2e/e2e_limits.h"
#include "tests/e2e/screen_shots.h"
#include "tests/e2e/tuner_program.h"
#include "tests/e2e/x_input.h"
#include "tests/e2e/x_window_queries.h"

namespace {

// Words of one entry lie closer together than this; entries lie farther apart.
constexpr int kEntryGap = 8;
// The three BarEntry values, in order, index the runs kept by FindEntries.
constexpr size_t kEntryCount = 3;
// Columns right of the popup's text edge where ItemPoint clicks, so the click lands on the item's
// words rather than its margin.
constexpr int kIntoText = 12;
constexpr std::chrono::milliseconds kPollStep(50);

} // namespace

QPoint PopupView::ItemPoint(size_t item) const
{
    // With the frame at (100, 50) and a text edge at 8, the point's x is 100 + 8 + 12 = 120. An
    // item past the reading's count throws std::out_of_range.
    return frame.topLeft() + QPoint(reading.textLeft + kIntoText, reading.items.at(item).Middle());
}

std::vector<bool> PopupView::Marks() const
{
    std::vector<bool> marks;
    for (const menu_pixels::PopupItem& item : reading.items)
        marks.push_back(item.marked);
    return marks;
}

TunerMenus::TunerMenus(const TunerProgram& program, const XWindowQueries& queries, const XInput& input,
                       ScreenShots& shots)
    : m_program(program), m_queries(queries), m_input(input), m_shots(shots)
{
}

QRect TunerMenus::BarRect() const
{
    const QRect frame = m_program.Frame();
    return QRect(frame.left(), frame.top(), frame.width(), m_program.ClientRect().top() - frame.top());
}

void TunerMenus::FindEntries(const QImage& screen)
{
    // The system-menu icon at the left end is no text entry: the entries
    // are the last runs of text.
    std::vector<menu_pixels::Span> runs = menu_pixels::TextRuns(screen.copy(BarRect()), kEntryGap);
    // Fewer runs than entries throws; more runs are fine, because the icon and any runs before the
    // entries are dropped below.
    if (runs.size() < kEntryCount)
        throw std::runtime_error("the menu bar shows " + std::to_string(runs.size()) + " runs of text, not " +
                                 std::to_string(kEntryCount) + " entries");
    // Keeps the last three runs: with four (the icon and three entries), runs 1 to 3.
    m_entries.assign(runs.end() - kEntryCount, runs.end());
}

menu_pixels::Span TunerMenus::EntrySpan(BarEntry entry) const
{
    // FindEntries must have run first; otherwise the empty vector makes at() throw.
    return m_entries.at(static_cast<size_t>(entry));
}

QPoint TunerMenus::EntryPoint(BarEntry entry) const
{
    const QRect bar = BarRect();
    // The entry's column is relative to the bar, so the bar's left edge turns it into a screen x;
    // y is the bar's middle row.
    return QPoint(bar.left() + EntrySpan(entry).Centre(), bar.top() + bar.height() / 2);
}

std::vector<QRect> TunerMenus::Popups() const
{
    std::vector<QRect> popups;
    // A popup is any other visible window of the program's class; a window whose geometry cannot
    // be read is left out.
    for (XWindowId window : m_queries.VisibleWindows("--class", "^zawirak$"))
        if (window != m_program.Window())
            if (const std::optional<QRect> frame = m_queries.Geometry(window))
                popups.push_back(*frame);
    return popups;
}

QPoint TunerMenus::SystemIconPoint() const
{
    const QRect bar = BarRect();
    const int firstEntry = m_entries.at(0).left;
    // Halfway between the bar's left edge and the first entry's first column: with that entry at
    // column 40, x is the bar's left + 20.
    return QPoint(bar.left() + firstEntry / 2, bar.top() + bar.height() / 2);
}

PopupView TunerMenus::Open(BarEntry entry, size_t items, const std::string& label)
{
    return OpenBy([&] { m_input.Click(EntryPoint(entry)); }, items, label,
                  "clicking the menu bar entry " + std::to_string(static_cast<int>(entry)));
}

PopupView TunerMenus::OpenBy(const std::function<void()>& open, size_t items, const std::string& label,
                             const std::string& how)
{
    // The deadline starts after `open` has run; `seen` keeps the last count for the error message.
    open();
    PopupView view;
    size_t seen = 0;
    const auto deadline = std::chrono::steady_clock::now() + e2e::kReactionLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<QRect> popups = Popups();
        seen = popups.size();
        // Only exactly one popup is accepted; none or several keep the loop polling until the
        // deadline.
        if (seen == 1) {
            view.frame = popups.front();
            const QImage screen = m_shots.TakeWhen(label, [&](const QImage& shot) {
                return menu_pixels::ReadPopup(shot.copy(view.frame)).items.size() == items;
            }, e2e::kReactionLimit);
            view.image = screen.copy(view.frame);
            view.reading = menu_pixels::ReadPopup(view.image);
            // The count is checked again on the returned shot, so a popup that never reaches
            // `items` throws here, not on a later lookup.
            if (view.reading.items.size() != items)
                throw std::runtime_error("the popup shows " + std::to_string(view.reading.items.size()) +
                                         " items, not " + std::to_string(items));
            return view;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    throw std::runtime_error(how + " opened " + std::to_string(seen) + " popup windows, not one");
}

void TunerMenus::Choose(const PopupView& popup, size_t item)
{
    m_input.Click(popup.ItemPoint(item));
    const auto deadline = std::chrono::steady_clock::now() + e2e::kReactionLimit;
    // Waits until no popup of the program remains, not only the one that was clicked.
    while (!Popups().empty()) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("the popup stayed open after its item was clicked");
        std::this_thread::sleep_for(kPollStep);
    }
}

void TunerMenus::Choose(BarEntry entry, size_t items, size_t item, const std::string& label)
{
    Choose(Open(entry, items, label), item);
}
