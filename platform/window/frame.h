// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Qt side of the window layer, for its own files and the test harness:
// a window's frame, its client area, its menus, the dialog units and the
// Qt timers. The program never includes it.

#include <QEventLoop>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/win_types.h"
#include "platform/window/menu.h"
#include "platform/window/resources.h"
#include "platform/window/wnd.h"

class QAccessibleInterface;
class QToolButton;
class RasterSurface;

namespace platform {

class ClientAreaWidget;
class MenuBarWidget;
class MenuWidget;

// A dialog window on screen, which its CWnd owns: the frame, the menu bar
// made from the template's menu, the template's controls, and the client
// area that shows the window's surface. Input becomes messages to the
// window.
class QtWindowHost final : public QWidget {
public:
    QtWindowHost(CWnd* wnd, const DialogTemplate& dialog, HWND owner);
    ~QtWindowHost() override;

    // The window's persistent client-area pixels.
    RasterSurface& Surface() { return *m_surface; }
    // Fills the surface with the dialog background and shows it.
    void FillBackground();
    // Shows the surface's changed pixels on the screen (soon, not at once).
    void Present();

    // Centres the window over its owner (or the screen) and shows it.
    void ShowCentred();
    // Hides the window, forgets its CWnd and deletes it, at once or, while
    // a handler of the window runs, once the event loop is back.
    void Close(bool now);
    // Sets the big or the small icon; returns the one it replaces.
    HICON SetIcon(bool big, HICON icon);
    RECT ClientRect() const;
    // What the drawn client area shows, for assistive technology.
    void SetDisplayReading(const DisplayReading& reading);
    // Queues a message for the window; the running loop dispatches it.
    void Post(UINT message, WPARAM wParam, LPARAM lParam);
    void RunModalLoop();
    void EndModalLoop();
    bool RunsModalLoop() const { return m_modalLoop != nullptr; }

    CMenu* MenuBar() const;
    CMenu* SystemMenu() const;
    HWND Window() const { return m_pWnd; }
    // Opens the system menu under its button (or the window's corner).
    void ShowSystemMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus(const DialogTemplate& dialog);
    void BuildControls(const DialogTemplate& dialog);
    void UpdatePopup(MenuWidget* popup, bool systemMenu);
    void Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    int DefaultButtonId() const;

    CWnd* m_pWnd;
    HWND m_owner;
    std::unique_ptr<RasterSurface> m_surface;
    MenuBarWidget* m_menuBar = nullptr;
    MenuWidget* m_systemMenu = nullptr;
    QToolButton* m_systemButton = nullptr;
    ClientAreaWidget* m_client = nullptr;
    QEventLoop* m_modalLoop = nullptr;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    COLORREF m_background = 0;
    bool m_closingByLayer = false;
    bool m_minimiseBox = false;
};

// The client area of a window on screen: shows the window's surface and
// turns the mouse input the program handles into messages. The client area
// of a window without controls is drawn by the window as a whole: it is
// the window's display, and holds what the display shows in words.
class ClientAreaWidget final : public QWidget {
public:
    ClientAreaWidget(QtWindowHost* host, int width, int height, bool noControls);

    bool HasNoControls() const { return m_noControls; }
    const DisplayReading& Reading() const { return m_reading; }
    // Keeps the display's new reading and announces what changed in it.
    void SetReading(const DisplayReading& reading);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QtWindowHost* m_host;
    bool m_noControls;
    DisplayReading m_reading;
};

// The colours every dialog and message box of the application is painted
// with: the background and the static text.
struct DialogColours {
    COLORREF background = RGB(240, 240, 240);
    COLORREF text = RGB(0, 0, 0);
};

DialogColours& CurrentDialogColours();

// The system's colours, every role set, so that a widget inside a dialog
// does not take the dialog's colours.
const QPalette& SystemPalette();

// Makes assistive technology see every window of the layer as a dialog
// and the drawn client area of a window without controls as its display,
// and leaves out the lines of a paragraph that the paragraph's first line
// reads (MarkContinuedLine). Installed once, before the first window is
// made; later calls do nothing.
void InstallAccessibleFactory();

// Marks a static text as a line that continues the paragraph of the lines
// above it, whose first line's accessible name holds the whole paragraph:
// assistive technology finds it without a name of its own.
void MarkContinuedLine(QWidget* line);

// Tells listeners of the display's new reading what they need to hear: the
// name when it has changed, the description when its headline has. Nothing
// when no assistive technology listens.
void AnnounceReading(QWidget* display, const DisplayReading& before, const DisplayReading& now);

// The client size of a dialog template, in pixels.
void DialogClientSize(const DialogTemplate& dialog, int& width, int& height);

// Holds the framework's CMenu of a Qt menu, inside the widget itself. A chosen
// item reaches the window as `message` (WM_COMMAND or WM_SYSCOMMAND) with
// its identifier, from the event loop, once the menu has closed.
class MenuHolder {
public:
    MenuHolder(QWidget* widget, QtWindowHost* host, UINT message) : m_menu(widget), m_host(host), m_message(message)
    {
    }
    virtual ~MenuHolder() = default;

    CMenu& Menu() { return m_menu; }
    QtWindowHost* Host() const { return m_host; }
    UINT Message() const { return m_message; }
    void Choose(UINT id) const;

private:
    CMenu m_menu;
    QtWindowHost* m_host;
    UINT m_message;
};

class MenuWidget final : public QMenu, public MenuHolder {
public:
    MenuWidget(QWidget* parent, QtWindowHost* host, UINT message)
        : QMenu(parent), MenuHolder(this, host, message)
    {
    }
};

// A menu bar that shows which of its menus has the keyboard.
class MenuBarWidget final : public QMenuBar, public MenuHolder {
public:
    MenuBarWidget(QWidget* parent, QtWindowHost* host, UINT message);

    // Takes the keyboard with the first menu highlighted, as a lone Alt
    // does, or gives it back when the bar has it.
    void ToggleKeyboardMode();
};

// The menu a Qt menu is, or null for another widget (or none).
CMenu* MenuOf(QWidget* widget);

// Appends a command (with MF_CHECKED, MF_GRAYED, MF_DISABLED) or a
// separator (MF_SEPARATOR) to a menu widget.
QAction* AddMenuItem(QWidget* menu, UINT flags, UINT id, const char* text);

// How assistive technology finds a command of the layer's menus: by its
// accessible name, if it has one, and as checkable where it is so marked.
// Null for anything else (a popup's own item, another object).
QAccessibleInterface* MenuItemInterface(QObject* object);

// Appends a menu template's items, popups included.
void AddMenuItems(QWidget* menu, const std::vector<MenuItemTemplate>& items);

} // namespace platform

// Window timers on Qt's timers, one QTimer per window and identifier: each
// expiry is sent to the window as WM_TIMER from whichever event loop runs.
// The program's window timers are these; a test clock runs on them when a
// test asks for real time.
namespace platform::qt_timers {

void Start(HWND hWnd, UINT_PTR id, UINT milliseconds);
bool Stop(HWND hWnd, UINT_PTR id);
void StopAll(HWND hWnd);

} // namespace platform::qt_timers
