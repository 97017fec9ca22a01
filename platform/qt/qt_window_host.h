// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>
#include <QWidget>

#include "platform/window/window_host.h"

class QMenu;
class QMenuBar;
class QToolButton;
struct MenuRecord;

namespace platform {

class ClientAreaWidget;

// A dialog window on screen: the frame, the menu bar built from the
// window's menu, the template's controls and the client area that shows the
// window's surface. Input becomes messages to the window.
class QtWindowHost final : public QWidget, public WindowHost {
public:
    QtWindowHost(HWND hWnd, const DialogTemplate& dialog, HWND owner);
    ~QtWindowHost() override;

    void Show(HWND centreOver) override;
    void Hide() override;
    void SetEnabled(bool enabled) override;
    void SetIcon(HICON icon) override;
    bool IsMinimised() const override;
    RECT ClientRect() const override;
    void Present() override;
    void SetDisplayReading(const DisplayReading& reading) override;
    void RefreshMenuBar() override;
    void StartSystemMove() override;
    void Post(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RunModalLoop() override;
    void EndModalLoop() override;

    // For the test harness.
    HWND Window() const { return m_hWnd; }
    QMenuBar* MenuBar() const { return m_menuBar; }
    QMenu* PopupAt(int barIndex) const;
    QMenu* SystemMenuPopup() const { return m_systemMenu; }
    QWidget* ClientArea() const;
    // Opens the system menu under its button (or the window's corner).
    void ShowSystemMenu();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenuBar();
    void BuildControls(const DialogTemplate& dialog);
    void FillPopup(QMenu* menu, MenuRecord* record);
    void PreparePopup(QMenu* menu, MenuRecord* record, UINT index, bool systemMenu);
    void Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void OpenFirstPopup();
    int DefaultButtonId() const;

    HWND m_hWnd;
    QMenuBar* m_menuBar = nullptr;
    QToolButton* m_systemButton = nullptr;
    QMenu* m_systemMenu = nullptr;
    ClientAreaWidget* m_client = nullptr;
    QEventLoop* m_modalLoop = nullptr;
    bool m_closingByLayer = false;
    bool m_minimiseBox = false;
};

// Creates the host of a dialog window from its template; the window is not
// shown yet. `owner` is the window it belongs to, if any.
std::unique_ptr<WindowHost> CreateWindowHost(HWND hWnd, const DialogTemplate& dialog, HWND owner);

// The client size of a dialog template, in pixels.
void DialogClientSize(const DialogTemplate& dialog, int& width, int& height);

} // namespace platform
