// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as assistive technology finds it, read through Qt's
// accessibility interfaces on the offscreen platform: a dialog named by its
// caption, whose display says after each display pass what that pass drew.

#include <QAccessible>

#include "platform/qt/qt_window_host.h"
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
