// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <qnamespace.h>

#include "platform/win_types.h"

class CDialog;
class CWnd;
class QWidget;

namespace platform {
class ManualTimerDriver;
}

// What tests use to drive windows without a person: creating a dialog
// without its modal loop, stepping timers, sending real input events and
// reading back menus, controls and pixels. Needs a running QApplication
// (tests use the offscreen platform).
namespace platform::testing {

// Installs a clock that moves only on Advance and returns it.
ManualTimerDriver& UseManualTimers();
void UseRealTimers();

// Creates the dialog from template `templateId`, sends WM_INITDIALOG,
// shows it and delivers its first paint; no modal loop runs.
bool CreateForTest(CDialog& dialog, UINT templateId);

// The widget that shows the window's drawn client area; null without one.
QWidget* ClientArea(CWnd& window);

// Runs what the event loop has queued (posted messages, repaints).
void ProcessEvents();

// Runs `hook` inside the next modal loop that starts, once, with its dialog.
void SetModalLoopHook(std::function<void(CDialog&)> hook);

// From now on, every message box that opens is read, handed to `seen`
// (its text, its caption and MB_OK for a box with the one OK button) and
// closed with OK. An empty function stops it.
using MessageBoxSeen = std::function<void(const std::string& text, const std::string& caption, UINT type)>;
void AnswerMessageBoxes(MessageBoxSeen seen);

// Input, as the toolkit delivers it.
void PressKey(CWnd& window, Qt::Key key);
void RightClick(CWnd& window, int x, int y);
void TurnWheel(CWnd& window, int delta, int x, int y);
// Clicks the push button with this text.
void ClickButton(CWnd& window, const std::string& text);
// Asks the toolkit to close the window, as its close box does.
void RequestClose(CWnd& window);

struct MenuItemState {
    std::string text;
    bool separator = false;
    bool popup = false;
    bool checkable = false;
    bool checked = false;
    bool enabled = false;
};

// The texts of the menu bar's entries.
std::vector<std::string> MenuBarTexts(CWnd& window);
// Opens popup `barIndex` of the menu bar as a click does, reads its items as
// shown, and closes it again.
std::vector<MenuItemState> OpenPopup(CWnd& window, int barIndex);
// Reads popup `barIndex` as it was last shown, without opening it again.
std::vector<MenuItemState> PopupAsLastShown(CWnd& window, int barIndex);
std::vector<MenuItemState> OpenSystemMenu(CWnd& window);
// Chooses item `itemIndex` of popup `barIndex` (opened first) and lets the
// command arrive.
void ChoosePopupItem(CWnd& window, int barIndex, int itemIndex);
void ChooseSystemMenuItem(CWnd& window, int itemIndex);
// Chooses a plain command of the menu bar.
void ChooseBarCommand(CWnd& window, int barIndex);

struct ControlState {
    std::string kind; // "button", "text" or "picture"
    std::string text;
    RECT rect;        // pixels, in the client area
    bool visible = false;
    bool isDefault = false;
    bool hasFocus = false;
    int pictureWidth = 0;
    int pictureHeight = 0;
    COLORREF textColour = 0;
};
std::vector<ControlState> Controls(CWnd& window);

struct FrameState {
    std::string title;
    bool visible = false;
    bool enabled = false;
    bool fixedSize = false;
    bool minimiseButton = false;
    bool maximiseButton = false;
    bool closeButton = false;
    RECT frame;  // screen coordinates
    RECT client; // client area, screen coordinates
    RECT screen; // the available area of the screen the window is on
    COLORREF background = 0;
};
FrameState Frame(CWnd& window);

// From now on, counts how often the window's surface is shown after
// drawing, changed pixels or not; PresentCount tells the count so far.
void CountPresents(CWnd& window);
int PresentCount(CWnd& window);
COLORREF PixelAt(CWnd& window, int x, int y);
// The colours of `rect` of the client area as the toolkit shows it, its
// controls included, with the number of pixels of each.
std::map<COLORREF, int> RenderedColours(CWnd& window, const RECT& rect);
int SurfaceWidth(CWnd& window);
int SurfaceHeight(CWnd& window);
bool SaveSurface(CWnd& window, const std::string& pngPath);

} // namespace platform::testing
