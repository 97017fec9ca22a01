// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as assistive technology finds it, read through Qt's
// accessibility interfaces on the offscreen platform: a dialog named by its
// caption, whose display says after each display pass what that pass drew.

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <ostream>
#include <string>
#include <vector>

#include "platform/window/frame.h"
#include "tests/tuner/tuner_window_fixture.h"

class AccessibleWindowTest : public TunerWindowTest {
protected:
    platform::QtWindowHost& Host() { return *dlg.Host(); }
    QAccessibleInterface* Window() { return QAccessible::queryAccessibleInterface(&Host()); }
    QAccessibleInterface* Display() { return QAccessible::queryAccessibleInterface(platform::testing::ClientArea(dlg)); }

    void SetState(int string, std::uint8_t autoString, float deviation, BOOL signal, std::uint8_t level)
    {
        dlg.m_nString = string;
        dlg.m_nAutoString = autoString;
        dlg.m_fDeviation[string == -1 ? autoString : string] = deviation;
        dlg.m_bSignal = signal;
        dlg.m_nLevel = level;
    }
};

TEST_F(AccessibleWindowTest, MainWindowIsADialogNamedByItsCaption)
{
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->role(), QAccessible::Dialog);
    EXPECT_EQ(Window()->text(QAccessible::Name).toStdString(), "ZaWiRaK");
    EXPECT_NE(Window()->indexOfChild(Display()), -1) << "the display is not one of the window's objects";
}

TEST_F(AccessibleWindowTest, DisplaySaysWhatTheLastPassDrew)
{
    QAccessibleInterface* display = Display();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->role(), QAccessible::Dial);
    EXPECT_TRUE(display->state().readOnly);
    QAccessibleValueInterface* value = display->valueInterface();
    ASSERT_NE(value, nullptr);

    SetState(-1, 1, -0.25f, TRUE, 81);
    dlg.OnPaint();
    EXPECT_EQ(display->text(QAccessible::Name).toStdString(), "Wskaźnik stroju");
    EXPECT_EQ(display->text(QAccessible::Description).toStdString(),
              "Struna A 110 Hz, wybrana automatycznie: za wysoko, jest sygnał, świecą 4 lampki.");
    EXPECT_EQ(value->currentValue().toDouble(), -0.25);
    EXPECT_EQ(value->minimumValue().toDouble(), -1.0);
    EXPECT_EQ(value->maximumValue().toDouble(), 1.0);

    // A new state reaches the reader with the pass that draws it.
    SetState(3, 1, 0.5f, FALSE, 0);
    EXPECT_EQ(value->currentValue().toDouble(), -0.25);
    dlg.OnPaint();
    EXPECT_EQ(display->text(QAccessible::Description).toStdString(),
              "Struna G 196 Hz: za nisko, za cicho, nie świeci żadna lampka.");
    EXPECT_EQ(value->currentValue().toDouble(), 0.5);
}

// Stopping draws nothing, but the words say the pause at once, and starting
// again says the string; before the first measurement there is no verdict.
TEST_F(AccessibleWindowTest, WordsFollowTheStateWhereTheDisplayIsNotRedrawn)
{
    QAccessibleInterface* display = Display();
    ASSERT_NE(display, nullptr);
    dlg.OnPaint();
    EXPECT_EQ(display->text(QAccessible::Description).toStdString(),
              "Struna E 82 Hz, wybrana automatycznie: jeszcze bez odczytu, za cicho, nie świeci żadna lampka.");

    SetState(1, 0, 0.0f, TRUE, 61);
    dlg.OnPaint();
    dlg.StopTuning();
    EXPECT_EQ(display->text(QAccessible::Description).toStdString(),
              "Pauza, struna A 110 Hz, ostatni odczyt: czysto, jest sygnał, świecą 3 lampki.");
    dlg.StartTuning();
    EXPECT_EQ(display->text(QAccessible::Description).toStdString(),
              "Struna A 110 Hz: czysto, jest sygnał, świecą 3 lampki.");
}

namespace {

// A menu item as assistive technology hears it, and whether it shows the
// check mark's place on the screen.
struct HeardItem {
    std::string name;
    bool checkable;
    bool checked;
    bool showsMarkPlace;

    bool operator==(const HeardItem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HeardItem& item)
{
    return out << item.name << (item.checkable ? " checkable" : "") << (item.checked ? " checked" : "")
               << (item.showsMarkPlace ? " (mark's place shown)" : "");
}

std::vector<HeardItem> Heard(const QWidget* menu)
{
    std::vector<HeardItem> items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action);
        if (item == nullptr)
            return {};
        items.push_back({ item->text(QAccessible::Name).toStdString(), item->state().checkable != 0,
                          item->state().checked != 0, action->isCheckable() });
    }
    return items;
}

} // namespace

// Each item that can carry a check mark says its state, checked or not; the
// screen shows the mark's place only at a checked item, as before. Items
// whose text says too little are named in full.
TEST_F(AccessibleWindowTest, MenuItemsSayTheirCheckStateAndTheirFullNames)
{
    const QMenuBar* bar = Host().findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 3);
    platform::testing::OpenPopup(dlg, 0);
    platform::testing::OpenPopup(dlg, 1);

    EXPECT_EQ(Heard(bar->actions()[0]->menu()),
              (std::vector<HeardItem> { { "Rozpocznij strojenie", false, false, false },
                                        { "Zatrzymaj strojenie", false, false, false },
                                        { "Szybkie strojenie", true, false, false } }));
    EXPECT_EQ(Heard(bar->actions()[1]->menu()),
              (std::vector<HeardItem> { { "Automatyczny", true, true, true },
                                        { "Struna E 82 Hz", true, false, false },
                                        { "Struna A 110 Hz", true, false, false },
                                        { "Struna D 147 Hz", true, false, false },
                                        { "Struna G 196 Hz", true, false, false },
                                        { "Struna B 247 Hz", true, false, false },
                                        { "Struna E 330 Hz", true, false, false } }));
    // The bar's entries as the bar's own accessible children.
    QAccessibleInterface* barHeard = QAccessible::queryAccessibleInterface(const_cast<QMenuBar*>(bar));
    ASSERT_NE(barHeard, nullptr);
    ASSERT_EQ(barHeard->childCount(), 3);
    EXPECT_EQ(barHeard->child(0)->text(QAccessible::Name).toStdString(), "Strojenie");
    EXPECT_EQ(barHeard->child(2)->text(QAccessible::Name).toStdString(), "Pomoc: o programie");

    Command(ID_TUNING_FAST);
    Command(ID_STRING_HIGH_E);
    platform::testing::OpenPopup(dlg, 0);
    platform::testing::OpenPopup(dlg, 1);
    EXPECT_EQ(Heard(bar->actions()[0]->menu()).back(), (HeardItem { "Szybkie strojenie", true, true, true }));
    const std::vector<HeardItem> strings = Heard(bar->actions()[1]->menu());
    EXPECT_EQ(strings.front(), (HeardItem { "Automatyczny", true, false, false }));
    EXPECT_EQ(strings.back(), (HeardItem { "Struna E 330 Hz", true, true, true }));
}
