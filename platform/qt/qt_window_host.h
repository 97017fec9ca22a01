// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>
#include <QWidget>

#include <memory>

#include "platform/win_types.h"

class QToolButton;
class RasterSurface;
struct DialogTemplate;
struct DisplayReading;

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
    void StartSystemMove();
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

// The client size of a dialog template, in pixels.
void DialogClientSize(const DialogTemplate& dialog, int& width, int& height);

} // namespace platform
